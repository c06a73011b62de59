#pragma once
// The pieces both path searches are built from, over a square window of step
// counts around a fill's origin: the 82 x 82 window of the 20-pixel walk grid
// (origin index 41, reach 40) and the 402 x 402 window of the coarse grid
// (origin index 201, reach 200). Window indexes 1..Size-1 are filled; 99 is
// unreached.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>

#include "base/types.h"
#include "platform/system/random.h"

namespace actors {

inline constexpr uint8_t kUnreached = 99;
inline constexpr uint8_t kLastStep = 98;
inline constexpr int32_t kMaxWaypoints = 70;
// Thinning stops after this many passes even if shortcuts remain.
inline constexpr int32_t kMaxThinPasses = 101;
// A boat standing on land searches only towards a target this close on both axes.
inline constexpr int32_t kBoatStartReach = 8;

inline bool TooFar(TPoint s, TPoint t, int32_t reach) {
  return std::abs(s.X - t.X) > reach || std::abs(s.Y - t.Y) > reach;
}

template <size_t Size>
using TStepValues = std::array<std::array<uint8_t, Size>, Size>;

// One queued cell of a fill: its index in the window laid out flat, column
// after column.
using TFillCell = uint32_t;

template <size_t Size>
struct TWindowShape {
  static constexpr int32_t Centre = static_cast<int32_t>(Size) / 2;
  static constexpr int32_t Last = static_cast<int32_t>(Size) - 1;
  static constexpr int32_t Reach = Centre - 1;
  static bool Inside(int32_t a) { return a >= 1 && a <= Last; }
};

// The thick line between two points: for each step along the major axis the
// minor one is tried rounded up, then down. False at the first blocked cell.
template <typename Blocked>
bool ThickLineClear(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Blocked blocked) {
  const int32_t adx = std::abs(x1 - x2), ady = std::abs(y1 - y2);
  const double k = adx >= ady ? ady / (adx + 0.01) : adx / (ady + 0.01);
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int32_t dir = y2 > y1 ? 1 : -1;
  const int32_t major = std::max(adx, ady);
  for (int32_t i = 0; i <= major; ++i) {
    const int32_t up = static_cast<int32_t>(std::ceil(i * k)), down = static_cast<int32_t>(std::floor(i * k));
    if (adx >= ady) {
      if (blocked(x1 + i, y1 + dir * up) || blocked(x1 + i, y1 + dir * down)) return false;
    } else {
      if (blocked(x1 + up, y1 + dir * i) || blocked(x1 + down, y1 + dir * i)) return false;
    }
  }
  return true;
}

// Cells y0..y1 of column x marked open (kUnreached) or closed (kClosedCell)
// into out[0..y1 - y0]: the fills read their window a column at a time.
inline constexpr uint8_t kClosedCell = 0xFF;
template <typename Open>
auto CellByCell(Open open) {
  return [open](int32_t x, int32_t y0, int32_t y1, uint8_t* out) {
    for (int32_t y = y0; y <= y1; ++y) out[y - y0] = open(x, y) ? kUnreached : kClosedCell;
  };
}

// Breadth first from cell (sx, sy): every cell inside box, within reach of
// the origin and open gets its smallest four-neighbour step count, up to 98.
// The queue holds (Size - 1)^2 cells. markColumn is as CellByCell's.
template <size_t Size, typename MarkColumn>
void FillWindow(TStepValues<Size>& w, std::span<TFillCell> queue, int32_t sx, int32_t sy, TRect box,
                MarkColumn markColumn) {
  using Shape = TWindowShape<Size>;
  // Closed cells are marked in the window while the fill runs: each cell's
  // openness is read once, not once from each of its four sides.
  constexpr uint8_t kClosed = kClosedCell;
  for (auto& column : w) column.fill(kClosed);
  box = {std::max(box.Left, sx - Shape::Reach), std::max(box.Top, sy - Shape::Reach),
         std::min(box.Right, sx + Shape::Reach), std::min(box.Bottom, sy + Shape::Reach)};
  const auto at = [&w](int32_t a, int32_t b) -> uint8_t& {
    return w[static_cast<size_t>(a + Shape::Centre)][static_cast<size_t>(b + Shape::Centre)];
  };
  if (box.Top <= box.Bottom)
    for (int32_t x = box.Left; x <= box.Right; ++x) markColumn(x, box.Top, box.Bottom, &at(x - sx, box.Top - sy));
  const bool startOpen = box.Left <= sx && sx <= box.Right && box.Top <= sy && sy <= box.Bottom && at(0, 0) != kClosed;
  if (startOpen) {
    // Flat indexes: a queued cell lies in the box, so one step down from a
    // column's last cell lands on the next column's first, which lies beyond
    // reach and is closed; only a step past the last column needs a test.
    static_assert(sizeof(TStepValues<Size>) == Size * Size);
    uint8_t* cells = reinterpret_cast<uint8_t*>(&w);
    constexpr uint32_t kCells = Size * Size;
    constexpr int32_t kSteps[4] = {-1, 1, -static_cast<int32_t>(Size), static_cast<int32_t>(Size)};
    size_t head = 0, tail = 0;
    const uint32_t origin = static_cast<uint32_t>(Shape::Centre) * (Size + 1);
    cells[origin] = 0;
    queue[tail++] = origin;
    while (head < tail) {
      const uint32_t cell = queue[head++];
      const uint8_t step = cells[cell];
      if (step >= kLastStep) continue;
      for (const int32_t d : kSteps) {
        const uint32_t n = cell + static_cast<uint32_t>(d);
        if (n >= kCells || cells[n] != kUnreached) continue;
        cells[n] = static_cast<uint8_t>(step + 1);
        queue[tail++] = n;
      }
    }
  }
  for (auto& column : w)
    for (uint8_t& v : column) v = v == kClosed ? kUnreached : v;
}

template <size_t Size>
bool IsUnreached(const TStepValues<Size>& w, int32_t a, int32_t b) {
  using Shape = TWindowShape<Size>;
  return Shape::Inside(a) && Shape::Inside(b) && w[static_cast<size_t>(a)][static_cast<size_t>(b)] == kUnreached;
}

// The value of a cell in the window of a fill from origin; 99 outside.
template <size_t Size>
uint8_t WindowValue(const TStepValues<Size>& w, TPoint cell, TPoint origin) {
  using Shape = TWindowShape<Size>;
  const int32_t a = cell.X - origin.X + Shape::Centre, b = cell.Y - origin.Y + Shape::Centre;
  if (a < 0 || a > Shape::Last || b < 0 || b > Shape::Last) return kUnreached;
  return w[static_cast<size_t>(a)][static_cast<size_t>(b)];
}

template <size_t Size>
bool LineReached(const TStepValues<Size>& w, int32_t a1, int32_t b1, int32_t a2, int32_t b2) {
  return ThickLineClear(a1, b1, a2, b2, [&w](int32_t a, int32_t b) { return IsUnreached(w, a, b); });
}

// Moves cell b along the straight line towards a (the fill's origin) onto the
// first cell the fill reached; b stays when none was.
template <size_t Size>
void PullToReached(const TStepValues<Size>& w, TPoint a, TPoint& b) {
  using Shape = TWindowShape<Size>;
  const auto toward = [](int32_t from, int32_t by) {
    return from < Shape::Centre ? from + by : from > Shape::Centre ? from - by : from;
  };
  const int32_t b1 = b.X - a.X + Shape::Centre, b2 = b.Y - a.Y + Shape::Centre;
  const int32_t adx = std::abs(Shape::Centre - b1), ady = std::abs(Shape::Centre - b2);
  const bool xMajor = adx >= ady;
  const double k = xMajor ? ady / (adx + 0.01) : adx / (ady + 0.01);
  const int32_t major = std::max(adx, ady);
  for (int32_t i = 0; i <= major; ++i) {
    const int32_t up = static_cast<int32_t>(std::ceil(i * k)), down = static_cast<int32_t>(std::floor(i * k));
    for (const int32_t minor : {up, down}) {
      const int32_t x = xMajor ? toward(b1, i) : toward(b1, minor);
      const int32_t y = xMajor ? toward(b2, minor) : toward(b2, i);
      if (IsUnreached(w, x, y)) continue;
      b = {a.X + x - Shape::Centre, a.Y + y - Shape::Centre};
      return;
    }
  }
}

enum class TTraceChoice { Turning, Random };

// From window index (a, b) down the step counts to 0, adding a waypoint at
// the first cell, at every turn and at the end. Ties go to the first
// direction that turns (Turning) or to a random one (Random).
template <size_t Size, typename Add>
void TraceWindow(const TStepValues<Size>& w, TTraceChoice choice, int32_t a, int32_t b, int32_t offX, int32_t offY,
                 Add add) {
  using Shape = TWindowShape<Size>;
  const auto at = [&w](int32_t x, int32_t y) { return w[static_cast<size_t>(x)][static_cast<size_t>(y)]; };
  int32_t lastDir = 0;
  // Every step lowers the count by one, so at most 99 steps reach 0.
  for (int32_t guard = 0; guard <= kUnreached && Shape::Inside(a) && Shape::Inside(b); ++guard) {
    if (at(a, b) == 0) {
      add(offX + a, offY + b);
      return;
    }
    std::array<uint8_t, 5> next;
    next.fill(kUnreached);
    if (lastDir != 2 && a + 1 <= Shape::Last) next[1] = at(a + 1, b);
    if (lastDir != 1 && a - 1 >= 1) next[2] = at(a - 1, b);
    if (lastDir != 4 && b + 1 <= Shape::Last) next[3] = at(a, b + 1);
    if (lastDir != 3 && b - 1 >= 1) next[4] = at(a, b - 1);
    const uint8_t low = *std::min_element(next.begin() + 1, next.end());
    if (low == kUnreached) return;
    std::array<int32_t, 4> candidates{};
    int32_t count = 0;
    for (int32_t d = 1; d <= 4; ++d)
      if (next[static_cast<size_t>(d)] == low) candidates[static_cast<size_t>(count++)] = d;
    int32_t dir = candidates[0];
    if (choice == TTraceChoice::Random) {
      dir = candidates[static_cast<size_t>(platform::Random(count))];
    } else if (lastDir != 0) {
      const auto* turn =
          std::find_if(candidates.begin(), candidates.begin() + count, [lastDir](int32_t d) { return d != lastDir; });
      if (turn != candidates.begin() + count) dir = *turn;
    }
    if (dir != lastDir) add(offX + a, offY + b);
    a += dir == 1 ? 1 : dir == 2 ? -1 : 0;
    b += dir == 3 ? 1 : dir == 4 ? -1 : 0;
    lastDir = dir;
  }
}

// One straight-line shortcut over the waypoints 1..len (cells) tested on the
// fill from (ox, oy): removes the waypoints between the first pair i < j
// (j from the end, the pair (1, len) left out) whose line the fill reached.
template <size_t Size>
bool ShortcutPass(const TStepValues<Size>& w, std::span<TPoint> path, int32_t& len, int32_t ox, int32_t oy) {
  using Shape = TWindowShape<Size>;
  if (len <= 3) return false;
  const auto index = [&](int32_t n) {
    const TPoint& p = path[static_cast<size_t>(n)];
    return TPoint{p.X - ox + Shape::Centre, p.Y - oy + Shape::Centre};
  };
  for (int32_t i = 1; i <= len - 2; ++i) {
    for (int32_t j = len; j >= i + 2; --j) {
      if (i == 1 && j == len) continue;
      const TPoint from = index(i), to = index(j);
      if (!LineReached(w, from.X, from.Y, to.X, to.Y)) continue;
      std::copy(path.begin() + j, path.begin() + len + 1, path.begin() + i + 1);
      len -= j - i - 1;
      return true;
    }
  }
  return false;
}

}  // namespace actors
