// The long walk's coarse grid and its search: the same fills, traces and
// thinning as the walk grid's, on 40-pixel cells 200 cells each way.
#include "actors/walks/long_walk.h"

#include <algorithm>
#include <cstdlib>

#include "actors/persons/human.h"
#include "actors/walks/path_search.h"
#include "actors/walks/walk_grid.h"
#include "base/service.h"
#include "seams/player_scene.h"
#include "world/map_object.h"

namespace actors {
namespace {

using TShape = TWindowShape<kLongWindowSize>;
constexpr int32_t kCentre = TShape::Centre;
constexpr int32_t kLastCoarseCell = 450;
// Counted as |dx| + |dy| in coarse cells: a leg of 6 by 6 counts 12 and is split.
constexpr int32_t kLongestLeg = 10;

// Ends the walk order by making the person's own position the target.
void Stand(THuman& p) {
  p.TargetX = p.MapX;
  p.TargetY = p.MapY;
}

bool IsWaterByte(uint8_t g) { return g == world::kWater || g == world::kDeepWater; }

// Keeps a cell usable as a fill's start, since FillLongWindow refuses negative ones.
TPoint Raised(TPoint c) { return {std::max(c.X, 0), std::max(c.Y, 0)}; }

}  // namespace

TLongWalk::TLongWalk() = default;

void TLongWalk::MakeWindows() {
  // The three windows and the queue are made together, so this one pointer vouches for them all.
  if (LongStepWindow) return;
  LongStepWindow = std::make_unique<TStepValues<kLongWindowSize>>();
  LongFromStart = std::make_unique<TStepValues<kLongWindowSize>>();
  LongFromGoal = std::make_unique<TStepValues<kLongWindowSize>>();
  queue_.resize(static_cast<size_t>(TShape::Last) * TShape::Last);
}

// A coarse cell covers two by two cells of the walk grid and becomes 1 when at least three of them
// are not 0. Coarse (3, 5) reads (6, 10), (7, 10), (6, 11) and (7, 11).
void TLongWalk::BuildCoarseGrid(int32_t columns, int32_t rows) {
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  CoarseGrid.assign(static_cast<size_t>(columns) + 1, std::vector<uint8_t>(static_cast<size_t>(rows) + 1, 0));
  const TWalkGrid grid = TWalkGrid::Current();
  const auto set = [&grid](int32_t i, int32_t j) { return grid.At(i, j) != 0 ? 1 : 0; };
  for (int32_t j = 0; j <= columns; ++j) {
    for (int32_t k = 0; k <= rows; ++k) {
      if (2 * j + 1 > world::kGridCells || 2 * k + 1 > world::kGridCells) continue;
      int32_t n = set(2 * j, 2 * k);
      // The last column and row sample a single cell, so n stays below 3 and they remain 0.
      if (j < columns && k < rows) n += set(2 * j + 1, 2 * k) + set(2 * j, 2 * k + 1) + set(2 * j + 1, 2 * k + 1);
      CoarseGrid[static_cast<size_t>(j)][static_cast<size_t>(k)] = n >= 3 ? 1 : 0;
    }
  }
}

// Outside the grid, or before it is built, the answer is 1, the value of a filled cell.
uint8_t TLongWalk::CoarseAt(int32_t i, int32_t j) const {
  if (i < 0 || j < 0 || static_cast<size_t>(i) >= CoarseGrid.size()) return 1;
  const std::vector<uint8_t>& column = CoarseGrid[static_cast<size_t>(i)];
  return static_cast<size_t>(j) < column.size() ? column[static_cast<size_t>(j)] : 1;
}

bool TLongWalk::IsCoarseCellBlocked(const THuman& p, int32_t i, int32_t j) const {
  return WalkRuleOf(p).Blocks(CoarseAt(i, j));
}

bool TLongWalk::IsCoarseLineWalkable(const THuman& p, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  const TWalkRule rule = WalkRuleOf(p);
  return ThickLineClear(x1, y1, x2, y2, [&](int32_t i, int32_t j) { return rule.Blocks(CoarseAt(i, j)); });
}

void TLongWalk::FillLongWindow(const THuman& p, int32_t sx, int32_t sy, bool onScreen) {
  MakeWindows();
  // A negative start leaves the window with the values of the fill before it.
  if (sx < 0 || sy < 0) return;
  const TWalkRule rule = WalkRuleOf(p);
  TRect box{0, 0, kLastCoarseCell, kLastCoarseCell};
  if (onScreen) {
    const TWalkGrid grid = TWalkGrid::Current();
    const TPoint view = grid.View();
    const world::TMap* map = grid.Map();
    const int32_t w = map ? map->ScreenWidth() : 800, h = map ? map->ScreenHeight() : 600;
    // The view narrows the box in coarse cells: a view at 1000 that is 800 wide spans columns 25
    // to 45.
    box = {std::max(box.Left, view.X / kCoarseCellPixels), std::max(box.Top, view.Y / kCoarseCellPixels),
           std::min(box.Right, (view.X + w) / kCoarseCellPixels),
           std::min(box.Bottom, (view.Y + h) / kCoarseCellPixels)};
  }
  // Cells are looked up one further along both axes, as in FindLongPath's straight-line test; the
  // two must agree.
  FillWindow<kLongWindowSize>(*LongStepWindow, queue_, sx, sy, box,
                              CellByCell([&](int32_t x, int32_t y) { return !rule.Blocks(CoarseAt(x + 1, y + 1)); }));
}

TPoint TLongWalk::CoarseCell(int32_t x, int32_t y) const {
  const world::TMap* map = TWalkGrid::Current().Map();
  const int32_t ox = map ? map->OffsetX : 0, oy = map ? map->OffsetY : 0;
  return {(x - ox) / kCoarseCellPixels, (y - oy) / kCoarseCellPixels};
}

// Fills afresh from a, settles b against that fill and stores the pair as the stage's start and
// goal. If they coincide there is nowhere to go.
void TLongWalk::PullLongGoal(THuman& p, TPoint a, TPoint b) {
  FillLongWindow(p, a.X, a.Y, false);
  PullToReached<kLongWindowSize>(*LongStepWindow, a, b);
  p.GoalCellX = b.X, p.GoalCellY = b.Y;
  p.CellX = a.X, p.CellY = a.Y;
  if (a == b) Stand(p);
}

// The start's fill does not reach the goal's: the stage ends on the start's
// horizon cell that the goal's fill reached in the fewest steps.
void TLongWalk::JoinLongFills(THuman& p, TPoint s) {
  // These hold the best horizon cell found so far; both at 0 means none.
  p.WindowX = p.WindowY = 0;
  const TPoint g = Raised(CoarseCell(p.TargetX, p.TargetY));
  uint8_t lowest = kUnreached;
  for (int32_t i = 1; i <= TShape::Last; ++i) {
    for (int32_t j = 1; j <= TShape::Last; ++j) {
      if ((*LongFromStart)[static_cast<size_t>(i)][static_cast<size_t>(j)] != kLastStep) continue;
      // Turns a window index into a coarse cell, then into the goal window's index. With s.X 100,
      // g.X 110 and i = kCentre + 5, h.X is 105 and a is kCentre - 5.
      const TPoint h{s.X + i - kCentre, s.Y + j - kCentre};
      const int32_t a = h.X - g.X + kCentre, b = h.Y - g.Y + kCentre;
      // One horizon cell outside the goal's window is enough to give up the join and pull the goal
      // instead.
      if (!TShape::Inside(a) || !TShape::Inside(b)) return PullLongGoal(p, s, g);
      const uint8_t value = (*LongFromGoal)[static_cast<size_t>(a)][static_cast<size_t>(b)];
      if (value < kUnreached && value < lowest) {
        lowest = value;
        p.WindowX = h.X, p.WindowY = h.Y;
      }
    }
  }
  if (p.WindowX != 0) p.GoalCellX = p.WindowX;
  if (p.WindowY != 0) p.GoalCellY = p.WindowY;
  if (p.WindowX == 0 && p.WindowY == 0) PullLongGoal(p, s, g);
}

// Plans one stage from CellX, CellY and leaves map pixels in Path[1] to Path[PathLen]; index 0 is
// not part of the route. The ends are adjusted first, then a clear straight line is taken at once;
// otherwise fills from both ends decide the goal, and the route is traced and thinned.
void TLongWalk::FindLongPath(THuman& p) {
  MakeWindows();
  if (WalksAsStaff(p)) {
    p.VehicleState = 2;
    p.VehicleTravel = 3;
  }
  p.EndPose();
  base::Service<seams::PlayerScene>().CancelOrgSelections();
  p.PathLen = p.PathPos = 0;
  const TWalkGrid grid = TWalkGrid::Current();
  TPoint s{p.CellX, p.CellY};
  TPoint t = Raised(CoarseCell(p.TargetX, p.TargetY));
  const TPoint s20 = grid.PathCell(p.MapX, p.MapY), t20 = grid.PathCell(p.TargetX, p.TargetY);
  // The windows reach a limited distance from their centre, so a farther goal cannot be searched.
  if (TooFar(s, t, TShape::Reach)) return Stand(p);
  if (p.VehicleState == 2 && p.VehicleTravel == 2 && !IsWaterByte(grid.At(s20.X, s20.Y)) &&
      TooFar(s, t, kBoatStartReach))
    return Stand(p);
  const uint8_t startByte = grid.At(s20.X + 1, s20.Y + 1), goalByte = grid.At(t20.X + 1, t20.Y + 1);
  // Entered when the low two bits differ and the goal's lowest bit is clear: start 0 with goal 2
  // qualifies, goal 1 or 3 does not.
  if ((startByte & 3) != (goalByte & 3) && (goalByte & 1) == 0) {
    FillLongWindow(p, s.X, s.Y, false);
    if (WindowValue<kLongWindowSize>(*LongStepWindow, t, s) > 15) {
      FillLongWindow(p, s.X, s.Y, true);
      PullToReached<kLongWindowSize>(*LongStepWindow, s, t);
    }
  }
  // Here the fill spreads from the goal, and the start is the end that gets pulled.
  if (StuckOnCell(p, startByte, false)) {
    FillLongWindow(p, t.X, t.Y, true);
    PullToReached<kLongWindowSize>(*LongStepWindow, t, s);
  }
  const auto finish = [&] {
    // Legs are split while points are still coarse cells, the unit of kLongestLeg. Afterwards cell
    // 10 with offset 0 becomes x 422, y 435.
    SplitLongLegs(p);
    const world::TMap* map = grid.Map();
    const int32_t ox = map ? map->OffsetX : 0, oy = map ? map->OffsetY : 0;
    for (int32_t i = 1; i <= p.PathLen; ++i) {
      TPoint& w = p.Path[static_cast<size_t>(i)];
      w = {w.X * kCoarseCellPixels + 22 + ox, w.Y * kCoarseCellPixels + 35 + oy};
    }
    if (p.PathLen == 0) Stand(p);
  };
  if (IsCoarseLineWalkable(p, s.X + 1, s.Y + 1, t.X + 1, t.Y + 1)) {
    p.Path[1] = s;
    p.Path[2] = t;
    p.PathLen = 2;
    return finish();
  }
  // Row and column 0 stay kUnreached; values are copied from index 1 on.
  const auto copyInto = [this](TStepValues<kLongWindowSize>& to) {
    for (auto& column : to) column.fill(kUnreached);
    for (size_t i = 1; i < kLongWindowSize; ++i)
      std::copy((*LongStepWindow)[i].begin() + 1, (*LongStepWindow)[i].end(), to[i].begin() + 1);
  };
  FillLongWindow(p, s.X, s.Y, false);
  // The next fill overwrites LongStepWindow, so the start's values are saved first.
  copyInto(*LongFromStart);
  const TPoint goal{p.GoalCellX, p.GoalCellY};
  FillLongWindow(p, goal.X, goal.Y, false);
  copyInto(*LongFromGoal);
  if (WindowValue<kLongWindowSize>(*LongFromGoal, {p.CellX, p.CellY}, goal) == kUnreached) {
    JoinLongFills(p, {p.CellX, p.CellY});
    // The join may have moved the goal, and the trace below reads LongStepWindow, which must hold
    // a fill from the final goal.
    FillLongWindow(p, p.GoalCellX, p.GoalCellY, false);
  }
  t = {p.GoalCellX, p.GoalCellY};
  s = {p.CellX, p.CellY};
  // The window is centred on the goal: a start three cells to its right begins at kCentre + 3.
  TraceWindow<kLongWindowSize>(*LongStepWindow, TTraceChoice::Turning, kCentre + s.X - t.X, kCentre + s.Y - t.Y,
                               t.X - kCentre, t.Y - kCentre, [&p](int32_t cx, int32_t cy) { p.AddWaypoint(cx, cy); });
  for (int32_t pass = 0;
       pass < kMaxThinPasses && ShortcutPass<kLongWindowSize>(*LongStepWindow, p.Path, p.PathLen, t.X, t.Y); ++pass) {
  }
  finish();
}

void TLongWalk::SplitLongLegs(THuman& p) const {
  // Repeats until no point is added, because rounding leaves the remainder on the last leg. A leg
  // of 29 becomes 9, 9 and 11, and the next pass splits the 11 into 5 and 6.
  for (int32_t before = -1; before != p.PathLen;) {
    before = p.PathLen;
    const int32_t m = p.PathLen;
    for (int32_t i = 1; i <= m - 1 && i < p.PathLen; ++i) {
      const TPoint a = p.Path[static_cast<size_t>(i)], b = p.Path[static_cast<size_t>(i + 1)];
      const int32_t d = std::abs(a.X - b.X) + std::abs(a.Y - b.Y);
      if (d <= kLongestLeg) continue;
      const int32_t k = d / kLongestLeg;
      if (p.PathLen + k > kMaxWaypoints) return;  // no room: the longer legs stay
      // The ranges overlap and the points move up, so copying must run from the back.
      std::copy_backward(p.Path.begin() + i + 1, p.Path.begin() + p.PathLen + 1, p.Path.begin() + p.PathLen + k + 1);
      p.PathLen += k;
      const TPoint end = p.Path[static_cast<size_t>(i + k + 1)];
      for (int32_t r = 1; r <= k; ++r) {
        const TPoint prev = p.Path[static_cast<size_t>(i + r - 1)];
        // Steps from the point before by an equal share of the leg: from 0 to 25, k is 2 and the
        // new points are 8 and 16.
        p.Path[static_cast<size_t>(i + r)] = {prev.X + (end.X - a.X) / (k + 1), prev.Y + (end.Y - a.Y) / (k + 1)};
      }
    }
  }
}

}  // namespace actors
