// The battle small map: its frame rules, its build by kind and its cache
// file, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fight/fight_calls.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "navigation/small_map.h"
#include "navigation/small_map_pictures.h"
#include "platform/devices/surface.h"
#include "testkit/jpeg_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"
#include "world/map_object.h"

namespace navigation {
namespace {

TBattleSource Layer(int32_t w, int32_t h) {
  TBattleSource s;
  s.Kind = 2, s.Name = "17", s.PicIndex = 17, s.MapW = s.LayerW = w, s.MapH = s.LayerH = h, s.Stamp = 900;
  return s;
}

TBattleSource Grid(int32_t tilesX, int32_t tilesY, uint32_t stamp = 555) {
  TBattleSource s;
  s.Kind = 3, s.Name = "61001", s.PicIndex = 4, s.TilesX = tilesX, s.TilesY = tilesY, s.Stamp = stamp;
  return s;
}

// Every tile one colour, 0x2000 + x * 16 + y.
const uint16_t* Tile(int32_t, int32_t x, int32_t y) {
  static std::vector<uint16_t> tile;
  tile.assign(kTile * kTile, static_cast<uint16_t>(0x2000 + x * 16 + y));
  return tile.data();
}

// A picture of one colour, keyed black in its top-left corner.
bool Picture(std::vector<uint16_t>& buf, int32_t bufW, int32_t bufH, int32_t x, int32_t y, int32_t w, int32_t h) {
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i)
      if (x + i < bufW && y + j < bufH && (i > 0 || j > 0)) buf[static_cast<size_t>((y + j) * bufW + x + i)] = 0x7BEF;
  return true;
}

TEST(BattleSmallMap, TheFrameRulesKeepItBetweenTheButtonsAndTheLimits) {
  struct Case {
    TBattleSource source;
    int32_t w, h, offX, offY, bufW, bufH;
  };
  const std::vector<Case> cases = {
      {Layer(800, 600), 141, 90, 20, 7, 141, 90},     // content 100 x 75
      {Layer(2000, 600), 160, 90, 0, 7, 250, 90},     // wider than the frame: no centring
      {Layer(1200, 1600), 150, 136, 0, 0, 150, 200},  // content fits the width, taller than 136
      {Grid(10, 8), 141, 90, 30, 13, 141, 90},        // 640 x 512 of tiles: 80 x 64
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int{c.source.Kind} << " " << c.source.MapW << "x" << c.source.MapH);
    TQo_SmallMap map;
    const TFrameFit fit = map.LoadBattle(c.source, 200, 200);
    EXPECT_EQ(map.Scale, 8);
    EXPECT_EQ(map.BattleReady, 1);
    EXPECT_EQ((std::pair{fit.W, fit.H}), (std::pair{c.w, c.h}));
    EXPECT_EQ((std::pair{map.OffX, map.OffY}), (std::pair{c.offX, c.offY}));
    EXPECT_EQ((std::pair{map.BufW, map.BufH}), (std::pair{c.bufW, c.bufH}));
    EXPECT_EQ(map.BattleBuf.size(), static_cast<size_t>(c.bufW * c.bufH));
  }
  // A ground without its picture leaves the battle frame empty for the fight.
  TBattleSource none = Grid(10, 8);
  none.PicIndex = -1;
  TQo_SmallMap map;
  map.LoadBattle(none, 200, 200);
  EXPECT_EQ(map.BattleReady, 0);
  EXPECT_TRUE(map.BattleBuf.empty());
}

// A grid ground two tiles high has no inner cells: complete at its first step.
TEST(BattleSmallMap, AGroundWithoutInnerCellsIsCompleteAtOnce) {
  TQo_SmallMap map;
  map.LoadBattle(Grid(10, 2), 200, 200);
  map.StepBattle(10, 10, Tile, Picture);
  EXPECT_EQ(map.BattleRegion.Complete, 1);
}

