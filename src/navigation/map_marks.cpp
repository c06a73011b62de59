/*
 * Plain arithmetic on a TMarkView: places marks, labels and the player's figure on the screen and
 * tests whether they fit. It keeps no state and draws nothing.
 */
#include "navigation/map_marks.h"

namespace navigation {

namespace {

constexpr int32_t kCentredBelow = 100;
constexpr int32_t kDoorTolerance = 5;
constexpr int32_t kLabelBytePixels = 6;
constexpr int32_t kFigureW = 9, kFigureH = 10;

}  // namespace

TPoint MarkScreenPoint(const TMarkView& v, int32_t sx, int32_t sy) {
  // Content under 100 pixels is centred in its buffer: 80 in 160 shifts by 40, while 100 is not
  // shifted.
  const int32_t dx = v.ContentW < kCentredBelow ? (v.BufW - v.ContentW) / 2 : 0;
  const int32_t dy = v.ContentH < kCentredBelow ? (v.BufH - v.ContentH) / 2 : 0;
  return {sx - v.ViewX + v.X + dx, sy - v.ViewY + v.Y + dy};
}

bool MarkWhollyInView(const TMarkView& v, int32_t sx, int32_t sy, int32_t w, int32_t h) {
  return v.ViewX < sx && sx < v.ViewX + v.ViewW - w && v.ViewY < sy && sy < v.ViewY + v.ViewH - h;
}

// Looser by 5 pixels on each side, so a door partly outside still counts.
bool MarkNearView(const TMarkView& v, int32_t sx, int32_t sy, int32_t w, int32_t h) {
  const int32_t t = kDoorTolerance;
  return v.ViewX < sx + t && sx - t < v.ViewX + v.ViewW - w && v.ViewY < sy + t && sy - t < v.ViewY + v.ViewH - h;
}

TPoint DoorLabelPoint(const TMarkView& v, TPoint icon, int32_t iconW, int32_t textBytes) {
  const int32_t textW = textBytes * kLabelBytePixels;
  int32_t x = icon.X + iconW;
  // A label that would cross the frame's right edge goes left of its icon; 8 bytes take 48 pixels.
  if (x + textW > v.X + v.W) x = icon.X - textW;
  const int32_t y = icon.Y < v.Y + 4 ? icon.Y + 6 : icon.Y;
  return {x, y};
}

std::optional<TPoint> PlayerFigurePoint(const TMarkView& v, int32_t px, int32_t py) {
  const int32_t left = px - v.ViewX + v.OffX - 4, top = py - v.ViewY + v.OffY - 10;
  // A figure not wholly inside gives no point.
  if (left < 0 || top < 0 || left + kFigureW > v.ViewW || top + kFigureH > v.ViewH) return std::nullopt;
  return TPoint{v.X + 5 + px - v.ViewX - 2 + v.OffX, v.Y + 5 + py - v.ViewY - 4 + v.OffY};
}

}  // namespace navigation
