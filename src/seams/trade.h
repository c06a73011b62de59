#pragma once
// Trade and stalls.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace widgets {
class TQo_GrBasic;
}

namespace seams {

class Trade {
 public:
  static constexpr std::string_view kOwner = "trade";
  virtual ~Trade() = default;
  // TWy_BuyItemStallForm: shown, the count of its selected goods, and Buy
  // of the selected goods (the quantity dialog's mode 7).
  virtual bool StallBuyShown() { return false; }
  virtual int32_t StallGoodsCount() { return 0; }
  virtual void StallBuy(int32_t /*count*/) {}
  // The seller whose goods the item stall purchase window shows; 0 when none.
  virtual uint32_t StallBuyKeeper() { return 0; }
  // The same of the partner and utensil stall purchase windows.
  virtual uint32_t PartnerStallBuyKeeper() { return 0; }
  virtual uint32_t UtensilStallBuyKeeper() { return 0; }
  // The item image the utensil stall set-up window names as its special slot.
  virtual bool IsStallSpecialItem(const widgets::TQo_GrBasic& /*widget*/) { return false; }
  // TVenderManage.BrowseOwner: the owner of the stall sign clicked (23/32, 62, 67).
  virtual uint32_t BrowseOwner() { return 0; }
  // Any of the three trade windows (items, partners, utensils) is open.
  virtual bool TradeWindowOpen() { return false; }
  // The sign pictures a stall shows over its keeper, from the set-up
  // windows' sign tables: TWy_ItemStallForm.SignPicture (1..6, also the
  // utensil stalls') and TVX_PetStallForm's (1..4); -1 for none.
  virtual int32_t ItemStallSignPicture(uint8_t /*sign*/) { return -1; }
  virtual int32_t PartnerStallSignPicture(uint8_t /*sign*/) { return -1; }

  // ---- what the main form's input routing hands on
  // A click on another player: the item, partner and utensil trade requests,
  // in that order, each only when its own choice is pending.
  virtual void OfferTradeTarget(uint32_t /*playerId*/) {}
  // TVenderManage.BrowseOwner := the keeper of the stall sign double-clicked.
  virtual void SetBrowseOwner(uint32_t /*keeperId*/) {}
  // TVX_UtensilStallForm.ClearSlots: the own utensil stall closed.
  virtual void ClearUtensilStallSlots() {}
  // TVX_PetStallForm.ClearSlots: the own partner stall closed.
  virtual void ClearPartnerStallSlots() {}
  // The utensil-stall purchase window (TVX_BuyUtensilForm), when shown,
  // follows the bag: ClearSlots, then MarkBagCells.
  virtual void RefreshUtensilBuyWindow() {}
  // The own partner of this NPC id is offered in the shown partner trade
  // window (TNB_TradeFNpcMenu), or stands in a slot of the own partner stall
  // (TVX_PetStallForm).
  virtual bool PartnerInTrade(uint32_t /*npcId*/) { return false; }
  virtual bool PartnerOnStall(uint32_t /*npcId*/) { return false; }
};

using TradeSeams = base::ServiceList<Trade>;

}  // namespace seams
