#pragma once
// DrawHpBar and DrawSpBar: a background picture and over it the bar picture
// cut to its width x value / maximum, rounded up.
#include <cstdint>

#include "base/types.h"

namespace widgets {

// A picture index of -1 takes "Main_Empty" for the background and "Main_Hp",
// resp. "Main_Sp", for the bar. A maximum of 0 or less draws the background
// alone; a value above the maximum draws the whole bar.
void DrawHpBar(int32_t Value, int32_t Maximum, TPoint Background, int32_t BackgroundPic, int32_t BarPic, TPoint Bar);
void DrawSpBar(int32_t Value, int32_t Maximum, TPoint Background, int32_t BackgroundPic, int32_t BarPic, TPoint Bar);
// The width shown of a bar `Full` wide.
int32_t BarWidth(int32_t Value, int32_t Maximum, int32_t Full);

}  // namespace widgets
