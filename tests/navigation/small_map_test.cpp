// The world small map: its frame rules, its budgeted build from grid tiles,
// and its cache file, byte for byte.
#include "navigation/small_map.h"

#include <gtest/gtest.h>

#include "testkit/small_map_files.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace navigation {
namespace {

struct FitCase {
  int32_t mapW, mapH, frameW, frameH;
  int32_t w, h, offX, offY;
};

TEST(SmallMapFrame, TheFrameRulesSizeAndCentreTheBuffer) {
  const std::vector<FitCase> cases = {
      {1000, 800, 200, 200, 150, 90, 44, 20},   // content 62 x 50
      {2000, 1600, 200, 200, 150, 110, 12, 5},  // content 125 x 100: height + 10
      {4000, 3000, 200, 200, 160, 136, 0, 0},   // larger than the frame's limits
      {3200, 1920, 150, 120, 160, 120, 0, 0},   // a content height equal to the frame's stays
      {2400, 2000, 200, 200, 160, 135, 5, 5},   // 150 x 125
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mapW << "x" << c.mapH);
    TQo_SmallMap map;
    const TFrameFit fit = map.SizeWorld(c.mapW, c.mapH, c.frameW, c.frameH);
    EXPECT_EQ((std::pair{fit.W, fit.H}), (std::pair{c.w, c.h}));
    EXPECT_EQ((std::pair{map.OffX, map.OffY}), (std::pair{c.offX, c.offY}));
    EXPECT_EQ(map.BufW, std::max(c.w, c.mapW / 16));
    EXPECT_EQ(map.WorldBuf.size(), static_cast<size_t>(map.BufW * map.BufH));
  }
}

TEST(SmallMapFrame, TheEnlargeRulesGrowTheFrameWithinTheirLimits) {
  struct Case {
    int32_t bufW, bufH, frameW, frameH;
    bool enlarged;
    int32_t w, h;
  };
  const std::vector<Case> cases = {
      {300, 250, 160, 136, true, 300, 250},   // the frame grows to the content
      {300, 250, 300, 250, false, 160, 136},  // and back to the normal limits
      {600, 500, 160, 136, true, 480, 408},   // at most 480 x 408
      {100, 60, 160, 136, true, 150, 90},     // never under 150 x 90
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bufW << "x" << c.bufH << (c.enlarged ? " enlarged" : ""));
    const TFrameFit fit = FitFrame(c.bufW, c.bufH, c.frameW, c.frameH, c.enlarged);
    EXPECT_EQ((std::pair{fit.W, fit.H}), (std::pair{c.w, c.h}));
  }
}

// Tiles of one colour each, 0x1000 + x * 16 + y, with the top-left pixel of
// every 16 x 16 block apart so that the scaling's picks show.
struct Tiles {
  std::map<std::pair<int32_t, int32_t>, std::vector<uint16_t>> made;
  std::map<std::pair<int32_t, int32_t>, int> missing;  // tile -> times it cannot be had
  int asked = 0;
  const uint16_t* operator()(int32_t, int32_t x, int32_t y) {
    ++asked;
    if (int& times = missing[{x, y}]; times > 0) {
      --times;
      return nullptr;
    }
    std::vector<uint16_t>& tile = made[{x, y}];
    tile.assign(kTile * kTile, static_cast<uint16_t>(0x1000 + x * 16 + y));
    tile[16 * kTile + 16] = 0xFFFF;
    return tile.data();
  }
};

TQo_SmallMap Loaded(int32_t tilesX, int32_t tilesY, uint32_t stamp = 777) {
  TQo_SmallMap map;
  map.SizeWorld(tilesX * kTile, tilesY * kTile, 200, 200);
  map.SetRegions({{3, 5001, 0, 0, tilesX, tilesY, stamp}}, 11034);
  return map;
}

uint16_t At(const TQo_SmallMap& map, int32_t x, int32_t y) {
  return map.WorldBuf[static_cast<size_t>(y * map.BufW + x)];
}

