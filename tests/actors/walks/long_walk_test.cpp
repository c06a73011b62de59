// The long walk's coarse grid and stage search on a real map's walk grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/persons/human.h"
#include "actors/walks/long_walk.h"
#include "actors/walks/walk_command.h"
#include "base/service.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "seams/actors_people.h"
#include "seams/widgets.h"
#include "world/map_object.h"
#include "world/world_objects.h"

#include "open_map_fixture.h"

namespace actors {
namespace {

// The long waypoint pixel of a coarse cell.
TPoint Px(int32_t x, int32_t y) { return {x * 40 + 22, y * 40 + 35}; }

// Runs the long walk on an open map and checks the coarse grid, the waypoints and the step windows
// it leaves behind. A test first blocks coarse cells in the walk grid, then Build turns that grid
// into the coarse one, and Search puts the local player on one cell, aims at another and calls
// FindLongPath. Blocking has to come before Build, because the search works on the coarse grid.
// Results are read from the local player and from the manager's TLongWalk.
class LongWalkTest : public OpenMapTest {
 protected:
  TLongWalk& Walk() { return manager->LongWalk(); }
  // Coarse cell (x, y) blocked: the four walk-grid bytes under its index.
  void Block(int32_t x, int32_t y) {
    // Cell numbers are shifted by one against the grid index: cell 130 has coarse index 131 and so
    // the walk-grid indexes 262 and 263.
    for (int32_t i : {2 * (x + 1), 2 * (x + 1) + 1})
      for (int32_t j : {2 * (y + 1), 2 * (y + 1) + 1}) Map().Grid[size_t(i)][size_t(j)] = world::kObstacle;
  }
  // 450 coarse cells of 40 pixels cover the 18000 pixels of the map.
  void Build() { base::Service<seams::People>().BuildCoarseGrid(450, 450); }
  void Search(TPoint from, TPoint to) {
    THuman& p = Local();
    // Pixel and cell are set together so that both name the same place: cell (10, 50) is pixel
    // (422, 2035).
    p.MapX = Px(from.X, from.Y).X, p.MapY = Px(from.X, from.Y).Y;
    p.CellX = from.X, p.CellY = from.Y;
    p.TargetX = Px(to.X, to.Y).X, p.TargetY = Px(to.X, to.Y).Y;
    p.GoalCellX = to.X, p.GoalCellY = to.Y;
    Walk().FindLongPath(p);
  }
};

TEST_F(LongWalkTest, TheCoarseGridHasOneCellMoreEachWayAndCountsThreeOfFour) {
  // With obstacles everywhere, the zeros expected in the extra row and column can only mean that
  // these are never counted.
  for (auto& column : Map().Grid) column.fill(world::kObstacle);
  base::Service<seams::People>().BuildCoarseGrid(300, 200);
  const TLongWalk& w = Walk();
  ASSERT_EQ(w.CoarseGrid.size(), 301u);
  ASSERT_EQ(w.CoarseGrid[0].size(), 201u);
  EXPECT_EQ(w.CoarseGrid[299][199], 1);
  for (const auto& column : w.CoarseGrid) EXPECT_EQ(column[200], 0);
  for (uint8_t v : w.CoarseGrid[300]) EXPECT_EQ(v, 0);

  const struct {
    std::array<uint8_t, 4> bytes;  // (2j, 2k), (2j + 1, 2k), (2j, 2k + 1), (2j + 1, 2k + 1)
    // Three blocked bytes of four block the coarse cell, whatever their values: 2, 16 and 4 count
    // as well as three ones, while two ones do not.
    uint8_t coarse;
  } cases[] = {{{1, 1, 1, 0}, 1}, {{1, 1, 0, 0}, 0}, {{2, 16, 4, 0}, 1}, {{0, 0, 0, 8}, 0}};
  for (const auto& c : cases) {
    for (auto& column : Map().Grid) column.fill(world::kOpenGround);
    // Coarse index [5][10] covers the walk-grid indexes 10 and 11 by 20 and 21.
    Map().Grid[10][20] = c.bytes[0], Map().Grid[11][20] = c.bytes[1];
    Map().Grid[10][21] = c.bytes[2], Map().Grid[11][21] = c.bytes[3];
    base::Service<seams::People>().BuildCoarseGrid(300, 200);
    EXPECT_EQ(Walk().CoarseGrid[5][10], c.coarse);
  }
  EXPECT_EQ(Walk().CoarseAt(-1, 3), 1) << "outside the grid";
  EXPECT_EQ(Walk().CoarseAt(3, 201), 1);
}

TEST_F(LongWalkTest, AStraightWalkOfTwentyFiveCellsTakesLegsOfEight) {
  Build();
  Search({10, 50}, {35, 50});
  // The legs are 8, 8 and 9 cells long: the odd cell lengthens the last leg instead of getting a
  // waypoint of its own.
  EXPECT_EQ(Waypoints(Local()), (std::vector<TPoint>{Px(10, 50), Px(18, 50), Px(26, 50), Px(35, 50)}));
}

TEST_F(LongWalkTest, AGoalMoreThanTwoHundredCellsAwayLeavesThePlayerStanding) {
  Build();
  Local().TargetX = Local().TargetY = 5;
  // 211 - 10 = 201 cells, one more than the limit.
  Search({10, 50}, {211, 50});
  EXPECT_EQ(Local().PathLen, 0);
  EXPECT_EQ((TPoint{Local().TargetX, Local().TargetY}), (TPoint{Local().MapX, Local().MapY}));
}

TEST_F(LongWalkTest, AGoalBehindAWallEndsTheStageOnTheBestHorizonCell) {
  // The wall crosses the straight line at row 200. Round its top the way is 51 up, 60 across and
  // 51 down, more than the 98 steps a fill counts, so one stage cannot reach the goal.
  for (int32_t y = 150; y <= 300; ++y) Block(130, y);  // the detour round its top is 162 steps
  Build();
  // The map's load holds no windows yet: the first search makes them.
  EXPECT_EQ(Walk().LongStepWindow, nullptr);
  Search({100, 200}, {160, 200});
  THuman& p = Local();
  ASSERT_GT(p.PathLen, 0);
  // The cell the stage ends on lies on the start fill's horizon (98 steps),
  // with the lowest count of the goal's fill among those.
  const TLongWalk& w = Walk();
  // 99 marks a cell that a fill did not reach.
  uint8_t best = 99;
  for (size_t i = 1; i <= 401; ++i)
    for (size_t j = 1; j <= 401; ++j)
      if ((*w.LongFromStart)[i][j] == 98) {
        // Turns an index of the start's window into one of the goal's. Both windows have their
        // origin at index 201, so i = 261 is map cell 160 and gives a = 201. The two origins share
        // row 200, so b equals j and needs no range check.
        const int32_t a = int32_t(i) - 201 + 100 - 160 + 201, b = int32_t(j) - 201 + 200 - 200 + 201;
        if (a >= 1 && a <= 401) best = std::min(best, (*w.LongFromGoal)[size_t(a)][size_t(b)]);
      }
  ASSERT_LT(best, 99);
  // Waypoints count from 1, so the last one is at index PathLen.
  const TPoint end = p.Path[size_t(p.PathLen)];
  const TPoint cell{(end.X - 22) / 40, (end.Y - 35) / 40};
  // The end of the stage has replaced (160, 200) as the player's goal cell.
  EXPECT_EQ((TPoint{p.GoalCellX, p.GoalCellY}), cell);
  EXPECT_EQ((*w.LongFromStart)[size_t(cell.X - 100 + 201)][size_t(cell.Y - 200 + 201)], 98);
  EXPECT_EQ((*w.LongFromGoal)[size_t(cell.X - 160 + 201)][size_t(cell.Y - 200 + 201)], best);
  EXPECT_GT(cell.X, 130) << "past the wall";
}

TEST_F(LongWalkTest, SplittingStopsAtSeventyWaypointsKeepingTheLongerLegs) {
  THuman& p = Local();
  p.PathLen = 0;
  // At about eight cells a leg, each of these legs would need some four more waypoints, well over
  // 100 in all, so the limit is sure to be hit.
  for (int32_t i = 0; i < 30; ++i) p.AddWaypoint(i % 2 == 0 ? 0 : 40, i);  // 29 legs of 41 cells
  Walk().SplitLongLegs(p);
  EXPECT_LE(p.PathLen, 70);
  EXPECT_GT(p.PathLen, 30);
  EXPECT_EQ(p.Path[size_t(p.PathLen)], (TPoint{40, 29})) << "the walk still ends at its goal";
}

TEST_F(LongWalkTest, WalkToDoesNothingWithoutAWalkToOrder) {
  Build();
  THuman& p = Local();
  p.SetPosition(400, 300);
  // The target staying at (400, 300), and not moving to 700, shows that no walk was started.
  WalkTo(p, Walk(), 700, 300);
  EXPECT_EQ(p.PathLen, 0);
  EXPECT_EQ((TPoint{p.TargetX, p.TargetY}), (TPoint{400, 300}));
}

}  // namespace
}  // namespace actors
