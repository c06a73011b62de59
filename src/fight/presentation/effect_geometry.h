#pragma once
// Small pure helpers of the battle presentation: the picture name of a light
// from its number and direction suffix, the two tables between screen
// directions and suffix codes, the 8-way direction of a slope, the directions
// along a point list, and Bezier curves sampled into point lists.
#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"

namespace fight {

// One growable list of points / of direction bytes.
struct TQo_Points {
  std::vector<TPoint> Points;
};
struct TQo_Dirs {
  std::vector<uint8_t> Dirs;
};

// Suffix codes 0..10: none, "L", "R", "F", "B", "U", "D", "RU", "RD", "LU", "LD".
inline constexpr int32_t kSuffixCodes = 11;
const char* SuffixText(int32_t code);  // "" outside 0..10

// Below 100000 "S" + number, else "AJ" + (number - 100000), then the suffix
// text. A suffix code above 10 leaves name as it was.
void MakeLightName(int32_t number, int32_t suffix, std::string& name);
std::string MakeLightName(int32_t number, int32_t suffix);

// Screen directions (y grows downwards): 0 up, 1 up-left, 2 left, 3 down-left,
// 4 down, 5 down-right, 6 right, 7 up-right. Anything else gives 0 / 8.
int32_t DirectionToSuffix(int32_t direction);
int32_t SuffixToDirection(int32_t suffix);

// The 8-way direction of the step from one point to another, counted
// clockwise from up (0 up, 1 up-right, 2 right, ..., 7 up-left); equal points 0.
// The grid's own 8-way direction (also known as Direction8Grid) counts
// counter-clockwise (0 up, 2 left, 4 down, 6 right): world::ScreenFacing8.
int32_t Direction8(TPoint from, TPoint to);
// One direction per point 0..high: Direction8 of each point and the next; the
// last repeats the one before it. high must be at least 1.
TQo_Dirs PathDirections(const TQo_Points& points, int32_t high);

// The point of the Bezier curve over control points 0..n at t = i / m (t < 1),
// each coordinate rounded half to even.
TPoint BezierPoint(const TQo_Points& control, int32_t n, int32_t i, int32_t m);
// m points; the last is the last control point itself.
TQo_Points BezierPoints(const TQo_Points& control, int32_t m);

}  // namespace fight
