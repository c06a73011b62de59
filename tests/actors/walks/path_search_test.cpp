// The path searches on a real map's walk grid, through the installed actor
// manager: the fills against the step-count definition, the traces, the
// thinning and the cases where a search pulls, unsticks or gives up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/persons/human.h"
#include "actors/walks/walk_grid.h"
#include "base/service.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "seams/player_values.h"
#include "world/map_object.h"
#include "world/world_objects.h"

#include "open_map_fixture.h"

namespace actors {
namespace {

// Map pixel of the centre-ish waypoint point of a path cell.
TPoint PathSearchPx(int32_t cx, int32_t cy) { return {cx * 20 + 2, cy * 20 + 15}; }

// Runs the path searches of the local player and of another player on a walk grid that each test
// paints itself. LocalWalk and OtherWalk place the player, set the target and start the search;
// the outcome is read from the waypoints, from PathLen and from the target, which falls back to
// the player's own position when there is no walk. The fills are compared with a slow reference
// worked out in Definition. Other tests call the fill, trace and thinning steps directly, and
// there a fill has to come first.
class PathTest : public OpenMapTest {
 protected:
  PathTest() { Local().Id = 1234; }
  THuman& Other() { return manager->EnsurePlayer(1); }
  // Path cell (cx, cy) takes a walk-grid byte.
  void Put(int32_t cx, int32_t cy, uint8_t g) {
    // A path cell is stored one index further on in both directions, so cell (0, 0) is Grid[1][1].
    Map().Grid[static_cast<size_t>(cx + 1)][static_cast<size_t>(cy + 1)] = g;
  }
  void Wall(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t g = world::kObstacle) {
    // Both corners belong to the wall.
    for (int32_t x = x1; x <= x2; ++x)
      for (int32_t y = y1; y <= y2; ++y) Put(x, y, g);
  }
  // The local player's walk from a cell to a map point, as the walk command sets it up.
  void LocalWalk(TPoint from, TPoint to) {
    THuman& p = Local();
    p.MapX = PathSearchPx(from.X, from.Y).X, p.MapY = PathSearchPx(from.X, from.Y).Y;
    p.CellX = from.X, p.CellY = from.Y;
    p.TargetX = to.X, p.TargetY = to.Y;
    FindWalkPath(p);
  }
  void OtherWalk(TPoint from, TPoint to) {
    THuman& p = Other();
    p.MapX = PathSearchPx(from.X, from.Y).X, p.MapY = PathSearchPx(from.X, from.Y).Y;
    // Unlike LocalWalk, this sets no cell; only the map position and the target are given.
    p.SetTarget(to.X, to.Y);
    p.FindPath();
  }
};

// The definition: the fewest four-neighbour steps through open cells within
// 40 of the origin, 99 above 98; worked out by relaxing until nothing changes.
std::array<std::array<uint8_t, 82>, 82> Definition(const world::TMap& map, TPoint o, TRect box) {
  // Indexes 1 to 81 are used, with the origin at 41. Row and column 0 stay at 99 and serve as a
  // border.
  std::array<std::array<uint8_t, 82>, 82> w;
  for (auto& c : w) c.fill(99);
  auto open = [&](int32_t x, int32_t y) {
    // The box test comes first, so a negative cell never reaches the cast and the grid read. The
    // mask 23 is 16 + 4 + 2 + 1, so a byte of 8 alone does not block.
    return x >= box.Left && x <= box.Right && y >= box.Top && y <= box.Bottom && std::abs(x - o.X) <= 40 &&
           std::abs(y - o.Y) <= 40 && (map.Grid[static_cast<size_t>(x + 1)][static_cast<size_t>(y + 1)] & 23) == 0;
  };
  if (!open(o.X, o.Y)) return w;
  w[41][41] = 0;
  // Counts only ever fall, so the sweeps must come to an end; a sweep without a change means that
  // each count is final.
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t a = 1; a <= 81; ++a) {
      for (int32_t b = 1; b <= 81; ++b) {
        if (!open(o.X + a - 41, o.Y + b - 41) || (a == 41 && b == 41)) continue;
        // Index 82 would lie past the array, while index 0 exists and holds 99, so only the upper
        // side needs a guard.
        auto at = [&w](int32_t i, int32_t j) { return i > 81 || j > 81 ? uint8_t{99} : w[i][j]; };
        const int32_t best = std::min({at(a - 1, b), at(a + 1, b), at(a, b - 1), at(a, b + 1)}) + 1;
        // An unreached neighbour gives 99 + 1 = 100, which fails the first test, so steps spread
        // only from cells already reached.
        if (best <= 98 && best < w[a][b]) {
          w[a][b] = static_cast<uint8_t>(best);
          changed = true;
        }
      }
    }
  }
  return w;
}

