#pragma once
// Selling to an NPC (TWy_SaleToNpcForm): 27/3 (a goods buyer) or 27/4 (an
// equipment buyer) shows the carried bag; clicks mark whole stacks, which the
// role window keeps as busy state 3; Sell sends the marked slots (27/2) and
// the window stays open. Closing lets the script step go on.
#include <cstdint>
#include <string>

#include "items/windows/item_grid_form.h"
#include "widgets/buttons/button.h"

namespace net {
class TFConnect;
}

namespace shops {

// The sale code of an item for a buyer kind: 0 taken, 1 never sold to
// NPCs, 255 not taken by this buyer.
uint8_t NpcSaleCodeFor(uint8_t buyerKind, uint16_t itemId);

class TWy_SaleToNpcForm : public items::TWy_ItemGridForm {
 public:
  static constexpr int32_t kWidth = 241, kHeight = 505;
  static constexpr uint8_t kSaleMark = 3;  // the bag slot's busy state while marked
  enum : uint8_t { kEquipmentBuyer = 0, kGoodsBuyer = 1 };

  TWy_SaleToNpcForm();
  ~TWy_SaleToNpcForm() override;

  // Also known as SetSaleMode.
  void SetBuyerKind(uint8_t kind);
  void ResetSaleList();
  void Hide() override;
  void ToggleSlot(int32_t slot);
  void UnmarkSlot(int32_t slot);
  void ClearSelection();
  void Sell();
  void Paint() override;
  // The marked stacks' worth: quantity x sell price.
  int64_t SaleTotal() const;
  // 27/3 and 27/4: the marks of an earlier opening are cleared first.
  void Open(uint8_t kind);

  uint8_t BuyerKind = kEquipmentBuyer;
  uint8_t SelectedCount = 0;
  std::string SaleList;
  widgets::TQo_FixedButton *SellButton = nullptr, *CloseButton = nullptr, *CloseSmallButton = nullptr;
};

TWy_SaleToNpcForm* SaleToNpcForm();

// 27/3 and 27/4 received.
void RegisterNpcSaleMessages(net::TFConnect& connect);

}  // namespace shops
