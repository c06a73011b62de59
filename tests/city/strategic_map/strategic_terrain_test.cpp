// The strategic map's terrain and obstacle files, read from files the test
// kit writes: every tile lands at its place in the picture and the overview,
// a cut file leaves the tiles it does not hold black, and the obstacle grid
// runs column by column.
#include "city/strategic_map/strategic_terrain.h"

#include <gtest/gtest.h>

#include <memory>

#include "testkit/strategic_map_files.h"
#include "testkit/test_roots.h"

namespace {

using city::TStrategicTerrain;

// A colour that differs between neighbouring pixels and tiles.
uint16_t Colour(int32_t x, int32_t y) { return static_cast<uint16_t>((x * 7 + y * 131) ^ (y >> 3)) | 1; }

uint16_t MapAt(const TStrategicTerrain& t, int32_t x, int32_t y) {
  return t.MapBuffer[static_cast<size_t>(y) * TStrategicTerrain::kMapW + static_cast<size_t>(x)];
}
uint16_t OverviewAt(const TStrategicTerrain& t, int32_t u, int32_t v) {
  return t.OverviewBuffer[static_cast<size_t>(v) * TStrategicTerrain::kOverviewW + static_cast<size_t>(u)];
}

TEST(StrategicTerrain, EveryTileLandsAtItsPlace) {
  auto t = std::make_unique<TStrategicTerrain>();
  const std::vector<uint8_t> file = testkit::TerrainFileBytes(Colour);
  ASSERT_EQ(file.size(), 25905600u);
  t->LoadTiles(file);
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
           {0, 0}, {63, 0}, {64, 0}, {0, 64}, {4031, 3199}, {4000, 100}, {1234, 2345}, {65, 63}})
    EXPECT_EQ(MapAt(*t, x, y), Colour(x, y)) << x << "," << y;
  for (const auto& [u, v] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {3, 3}, {4, 0}, {251, 199}, {100, 57}})
    EXPECT_EQ(OverviewAt(*t, u, v), Colour(16 * u, 16 * v)) << u << "," << v;
  EXPECT_EQ(t->CellX[1], 80);
  EXPECT_EQ(t->CellY[50], 3200);
}

TEST(StrategicTerrain, ACutFileLeavesTheTilesItLacksBlack) {
  struct Case {
    size_t Cut;
    int32_t OverviewTilesHeld;  // whole overview tiles in the file
    int32_t MapTilesHeld;
  };
  const std::vector<Case> cases{
      {0, 0, 0},
      {32 * 51 + 5, 51, 0},  // one column and a tile, then half a tile
      {TStrategicTerrain::kOverviewBytes + 8192 * 2 + 100, 3150, 2},
  };
  for (const Case& c : cases) {
    auto t = std::make_unique<TStrategicTerrain>();
    t->LoadTiles(testkit::TerrainFileBytes(Colour, c.Cut));
    // Tile n of the column-by-column order: column n / 50, row n % 50.
    const auto overviewTile = [&](int32_t n) { return OverviewAt(*t, 4 * (n / 50) + 1, 4 * (n % 50) + 2); };
    const auto mapTile = [&](int32_t n) { return MapAt(*t, 64 * (n / 50) + 9, 64 * (n % 50) + 63); };
    if (c.OverviewTilesHeld > 0) {
      EXPECT_NE(overviewTile(c.OverviewTilesHeld - 1), 0) << c.Cut;
    }
    if (c.OverviewTilesHeld < 3150) {
      EXPECT_EQ(overviewTile(c.OverviewTilesHeld), 0) << c.Cut;
    }
    if (c.MapTilesHeld > 0) {
      EXPECT_EQ(mapTile(c.MapTilesHeld - 1),
                Colour(64 * ((c.MapTilesHeld - 1) / 50) + 9, 64 * ((c.MapTilesHeld - 1) % 50) + 63));
    }
    EXPECT_EQ(mapTile(c.MapTilesHeld), 0) << c.Cut;
  }
}

