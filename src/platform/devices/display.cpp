/*
 * Places a frame in a window and maps window positions back through that rectangle to frame
 * pixels, multiplying in 64 bits so large sizes do not overflow.
 */
#include "platform/devices/display.h"

#include <algorithm>

namespace platform {

Viewport FitViewport(int32_t windowW, int32_t windowH, int32_t frameW, int32_t frameH, ScaleMode mode) {
  if (windowW <= 0 || windowH <= 0 || frameW <= 0 || frameH <= 0) return {};
  int64_t w, h;
  // A 1920x1080 window and an 800x600 frame give scale 1, placed at 560,240; Smooth gives
  // 1440x1080 at 240,0.
  int32_t scale = std::min(windowW / frameW, windowH / frameH);
  if (mode == ScaleMode::Integer && scale >= 1) {
    w = int64_t{frameW} * scale;
    h = int64_t{frameH} * scale;
  } else if (int64_t{windowW} * frameH <= int64_t{windowH} * frameW) {
    w = windowW;  // the width limits
    h = int64_t{windowW} * frameH / frameW;
  } else {
    h = windowH;
    w = int64_t{windowH} * frameW / frameH;
  }
  return {static_cast<int32_t>((windowW - w) / 2), static_cast<int32_t>((windowH - h) / 2), static_cast<int32_t>(w),
          static_cast<int32_t>(h)};
}

void WindowToFrame(const Viewport& view, int32_t frameW, int32_t frameH, int32_t& x, int32_t& y) {
  if (view.Width <= 0 || view.Height <= 0 || frameW <= 0 || frameH <= 0) {
    x = y = 0;
    return;
  }
  int64_t fx = (int64_t{x} - view.X) * frameW / view.Width;
  int64_t fy = (int64_t{y} - view.Y) * frameH / view.Height;
  // Positions in the margins land on the nearest edge pixel.
  x = static_cast<int32_t>(std::clamp<int64_t>(fx, 0, frameW - 1));
  y = static_cast<int32_t>(std::clamp<int64_t>(fy, 0, frameH - 1));
}

}  // namespace platform
