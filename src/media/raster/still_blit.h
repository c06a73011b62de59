#pragma once
// BlitToStillBuf (also known as TScreenTransitions.BlitToFrameBuf): a part of
// a 16-bit picture drawn colour-keyed into a screen-sized buffer.
#include <cstdint>

#include "base/types.h"

namespace media {

// Source of a PictureWidth x PictureHeight picture at (X, Y) of the Width x
// Height target; the source is cut to the picture and the drawn part keeps
// its place, every write inside the target.
void BlitToStillBuf(int32_t Width, int32_t Height, uint16_t* Target, int32_t TargetPitch, const uint16_t* Picture,
                    int32_t PicturePitch, int32_t PictureWidth, int32_t PictureHeight, int32_t X, int32_t Y,
                    const TRect& Source);

}  // namespace media
