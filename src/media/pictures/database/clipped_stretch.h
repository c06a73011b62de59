#pragma once
// Nearest-neighbour scaling of a source rectangle into a destination rectangle
// that may reach outside the target: only the visible destination pixels are
// visited, each taking the source pixel under its centre, so a clipped draw
// shows exactly the pixels the unclipped one would.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/types.h"
#include "media/pictures/database/surface_cache.h"

namespace media {

// True when r is not empty and lies wholly inside a width x height picture.
inline bool RectInside(const TRect& r, int32_t width, int32_t height) {
  return r.Left >= 0 && r.Top >= 0 && r.Left < r.Right && r.Top < r.Bottom && r.Right <= width && r.Bottom <= height;
}

// Calls write(destinationPixel, sourceValue) for every visible pixel of
// DstRect. SrcRect must be RectInside the source (callers check), which keeps
// every product below 2^48.
template <class WriteFn>
void StretchClipped(const TDrawTarget& Target, const uint16_t* Src, int32_t SrcPitch, const TRect& DstRect,
                    const TRect& SrcRect, WriteFn write) {
  if (!Target.Usable()) return;
  const int64_t dw = int64_t{DstRect.Right} - DstRect.Left;
  const int64_t dh = int64_t{DstRect.Bottom} - DstRect.Top;
  const int64_t sw = int64_t{SrcRect.Right} - SrcRect.Left;
  const int64_t sh = int64_t{SrcRect.Bottom} - SrcRect.Top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  const int64_t x0 = std::max<int64_t>(DstRect.Left, 0), x1 = std::min<int64_t>(DstRect.Right, Target.Width);
  const int64_t y0 = std::max<int64_t>(DstRect.Top, 0), y1 = std::min<int64_t>(DstRect.Bottom, Target.Height);
  if (x0 >= x1 || y0 >= y1) return;
  // Kept between calls and screen-wide from the start: scaled draws run
  // every frame and must not allocate.
  thread_local std::vector<int32_t> columns(1024);
  columns.resize(static_cast<size_t>(x1 - x0));
  for (int64_t x = x0; x < x1; ++x) {
    const int64_t i = x - DstRect.Left;
    columns[static_cast<size_t>(x - x0)] = static_cast<int32_t>(SrcRect.Left + (2 * i + 1) * sw / (2 * dw));
  }
  const auto* srcBytes = reinterpret_cast<const uint8_t*>(Src);
  auto* dstBytes = reinterpret_cast<uint8_t*>(Target.Pixels);
  for (int64_t y = y0; y < y1; ++y) {
    const int64_t j = y - DstRect.Top;
    const int64_t sy = SrcRect.Top + (2 * j + 1) * sh / (2 * dh);
    const auto* s = reinterpret_cast<const uint16_t*>(srcBytes + sy * SrcPitch);
    auto* d = reinterpret_cast<uint16_t*>(dstBytes + y * Target.Pitch) + x0;
    for (size_t c = 0; c < columns.size(); ++c) write(d[c], s[columns[c]]);
  }
}

}  // namespace media
