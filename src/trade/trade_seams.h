#pragma once
// The trade owner's answers to the rest of the program: the item trade's
// request on a clicked player and its window, the stall browsing and the
// item stall purchase window.
#include <cstdint>

#include "base/service.h"
#include "seams/trade.h"
#include "trade/trade_manage.h"

namespace net {
class TFConnect;
}
namespace player {
class TPlayer;
}

namespace trade {

class TTradeServices : public seams::Trade {
 public:
  // TVenderManage.BrowseOwner (also known as SellerId).
  uint32_t BrowseOwner() override { return browseOwner_; }
  void SetBrowseOwner(uint32_t keeperId) override { browseOwner_ = keeperId; }
  bool StallBuyShown() override;
  uint32_t StallBuyKeeper() override;
  uint32_t PartnerStallBuyKeeper() override;
  uint32_t UtensilStallBuyKeeper() override;
  // The item, partner and utensil requests, each only with its own cursor.
  void OfferTradeTarget(uint32_t playerId) override;
  bool TradeWindowOpen() override;
  int32_t ItemStallSignPicture(uint8_t sign) override;
  int32_t PartnerStallSignPicture(uint8_t sign) override;
  // The purchase window's quantity row: its remaining count, and the
  // quantity dialog's number moved from it.
  int32_t StallGoodsCount() override;
  void StallBuy(int32_t count) override;
  void ClearPartnerStallSlots() override;
  void ClearUtensilStallSlots() override;
  void RefreshUtensilBuyWindow() override;
  // The own utensil stall window's selected-item picture.
  bool IsStallSpecialItem(const widgets::TQo_GrBasic& widget) override;
  bool PartnerInTrade(uint32_t npcId) override;
  bool PartnerOnStall(uint32_t npcId) override;

  TTradeManage Trades;
  TTradeFNpcManage PartnerTrades;
  TTradeUtensilManage UtensilTrades;

 private:
  uint32_t browseOwner_ = 0;
};

// ---- what the main form's input routing asks
bool VendorBuyMenuShown();  // TNB_BuyVenderMenu is visible
// One of the three trade windows (partner menu, items, utensils) is visible:
// what refuses a teleport or a return to a respawn point.
bool TradeWindowShown();
// The main form's mouse-up: the trade item window, while a press on its bag
// is pending, copies the bag and its own offer again; true when it did.
bool RefreshArmedTradeSlots();

// ---- what the money menu and the scene entry ask
// The local player as the item managers hold him (the bag and the offers).
player::TPlayer* TradingPlayer();
void ToggleItemStall();
void TogglePartnerStall();
// The utensil stall window shown from the money menu: while the stall is
// open the window is all; else the first large item is picked for it, and
// with none the window is hidden again. It does not dismount.
enum class UtensilStallStart : uint8_t { NoWindow, StallOpen, NothingToSell, Picking };
UtensilStallStart StartUtensilStall();
void ShowUtensilStallSelection();
void ClearUtensilStallSlots();
// The pet stall and the pet-buying windows emptied (a role's entry).
void ResetPetStalls();

// ---- what the item pop-up reads of the stall windows' slots: the 32-bit
// value and the 16-bit charge a slot shows
struct TStallSlotValues {
  int32_t Value = 0;
  int16_t Charge = 0;
};
// The utensil purchase window's goods 1..3; nothing without the window.
TStallSlotValues OfferedUtensilValues(int32_t tag);
// The own utensil stall window's selected picture.
TStallSlotValues StallSelectionValues();
// The bag slot the own utensil stall's slot 1..3 offers; 0 none.
int32_t StallSlotBagSlot(int32_t tag);
// The other player's offered utensil in cell 1..50 of the utensil trade.
TStallSlotValues TradeLeftValues(int32_t cell);

// ---- what the session's end asks
// The stalls of the role that leaves: the partner stall's slots go, and the
// set-up windows forget the last shop names and the item stall's sign, which
// belong to that role, so the next one starts from "個人商店".
void EndRoleStalls();

TTradeServices& InstallTradeSeams(base::ServiceSet& seams, net::TFConnect& connect);

}  // namespace trade
