#include "housing/furniture/grid_path.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "grid_fixture.h"

namespace housing {
namespace {

using housing::testing::GridFixture;
using housing::testing::kShelf;
using housing::testing::kTable;

constexpr TRect kEverywhere{-100000, -100000, 100000, 100000};

class HousePath : public ::testing::Test {
 protected:
  // The middle of a cell's diamond, relative to the grid's origin.
  TPoint Middle(int32_t x, int32_t y) const {
    const TPoint p = f.House->CellToScreen({x, y, 1});
    return {p.X - f.House->Geometry.Origin.X, p.Y - f.House->Geometry.Origin.Y + 15};
  }
  std::vector<TPoint> Walk(TPoint from, TPoint to, TRect area = kEverywhere, uint16_t usingSlot = 0) {
    std::array<TPoint, kPathCapacity> path{};
    const int32_t n = f.House->FindPath(Middle(from.X, from.Y), Middle(to.X, to.Y), 1, area, path, 0, usingSlot);
    return {path.begin(), path.begin() + n};
  }
  void Place(uint16_t id, int32_t x, int32_t y) {
    ASSERT_EQ(f.House->AddFurniture(0, GridFixture::Piece(id, x, y), false), 0) << x << "," << y;
  }
  GridFixture f;
};

using Path = std::vector<TPoint>;

TEST_F(HousePath, StraightLinesAndNoPath) {
  EXPECT_EQ(Walk({30, 30}, {30, 30}), Path{});
  EXPECT_EQ(Walk({30, 30}, {43, 49}), (Path{{30, 30}, {43, 49}}));
  // Directions other than four or eight neighbours give nothing.
  std::array<TPoint, kPathCapacity> path{};
  EXPECT_EQ(f.House->FindPath(Middle(30, 30), Middle(40, 40), 3, kEverywhere, path, 0, 0), 0);
}

TEST_F(HousePath, TargetOnFurnitureEndsAtTheBestReachedCell) {
  Place(kTable, 35, 40);  // covers (35, 40) and (36, 40)
  // Straight at it: the walk stops in front.
  EXPECT_EQ(Walk({30, 40}, {36, 40}), (Path{{30, 40}, {34, 40}}));
  // Standing in front already: nothing to walk.
  EXPECT_EQ(Walk({34, 40}, {35, 40}), Path{});
  // The corner rule stops the line at (35, 39); from there (36, 39) ties the
  // start's key with a smaller distance to the target.
  EXPECT_EQ(Walk({33, 38}, {36, 40}), (Path{{33, 38}, {35, 39}, {36, 39}}));
}

TEST_F(HousePath, TargetOutsideTheZoneTiesGoToTheSmallerDistance) {
  // (30, 20) lies above the zone: every cell of the column ties, the one
  // nearest the target wins.
  EXPECT_EQ(Walk({30, 35}, {30, 20}), (Path{{30, 35}, {30, 27}}));
}

TEST_F(HousePath, BoxedInStartWalksStraightOut) {
  for (TPoint c : {TPoint{30, 30}, TPoint{29, 30}, TPoint{31, 30}, TPoint{30, 29}, TPoint{30, 31}})
    Place(kShelf, c.X, c.Y);
  EXPECT_EQ(Walk({30, 30}, {40, 40}), (Path{{30, 30}, {40, 40}}));
}

TEST_F(HousePath, AroundAWallAndOffTheScreen) {
  for (int32_t x = 29; x <= 40; ++x) Place(kShelf, x, 35);
  const Path around = Walk({32, 30}, {32, 40});
  ASSERT_GE(around.size(), 3u);
  EXPECT_EQ(around.front(), (TPoint{32, 30}));
  EXPECT_EQ(around.back(), (TPoint{32, 40}));
  for (const TPoint& p : around) EXPECT_EQ(f.House->FurnitureAtPoint({p.X, p.Y, 1}, 0), 0);
  // A screen 50 pixels above and below the start: (32, 34), where the line
  // stops, lies 60 below, so the path is dropped whole; (31, 33) fits.
  const TPoint start = f.House->CellToScreen({32, 30, 1});
  const TRect screen{start.X - 200, start.Y - 50, start.X + 200, start.Y + 50};
  EXPECT_EQ(Walk({32, 30}, {32, 40}, screen), Path{});
  EXPECT_EQ(Walk({32, 30}, {31, 33}, screen), (Path{{32, 30}, {31, 33}}));
}

TEST_F(HousePath, UsedFurnitureLetsTheLineThroughButNotTheSearch) {
  Place(kTable, 35, 40);
  // Sitting at the table (slot 1) the start moves by one cell down-right.
  EXPECT_EQ(Walk({33, 39}, {40, 40}, kEverywhere, 1), (Path{{34, 40}, {40, 40}}));
  const Path searched = Walk({33, 39}, {40, 40});
  EXPECT_GT(searched.size(), 2u);
}

TEST_F(HousePath, LongSerpentineKeepsTheStartAndTheCellsNearestTheGoal) {
  // Walls on rows 29, 32, ..., 47 with the gap alternately right and left.
  bool gapRight = true;
  for (int32_t y = 29; y <= 47; y += 3, gapRight = !gapRight)
    for (int32_t x = gapRight ? 29 : 30; x <= (gapRight ? 43 : 44); ++x) Place(kShelf, x, y);
  const Path path = Walk({29, 27}, {29, 50});
  ASSERT_GE(path.size(), 3u);
  EXPECT_LE(path.size(), static_cast<size_t>(kPathCapacity));
  EXPECT_EQ(path.front(), (TPoint{29, 27}));
  EXPECT_EQ(path.back(), (TPoint{29, 50}));
}

class CityPath : public ::testing::Test {
 protected:
  CityPath() {
    grid.InitGrid(100, 50, 2950, 1800);
    for (int32_t k = 1; k <= 3; ++k) grid.SetZoneRect(BuildingZoneRect(k), k);
    grid.SetOrigin(grid.Geometry.Origin.X + 49, grid.Geometry.Origin.Y - 148);
  }
  Path Walk(TPoint from, TPoint to) {
    auto rel = [&](TPoint c) {
      const TPoint p = grid.CellToScreen(c.X, c.Y);
      return TPoint{p.X - grid.Geometry.Origin.X, p.Y - grid.Geometry.Origin.Y + 25};
    };
    std::array<TPoint, kPathCapacity> path{};
    const int32_t n = grid.FindPath(rel(from), rel(to), 1, kEverywhere, path, 3);
    return {path.begin(), path.begin() + n};
  }
  TArchitectureMng grid;
};

TEST_F(CityPath, NearEndsWalkStraightFarEndsAreSearched) {
  EXPECT_EQ(Walk({22, 40}, {35, 40}), (Path{{22, 40}, {35, 40}}));  // 650 pixels
  const Path far = Walk({22, 40}, {52, 40});                        // 1500 pixels
  ASSERT_GT(far.size(), 2u);
  EXPECT_EQ(far.front(), (TPoint{22, 40}));
  EXPECT_EQ(far.back(), (TPoint{52, 40}));
  for (size_t i = 1; i < far.size(); ++i) EXPECT_FALSE(grid.CellsFarApart(far[i - 1], far[i])) << i;
  // Road pieces are walked over.
  for (int32_t x = 30; x <= 33; ++x) ASSERT_TRUE(grid.SetOccupantAtCell({x, 40}, 110));
  EXPECT_EQ(Walk({28, 40}, {35, 40}), (Path{{28, 40}, {35, 40}}));
  // Cell positions one column apart project 50 pixels apart; 14 columns is the last clear line.
  EXPECT_FALSE(grid.CellsFarApart({22, 40}, {36, 40}));
  EXPECT_TRUE(grid.CellsFarApart({22, 40}, {37, 40}));
}

}  // namespace
}  // namespace housing
