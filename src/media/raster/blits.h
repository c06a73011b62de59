#pragma once
// 16-bit pixel formats, the process-wide colour key and the rectangle copies
// and blits. Pitches are in bytes; blit rectangles exclude Right and Bottom.
#include <cstdint>

#include "base/types.h"

namespace media {

// True: blends, fills and tints treat pixels as RGB565; false: as RGB555.
extern bool Use565;
// The transparent pixel value of keyed drawing. Only the 16-pixel text engine
// changes it (to 0x0841, around its glyph copies).
extern uint16_t ColorKey;

uint32_t MakeARGB(uint8_t A, uint8_t R, uint8_t G, uint8_t B);
uint32_t ColorToARGB(uint8_t A, TColor Color);

void CopyRect16(uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch, int32_t DstX, int32_t DstY,
                const TRect& SrcRect);
void CopyRectKeyed16(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY, uint16_t Key,
                     int32_t SrcPitch, int32_t DstPitch);
void CopyRectKeyed555(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY,
                      uint16_t Key, int32_t SrcPitch, int32_t DstPitch);

void BlitCopy16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch,
                int32_t X, int32_t Y, const TRect& SrcRect);
void BlitKeyed16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch,
                 int32_t X, int32_t Y, const TRect& SrcRect);
// The smallest block of the W x H picture (rows Pitch bytes apart) that holds
// every pixel other than Key; empty ({0, 0, 0, 0}) when there is none.
TRect InkedBounds(const uint16_t* Pixels, int32_t W, int32_t H, int32_t Pitch, uint16_t Key);
// BlitKeyed16 of a whole W x H picture at (X, Y) whose pixels other than the
// key all lie in its block Inked, given that block's pixels alone (rows
// InkedPitch bytes apart): the same pixels, reading and writing only the
// inked block. Noted for a trace as the blit of the whole picture, from
// Inked's pixels with the whole picture's pitch.
void BlitKeyedInked16(int32_t DstW, int32_t DstH, uint16_t* Dst, int32_t DstPitch, const uint16_t* InkedPixels,
                      int32_t InkedPitch, int32_t X, int32_t Y, int32_t W, int32_t H, const TRect& Inked);
void BlitAlpha16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch,
                 int32_t X, int32_t Y, const TRect& SrcRect, uint16_t Level);
void BlitAdditive16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch,
                    int32_t X, int32_t Y, const TRect& SrcRect, uint16_t Level);
void BlitMaskAlpha16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, const uint8_t* Mask,
                     int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect);

}  // namespace media
