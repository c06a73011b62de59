#pragma once
// The quantity editor with its two arrows that the NPC interaction and item
// sale windows share: a number is valid from 1 to a most the window decides;
// up starts an invalid text at "0" and stops at the most, down stops at 0
// and turns an invalid text into "0".
#include <cstdint>
#include <functional>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"

namespace shops {

class TQuantityBox {
 public:
  // The editor at (x, y), 68 x 16, at most `digits` characters, "1"; the
  // arrows 9 x 10 at (arrowX, arrowY) and 13 below.
  TQuantityBox(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t arrowX, int32_t arrowY, int32_t digits,
               std::function<int32_t()> most);
  // The editor's whole number from 1 to the most; 0 for anything else.
  int32_t Value() const;
  void Up();
  void Down();
  void Reset() { Editor->SetText("1"); }

  widgets::TQo_Editor* Editor = nullptr;
  widgets::TQo_FixedButton *UpButton = nullptr, *DownButton = nullptr;

 private:
  std::function<int32_t()> most_;
};

}  // namespace shops
