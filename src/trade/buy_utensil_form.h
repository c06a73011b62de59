#pragma once
// TVX_BuyUtensilForm: buying from another player's utensil stall. The goods
// (23/133, up to three utensils) stand side by side; a click chooses one
// when its cells find a free place in the buyer's bag, kept as a map of the
// 50 bag cells covered by the carried items and the utensils chosen; OK
// sends 23/68 with the seller and the chosen goods.
#include <array>
#include <cstdint>
#include <string>

#include "trade/stall_utensil.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
struct UtensilStallGoods;
}  // namespace net
namespace widgets {
class TQo_Memo;
}

namespace trade {

class TVX_BuyUtensilForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kLeft = 171, kTop = 92, kHeight = 416;
  static constexpr int32_t kSlots = 3, kColumns = 5, kRows = 10, kCells = kColumns * kRows;

  TVX_BuyUtensilForm();
  ~TVX_BuyUtensilForm() override;

  // The plain show, then the marks dropped and the bag map rebuilt.
  void Show() override;
  // The plain hide, then everything emptied.
  void Hide() override;
  void RevStallGoods(const net::UtensilStallGoods& goods);
  void SetLayout(int32_t n);
  void BuyClick();
  void CloseClick();
  void SlotMouseDown(int32_t slot);
  void SlotClick(int32_t slot);
  // Every purchase mark and chosen place dropped, the bag map emptied.
  void ClearSlots();
  // The cells the carried items cover, each from the slot of its top-left cell.
  void MarkBagCells();
  // The first bag slot where the item's cells are all free; 0 when none.
  int32_t FindFreePlace(uint16_t itemId) const;
  void SetItemCells(uint16_t itemId, int32_t bagSlot, bool mark);
  void SetSlot(uint16_t itemId, int32_t count, int32_t slot, uint32_t hp, uint16_t sp, uint8_t wear);
  void ResetAll();
  // What the marked goods cost: each price times its count, the amount OK
  // checks against the gold.
  int64_t MarkedTotal() const;
  // The total the window shows: the marked prices, not times their counts.
  int64_t ShownTotal() const;
  void FramePass(widgets::TQo_HInputDevice& device) override;

  uint32_t SellerId = 0;
  int32_t Layout = 3;
  std::array<uint8_t, kCells + 1> Cells{};         // 1..50: 1 covered
  std::array<uint8_t, kSlots + 1> SellerSlot{};    // 1..3: the goods record's bag slot
  std::array<int32_t, kSlots + 1> ChosenPlace{};   // 1..3: 0 not chosen
  std::array<TStallUtensil*, kSlots + 1> Slots{};  // 1..3
  std::array<widgets::TQo_Editor*, kSlots + 1> Prices{};
  std::array<widgets::TQo_Memo*, kSlots + 1> Memos{};
  uint8_t Armed = 0;
  std::string RequestBody;
  widgets::TQo_Editor *Total = nullptr, *OwnGold = nullptr;
  widgets::TQo_FixedButton *OkButton = nullptr, *CloseButton = nullptr, *CloseSmallButton = nullptr;
};

// The program's one utensil purchase window; none before the windows are made.
TVX_BuyUtensilForm* BuyUtensilForm();
// 23/133 to the window.
void RegisterUtensilStallGoods(net::TFConnect& connect);

}  // namespace trade