TEST(StrategicTerrain, TheObstacleGridRunsColumnByColumn) {
  TStrategicTerrain t;
  std::vector<uint8_t> file(2500, 0);
  file[1] = 1;   // cell (1, 2)
  file[50] = 7;  // cell (2, 1)
  file[2499] = 1;
  t.LoadObstacles(file);
  EXPECT_EQ(t.IsObstacle(1, 2), 1);
  EXPECT_EQ(t.IsObstacle(2, 1), 7);
  EXPECT_EQ(t.IsObstacle(2, 2), 0);
  EXPECT_EQ(t.IsObstacle(50, 50), 1);
  // Off the map counts as an obstacle.
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 5}, {51, 5}, {5, 0}, {5, 51}, {-1, 3}})
    EXPECT_EQ(t.IsObstacle(x, y), 1) << x << "," << y;
  // A short file: the cells it holds stay, the rest are free.
  TStrategicTerrain cut;
  cut.LoadObstacles(testkit::ObstacleFileBytes({{1, 1}, {1, 50}, {2, 1}, {3, 3}}, 51));
  EXPECT_EQ(cut.IsObstacle(1, 1), 1);
  EXPECT_EQ(cut.IsObstacle(1, 50), 1);
  EXPECT_EQ(cut.IsObstacle(2, 1), 1);
  EXPECT_EQ(cut.IsObstacle(3, 3), 0);
}

TEST(StrategicTerrain, MissingFilesLeaveABlackFreeMapAndOneLogLine) {
  testkit::TempRoots roots;
  testkit::LogCapture log;
  auto t = std::make_unique<TStrategicTerrain>();
  t->InitMapData(&roots.Files());
  EXPECT_EQ(MapAt(*t, 100, 100), 0);
  EXPECT_EQ(t->IsObstacle(1, 1), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("S62332V.dat"), std::string::npos) << log.Lines()[0];
  // Both present: read from the program's data folder.
  ASSERT_TRUE(testkit::WriteTerrainFile(roots.Files().DataRoot() / "Data" / "S62332V.dat", Colour));
  roots.Write("Data\\VillMapBlock.dat", testkit::ObstacleFileBytes({{4, 9}}));
  auto read = std::make_unique<TStrategicTerrain>();
  read->InitMapData(&roots.Files());
  EXPECT_EQ(MapAt(*read, 100, 100), Colour(100, 100));
  EXPECT_EQ(read->IsObstacle(4, 9), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(StrategicTerrain, TheDeferredPictureIsReadAtItsFirstUseOnly) {
  testkit::TempRoots roots;
  ASSERT_TRUE(testkit::WriteTerrainFile(roots.Files().DataRoot() / "Data" / "S62332V.dat", Colour));
  roots.Write("Data\\VillMapBlock.dat", testkit::ObstacleFileBytes({{4, 9}}));
  TStrategicTerrain t;
  t.InitObstaclesAndDeferTiles(&roots.Files());
  EXPECT_EQ(t.IsObstacle(4, 9), 1) << "the obstacles serve the marches before the map opens";
  EXPECT_TRUE(t.MapBuffer.empty());
  EXPECT_TRUE(t.OverviewBuffer.empty());
  t.EnsureTiles();
  EXPECT_EQ(MapAt(t, 100, 100), Colour(100, 100));
  EXPECT_EQ(OverviewAt(t, 7, 5), Colour(7 * 16, 5 * 16));
  // Read once: a later change of the file is not seen.
  ASSERT_TRUE(testkit::WriteTerrainFile(roots.Files().DataRoot() / "Data" / "S62332V.dat",
                                        [](int32_t, int32_t) { return uint16_t{0x1234}; }));
  t.EnsureTiles();
  EXPECT_EQ(MapAt(t, 100, 100), Colour(100, 100));
}

}  // namespace
