#pragma once
// The mall's quantity dialog (THJ_ShoppingCountForm): how many units of a
// points offer to buy. It shows the total at the unit price rounded first;
// its OK puts the entry into the cart and runs the checkout.
#include <cstdint>

#include "shops/mall/mall_manager.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace shops {

class THJ_ShoppingCountForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 270, kHeight = 223;
  static constexpr int32_t kMostUnits = 50;

  THJ_ShoppingCountForm();
  ~THJ_ShoppingCountForm() override;

  void Open(const TMallEntry& entry);
  void Hide() override;
  void Paint() override;
  void Confirm();
  // The editor's quantity after its limits (50 units, 250 items), written
  // back to the editor; 0 when it is empty.
  int32_t CheckedQuantity();
  // The total at the unit price, and the figure under it.
  int64_t Total(int32_t quantity) const;
  static int64_t Figure(int64_t total) { return total / 100 * 3; }

  TMallEntry Entry;
  int32_t Quantity = 0;
  widgets::TQo_Editor* Editor = nullptr;
};

THJ_ShoppingCountForm* ShoppingCountForm();

}  // namespace shops
