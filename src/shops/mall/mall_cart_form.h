#pragma once
// The mall's cart window (TZK_ShoppingCarForm). Its checkout prices the entry
// added last and starts the payment in the mall's currency; nothing in the
// mall shows the window itself, but its rows follow the cart all the same.
#include <array>
#include <cstdint>
#include <string>

#include "base/types.h"
#include "shops/mall/mall_manager.h"

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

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

  void MouseMove(uint8_t shift, int32_t x, int32_t y) override;

  std::array<widgets::TQo_FixedButton*, kRows + 1> DeleteButtons{};
  std::array<widgets::TQo_Editor*, kRows + 1> QuantityEditors{};
  // Rows 1..8 have a hover rectangle for their uses and level tip.
  static constexpr int32_t kTipRows = 8;
  std::array<TRect, kTipRows + 1> TipRects{};
  TPoint Mouse{};
  int32_t InputPicture = -1;

 private:
  void PaintRow(int32_t row, int32_t entry);
  void PaintRowTip(int32_t row, int32_t entry);
};

// The count and level texts of a cart row: "(n個)" of a category-4 entry,
// else "(n次)" of an item with uses; "需求等級:n" for an item without uses
// whose level is above the player's; the hover tip of uses and level when
// both apply. Empty when not shown.
struct TCartRowLines {
  std::string Count, LevelLimit, Tip;
};
TCartRowLines CartRowLines(const TMallEntry& entry);

TZK_ShoppingCarForm* ShoppingCartForm();

}  // namespace shops
