#pragma once
// The mall's cart window (TZK_ShoppingCarForm). Its checkout prices the entry
// added last and starts the payment in the mall's currency; nothing in the
// mall shows the window itself, but its rows follow the cart all the same.
#include <array>
#include <cstdint>

#include "widgets/button.h"
#include "widgets/editor.h"
#include "widgets/form.h"

namespace shops {

class TZK_ShoppingCarForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 587, kHeight = 549, kRows = 10;
  // A purchase delivers at most this many items.
  static constexpr int32_t kMostItems = 250;

  TZK_ShoppingCarForm();
  ~TZK_ShoppingCarForm() override;

  void Show() override;
  void Paint() override;
  void Checkout();
  void RefreshRows();
  void DeleteRow(int32_t row);
  void ReturnToMall();
  void Close() { Hide(); }

  std::array<widgets::TQo_FixedButton*, kRows + 1> DeleteButtons{};
  std::array<widgets::TQo_Editor*, kRows + 1> QuantityEditors{};
};

TZK_ShoppingCarForm* ShoppingCartForm();

}  // namespace shops