TEST_F(PathTest, FillsEqualTheStepCountDefinitionOnRandomGrids) {
  // Fixed seeds give the same grids on each run, so a failure can be repeated.
  for (const uint64_t seed : {1u, 7u, 42u}) {
    platform::Randomize(seed);
    for (int32_t x = 0; x < 200; ++x)
      for (int32_t y = 0; y < 200; ++y) Put(x, y, platform::Random(100) < 35 ? world::kObstacle : world::kOpenGround);
    const TPoint o{40, 20};
    // The random fill may have blocked the origin, and a fill from a blocked cell reaches nothing.
    Put(o.X, o.Y, world::kOpenGround);
    THuman& p = Local();
    p.FillStepWindow(o.X, o.Y, false);
    EXPECT_EQ(p.StepWindow, Definition(Map(), o, {0, 0, 899, 899})) << "seed " << seed;
    // On screen only the cells in view count; the view here is (300, 100).
    Map().ViewX = 300, Map().ViewY = 100;
    p.FillStepWindow(o.X, o.Y, true);
    // The box is the 800 by 600 surface at that view in cells of 20 pixels: 300 / 20 = 15, 100 /
    // 20 = 5, 1100 / 20 = 55 and 700 / 20 = 35, ends included.
    EXPECT_EQ(p.StepWindow, Definition(Map(), o, {15, 5, 55, 35})) << "seed " << seed;
    Map().ViewX = Map().ViewY = 0;
  }
}

TEST_F(PathTest, ABlockedOriginLeavesTheWindowUnreached) {
  Put(10, 10, world::kWall);
  Local().FillStepWindow(10, 10, false);
  for (const auto& column : Local().StepWindow)
    EXPECT_TRUE(std::all_of(column.begin(), column.end(), [](uint8_t v) { return v == 99; }));
}

TEST_F(PathTest, GridReadsOutsideTheGridAreObstaclesAndWritesThereAreSkipped) {
  TWalkGrid grid(&Map());
  // Valid indexes run from 0 to 900, so each of these points is just outside on one side.
  for (const TPoint at : {TPoint{-1, 5}, TPoint{5, -1}, TPoint{901, 5}, TPoint{5, 901}})
    EXPECT_EQ(grid.At(at.X, at.Y), world::kObstacle);
  EXPECT_EQ(grid.At(900, 900), world::kOpenGround);
  grid.SetBits(901, 3, world::kNpcStands);
  grid.SetBits(-1, 3, world::kNpcStands);
  grid.SetBits(900, 3, world::kNpcStands);
  // Only the third write falls inside the grid; the two before it must change nothing.
  EXPECT_EQ(grid.At(900, 3), world::kNpcStands);
  // A grid without a map reads as blocked everywhere.
  EXPECT_EQ(TWalkGrid(nullptr).At(3, 3), world::kObstacle);
  // A server position far outside the grid gives no walk and no fault.
  OtherWalk({1000, 1000}, {20000, 20000});
  EXPECT_EQ(Other().PathLen, 0);
}

TEST_F(PathTest, ATraceKeepsAtMostSeventyWaypoints) {
  THuman& p = Local();
  p.FillStepWindow(40, 40, false);
  p.PathLen = 0;
  // The first two arguments are window indexes and the last two turn them into cells: 81 + (40 -
  // 41) = 80, the first waypoint below. From (80, 80) back to (40, 40) there are 80 steps, more
  // than the path can hold.
  p.TraceTurning(41 + 40, 41 + 40, 40 - 41, 40 - 41);  // a diagonal: a turn at every step
  EXPECT_EQ(p.PathLen, 70);
  EXPECT_EQ(p.Path[1], (TPoint{80, 80}));
}

