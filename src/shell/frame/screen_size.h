#pragma once
// The screen-size switch's arithmetic: the two sizes, and where the map
// frames and the hot-key bar go so that they keep their places relative to
// the screen (or stay glued to its right and bottom edges).
#include <cstdint>

#include "base/types.h"

namespace shell {

struct TScreenSizes {
  int32_t Width, Height;        // the new size
  int32_t OldWidth, OldHeight;  // the other size, by which places are scaled
};

// Mode 1: 1024 x 748; any other mode: 800 x 600.
TScreenSizes ScreenSizesOf(int32_t mode);
// Top-left corners for a window of that rectangle at the old size.
TPoint MapFramePlace(const TRect& frame, const TScreenSizes& sizes);
TPoint HotKeyBarPlace(const TRect& bar, const TScreenSizes& sizes);

}  // namespace shell
