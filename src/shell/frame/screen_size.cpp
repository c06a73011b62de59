/*
 * Moves a window's corner from the old screen size to the new one, or pins it to the far edges
 * when it already sat close to them. The window's own size is never scaled.
 */
#include "shell/frame/screen_size.h"

#include <cmath>

namespace shell {

namespace {

// Halves to the even neighbour.
int32_t Scale(int32_t value, int32_t from, int32_t to) {
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(value) / from * to));
}

constexpr int32_t kMapFrameMargin = 3, kBottomBand = 50;

}  // namespace

TScreenSizes ScreenSizesOf(int32_t mode) {
  if (mode == 1) return {1024, 748, 800, 600};
  return {800, 600, 1024, 748};
}

TPoint MapFramePlace(const TRect& frame, const TScreenSizes& s) {
  const int32_t width = frame.Right - frame.Left;
  if (frame.Right + kMapFrameMargin < s.OldWidth)
    return {Scale(frame.Left, s.OldWidth, s.Width), Scale(frame.Top, s.OldHeight, s.Height)};
  // With an old width of 800, Right 797 lands here, since 797 + 3 is not below 800.
  return {s.Width - width - kMapFrameMargin, frame.Top};
}

TPoint HotKeyBarPlace(const TRect& bar, const TScreenSizes& s) {
  const int32_t width = bar.Right - bar.Left, height = bar.Bottom - bar.Top;
  TPoint at;
  at.X = bar.Right < s.OldWidth ? Scale(bar.Left, s.OldWidth, s.Width) : s.Width - width;
  at.Y = bar.Bottom + kBottomBand < s.OldHeight ? Scale(bar.Top, s.OldHeight, s.Height) : s.Height - kBottomBand;
  if (at.X + width > s.Width) at.X = s.Width - width;
  // Also finishes the bottom-glued case, which arrives with Y at Height - 50: a bar 40 high on 748
  // ends at 658.
  if (at.Y + height > s.Height - kBottomBand) at.Y = s.Height - kBottomBand - height;
  return at;
}

}  // namespace shell