TEST_F(PathTest, AClearLineGivesTwoWaypointsUpToFortyCells) {
  LocalWalk({0, 5}, PathSearchPx(40, 5));
  EXPECT_EQ(Waypoints(Local()), (std::vector<TPoint>{PathSearchPx(0, 5), PathSearchPx(40, 5)}));
  Local().TargetX = 1, Local().TargetY = 1;
  // 41 cells is one more than the 40 the step window reaches from its origin.
  LocalWalk({0, 5}, PathSearchPx(41, 5));
  EXPECT_EQ(Local().PathLen, 0);
  EXPECT_EQ((TPoint{Local().TargetX, Local().TargetY}), (TPoint{Local().MapX, Local().MapY})) << "stands";
  // The same limit holds downwards and for the other player: 46 - 5 = 41.
  OtherWalk({0, 5}, PathSearchPx(0, 46));
  EXPECT_EQ(Other().PathLen, 0);
  EXPECT_EQ((TPoint{Other().TargetX, Other().TargetY}), (TPoint{Other().MapX, Other().MapY}));
}

// An L corridor of width two: from (2, 2) down to (2, 20), then right to (20, 20).
void BuildL(PathTest& t, world::TMap& map) {
  (void)t;
  for (auto& column : map.Grid) column.fill(world::kObstacle);
  // The two bars overlap in the corner, columns 2 to 3 and rows 20 to 21, which joins them.
  for (int32_t x = 2; x <= 3; ++x)
    for (int32_t y = 2; y <= 21; ++y) map.Grid[static_cast<size_t>(x + 1)][static_cast<size_t>(y + 1)] = 0;
  for (int32_t x = 2; x <= 20; ++x)
    for (int32_t y = 20; y <= 21; ++y) map.Grid[static_cast<size_t>(x + 1)][static_cast<size_t>(y + 1)] = 0;
}

TEST_F(PathTest, OnAnLCorridorTheLocalSearchRepeatsItselfAndTheOthersEndOnTheGoal) {
  BuildL(*this, Map());
  LocalWalk({2, 2}, PathSearchPx(20, 21));
  const std::vector<TPoint> first = Waypoints(Local());
  // Both ends and at least one waypoint at the bend.
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first.front(), PathSearchPx(2, 2));
  EXPECT_EQ(first.back(), PathSearchPx(20, 21));
  // The window and waypoints of the walk before are still in the player here, and they must not
  // change the result.
  for (int run = 0; run < 3; ++run) {
    LocalWalk({2, 2}, PathSearchPx(20, 21));
    EXPECT_EQ(Waypoints(Local()), first);
  }
  // Only the first and last waypoints are checked for the other player, so the way between them
  // may differ from seed to seed.
  for (const uint64_t seed : {3u, 4u, 5u, 6u}) {
    platform::Randomize(seed);
    OtherWalk({2, 2}, PathSearchPx(20, 21));
    const std::vector<TPoint> path = Waypoints(Other());
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), PathSearchPx(2, 2));
    EXPECT_EQ(path.back(), PathSearchPx(20, 21)) << "seed " << seed;
  }
}

TEST_F(PathTest, AStartOnAMapNpcMovesTowardsTheGoal) {
  Wall(10, 0, 10, 8);  // a wall ending above row 9, so the line is blocked
  Put(5, 12, world::kNpcStands);
  // Row 9 stays open between the two walls, so (10, 9) is the gap the walk can use.
  Wall(10, 10, 10, 14);
  LocalWalk({5, 12}, PathSearchPx(15, 12));
  ASSERT_GE(Local().PathLen, 2);
  // The path does not begin with the start cell (5, 12), which is blocked, but with its neighbour
  // towards the goal.
  EXPECT_EQ(Local().Path[1], PathSearchPx(6, 12)) << "the first cell the goal's fill reached on the line";
  EXPECT_EQ(Local().Path[static_cast<size_t>(Local().PathLen)], PathSearchPx(15, 12));
}