TEST(SmallMapBuild, AThreeByThreeGridDrawsOnlyItsCentreTile) {
  TQo_SmallMap map = Loaded(3, 3);
  Tiles tiles;
  map.StepWorld(100, std::ref(tiles));
  EXPECT_EQ(map.Regions[0].Complete, 1);
  const int32_t left = map.OffX + 4, top = map.OffY + 4;
  EXPECT_EQ(At(map, left, top), 0x1011);
  EXPECT_EQ(At(map, left + 1, top + 1), 0xFFFF) << "the tile's pixel (16, 16)";
  EXPECT_EQ(At(map, left + 3, top + 3), 0x1011);
  EXPECT_EQ(At(map, left - 1, top), 0) << "the outer ring stays black";
  EXPECT_EQ(At(map, left + 4, top), 0);
  EXPECT_EQ(At(map, left, top + 4), 0);
}

// A block two tiles wide has no inner cells: it is complete at its first
// step, so the map takes clicks.
TEST(SmallMapBuild, ABlockWithoutInnerCellsIsCompleteAtOnce) {
  for (const auto& [x, y] : {std::pair{2, 6}, std::pair{6, 1}}) {
    SCOPED_TRACE(std::to_string(x) + "x" + std::to_string(y));
    TQo_SmallMap map = Loaded(x, y);
    Tiles tiles;
    map.StepWorld(100, std::ref(tiles));
    EXPECT_EQ(map.Regions[0].Complete, 1);
    EXPECT_TRUE(map.AllComplete());
    EXPECT_EQ(tiles.asked, 0);
  }
}

TEST(SmallMapBuild, EachStepDrawsTenCellsAtMostEveryTenMilliseconds) {
  TQo_SmallMap map = Loaded(12, 12);  // 100 inner cells
  Tiles tiles;
  const auto done = [&] {
    int n = 0;
    for (uint8_t d : map.Regions[0].Done) n += d;
    return n;
  };
  map.StepWorld(5, std::ref(tiles));
  EXPECT_EQ(done(), 0) << "not 10 ms since the start";
  map.StepWorld(100, std::ref(tiles));
  EXPECT_EQ(done(), 10);
  map.StepWorld(109, std::ref(tiles));
  EXPECT_EQ(done(), 10);
  for (int step = 1; step < 10; ++step) map.StepWorld(100 + 10 * step, std::ref(tiles));
  EXPECT_EQ(done(), 100);
  // The last row ends the pass with every cell drawn.
  map.StepWorld(200, std::ref(tiles));
  EXPECT_EQ(map.Regions[0].Complete, 1);
  EXPECT_TRUE(map.AllComplete());
}

TEST(SmallMapBuild, ARegionWithAHoleIsNotCompleteAndItsPassStartsOver) {
  TQo_SmallMap map = Loaded(5, 5);  // 9 inner cells
  Tiles tiles;
  tiles.missing[{2, 2}] = 2;
  map.StepWorld(100, std::ref(tiles));
  EXPECT_EQ(map.Regions[0].Complete, 0);
  EXPECT_EQ((std::pair{map.Regions[0].ResumeX, map.Regions[0].ResumeY}), (std::pair{1, 1}));
  map.StepWorld(200, std::ref(tiles));
  EXPECT_EQ(map.Regions[0].Complete, 0) << "still missing";
  map.StepWorld(300, std::ref(tiles));
  EXPECT_EQ(map.Regions[0].Complete, 1);
  EXPECT_EQ(At(map, map.OffX + 8, map.OffY + 8), 0x1022);
}

