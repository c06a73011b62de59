/*
 * Builds light names from a number and a suffix code, converts between suffix codes and
 * directions, and computes the directions and points of flight paths. The conversions answer bad
 * input with a neutral value, while the path and curve functions throw RangeFault. BezierPoints
 * samples a curve through BezierPoint, and PathDirections classes the steps between neighbouring
 * points with Direction8.
 */
#include "fight/presentation/effect_geometry.h"

#include <cstdlib>

#include "base/fault.h"
#include "base/semantics.h"

namespace fight {

namespace {

constexpr const char* kSuffixes[kSuffixCodes] = {"", "L", "R", "F", "B", "U", "D", "RU", "RD", "LU", "LD"};
constexpr int32_t kAjBase = 100000;
// tan 22.5 and tan 67.5, scaled by 1000.
constexpr int64_t kShallow = 414, kSteep = 2410;

}  // namespace

const char* SuffixText(int32_t code) { return code >= 0 && code < kSuffixCodes ? kSuffixes[code] : ""; }

// Number 12 with suffix 1 gives "S12L", and 100005 with suffix 7 gives "AJ5RU". A suffix out of
// range leaves name as it was.
void MakeLightName(int32_t number, int32_t suffix, std::string& name) {
  if (suffix < 0 || suffix >= kSuffixCodes) return;
  name = number < kAjBase ? "S" + std::to_string(number) : "AJ" + std::to_string(int64_t{number} - kAjBase);
  name += kSuffixes[suffix];
}

std::string MakeLightName(int32_t number, int32_t suffix) {
  std::string name;
  MakeLightName(number, suffix, name);
  return name;
}

int32_t DirectionToSuffix(int32_t direction) {
  static constexpr int32_t kTable[8] = {5, 9, 1, 10, 6, 8, 2, 7};
  return direction >= 0 && direction < 8 ? kTable[direction] : 0;
}

// The inverse of DirectionToSuffix for directions 0 to 7; 8 means that the suffix has no
// direction.
int32_t SuffixToDirection(int32_t suffix) {
  static constexpr int32_t kTable[kSuffixCodes] = {8, 2, 6, 8, 8, 0, 4, 7, 5, 1, 3};
  return suffix >= 0 && suffix < kSuffixCodes ? kTable[suffix] : 8;
}

int32_t Direction8(TPoint from, TPoint to) {
  const int64_t dx = int64_t{to.X} - from.X, dy = int64_t{to.Y} - from.Y;
  // Handled first because the slope divides by dx. Two equal points give 0.
  if (dx == 0) return dy > 0 ? 4 : 0;
  // The slope in thousandths, in 64 bits so that the product cannot overflow. For dx 100 and dy
  // -50 it is 500, between the two limits, so the direction is a diagonal.
  const int64_t g = std::llabs(dy * 1000 / dx);
  const int32_t steepClass = dy < 0 ? 0 : 4;
  if (g >= kSteep) return steepClass;
  if (dx > 0) {
    if (g >= kShallow) return dy < 0 ? 1 : 3;
    return 2;
  }
  if (g >= kShallow) return dy < 0 ? 7 : 5;
  return 6;
}

TQo_Dirs PathDirections(const TQo_Points& points, int32_t high) {
  if (high < 1 || static_cast<size_t>(high) >= points.Points.size())
    throw RangeFault("path directions of " + std::to_string(points.Points.size()) + " points to " +
                     std::to_string(high));
  TQo_Dirs dirs;
  dirs.Dirs.resize(static_cast<size_t>(high) + 1);
  for (int32_t i = 0; i < high; ++i)
    dirs.Dirs[static_cast<size_t>(i)] = static_cast<uint8_t>(
        Direction8(points.Points[static_cast<size_t>(i)], points.Points[static_cast<size_t>(i) + 1]));
  // The last point has no successor and takes over the direction of the step before it.
  dirs.Dirs[static_cast<size_t>(high)] = dirs.Dirs[static_cast<size_t>(high) - 1];
  return dirs;
}

// i must stay below m: at i = m, t would be 1 and the ratio below would divide by zero.
TPoint BezierPoint(const TQo_Points& control, int32_t n, int32_t i, int32_t m) {
  if (n < 0 || static_cast<size_t>(n) >= control.Points.size() || m <= 0 || i < 0 || i >= m)
    throw RangeFault("bezier point " + std::to_string(i) + " of " + std::to_string(m));
  const double t = static_cast<double>(i) / m;
  // The weights C(n, k) t^k (1 - t)^(n - k), from (1 - t)^n on.
  double weight = 1;
  for (int32_t k = 0; k < n; ++k) weight *= 1 - t;
  const double ratio = t / (1 - t);
  double x = 0, y = 0;
  for (int32_t k = 0; k <= n; ++k) {
    x += weight * control.Points[static_cast<size_t>(k)].X;
    y += weight * control.Points[static_cast<size_t>(k)].Y;
    // Derives the next weight from the last one without powers or factorials: for n = 2 and t =
    // 0.5 the weights are 0.25, 0.5 and 0.25.
    weight *= ratio * (n - k) / (k + 1);
  }
  return {static_cast<int32_t>(base::Round(x)), static_cast<int32_t>(base::Round(y))};
}

TQo_Points BezierPoints(const TQo_Points& control, int32_t m) {
  if (control.Points.empty() || m <= 0) throw RangeFault("bezier curve of " + std::to_string(m) + " points");
  const int32_t n = static_cast<int32_t>(control.Points.size()) - 1;
  TQo_Points curve;
  curve.Points.resize(static_cast<size_t>(m));
  // Dividing by m - 1 spreads the samples from the first control point to the last. The end point
  // is copied below, since BezierPoint does not accept it; with m = 1 that copy is the whole
  // curve.
  for (int32_t i = 0; i + 1 < m; ++i) curve.Points[static_cast<size_t>(i)] = BezierPoint(control, n, i, m - 1);
  curve.Points[static_cast<size_t>(m) - 1] = control.Points.back();
  return curve;
}

}  // namespace fight