TEST_F(PathTest, AGoalOnWaterPullsBackToTheShore) {
  Wall(20, 0, 30, 30, world::kWater);
  LocalWalk({10, 10}, PathSearchPx(25, 10));
  // Column 19 is the last dry one on the line, as the water begins at 20.
  EXPECT_EQ(Waypoints(Local()), (std::vector<TPoint>{PathSearchPx(10, 10), PathSearchPx(19, 10)}));
}

TEST_F(PathTest, ASwimmerInAListedSceneCrossesObstaclesAndWaterButNotWallsOrNpcs) {
  base::Service<seams::PlayerValues>().SetScene(58002);
  THuman& p = Local();
  p.Swimming = 1;
  const struct {
    uint8_t g;
    bool crosses;
  } cases[] = {{world::kObstacle, true}, {world::kWater, true}, {world::kNpcStands, false}, {world::kWall, false}};
  for (const auto& c : cases) {
    // The screen is 30 cells high, so there is no way round the band in view. Each pass paints
    // over the band of the pass before.
    Wall(8, 0, 8, 30, c.g);  // a band across the whole screen
    LocalWalk({2, 10}, PathSearchPx(14, 10));
    // Even when the band cannot be crossed there is a walk; it just ends somewhere other than the
    // goal.
    ASSERT_GT(p.PathLen, 0);
    EXPECT_EQ(p.Path[static_cast<size_t>(p.PathLen)] == PathSearchPx(14, 10), c.crosses) << int(c.g);
    // IsCellBlocked takes grid indexes, so (9, 11) is path cell (8, 10), which lies in the band.
    EXPECT_EQ(p.IsCellBlocked(9, 11), !c.crosses) << int(c.g);
  }
  base::Service<seams::PlayerValues>().SetScene(10001);
  EXPECT_TRUE(p.IsCellBlocked(9, 11)) << "outside the listed scenes the swimmer walks as on foot";
}

TEST_F(PathTest, AWaterVehicleKeepsToWaterAndStartsFarOnlyFromWater) {
  THuman& p = Local();
  p.VehicleState = 2;
  p.VehicleTravel = 2;
  Wall(0, 0, 30, 30, world::kWater);
  Put(12, 5, world::kOpenGround);
  // Index (13, 6) is the dry cell (12, 5). For a water vehicle the rule is turned round: dry
  // ground blocks and water is free.
  EXPECT_TRUE(p.IsCellBlocked(13, 6));
  EXPECT_FALSE(p.IsCellBlocked(14, 6));
  LocalWalk({2, 5}, PathSearchPx(20, 5));
  // More than a start and a goal, so the path has at least one bend.
  EXPECT_GT(p.PathLen, 2) << "round the dry cell";
  Map().Grid[2][5] = world::kOpenGround;  // the byte at index (sx, sy), without the + 1
  // 11 - 2 = 9 cells, just over the limit. The walk of 18 cells above was allowed because its
  // start counted as water.
  LocalWalk({2, 5}, PathSearchPx(11, 5));
  EXPECT_EQ(p.PathLen, 0) << "more than 8 cells from a start not on water";
}

TEST_F(PathTest, ThinningRemovesTheMiddleOfAStraightRunOnly) {
  THuman& p = Local();
  // The thinning is given the same origin as this fill, so the window has to be filled round (10,
  // 10) first.
  p.FillStepWindow(10, 10, false);
  p.PathLen = 0;
  for (const TPoint c : {TPoint{5, 10}, TPoint{7, 10}, TPoint{9, 10}}) p.AddWaypoint(c.X, c.Y);
  // The three lie on one straight line, yet none is removed: a path this short is left as it is.
  EXPECT_FALSE(p.ShortcutPass(10, 10)) << "three waypoints stay";
  p.AddWaypoint(9, 14);
  EXPECT_TRUE(p.ShortcutPass(10, 10));
  // (7, 10) lay between two points of the same row and is gone, while (9, 10) stays because the
  // path turns there. The points are cells here, not pixels.
  EXPECT_EQ(Waypoints(p), (std::vector<TPoint>{{5, 10}, {9, 10}, {9, 14}}));
}

}  // namespace
}  // namespace actors