// The pictures the build draws besides tiles: each call, and a fill of its
// place with the picture number; `missing` pictures cannot be had.
struct Pictures {
  struct Call {
    int32_t pic;
    TRect source;
    int32_t x, y, w, h;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  std::map<int32_t, int> missing;
  bool operator()(int32_t pic, const TRect& source, std::vector<uint16_t>& buf, int32_t bufW, int32_t bufH, int32_t x,
                  int32_t y, int32_t w, int32_t h) {
    calls.push_back({pic, source, x, y, w, h});
    if (int& times = missing[pic]; times > 0) {
      --times;
      return false;
    }
    for (int32_t j = std::max(y, 0); j < std::min(y + h, bufH); ++j)
      for (int32_t i = std::max(x, 0); i < std::min(x + w, bufW); ++i)
        buf[static_cast<size_t>(j * bufW + i)] = static_cast<uint16_t>(pic);
    return true;
  }
};

TEST(SmallMapBuild, GroundObjectsAreDrawnOnceOverTheRegionsWhenTheirPassEnds) {
  TQo_SmallMap map = Loaded(12, 12);  // 100 inner cells: ten steps
  Tiles tiles;
  Pictures pictures;
  const std::vector<TSmallMapObject> objects = {
      {7, {0, 0, 40, 33}, 64, 96, 40, 33},  // 2 x 3 small-map pixels (the height rounded up)
      {8, {0, 33, 60, 66}, -20, 80, 0, 0},  // no size: one pixel; x -20 / 16 is -1
      {-1, {}, 100, 100, 16, 16},           // a picture the database lacks
  };
  map.StepWorld(100, std::ref(tiles), std::ref(pictures), objects);
  EXPECT_TRUE(pictures.calls.empty()) << "the tiles' pass has not ended";
  for (int step = 1; step <= 10 && !map.AllComplete(); ++step)
    map.StepWorld(100 + 10 * step, std::ref(tiles), std::ref(pictures), objects);
  ASSERT_TRUE(map.AllComplete());
  const std::vector<Pictures::Call> drawn = {{7, {0, 0, 40, 33}, 4 + map.OffX, 6 + map.OffY, 2, 3},
                                             {8, {0, 33, 60, 66}, -1 + map.OffX, 5 + map.OffY, 1, 1}};
  EXPECT_EQ(pictures.calls, drawn);
  EXPECT_EQ(At(map, 5 + map.OffX, 8 + map.OffY), 7) << "over the tiles";
  EXPECT_EQ(map.ObjectsDrawn, 1);
  map.StepWorld(1000, std::ref(tiles), std::ref(pictures), objects);
  EXPECT_EQ(pictures.calls.size(), 2u) << "once per load";
  map.ResetWorld();
  EXPECT_EQ(map.ObjectsDrawn, 0);
}

// A village of 2 x 2 cells: a plain ground, a ground with a large
// building's back part, a building without ground, and a raised building.
TSmallMapVillage TwoByTwoVillage() {
  TSmallMapVillage v;
  v.Rows = v.Columns = 2;
  v.Cells = {{100, 1, 0, 0, 0}, {100, 2, 10000, 13, 2}, {0, 0, 500, 1, 1}, {100, 1, 10100, 17, 0}};
  return v;
}

// The village pictures by name, with their sizes; others are missing.
struct VillagePictures {
  std::map<std::string, TNamedPicture> known = {
      {"100A", {11, 181, 91}},   {"100B", {12, 181, 91}},  {"10013B_B", {13, 64, 160}},
      {"10013B", {16, 64, 160}}, {"501A", {14, 100, 120}}, {"10117", {15, 50, 40}},
  };
  std::vector<std::string> asked;
  TNamedPicture operator()(const std::string& name) {
    asked.push_back(name);
    const auto it = known.find(name);
    return it == known.end() ? TNamedPicture{} : it->second;
  }
};

// A village map's cells come last: the objects first, then the cells'
// grounds in row order (the large building's back part with them), once per
// load; a missing picture starts the pass over in a later step. A cell's
// own building comes only through RedrawVillageCell.
TEST(SmallMapBuild, AVillageMapDrawsItsCellsAfterTheObjects) {
  TQo_SmallMap map;
  map.SizeWorld(12 * kTile, 12 * kTile, 200, 200);
  // Its ground is the tile layer: a block it has is never drawn.
  map.SetRegions({{3, 5001, 0, 0, 12, 12, 777}}, 11034, true);
  Tiles tiles;
  Pictures pictures;
  VillagePictures named;
  const TSmallMapVillage village = TwoByTwoVillage();
  const std::vector<TSmallMapObject> objects = {{7, {0, 0, 40, 33}, 64, 96, 40, 33}};
  pictures.missing[12] = 1;
  map.StepWorld(100, std::ref(tiles), std::ref(pictures), objects, &village, std::ref(named));
  const int32_t ox = map.OffX, oy = map.OffY;
  using C = Pictures::Call;
  EXPECT_EQ(pictures.calls, (std::vector<C>{{7, {0, 0, 40, 33}, 4 + ox, 6 + oy, 2, 3},
                                            {11, {}, 11 + ox, 0 + oy, 12, 7},
                                            {12, {}, 0 + ox, 5 + oy, 12, 7}}))
      << "the second ground could not be had";
  EXPECT_EQ(map.VillageDrawn, 0);
  EXPECT_FALSE(map.AllComplete());
  pictures.calls.clear();
  map.StepWorld(110, std::ref(tiles), std::ref(pictures), objects, &village, std::ref(named));
  EXPECT_EQ(pictures.calls, (std::vector<C>{{11, {}, 11 + ox, 0 + oy, 12, 7},
                                            {12, {}, 0 + ox, 5 + oy, 12, 7},
                                            {13, {}, 0 + ox, -3 + oy, 4, 10},
                                            {11, {}, 11 + ox, 11 + oy, 12, 7}}))
      << "the objects stay drawn; the cell without ground is skipped";
  EXPECT_EQ(map.VillageDrawn, 1);
  EXPECT_TRUE(map.AllComplete()) << "with its block never drawn";
  pictures.calls.clear();
  map.StepWorld(200, std::ref(tiles), std::ref(pictures), objects, &village, std::ref(named));
  EXPECT_TRUE(pictures.calls.empty()) << "once per load";
  EXPECT_EQ(tiles.asked, 0) << "the block's tiles";

  struct Redraw {
    int32_t Row, Column;
    std::vector<C> Drawn;
  };
  const Redraw redraws[] = {
      {2, 1, {{14, {}, 22 + ox, -3 + oy, 7, 9}}},  // 501A
      {2, 2, {{15, {}, 11 + ox, 11 + oy, 4, 4}}},  // kind 17, raised by 3 for 10100
      {1, 1, {}},                                  // no building
      {1, 2, {}},                                  // its picture 10013B_B is the ground pass's
      {3, 1, {}},                                  // outside the village
  };
  named.known.erase("10013B");
  for (const Redraw& r : redraws) {
    SCOPED_TRACE(testing::Message() << r.Row << "," << r.Column);
    pictures.calls.clear();
    map.RedrawVillageCell(r.Row, r.Column, false, village, std::ref(named), std::ref(pictures));
    EXPECT_EQ(pictures.calls, r.Drawn);
  }
  map.ResetWorld();
  EXPECT_EQ(map.VillageDrawn, 0);
}

TEST(SmallMapBuild, AReadyMadePictureCoversTheContentOnceItsPixelsCanBeHad) {
  TQo_SmallMap map;
  map.SizeWorld(1000, 800, 200, 200);  // content 62 x 50 in a 150 x 90 buffer
  TSmallMapBlock block{-1, 0, 0, 0, 0, 0, 0};
  block.MiniPic = 9;
  block.MiniStamp = 4321;
  map.SetRegions({block}, 11036);
  EXPECT_EQ(map.UsesMiniPics, 1);
  EXPECT_EQ(map.Regions[0].Kind, 2);
  EXPECT_EQ(map.Regions[0].Stamp, 4321u);
  EXPECT_FALSE(map.AllComplete());
  Tiles tiles;
  Pictures pictures;
  pictures.missing[9] = 1;
  map.StepWorld(100, std::ref(tiles), std::ref(pictures), {});
  EXPECT_EQ(map.Regions[0].Complete, 0) << "not drawn yet";
  map.StepWorld(200, std::ref(tiles), std::ref(pictures), {});
  EXPECT_EQ(map.Regions[0].Complete, 1);
  ASSERT_EQ(pictures.calls.size(), 2u);
  EXPECT_EQ(pictures.calls[1], (Pictures::Call{9, {}, 44, 20, 62, 50})) << "the content, not the widened buffer";
  EXPECT_EQ(At(map, 43, 20), 0);
  EXPECT_EQ(At(map, 44, 20), 9);
  EXPECT_EQ(At(map, 105, 69), 9);
  EXPECT_EQ(At(map, 106, 69), 0);
  // Such a map keeps no cache file.
  TQo_SmallMap built = Loaded(3, 3);
  built.StepWorld(100, std::ref(tiles));
  EXPECT_FALSE(map.LoadWorldCache(built.SaveWorldCache()));
}

TEST(SmallMapCache, ARegionOfTenByEightTilesIsWrittenByteForByte) {
  TQo_SmallMap map = Loaded(10, 8);  // 8 x 6 = 48 inner cells
  Tiles tiles;
  tiles.missing[{3, 2}] = 100;
  for (int step = 0; step < 6; ++step) map.StepWorld(100 + 10 * step, std::ref(tiles));
  ASSERT_EQ(map.Regions[0].Complete, 0);
  const std::vector<uint8_t> half = map.SaveWorldCache();
  ASSERT_EQ(half.size(), 12u + 48u + 47u * 32u);
  EXPECT_EQ((std::vector<uint8_t>(half.begin(), half.begin() + 12)),
            (std::vector<uint8_t>{18, 0, 0xE8, 0x3C, 0x01, 0, 0x09, 0x03, 0, 0, 1, 0}));
  // flags x outer, y inner: (3, 2) is the 2 * 6 + 1 = 13th
  EXPECT_EQ(half[12 + 13], 0);
  EXPECT_EQ(half[12 + 12], 1);
  // The first block, cell (1, 1): its pixel rows, the top-left one apart.
  EXPECT_EQ(half[60], 0x11);
  EXPECT_EQ(half[61], 0x10);

  // Cells already drawn still count against each step's ten.
  tiles.missing.clear();
  int steps = 0;
  while (map.Regions[0].Complete == 0 && steps < 20) map.StepWorld(1000 + 10 * steps++, std::ref(tiles));
  ASSERT_EQ(map.Regions[0].Complete, 1);
  EXPECT_GE(steps, 5) << "48 cells at ten a step";
  const std::vector<uint8_t> whole = map.SaveWorldCache();
  EXPECT_EQ(whole.size(), 1548u);
  EXPECT_EQ(whole[11], 1);

  // Read back into a fresh load: all cells done, the same pixels.
  TQo_SmallMap again = Loaded(10, 8);
  ASSERT_TRUE(again.LoadWorldCache(whole));
  EXPECT_EQ(again.Regions[0].Complete, 1);
  EXPECT_EQ(again.WorldBuf, map.WorldBuf);
  TQo_SmallMap halfAgain = Loaded(10, 8);
  ASSERT_TRUE(halfAgain.LoadWorldCache(half));
  EXPECT_EQ(halfAgain.Regions[0].Complete, 0);
  EXPECT_FALSE(halfAgain.Regions[0].IsDone(3, 2));
  EXPECT_EQ(halfAgain.SaveWorldCache(), half);
}

// Files the test kit writes from a region table: a half-drawn region, a
// region without its grid picture and a complete one read back cell by cell,
// and written again byte for byte.
TEST(SmallMapCache, AFileOfTheTestKitIsReadCellByCell) {
  const auto pixel = [](int32_t x, int32_t y, int32_t i, int32_t j) {
    return static_cast<uint16_t>(x << 12 | y << 8 | j << 4 | i);
  };
  testkit::MapDataRegion half{.Stamp = 777, .TilesX = 10, .TilesY = 8, .Done = std::vector<uint8_t>(48, 1)};
  half.Done[2 * 6 + 1] = 0;  // cell (3, 2)
  half.Pixel = pixel;
  testkit::MapDataRegion whole{.Stamp = 9, .TilesX = 3, .TilesY = 3, .Pixel = pixel};
  const std::vector<uint8_t> file = testkit::WriteMapData({half, testkit::MapDataRegionWithoutPicture(), whole});
  ASSERT_EQ(file.size(), (12u + 48u) + 12u + 12u + 47u * 32u + 32u);
  TQo_SmallMap map;
  map.SizeWorld(10 * kTile, 8 * kTile, 200, 200);
  map.SetRegions({{3, 5001, 0, 0, 10, 8, 777}, {-1, 0, 0, 0, 0, 0, 0}, {4, 6001, 640, 0, 3, 3, 9}}, 11034);
  ASSERT_TRUE(map.LoadWorldCache(file));
  EXPECT_EQ(map.Regions[0].Complete, 0);
  EXPECT_FALSE(map.Regions[0].IsDone(3, 2));
  EXPECT_TRUE(map.Regions[0].IsDone(4, 2));
  EXPECT_EQ(map.Regions[2].Complete, 1);
  EXPECT_EQ(At(map, map.OffX + 4 * 4 + 1, map.OffY + 2 * 4 + 3), pixel(4, 2, 1, 3));
  EXPECT_EQ(At(map, map.OffX + 3 * 4, map.OffY + 2 * 4), 0) << "the cell not drawn stays black";
  EXPECT_EQ(At(map, map.OffX + 640 / 16 + 4 + 2, map.OffY + 4), pixel(1, 1, 2, 0))
      << "the third region, beside the first";
  EXPECT_EQ(map.SaveWorldCache(), file);
}

TEST(SmallMapCache, AForeignOrCutFileRebuildsFromScratch) {
  TQo_SmallMap built = Loaded(4, 4);
  Tiles tiles;
  built.StepWorld(100, std::ref(tiles));
  const std::vector<uint8_t> file = built.SaveWorldCache();
  ASSERT_EQ(file.size(), 12u + 4u * 32u);
  struct Case {
    const char* name;
    uint32_t stamp;
    size_t cut;  // bytes kept
    bool used;
  };
  const std::vector<Case> cases = {
      {"the same picture", 777, file.size(), true},
      {"another picture archive", 778, file.size(), false},
      {"shorter than its headers", 777, 11, false},
      {"a cut pixel part", 777, file.size() - 1, false},
      {"nothing", 777, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQo_SmallMap map = Loaded(4, 4, c.stamp);
    EXPECT_EQ(map.LoadWorldCache(std::span(file.data(), c.cut)), c.used);
    EXPECT_EQ(map.Regions[0].Complete, c.used ? 1 : 0);
    EXPECT_EQ(map.WorldBuf == built.WorldBuf, c.used);
    if (!c.used) {
      EXPECT_TRUE(std::all_of(map.WorldBuf.begin(), map.WorldBuf.end(), [](uint16_t p) { return p == 0; }));
      EXPECT_TRUE(
          std::all_of(map.Regions[0].Done.begin(), map.Regions[0].Done.end(), [](uint8_t d) { return d == 0; }));
    }
  }
}

TEST(SmallMapCache, ARegionWithoutAGridPictureWritesZeroFieldsAndNoFlags) {
  TQo_SmallMap map;
  map.SizeWorld(640, 640, 200, 200);
  map.SetRegions({{-1, 0, 0, 0, 0, 0, 0}, {4, 6001, 0, 0, 3, 3, 9}}, 11035);
  Tiles tiles;
  map.StepWorld(100, std::ref(tiles));
  const std::vector<uint8_t> file = map.SaveWorldCache();
  ASSERT_EQ(file.size(), 12u + 12u + 32u);
  EXPECT_TRUE(std::all_of(file.begin(), file.begin() + 12, [](uint8_t b) { return b == 0; }));
  TQo_SmallMap again;
  again.SizeWorld(640, 640, 200, 200);
  again.SetRegions({{-1, 0, 0, 0, 0, 0, 0}, {4, 6001, 0, 0, 3, 3, 9}}, 11035);
  EXPECT_TRUE(again.LoadWorldCache(file));
  EXPECT_EQ(again.WorldBuf, map.WorldBuf);
  EXPECT_EQ(TQo_SmallMap::WorldCacheName(11035), "user\\Map\\" + std::to_string(11035 ^ kCacheNameKey) + ".MapData");
}

}  // namespace
}  // namespace navigation
