// A fighter's move range on a small walkable patch of the grid: the values
// the box sweep gives, heights that cannot be climbed, a marked enemy cell,
// the robot form's budget, the walk-out's nearest cell and the traced path.
#include <vector>

#include "fighter_fixture.h"
#include "world/grid_geometry.h"

namespace fight_tests {
namespace {

using fight::TFightHum;

constexpr uint8_t kCol = 10, kRow = 40;

// Begins with a fully blocked grid, so a cell counts only if a test opens it, and range values can
// be worked out by hand from the fixed step cost.
class MoveRange : public FighterFixture {
 protected:
  void SetUp() override {
    FighterFixture::SetUp();
    LoadNpcs({{30001, 3, 0}});
    for (auto& column : Field().Grid.BaseWalkMap) column.fill(fight::kWalkBlocked);
  }
  // Only the listed cells are walkable, each with a doubled cost of 2.
  void Walkable(const std::vector<TPoint>& cells, uint8_t height = 0) {
    // Calling this again for an open cell rewrites its height, which is how a test raises a single
    // cell inside a flat patch.
    for (const TPoint c : cells) {
      Field().Grid.BaseWalkMap[c.X][c.Y] = fight::kWalkFree;
      Field().Grid.Cells[c.X][c.Y].MoveCost = 2;
      Field().Grid.Cells[c.X][c.Y].Height = height;
    }
  }
  // Rows reach twice as far as columns: a reach of 8 around (10, 40) spans columns 2 to 18 and
  // rows 24 to 56. Cells outside the grid are skipped, so Walkable never indexes past its arrays.
  void WalkableAround(TPoint centre, int32_t reach) {
    for (int32_t col = centre.X - reach; col <= centre.X + reach; ++col)
      for (int32_t row = centre.Y - 2 * reach; row <= centre.Y + 2 * reach; ++row)
        if (world::InFightGrid(col, row)) Walkable({{col, row}});
  }
  // Each call adds another fighter, so a test calls it once and keeps the reference.
  TFightHum& Own() { return Add(30001, 3, kCol, kRow, 1); }
  static TPoint Step(TPoint c, const char* way) { return world::GridStepByName(way, c, 1); }
};

TEST_F(MoveRange, TheOwnCellIsOneAndEachStepAddsItsCost) {
  WalkableAround({kCol, kRow}, 8);
  TFightHum& f = Own();
  // With 1 as the last argument the range is also marked as shown, which MoveRangeShown confirms
  // below.
  f.BuildMoveRange(0, 0, 0, 1);
  const TPoint own{kCol, kRow}, one = Step(own, "RT"), two = Step(one, "RT"), other = Step(one, "RB");
  EXPECT_EQ(f.RangeAt(own.X, own.Y), 1);
  // The sweep starts at 1 on the own cell and adds 2 for each step: 1, 3, 5.
  EXPECT_EQ(f.RangeAt(one.X, one.Y), 3);
  EXPECT_EQ(f.RangeAt(two.X, two.Y), 5);
  EXPECT_EQ(f.RangeAt(other.X, other.Y), 5) << "two steps away by either way";
  EXPECT_EQ(f.MoveRangeShown, 1);
  EXPECT_EQ(f.StepFromX, kCol);
  EXPECT_EQ(f.StepFromY, kRow);
  EXPECT_TRUE(f.CanMoveTo(two));
  EXPECT_FALSE(f.CanMoveTo(own)) << "not its own cell";
  EXPECT_EQ(f.RangeAt(0, 0), 255) << "off the patch";
}

TEST_F(MoveRange, ACellBehindATwoLevelStepStaysUnreached) {
  WalkableAround({kCol, kRow}, 8);
  const TPoint own{kCol, kRow}, high = Step(Step(own, "RT"), "RT");
  Walkable({high}, 2);
  TFightHum& f = Own();
  f.BuildMoveRange(0, 0, 0, 0);
  // Zero means walkable but not reached, unlike the 255 of a blocked cell.
  EXPECT_EQ(f.RangeAt(high.X, high.Y), 0);
  EXPECT_FALSE(f.CanMoveTo(high));
  Walkable({high}, 1);
  f.BuildMoveRange(0, 0, 0, 0);
  // Two steps and one level: 1 + 2 + 2 + 1 = 6.
  EXPECT_EQ(f.RangeAt(high.X, high.Y), 6) << "one level costs one more";
}

TEST_F(MoveRange, AMarkedEnemyCellIsReachedButNoDestination) {
  WalkableAround({kCol, kRow}, 8);
  const TPoint enemyCell = Step(Step(TPoint{kCol, kRow}, "RB"), "RB");
  TFightHum& f = Own();
  Add(30001, 3, static_cast<uint8_t>(enemyCell.X), static_cast<uint8_t>(enemyCell.Y), 2);
  f.BuildMoveRange(0, 0, 0, 0);
  EXPECT_EQ(f.RangeAt(enemyCell.X, enemyCell.Y), 255) << "a living enemy blocks its cell";
  // The leading 1 makes the sweep treat the given cell as enterable, so it gets the plain two-step
  // value 1 + 2 + 2 = 5 although an enemy stands there.
  f.BuildMoveRange(1, static_cast<uint8_t>(enemyCell.X), static_cast<uint8_t>(enemyCell.Y), 0);
  EXPECT_EQ(f.RangeAt(enemyCell.X, enemyCell.Y), 5);
  EXPECT_FALSE(f.CanMoveTo(enemyCell)) << "another fighter stands there";
}

TEST_F(MoveRange, TheRobotFormTakesOneStepOffTheBudgetOnly) {
  TFightHum& f = Own();
  EXPECT_EQ(f.MoveRings(), 6);
  EXPECT_EQ(f.MoveBudget(), 6);
  f.RobotForm = 1;
  EXPECT_EQ(f.MoveRings(), 6);
  // One step costs 2, so the budget falls from 6 to 4 while the ring count stays; the two must not
  // be derived from each other.
  EXPECT_EQ(f.MoveBudget(), 4);
}

TEST_F(MoveRange, TheNearestCellCountsOnlyReachedCellsAndTiesGoToTheSmallerColumnThenRow) {
  const TPoint own{kCol, kRow};
  // Two reached cells one column either side of the line below the fighter.
  const TPoint left = Step(Step(own, "LB"), "LB"), right = Step(Step(own, "RB"), "RB");
  // The in-between cells are opened too, because left and right can only be reached through them.
  Walkable({own, Step(own, "LB"), left, Step(own, "RB"), right});
  TFightHum& f = Own();
  f.NoCommand = 1;
  // The wanted cell (10, 60) is blocked and equally far from left and right, so the smaller column
  // decides.
  f.BuildMoveRange(0, kCol, kRow + 20, 0);
  EXPECT_EQ((TPoint{f.NearestCellX, f.NearestCellY}), left) << "blocked wanted cell: never itself";
  // Above and below the line to the left of the fighter.
  for (auto& column : Field().Grid.BaseWalkMap) column.fill(fight::kWalkBlocked);
  const TPoint up = Step(own, "LT"), down = Step(own, "LB");
  Walkable({own, up, down});
  // Wanting (0, 40) puts up and down at equal distance in the same column, so the smaller row
  // decides.
  f.BuildMoveRange(0, 0, kRow, 0);
  EXPECT_EQ((TPoint{f.NearestCellX, f.NearestCellY}), up);
  f.BuildMoveRange(0, up.X, up.Y, 0);
  EXPECT_EQ((TPoint{f.NearestCellX, f.NearestCellY}), up) << "a reached wanted cell is its own answer";
}

TEST_F(MoveRange, APathLeadsBackToTheOwnCell) {
  WalkableAround({kCol, kRow}, 8);
  const TPoint own{kCol, kRow}, mid = Step(own, "RT"), target = Step(mid, "RT");
  TFightHum& f = Own();
  f.BuildMoveRange(0, 0, 0, 0);
  // The trace runs backwards from the target over the range values 5, 3, 1. PathCells counts from
  // 1, with the target first and the own cell at PathCount.
  f.BuildPathTo(target);
  ASSERT_EQ(f.PathCount, 3);
  EXPECT_EQ(f.PathCells[1], target);
  EXPECT_EQ(f.PathCells[2], mid);
  EXPECT_EQ(f.PathCells[3], own);
  EXPECT_EQ(f.MovePoints, 3);
  EXPECT_EQ(f.Walking, 1);

  // Value 0 (walkable, not reached) and 255 (blocked, around blocked cells).
  const TPoint unreached{40, 90}, blocked{30, 80};
  Walkable({unreached});
  f.BuildMoveRange(0, 0, 0, 0);
  for (const TPoint cell : {unreached, blocked}) {
    f.BuildPathTo(cell);
    EXPECT_EQ(f.PathCount, 1) << "a one-cell path, the walk ends at once: " << cell.X;
    EXPECT_EQ(f.PathCells[1], cell);
    EXPECT_EQ(f.MovePoints, 1);
  }
}

}  // namespace
}  // namespace fight_tests