TEST(BattleSmallMap, ALayerPictureIsDrawnWholeInTheFirstStepAndItsCacheRestoresNothing) {
  TQo_SmallMap map;
  map.LoadBattle(Layer(800, 600), 200, 200);
  map.StepBattle(5, 10, Tile, Picture);
  EXPECT_EQ(map.BattleRegion.Complete, 0) << "not before 10 ms";
  map.StepBattle(10, 10, Tile, Picture);
  EXPECT_EQ(map.BattleRegion.Complete, 1);
  // Scaled to 100 x 75 at the centring offsets, keyed.
  const auto at = [&](int32_t x, int32_t y) { return map.BattleBuf[static_cast<size_t>(y * map.BufW + x)]; };
  EXPECT_EQ(at(20, 7), 0) << "the key colour leaves the black";
  EXPECT_EQ(at(21, 7), 0x7BEF);
  EXPECT_EQ(at(119, 81), 0x7BEF);
  EXPECT_EQ(at(120, 81), 0);

  const std::vector<uint8_t> file = map.SaveBattleCache();
  // 2 + 4 + 4, a 32-bit kind, the complete byte, then the layer's height
  // both ways: 75 x 75 pixels.
  ASSERT_EQ(file.size(), 15u + 75u * 75u * 2u);
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 15),
            (std::vector<uint8_t>{18, 0, 0xE8, 0x3C, 0x01, 0x00, 0x84, 0x03, 0, 0, 2, 0, 0, 0, 1}));
  EXPECT_EQ(TQo_SmallMap::BattleCacheName(map.BattleRegion),
            "user\\Map\\J" + std::to_string(17 ^ kCacheNameKey) + "G.MapData");

  TQo_SmallMap again;
  again.LoadBattle(Layer(800, 600), 200, 200);
  EXPECT_FALSE(again.LoadBattleCache(file));
  EXPECT_EQ(again.BattleRegion.Complete, 0);
  EXPECT_TRUE(std::all_of(again.BattleBuf.begin(), again.BattleBuf.end(), [](uint16_t p) { return p == 0; }));
}

TEST(BattleSmallMap, AGridIsBuiltTileByTileAndItsCacheHoldsAByteKind) {
  TQo_SmallMap map;
  map.LoadBattle(Grid(10, 8), 200, 200);
  double now = 0;
  map.StepBattle(now += 10, 10, Tile, Picture);
  EXPECT_EQ(map.BattleRegion.Complete, 0) << "ten cells a step";
  for (int i = 0; i < 10 && !map.BattleRegion.Complete; ++i) map.StepBattle(now += 10, 10, Tile, Picture);
  ASSERT_EQ(map.BattleRegion.Complete, 1);
  // Cell (1, 1) of 8 x 8 pixels at the centring offsets; the outer ring black.
  EXPECT_EQ(map.BattleBuf[static_cast<size_t>((13 + 8) * map.BufW + 30 + 8)], 0x2000 + 16 + 1);
  EXPECT_EQ(map.BattleBuf[static_cast<size_t>((13 + 7) * map.BufW + 30 + 7)], 0);

  const std::vector<uint8_t> file = map.SaveBattleCache();
  // The header with a byte kind, no flags, 48 cells of 8 x 8 pixels.
  ASSERT_EQ(file.size(), 12u + 48u * 128u);
  EXPECT_EQ((std::pair{file[10], file[11]}), (std::pair{uint8_t{3}, uint8_t{1}}));
  EXPECT_EQ(TQo_SmallMap::BattleCacheName(map.BattleRegion),
            "user\\Map\\J" + std::to_string(61001 ^ kCacheNameKey) + ".MapData");

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    uint32_t stamp;
    bool restored;
  };
  std::vector<uint8_t> cut = file;
  cut.resize(file.size() - 1);
  const std::vector<Case> cases = {
      {"the same ground", file, 555, true},
      {"another picture archive", file, 556, false},
      {"a cut file", cut, 555, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQo_SmallMap again;
    again.LoadBattle(Grid(10, 8, c.stamp), 200, 200);
    EXPECT_EQ(again.LoadBattleCache(c.bytes), c.restored);
    EXPECT_EQ(again.BattleRegion.Complete, c.restored ? 1 : 0);
    EXPECT_EQ(again.BattleBuf == map.BattleBuf, c.restored);
    EXPECT_EQ(std::count(again.BattleRegion.Done.begin(), again.BattleRegion.Done.end(), 1), c.restored ? 48 : 0);
  }
}

TEST(BattleSmallMap, TheGroundsOwnMapKeepsItsWholeBlockWithAWordKind) {
  TBattleSource own;
  own.Kind = 1, own.Name = "3001", own.PicIndex = 2, own.TilesX = 6, own.TilesY = 5, own.MapW = 384, own.MapH = 320;
  own.Stamp = 42;
  TQo_SmallMap map;
  map.LoadBattle(own, 200, 200);
  for (double now = 10; now < 200 && !map.BattleRegion.Complete; now += 10) map.StepBattle(now, 10, Tile, Picture);
  ASSERT_EQ(map.BattleRegion.Complete, 1);
  const std::vector<uint8_t> file = map.SaveBattleCache();
  // A 32-bit kind, then the content's 48 x 40 pixels.
  ASSERT_EQ(file.size(), 15u + 48u * 40u * 2u);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 10, file.begin() + 15), (std::vector<uint8_t>{1, 0, 0, 0, 1}));
  EXPECT_EQ(TQo_SmallMap::BattleCacheName(map.BattleRegion),
            "user\\Map\\M" + std::to_string(3001 ^ kCacheNameKey) + ".MapData");
  TQo_SmallMap again;
  again.LoadBattle(own, 200, 200);
  EXPECT_TRUE(again.LoadBattleCache(file));
  EXPECT_EQ(again.BattleRegion.Complete, 1);
  // Restored where it was drawn (the content centred in the frame), and not
  // built over.
  again.StepBattle(1000, 10, nullptr, nullptr);
  EXPECT_EQ(again.BattleBuf, map.BattleBuf);
}

