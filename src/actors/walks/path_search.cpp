// The path searches of a person over the walk grid: step-count fills in an
// 81 x 81 window, the thick-line tests, pulling a cell onto reached ground,
// the back-traces, thinning and the two searches built from them.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

#include "actors/persons/human.h"
#include "actors/walks/path_search.h"
#include "actors/walks/step_window.h"
#include "actors/walks/walk_grid.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "seams/housing.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "world/map_object.h"

namespace actors {
namespace {

using PathSearchTShape = TWindowShape<kStepWindowSize>;
constexpr int32_t kPathSearchCentre = PathSearchTShape::Centre;
// The last path cell, one below the last walk-grid index the searches use: path cell c is read at
// grid index c + 1, so cell 899 reads index 900.
constexpr int32_t kLastPathCell = 899;
constexpr uint8_t kSwimMask = 20, kFootMask = 23;

uint16_t LocalScene() { return base::Service<seams::PlayerValues>().Scene(); }

uint8_t TravelMask(const THuman& p) { return WalkMask(p.VehicleTravel); }

// Moves just the target onto the person. PathLen is left alone, so a caller that has already
// stored waypoints keeps them.
void PathSearchStand(THuman& p) {
  p.TargetX = p.MapX;
  p.TargetY = p.MapY;
}

// Each pass removes the waypoints of one shortcut and the loop ends when a pass finds none.
// StepWindow must still hold the fill from origin, because the lines are tested on its counts.
void Thin(THuman& p, TPoint origin) {
  for (int32_t pass = 0; pass < kMaxThinPasses && p.ShortcutPass(origin.X, origin.Y); ++pass) {
  }
}

// Until this runs the waypoints are cells, which is the unit ShortcutPass works in, so it has to
// come after Thin.
void CellsToPixels(THuman& p, const TWalkGrid& grid) {
  for (int32_t i = 1; i <= p.PathLen; ++i)
    p.Path[static_cast<size_t>(i)] = grid.WaypointPixel(p.Path[static_cast<size_t>(i)]);
}

void SetStraightPath(THuman& p, const TWalkGrid& grid, TPoint s, TPoint t) {
  p.Path[1] = grid.WaypointPixel(s);
  p.Path[2] = grid.WaypointPixel(t);
  p.PathLen = 2;
}

// The four unsticking tests on the start's walk-grid byte.
enum class TStuck { Riding, Swimming, Boat, OnFoot };

// Riding and swimming may hold together, so more than one test can be true for a byte. The boat
// test is separate because byte 0 shares no bit with a mask.
bool StuckBy(const THuman& p, TStuck test, uint8_t g, bool swims) {
  const bool riding = p.VehicleState == 2;
  switch (test) {
    case TStuck::Riding:
      return riding && (g & TravelMask(p)) != 0;
    case TStuck::Swimming:
      return swims && (g & kSwimMask) != 0;
    case TStuck::Boat:
      return riding && p.VehicleTravel == 2 && g == 0;
    case TStuck::OnFoot:
      return !riding && !swims && (g & kFootMask) != 0;
  }
  return false;
}

bool PathSearchIsWaterByte(uint8_t g) { return g == world::kWater || g == world::kDeepWater; }

bool HomeWithFreeMode() {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  return gamedb::IsHomeScene(values.Scene()) && gamedb::IsPlayerModeFree(values.HouseMode());
}

}  // namespace

// Kinds above 3 take the last entry, so kind 7 gives 20 and the table is never read past its end.
uint8_t WalkMask(uint8_t travelKind) {
  static constexpr std::array<uint8_t, 4> kMasks = {23, 31, 21, 20};  // the table's entries + 4
  return kMasks[std::min<size_t>(travelKind, 3)];
}

// Riding and swimming add their masks: a swimmer on travel kind 2 gets 21 | 20 = 21. The foot mask
// applies only when neither holds.
TWalkRule WalkRuleOf(const THuman& p) {
  const bool riding = p.VehicleState == 2, swims = SwimsHere(p);
  TWalkRule rule;
  if (riding) rule.Mask |= WalkMask(p.VehicleTravel);
  if (swims) rule.Mask |= kSwimMask;
  if (!riding && !swims) rule.Mask |= kFootMask;
  rule.ZeroBlocked = riding && p.VehicleTravel == 2;
  return rule;
}

bool WalksAsStaff(const THuman& p) {
  const uint8_t kind = gamedb::StaffKindOf(p.Id);
  return kind >= gamedb::kStaffGmFirst && kind <= gamedb::kStaffGmLast;
}

bool SwimsHere(const THuman& p) { return gamedb::IsListedSceneUsable(LocalScene(), false, true) && p.IsSwimming(); }

bool StuckOnCell(const THuman& p, uint8_t g, bool staffExempt) {
  const bool swims = SwimsHere(p);
  for (const TStuck test : {TStuck::Riding, TStuck::Swimming, TStuck::Boat, TStuck::OnFoot}) {
    if (test == TStuck::OnFoot && staffExempt && WalksAsStaff(p)) continue;
    if (StuckBy(p, test, g, swims)) return true;
  }
  return false;
}

void THuman::SetTarget(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  Standing = 0;
}

bool THuman::IsCellBlocked(int32_t i, int32_t j) const {
  return WalkRuleOf(*this).Blocks(TWalkGrid::Current().At(i, j));
}

bool THuman::IsLineWalkable(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  const TWalkGrid grid = TWalkGrid::Current();
  const TWalkRule rule = WalkRuleOf(*this);
  return ThickLineClear(x1, y1, x2, y2, [&](int32_t i, int32_t j) { return rule.Blocks(grid.At(i, j)); });
}

// A negative start returns before anything is written, so StepWindow keeps the counts of the fill
// before. With onScreen the box shrinks to the visible cells, and a start outside it leaves the
// whole window at 99.
void THuman::FillStepWindow(int32_t sx, int32_t sy, bool onScreen) {
  if (sx < 0 || sy < 0) return;
  const TWalkGrid grid = TWalkGrid::Current();
  const TWalkRule rule = WalkRuleOf(*this);
  TRect box{0, 0, kLastPathCell, kLastPathCell};
  if (onScreen) {
    const TRect screen = grid.ScreenCells();
    box = {std::max(box.Left, screen.Left), std::max(box.Top, screen.Top), std::min(box.Right, screen.Right),
           std::min(box.Bottom, screen.Bottom)};
  }
  // A cell is marked when it is queued and so enters at most once; one slot for each fillable cell
  // is enough.
  std::array<TFillCell, (kStepWindowSize - 1) * (kStepWindowSize - 1)> queue;
  // The box lies within the grid's rows, so a column is read straight through.
  FillWindow<kStepWindowSize>(
      StepWindow, queue, sx, sy, box, [&grid, rule](int32_t x, int32_t y0, int32_t y1, uint8_t* out) {
        const uint8_t* column = grid.Column(x + 1);
        if (!column) {
          std::fill(out, out + (y1 - y0 + 1), rule.Blocks(TWalkGrid::kOffGrid) ? kClosedCell : kUnreached);
          return;
        }
        // Rule.Blocks without its branches, so the loop runs many cells a step.
        const uint8_t* g = column + y0 + 1;
        const uint8_t mask = rule.Mask, zero = rule.ZeroBlocked ? 1 : 0;
        for (int32_t k = 0; k <= y1 - y0; ++k) {
          // Bitwise operators stand in for the short-circuit ones. With mask 21 and zero 1, byte 0
          // gives 0 | 1 and is closed, while byte 2 gives 0 | 0 and stays open.
          const uint8_t blocked = static_cast<uint8_t>(((g[k] & mask) != 0) | ((g[k] == 0) & zero));
          out[k] = blocked ? kClosedCell : kUnreached;
        }
      });
}

// Takes window indexes, not cells. A point outside the window does not count as unreached and so
// does not break the line.
bool THuman::IsLineReached(int32_t a1, int32_t b1, int32_t a2, int32_t b2) const {
  return LineReached<kStepWindowSize>(StepWindow, a1, b1, a2, b2);
}

// The point a must be the origin of the latest fill, since b is turned into a window index
// relative to it.
void THuman::PullToReached(TPoint a, TPoint& b) const { actors::PullToReached<kStepWindowSize>(StepWindow, a, b); }

void THuman::TraceTurning(int32_t a, int32_t b, int32_t offX, int32_t offY) {
  TraceWindow<kStepWindowSize>(StepWindow, TTraceChoice::Turning, a, b, offX, offY,
                               [this](int32_t cx, int32_t cy) { AddWaypoint(cx, cy); });
}

void THuman::TraceRandom(int32_t a, int32_t b, int32_t offX, int32_t offY) {
  TraceWindow<kStepWindowSize>(StepWindow, TTraceChoice::Random, a, b, offX, offY,
                               [this](int32_t cx, int32_t cy) { AddWaypoint(cx, cy); });
}

// PathLen grows before the write, so the first waypoint lands in slot 1. Once 70 are stored, later
// ones are dropped while the trace runs on.
void THuman::AddWaypoint(int32_t cx, int32_t cy) {
  if (PathLen >= kMaxWaypoints) return;
  Path[static_cast<size_t>(++PathLen)] = {cx, cy};
}

bool THuman::ShortcutPass(int32_t ox, int32_t oy) {
  return actors::ShortcutPass<kStepWindowSize>(StepWindow, Path, PathLen, ox, oy);
}

// Expects CellX, CellY and the target to be set by the caller. Every fill overwrites the one
// StepWindow, so each pull, value test and trace must follow the fill it reads.
void FindWalkPath(THuman& p) {
  if (WalksAsStaff(p)) {  // staff walk like a flying vehicle
    p.VehicleState = 2;
    p.VehicleTravel = 3;
  }
  p.EndPose();
  base::Service<seams::PlayerScene>().CancelOrgSelections();
  p.PathLen = p.PathPos = 0;
  const TWalkGrid grid = TWalkGrid::Current();
  TPoint s{p.CellX, p.CellY};
  TPoint t = grid.PathCell(p.TargetX, p.TargetY);
  t = {std::max(t.X, 0), std::max(t.Y, 0)};
  // A window reaches 40 cells each way: a target 40 cells off is searched, one 41 off is not.
  // PathLen is already 0, so standing here leaves no path.
  if (TooFar(s, t, PathSearchTShape::Reach)) return PathSearchStand(p);
  if (p.VehicleState == 2 && p.VehicleTravel == 2 && !PathSearchIsWaterByte(grid.At(s.X, s.Y)) &&
      TooFar(s, t, kBoatStartReach))
    return PathSearchStand(p);
  const uint8_t startByte = grid.At(s.X + 1, s.Y + 1), goalByte = grid.At(t.X + 1, t.Y + 1);
  if ((startByte & 3) != (goalByte & 3) && (goalByte & 1) == 0) {  // onto other ground: pull back to its edge
    p.FillStepWindow(s.X, s.Y, false);
    // PullToReached leaves a reached goal where it is, so among the counts above 15 only an
    // unreached 99 can move t.
    if (WindowValue<kStepWindowSize>(p.StepWindow, t, s) > 15) p.PullToReached(s, t);
  }
  const bool swims = SwimsHere(p);
  for (const TStuck test : {TStuck::Riding, TStuck::Swimming, TStuck::Boat, TStuck::OnFoot}) {
    // The byte is read again for each test because an earlier pull may have moved s. The fill
    // starts at the target, as one from a blocked start would reach nothing.
    if (!StuckBy(p, test, grid.At(s.X + 1, s.Y + 1), swims)) continue;
    p.FillStepWindow(t.X, t.Y, true);
    p.PullToReached(t, s);
  }
  if (p.IsLineWalkable(s.X + 1, s.Y + 1, t.X + 1, t.Y + 1)) return SetStraightPath(p, grid, s, t);
  // The fill from the start brings an unreachable goal onto reached ground. The second fill, from
  // that goal, gives the counts the trace follows down from s to 0.
  p.FillStepWindow(s.X, s.Y, true);
  p.PullToReached(s, t);
  p.CellX = s.X, p.CellY = s.Y;
  p.GoalCellX = t.X, p.GoalCellY = t.Y;
  if (s == t) return PathSearchStand(p);
  p.FillStepWindow(t.X, t.Y, true);
  if (WindowValue<kStepWindowSize>(p.StepWindow, s, t) == kUnreached) return PathSearchStand(p);
  // The offsets turn window indexes back into cells. With s = (100, 50) and t = (110, 45) the
  // trace starts at index (31, 46) with offsets (69, 4), and 31 + 69 = 100.
  p.TraceTurning(s.X - t.X + kPathSearchCentre, s.Y - t.Y + kPathSearchCentre, t.X - kPathSearchCentre,
                 t.Y - kPathSearchCentre);
  Thin(p, t);
  CellsToPixels(p, grid);
}

// Unlike FindWalkPath, this starts from the map position, fills without the screen limit and never
// pulls the goal: an unreached start just stands. The cells are stored before any clamp or pull.
void THuman::FindPath() {
  EndPose();
  PathLen = PathPos = 0;
  const TWalkGrid grid = TWalkGrid::Current();
  TPoint s = grid.PathCell(MapX, MapY);
  TPoint t = grid.PathCell(TargetX, TargetY);
  CellX = s.X, CellY = s.Y;
  GoalCellX = t.X, GoalCellY = t.Y;
  t = {std::max(t.X, 0), std::max(t.Y, 0)};
  if (TooFar(s, t, PathSearchTShape::Reach)) return PathSearchStand(*this);
  const bool swims = SwimsHere(*this), home = HomeWithFreeMode();
  for (const TStuck test : {TStuck::Boat, TStuck::Riding, TStuck::Swimming, TStuck::OnFoot}) {
    // At home in free mode the on-foot test is skipped, so furniture or walls in the walk grid do
    // not move the start.
    if (test == TStuck::OnFoot && home) continue;
    if (!StuckBy(*this, test, grid.At(s.X + 1, s.Y + 1), swims)) continue;
    FillStepWindow(t.X, t.Y, false);
    PullToReached(t, s);
  }
  const uint16_t scene = base::Service<seams::PlayerValues>().Scene();
  if (home || gamedb::IsScene61001Group(scene)) {
    // The home's furniture grid or the building grid finds these paths.
    PathLen = base::Service<seams::Housing>().GridPath(!home, {MapX, MapY}, {TargetX, TargetY},
                                                       std::span<TPoint>(Path).subspan(1, kMaxWaypoints));
    // The target returns to the current position, but PathLen keeps GridPath's result and the
    // waypoints remain in Path from slot 1.
    return PathSearchStand(*this);
  }
  if (IsLineWalkable(s.X + 1, s.Y + 1, t.X + 1, t.Y + 1)) return SetStraightPath(*this, grid, s, t);
  FillStepWindow(t.X, t.Y, false);
  if (WindowValue<kStepWindowSize>(StepWindow, s, t) == kUnreached) return PathSearchStand(*this);
  // Ties are broken at random, so repeated searches between the same cells can give different
  // routes with equal step counts.
  TraceRandom(s.X - t.X + kPathSearchCentre, s.Y - t.Y + kPathSearchCentre, t.X - kPathSearchCentre,
              t.Y - kPathSearchCentre);
  Thin(*this, t);
  CellsToPixels(*this, grid);
}

}  // namespace actors
