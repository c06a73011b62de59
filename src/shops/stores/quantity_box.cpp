/*
 * Keeps an amount as editor text and steps it with two arrows, asking the callback for the limit
 * at each use so that it may vary.
 */
#include "shops/stores/quantity_box.h"

#include <algorithm>
#include <string>

#include "shops/shop_context.h"

namespace shops {

TQuantityBox::TQuantityBox(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t arrowX, int32_t arrowY,
                           int32_t digits, std::function<int32_t()> most)
    : most_(std::move(most)) {
  Editor = AmountEditor(parent, x, y, 68, 16, digits, true, 0xFFFFFF, "1");
  UpButton = widgets::PictureButton(parent, "arrow_up1", arrowX, arrowY, 9, 10);
  UpButton->OnClick = [this] { Up(); };
  DownButton = widgets::PictureButton(parent, "arrow_dw1", arrowX, arrowY + 13, 9, 10);
  DownButton->OnClick = [this] { Down(); };
}

// Returns 0 for anything outside 1 to the limit; callers treat that as no amount.
int32_t TQuantityBox::Value() const {
  const int64_t n = EditorNumber(Editor->Text);
  const int32_t most = most_ ? most_() : 0;
  return n >= 1 && n <= most ? static_cast<int32_t>(n) : 0;
}

void TQuantityBox::Up() {
  // An out-of-range amount restarts from 0: with a limit of 1250, 9999 steps to 1, while 1250
  // stays.
  if (Value() == 0) Editor->SetText("0");
  const int32_t most = most_ ? most_() : 0;
  const int64_t n = std::max<int64_t>(EditorNumber(Editor->Text), 0);
  Editor->SetText(std::to_string(std::min<int64_t>(n + 1, std::max(most, 0))));
}

void TQuantityBox::Down() {
  const int32_t n = Value();
  // Stops at 0, also from an out-of-range amount.
  Editor->SetText(std::to_string(std::max(n - 1, 0)));
}

}  // namespace shops
