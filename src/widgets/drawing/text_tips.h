#pragma once
// Free drawing procedures that windows call from their own paint code: a
// shaded text tip above and left of a point (pointer hints), the same on the
// side form, a shaded text box below and right of a point with a chosen line
// length, and the picture gauges of hit points and spirit points. They keep no
// state and register nothing.
#include <cstdint>
#include <string>

#include "base/types.h"

namespace widgets {

// Only ShadeColour is used: the text is always white and the frame always blue
// (0xFF0000 as a Windows colour).
void DrawTextTip(int32_t X, int32_t Y, const std::string& Text, TColor TextColour, TColor ShadeColour,
                 TColor FrameColour);
// Nothing while the side form is hidden.
void DrawSideTextTip(int32_t X, int32_t Y, const std::string& Text, TColor TextColour, TColor ShadeColour,
                     TColor FrameColour);
// Nothing for a CharsPerLine of 0.
void DrawTextBox(int32_t X, int32_t Y, const std::string& Text, uint8_t CharsPerLine, int32_t LineHeight,
                 TColor TextColour, TColor ShadeColour, TColor FrameColour);
// BarPic and EmptyPic -1 take "Main_Hp" (or "Main_Sp") and "Main_Empty";
// nothing is drawn when a default picture is missing. The value is held to
// 0..Max, and a Max below 1 draws the empty gauge alone.
void DrawHpGauge(int32_t Value, int32_t Max, TPoint EmptyPos, TPoint BarPos, int32_t BarPic = -1,
                 int32_t EmptyPic = -1);
void DrawSpGauge(int32_t Value, int32_t Max, TPoint EmptyPos, TPoint BarPos, int32_t BarPic = -1,
                 int32_t EmptyPic = -1);

// Where a tip of Bytes bytes pointing at (X, Y) lands on a screen ScreenWidth
// wide (left, top, exclusive right and bottom).
TRect PlaceTextTip(int32_t X, int32_t Y, int64_t Bytes, int32_t ScreenWidth);
// Where a text box lands inside a SurfaceW x SurfaceH drawing control; false
// for a CharsPerLine of 0.
bool PlaceTextBox(int32_t X, int32_t Y, int64_t Bytes, uint8_t CharsPerLine, int32_t LineHeight, int32_t SurfaceW,
                  int32_t SurfaceH, TRect& Box);
// Width in pixels of the bar part drawn: W x Value / Max rounded up, with the
// value held to 0..Max; 0 for a Max below 1.
int32_t GaugeBarWidth(int32_t BarWidth, int32_t Value, int32_t Max);

}  // namespace widgets
