#pragma once
// Fills, tints, outlines and lines. FillRectRaw16 and FillRectAlpha16 clip like
// the blits (exclusive Right/Bottom, own pitch); the others take a packed
// buffer, inclusive rectangles, and normalise the caller's rectangle in place.
#include <cstdint>

#include "base/types.h"

namespace media {

void FillRectRaw16(int32_t DstW, int32_t DstH, uint16_t* Dst, int32_t DstPitch, uint16_t Value, int32_t X, int32_t Y,
                   const TRect& Area);
void FillRectAlpha16(int32_t DstW, int32_t DstH, uint16_t* Dst, int32_t DstPitch, int32_t X, int32_t Y, int32_t W,
                     int32_t H, uint32_t Color, bool KeepKey);
void FillRect16(int32_t W, int32_t H, uint16_t* Buffer, TRect& Rect, TColor Color);
void FillRectHalf16(int32_t W, int32_t H, uint16_t* Buffer, TRect& Rect, TColor Color);
void FillRectHalfRaw16(int32_t W, int32_t H, uint16_t* Buffer, TRect& Rect, uint16_t Color);
void DrawFrameRect16(int32_t W, int32_t H, uint16_t* Buffer, TRect& Rect, TColor Color, uint16_t Thickness);
void DrawHLine16(int32_t W, int32_t H, uint16_t* Buffer, int32_t X, int32_t Y, int32_t Length, TColor Color);
void DrawVLine16(int32_t W, int32_t H, uint16_t* Buffer, int32_t X, int32_t Y, int32_t Length, TColor Color);
// From (X1, Y1) up to, not including, (X2, Y2).
void DrawLine16(int32_t W, int32_t H, uint16_t* Buffer, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor Color);
// The canvas's line-to with a pen of width 1 or 2: width 2 adds the same
// line one pixel further across its run (below a flat line, right of a steep
// one). The last point is left out; drawing twice changes nothing.
void DrawPenLine16(int32_t W, int32_t H, uint16_t* Buffer, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor Color,
                   int32_t Width);

}  // namespace media
