#pragma once
// Scaled blits: nearest-neighbour 16-bit copies and the 8-bit palette blit.
#include <cstdint>

#include "base/types.h"

namespace media {

void StretchBlit16(uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch, const TRect& DstRect,
                   const TRect& SrcRect);
void StretchBlitRect16(uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch, const TRect& DstRect,
                       const TRect& SrcRect);
// Clips DstRect to the buffer and moves SrcRect in proportion, in the caller's variables.
void StretchBlitIndexed8(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint8_t* Src, const uint16_t* Palette,
                         int32_t DstPitch, int32_t SrcPitch, TRect& DstRect, TRect& SrcRect, uint8_t Mode,
                         uint32_t Color, bool Is565);

}  // namespace media
