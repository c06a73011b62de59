#pragma once
// What the widgets drawn without a skin (the lists, grids, boxes and tabs of
// the staff windows) draw with: boxes and one-line texts on the main surface.
#include <cstdint>
#include <string>

#include "base/types.h"

namespace widgets {

// A filled box and a one-pixel frame, W x H from (X, Y); nothing outside the
// surface.
void FillBox(int32_t X, int32_t Y, int32_t W, int32_t H, TColor Colour);
void FrameBox(int32_t X, int32_t Y, int32_t W, int32_t H, TColor Colour);
// One line of Big5 text in the 16-pixel glyphs, cut to whole characters of
// at most MaxBytes (8 pixels each).
void PlainText(int32_t X, int32_t Y, const std::string& Big5, TColor Colour, int32_t MaxBytes);
// Bytes below 0x20 and 0x7F shown as blanks: a line never carries a break or
// a control byte into a list.
std::string PrintableLine(std::string Big5);

}  // namespace widgets
