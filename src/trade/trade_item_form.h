#pragma once
// TWy_TradeItemForm: the window in which two players exchange carried items
// and gold. The bag copy on the right offers an item by a click, the own
// offer area withdraws it by a right click; "Btn_ok_s" lays the offer down
// (25/2) and "Btn_Trade_2" agrees (25/3) once the other offer came. The
// offers are the local player's TradeOffer[1..20] (own) and
// TradePeerOffer[1..20] (the other player's, TradePeerOffer[0] the spare
// slot); every way out runs Close, which cancels with 25/3 decision 2.
#include <array>
#include <cstdint>
#include <string>

#include "actors/thing.h"
#include "items/item_catalog.h"
#include "items/windows/item_grid_form.h"
#include "net/messages/trade/trade_messages.h"
#include "trade/trade_seams.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"

namespace player {
class TPlayer;
}

namespace trade {

class TWy_TradeItemForm : public items::TWy_ItemGridForm {
 public:
  static constexpr int32_t kWidth = 394, kHeight = 442;
  static constexpr int32_t kCells = 20, kColumns = 5, kRows = 4;
  static constexpr int32_t kBagCells = 50, kBagRows = 10;

  TWy_TradeItemForm();
  ~TWy_TradeItemForm() override;

  // 25/1 with a known id: remembers the other player's slot and name, then
  // Reset; an id not in the other-players table opens nothing.
  void Open(uint32_t otherId);
  void Reset();
  // Both close buttons, Esc and the server's verdicts: cancels (25/3
  // decision 2), empties both offers, frees the trade marks of the bag and
  // hides. A plain Hide (the window manager's group hide) only hides: the
  // offers and marks stay until the server ends the trade.
  void Close();
  // Esc is the player leaving the trade: a bare hide kept his offer locked
  // and the other side waiting.
  void CloseByEsc() override { Close(); }
  // Both offers emptied, the gold at "0" and the window unlocked.
  void ClearTrade();

  void ShowOwnOffer();
  void ShowPartnerOffer();
  void BagSlotMouseDown(int32_t slot);
  void BagSlotClick(int32_t slot);
  void AddToOffer(int32_t slot);
  void PlaceOwnItem(int32_t slot);
  void OfferRightClick(int32_t cell);
  void RemoveFromOffer(int32_t offerSlot);
  void OkClick();
  void TradeClick();
  bool HasRoomForPartnerOffer();
  // 25/3: the other side's gold and items; a second offer replaces the first.
  void RevPartnerOffer(const net::TradeItems& offer);

  void CopyFromRoleWindow() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // The main form's mouse-up while a press on a bag slot is pending: the bag
  // copy and the own offer again. True when it was pending.
  bool RefreshAfterPress();

  // ---- fields, in order
  std::array<items::TNB_EquipImage*, kCells + 1> PeerImages{};
  std::array<int32_t, kCells + 1> OwnSource{};  // own offer slot -> bag slot
  std::array<int32_t, kCells + 1> PeerCells{};  // cell -> offer slot covering it
  std::array<int32_t, kCells + 1> OwnCells{};
  std::array<int32_t, kBagCells + 1> BagCells{};
  std::array<items::TNB_EquipImage*, kCells + 1> OwnImages{};
  widgets::TQo_FixedButton *ArrowLeft = nullptr, *ArrowRight = nullptr;
  widgets::TQo_FixedButton *CloseSmallButton = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton* TradeButton = nullptr;
  widgets::TQo_Component* TradeGrey = nullptr;
  widgets::TQo_FixedButton* OkButton = nullptr;
  widgets::TQo_Component* OkGrey = nullptr;
  int32_t PlacingSlot = 0;
  uint8_t Pressed = 0;
  int32_t PressedSlot = 0;
  int32_t OfferCorrection = 0;
  int32_t OwnCount = 0;
  widgets::TQo_Editor* PeerName = nullptr;
  widgets::TQo_Editor* PeerGold = nullptr;
  widgets::TQo_Editor* OwnGold = nullptr;
  uint8_t Locked = 0;
  int32_t PeerSlot = 0;
  std::string OfferedSlots;
  uint8_t Decision = 0;
  uint8_t OfferReceived = 0;
  uint8_t ClickArmed = 0;

 private:
  // The w x h rectangle at top-left cell c of a cols x rows map is inside
  // and free.
  template <std::size_t N>
  static bool Fits(const std::array<int32_t, N>& map, int32_t cell, int32_t w, int32_t h, int32_t rows);
  template <std::size_t N>
  static void Mark(std::array<int32_t, N>& map, int32_t cell, int32_t w, int32_t h, int32_t value);
  // Steps 1 to 4 of AddToOffer (and FindOwnCells): true when the slot may
  // be offered; refusals show their notices.
  bool OfferChecks(int32_t slot);
  int32_t FindOwnCells(int32_t slot);
  void Refresh();
  void ShowOffer(const std::array<actors::TThing, kCells + 1>& things,
                 const std::array<items::TNB_EquipImage*, kCells + 1>& images);
};

// The item managers' view of the item table and pictures ("none" without them).
items::TItemCatalog TradeCatalog();

// The program's one trade item window; none before the windows are made.
TWy_TradeItemForm* TradeItemForm();

}  // namespace trade