// The ground's own village map: after the objects, each cell's ground (the
// large building's back part without "_B") and then the cell's building, in
// the battle buffer at its scale; the ground is complete only after them.
TEST(BattleSmallMap, AVillageGroundDrawsEachCellsGroundThenItsBuilding) {
  TBattleSource own;
  own.Kind = 1, own.Name = "3001", own.PicIndex = 2, own.TilesX = 3, own.TilesY = 3, own.MapW = 724, own.MapH = 364;
  TQo_SmallMap map;
  map.LoadBattle(own, 200, 200);
  TSmallMapVillage village;
  village.Rows = village.Columns = 2;
  village.Cells = {{100, 1, 0, 0, 0}, {100, 2, 10000, 13, 2}, {0, 0, 500, 1, 1}, {100, 1, 0, 0, 0}};
  std::vector<std::string> named;
  bool missing = true;  // the first ground cannot be had in the first step
  const auto find = [&](const std::string& name) {
    named.push_back(name);
    if (name == "100A" && std::exchange(missing, false)) return TNamedPicture{};
    return name == "100A" || name == "100B" ? TNamedPicture{1, 181, 91} : TNamedPicture{2, 64, 160};
  };
  std::vector<std::pair<int32_t, int32_t>> drawn;  // picture, x
  const auto picture = [&](int32_t pic, const TRect&, std::vector<uint16_t>&, int32_t, int32_t, int32_t x, int32_t,
                           int32_t, int32_t) {
    drawn.emplace_back(pic, x);
    return true;
  };
  double now = 10;
  map.StepBattle(now, 10, Tile, Picture, picture, {}, &village, find);
  EXPECT_EQ(map.BattleRegion.Complete, 0) << "a village picture was missing";
  EXPECT_EQ(map.VillageDrawn, 0);
  named.clear(), drawn.clear();
  for (int i = 0; i < 5 && !map.BattleRegion.Complete; ++i)
    map.StepBattle(now += 10, 10, Tile, Picture, picture, {}, &village, find);
  ASSERT_EQ(map.BattleRegion.Complete, 1);
  EXPECT_EQ(map.VillageDrawn, 1);
  EXPECT_EQ(named, (std::vector<std::string>{"100A", "100B", "10013B", "10013B", "501A", "100A"}));
  // At scale 8: (1,1) ground x 181 / 8; (1,2) ground and back part x 1 / 8;
  // (1,2)'s building x 1 / 8; (2,1)'s building x 361 / 8; (2,2) 181 / 8.
  const int32_t ox = map.OffX;
  EXPECT_EQ(drawn, (std::vector<std::pair<int32_t, int32_t>>{
                       {1, 22 + ox}, {1, 0 + ox}, {2, 0 + ox}, {2, 0 + ox}, {2, 45 + ox}, {1, 22 + ox}}));
}

// A ground map whose first block's grid picture is not in the database yet
// has it loaded from the archives; one the archives lack gives no picture.
TEST(BattleSmallMap, TheGroundsOwnMapLoadsItsFirstBlocksGridPictureWhenMissing) {
  testkit::TempRoots roots;
  const testkit::Rgb colours[] = {{40, 200, 40}};
  roots.Write("pic\\map.Jmg", testkit::WritePictureArchive({testkit::ArchiveMember(
                                  "7001.jpg", testkit::WriteJpeg(testkit::FlatBlocks(40, 24, 8, colours)))}));
  media::TQo_CachePicDB pictures(roots.Files());
  media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\map.Jmg");
  platform::Surface surface{800, 600};
  world::TMapResources resources;
  resources.Files = &roots.Files();
  resources.Pictures = &pictures;
  world::TFightGround map(surface, "", resources);
  map.Width = 1600, map.Height = 1200;
  map.BackgroundCount = 1;
  map.BackgroundPics[1] = -1;
  fight::BattleGroundView ground;
  ground.Mode = fight::GroundDraw::Map;
  ground.Map = &map;
  for (const auto& [picture, found] : {std::pair{7001, true}, std::pair{7002, false}}) {
    SCOPED_TRACE(picture);
    map.Backgrounds[1].Picture = picture;
    const TBattleSource source = BattleSourceOf(ground, pictures);
    EXPECT_EQ(source.Kind, 1);
    EXPECT_EQ(source.Name, std::to_string(picture));
    EXPECT_EQ(source.PicIndex, pictures.IndexOfJpg(source.Name));
    EXPECT_EQ(source.PicIndex >= 0, found);
    if (found) EXPECT_EQ((std::pair{source.TilesX, source.TilesY}), (std::pair{5, 3})) << "320 x 192 in 64 x 64 tiles";
  }
}

}  // namespace
}  // namespace navigation
