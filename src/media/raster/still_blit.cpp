/*
 * Clips a source rectangle to its picture, shifts the target position to match and hands the copy
 * to BlitKeyed16.
 */
#include "media/raster/still_blit.h"

#include <algorithm>

#include "media/raster/blits.h"

namespace media {

void BlitToStillBuf(int32_t Width, int32_t Height, uint16_t* Target, int32_t TargetPitch, const uint16_t* Picture,
                    int32_t PicturePitch, int32_t PictureWidth, int32_t PictureHeight, int32_t X, int32_t Y,
                    const TRect& Source) {
  if (!Target || !Picture || PictureWidth <= 0 || PictureHeight <= 0) return;
  // The pitch counts bytes, two per pixel; 64-bit keeps the doubling from overflowing.
  if (int64_t{PicturePitch} < int64_t{PictureWidth} * 2) return;
  const TRect part{std::max(Source.Left, 0), std::max(Source.Top, 0), std::min(Source.Right, PictureWidth),
                   std::min(Source.Bottom, PictureHeight)};
  if (part.Right <= part.Left || part.Bottom <= part.Top) return;
  // A cut left edge moves the target right: X 10 with Source.Left -4 gives 14.
  const int64_t px = int64_t{X} + part.Left - Source.Left;
  const int64_t py = int64_t{Y} + part.Top - Source.Top;
  // Since px >= X and py >= Y, this bound makes the narrowing casts lossless.
  if (px > Width || py > Height) return;
  BlitKeyed16(Width, Height, Target, Picture, TargetPitch, PicturePitch, static_cast<int32_t>(px),
              static_cast<int32_t>(py), part);
}

}  // namespace media
