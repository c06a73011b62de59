/*
 * Builds map members byte by byte, loads them through `TMap`, and checks the state a load leaves
 * behind, whether it ran to the end or stopped part way. `Asymmetric` gives the base description.
 * A test changes the fields it needs, `Load` or `WriteMaps` stores the result, and the fixture's
 * fakes (player, people, clock, events) supply the surroundings and record calls. Fake values that
 * steer a load, such as the player's home, have to be set before it. The later tests take a loaded
 * map and drive scrolling, following the player, map changes and the deferred loading of objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/devices/input.h"
#include "world/map_object.h"
#include "world/world_objects.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using testkit::MapDescription;

// A 3 x 2 grid whose every cell differs, so a row-major read shows.
MapDescription Asymmetric() {
  // Both sides exceed the 800 x 600 view, so no centring offset shifts the positions that the
  // tests pass to `GridAt`.
  MapDescription m;
  m.Width = 2000;
  m.Height = 1500;
  m.WithGrid(3, 2, 0);
  // The value 2 at cell (2, 1) is the probe of many tests here: a completed load answers 2 at
  // pixel (21, 1), while a grid that was never filled in answers 1, the obstacle.
  m.Cell(1, 1) = 0, m.Cell(1, 2) = 1, m.Cell(2, 1) = 2, m.Cell(2, 2) = 8, m.Cell(3, 1) = 16, m.Cell(3, 2) = 2;
  m.Sounds = {{4, 5, 7, 2}};
  m.Objects = {{-1, -20, 30}, {2, 40, -50}};
  m.Exits = {{3, 10, 20, 30, 40}};
  m.Name = "ab";
  m.Red = 1, m.Green = 2, m.Blue = 3;
  return m;
}

// The player's coarse grid is of the world's walk grid: a second map loaded
// while the world holds its own (a fight's or a film's ground) leaves it.
TEST_F(WorldTest, OnlyTheWorldsOwnMapRebuildsTheCoarseGrid) {
  testkit::MapDescription small = Asymmetric(), large = Asymmetric();
  large.WithGrid(5, 4, 0);
  WriteMaps({{"10101.Map", small}, {"59100.Map", large}});
  MakeMap();
  // This world gets its own map through `CreateMap`, apart from the fixture's `map`. The two grids
  // differ in size, so the recorded pair (3, 2) also tells which load produced it.
  world::TWorld world(surface);
  world.CreateMap("", map->Resources());
  world.Map()->LoadMap("data\\10101.Map");
  map->LoadMap("data\\59100.Map");
  ASSERT_EQ(people.CoarseGrids.size(), 1u);
  EXPECT_EQ(people.CoarseGrids[0], std::make_pair(3, 2));
  EXPECT_EQ(map->Columns, 5) << "the ground itself loads whole";
}

TEST_F(WorldTest, ColumnMajorGridAnswersGridAtExactly) {
  world::TMap& m = Load(Asymmetric());
  // Cells are 20 pixels wide and count from 1, so pixels 1..20 fall in cell 1 and 21 starts cell
  // 2. For example (60, 40) is column 3, row 2, which holds 2, and (61, 1) is column 4, beyond the
  // file's columns, an obstacle. Positions at or below 0 or above 18000 answer 0 instead of 1.
  struct Case {
    int32_t x, y;
    uint8_t want;
  } cases[] = {{1, 1, 0},   {20, 20, 0}, {1, 21, 1}, {21, 1, 2}, {40, 40, 8}, {41, 1, 16},
               {60, 40, 2}, {61, 1, 1},  {1, 41, 1}, {0, 1, 0},  {-5, 1, 0},  {18001, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(m.GridAt(c.x, c.y), c.want) << c.x << "," << c.y;
  EXPECT_EQ(m.Columns, 3);
  EXPECT_EQ(m.CellsPerColumn, 2);
  ASSERT_EQ(people.CoarseGrids.size(), 1u);
  EXPECT_EQ(people.CoarseGrids[0], std::make_pair(3, 2));
  EXPECT_EQ(m.MapName, "ab");
  EXPECT_EQ(m.TintColour(), 0x010203);
  EXPECT_EQ(m.ExitCount, 1);
  // Exits count from 1, while the object table read below counts from 0.
  EXPECT_EQ(m.Exits[1].Bottom, 40);
  // Two neighbouring positions, one inside and one outside, pin the edge of the sound point's
  // reach.
  EXPECT_EQ(m.SoundPointAt(6, 7), 1);
  EXPECT_EQ(m.SoundPointAt(7, 7), 0);
  EXPECT_EQ(m.TileMode, 0);
  ASSERT_EQ(m.ObjectTable().size(), 2u);
  EXPECT_EQ(m.ObjectTable()[0].X, -20);
  EXPECT_EQ(m.ObjectTable()[1].Y, -50);
  EXPECT_EQ(player.MapLoadedClears, 1);
}

TEST_F(WorldTest, AMapNotYetLoadedIsObstacleEverywhere) {
  const world::TMap& m = MakeMap();
  // The extra column is there because cells count from 1, which leaves index 0 beside the
  // kGridCells real ones.
  ASSERT_EQ(m.Grid.size(), size_t{world::kGridCells} + 1);
  for (size_t column = 0; column < m.Grid.size(); ++column) {
    // The search looks for a cell that is not an obstacle, so reaching the end means the whole
    // column is blocked. This includes index 0.
    const auto open = std::find_if(m.Grid[column].begin(), m.Grid[column].end(),
                                   [](uint8_t cell) { return cell != world::kObstacle; });
    ASSERT_EQ(open, m.Grid[column].end()) << "column " << column;
  }
}

TEST_F(WorldTest, NarrowMapIsCentredAndGridAtTakesTheOffsetOff) {
  MapDescription d;
  // Half of the 130 spare pixels is 65, yet the offset comes out as 60, a whole number of 20-pixel
  // cells, so cell edges stay on multiples of 20.
  d.Width = 800 - 130;
  d.Height = 600;
  d.WithGrid(2, 2, 0);
  world::TMap& m = Load(d);
  EXPECT_EQ(m.OffsetX, 60);
  EXPECT_EQ(m.OffsetY, 0);
  // The offset comes off before the division into cells: 60 - 60 = 0 is cell 0, 61 - 60 = 1 is
  // cell 1, and 101 - 60 = 41 is cell 3.
  EXPECT_EQ(m.GridAt(60, 1), 0);   // cell 0
  EXPECT_EQ(m.GridAt(61, 1), 0);   // cell 1, open
  EXPECT_EQ(m.GridAt(80, 1), 0);   // still cell 1
  EXPECT_EQ(m.GridAt(101, 1), 1);  // cell 3, beyond the member's columns
  EXPECT_EQ(m.GridAt(61, 41), 1);  // row 3, beyond the cells per column
}

// A member cut inside each section keeps what the sections before the cut
// gave and nothing after.
TEST_F(WorldTest, CutInEachSectionEndsTheLoadThere) {
  MapDescription d = Asymmetric();
  d.Backgrounds = {{7001, 0, 0}};
  const std::vector<uint8_t> whole = testkit::WriteMap(d);
  const std::vector<size_t> starts = testkit::MapSectionStarts(d);
  for (int section = 1; section <= 19; ++section) {
    // The cut lies one byte into the section, so the section has begun but is incomplete. In a
    // one-byte section that point is already the start of the next one, and the pass is skipped.
    const size_t cut = starts[static_cast<size_t>(section)] + 1;
    if (cut >= starts[static_cast<size_t>(section) + 1]) continue;  // one-byte sections
    SCOPED_TRACE("section " + std::to_string(section));
    std::vector<uint8_t> member(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    roots.Write("Data\\Ground.MMG", testkit::WritePack({testkit::PackMember("10101.Map", member)}));
    world::TMap& m = MakeMap();
    m.LoadMap("data\\10101.Map");
    // The expectation is the same wherever the cut falls: 1, where the whole file gives 2. Cells
    // read before the cut must therefore not show up in the live grid.
    EXPECT_EQ(m.GridAt(21, 1), 1) << "every cell stays an obstacle";
    EXPECT_EQ(m.BackgroundCount, 0);
    // Section 11 holds the object records. One byte of it is less than a record, so nothing is
    // kept, while a cut in a later section leaves both objects in the table.
    const size_t objectsRead = section <= 10 ? 0 : section == 11 ? 0 : 2;
    EXPECT_EQ(m.ObjectTable().size(), objectsRead);
  }
}

TEST_F(WorldTest, CutObjectRecordsKeepTheOnesBeforeTheCut) {
  MapDescription d = Asymmetric();
  const std::vector<size_t> starts = testkit::MapSectionStarts(d);
  std::vector<uint8_t> member = testkit::WriteMap(d);
  // A record takes 8 bytes, so 8 + 3 keeps the first object and breaks off inside the second.
  member.resize(starts[11] + 8 + 3);  // one whole record, a part of the next
  roots.Write("Data\\Ground.MMG", testkit::WritePack({testkit::PackMember("10101.Map", member)}));
  world::TMap& m = MakeMap();
  m.LoadMap("data\\10101.Map");
  ASSERT_EQ(m.ObjectTable().size(), 1u);
  // The count follows the records actually read, 1, and not the 2 that the file announces.
  EXPECT_EQ(m.ObjectCount, 1);
  EXPECT_EQ(m.GridAt(21, 1), 1);
}

TEST_F(WorldTest, CountsAboveTheirLimitsEndTheLoad) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to plain function pointers, which lets the table hold them
    // directly.
    void (*spoil)(MapDescription&);
  } cases[] = {
      {"columns", [](MapDescription& d) { d.ColumnsField = 901; }},
      {"cells per column", [](MapDescription& d) { d.RowsField = 901; }},
      {"sound points", [](MapDescription& d) { d.SoundCountField = 256; }},
      {"ground objects", [](MapDescription& d) { d.ObjectCountField = 301; }},
      {"tile rows",
       [](MapDescription& d) {
         // The second value is the row count and the third the column count. The cell list can
         // stay empty because the load has to stop at the count.
         d.Tiles = testkit::MapTileLayer{1, 38, 1, {}};
       }},
      {"tile columns",
       [](MapDescription& d) {
         d.Tiles = testkit::MapTileLayer{1, 1, 38, {}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapDescription d = Asymmetric();
    d.Backgrounds = {{7001, 0, 0}};
    c.spoil(d);
    world::TMap& m = Load(d);
    EXPECT_EQ(m.GridAt(21, 1), 1);
    EXPECT_EQ(m.BackgroundCount, 0);
  }
}

// A size is refused before the centring offset is computed from it (a
// negative width below the screen's overflowed there); 0 and the walk grid's
// 18000 pixels are sizes.
TEST_F(WorldTest, AWidthOrHeightOutsideTheGridEndsTheLoad) {
  struct Case {
    int32_t width, height;
    bool loads;
  } cases[] = {
      {-1, 600, false},     {800, -1, false},    {INT32_MIN, 600, false},       {800, INT32_MIN, false},
      {18001, 600, false},  {800, 18001, false}, {INT32_MAX, INT32_MAX, false}, {0, 0, true},
      {18000, 18000, true}, {0, 18000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    MapDescription d = Asymmetric();
    d.Width = c.width;
    d.Height = c.height;
    d.Backgrounds = {{7001, 0, 0}};
    // The capture has to exist before the load, since the refusal is logged while the load runs.
    testkit::LogCapture log;
    world::TMap& m = Load(d);
    EXPECT_EQ(m.Columns, c.loads ? 3 : 0);
    EXPECT_EQ(m.BackgroundCount, c.loads ? 1 : 0);
    // A refused size is not stored either: width and height stay 0, so later code cannot pick up
    // the bad value.
    EXPECT_EQ(m.Width, c.loads ? c.width : 0);
    EXPECT_EQ(m.Height, c.loads ? c.height : 0);
    // `&&` binds tighter than `?:`, so this reads as (loads and width 0) ? 400 : 0. A map of width
    // 0 is centred by (800 - 0) / 2 = 400, and the other accepted width, 18000, needs no offset.
    EXPECT_EQ(m.OffsetX, c.loads && c.width == 0 ? 400 : 0);
    const bool logged = std::any_of(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
      return line.find("map 10101: map: a width or height outside 0..18000") != std::string::npos;
    });
    EXPECT_EQ(logged, !c.loads);
  }
}

TEST_F(WorldTest, A51stTilePictureNameEndsTheLoad) {
  MapDescription d = Asymmetric();
  testkit::MapTileLayer layer{1, 6, 9, {}};
  // Six rows of nine make 54 cells, and each gets a different picture number, 100 to 153. Repeated
  // numbers might not need a new name, and the 51st would then not be reached.
  for (int i = 0; i < 54; ++i) layer.Cells.push_back({static_cast<uint16_t>(100 + i), 0, 1, 0, 0, 0});
  d.Tiles = layer;
  world::TMap& m = Load(d);
  EXPECT_EQ(m.TileMode, 1);
  // The grid was copied before the tile pictures were loaded.
  EXPECT_EQ(m.GridAt(21, 1), 2);
  EXPECT_EQ(m.TileNames.size(), 50u) << "the names before the fault";
  // The view was placed before the fault: 9 columns of 180 pixels are 1620, and 1620 - 400 + 4 =
  // 1224.
  EXPECT_EQ(m.ViewX, 9 * 180 - 400 + 4);
}

TEST_F(WorldTest, MissingMemberIsALoadFailureNotAReadOfThePacksStart) {
  // The pack exists and can be read but lacks the requested member, so the failure comes from the
  // lookup by name and not from opening the file.
  WriteMaps({{"20000.Map", Asymmetric()}});
  world::TMap& m = MakeMap();
  m.LoadMap("data\\10101.Map");
  EXPECT_EQ(m.Width, 0);
  EXPECT_EQ(m.GridAt(21, 1), 1);
  EXPECT_EQ(m.BackgroundCount, 0);
  EXPECT_EQ(m.ObjectCount, 0);
}

TEST_F(WorldTest, LongNameIsClippedToNineAndTenBytesAreConsumed) {
  MapDescription d = Asymmetric();
  d.Name = "ABCDEFGHI";
  // The length byte claims far more than the field can hold. The red value shows that the reader
  // still stands in the right place after the name: had it moved on by 200, the tint would not be
  // 9.
  d.NameLengthField = 200;
  d.Red = 9;
  world::TMap& m = Load(d);
  EXPECT_EQ(m.MapName, "ABCDEFGHI");
  EXPECT_EQ(m.TintRed, 9);
}

TEST_F(WorldTest, HomeKindFiveLoadsMap10186ForScene10000) {
  MapDescription other = Asymmetric();
  // The width is the marker: 3000 means that member 10186 was read, 2000 would mean 10000 itself.
  other.Width = 3000;
  WriteMaps({{"10000.Map", Asymmetric()}, {"10186.Map", other}});
  player.Home = 5;
  world::TMap& m = MakeMap();
  // The path differs in case and in its leading backslash from those used elsewhere, and the scene
  // number still has to be recognised.
  m.LoadMap("\\DATA\\10000.MAP");
  EXPECT_EQ(m.Width, 3000);
}

TEST_F(WorldTest, BackgroundsAreSubstitutedAndLimited) {
  MapDescription d = Asymmetric();
  for (int i = 0; i < 22; ++i) d.Backgrounds.push_back({static_cast<uint16_t>(7000 + i), 50, 60});
  // The description counts from 0 and the map from 1, so this entry becomes Backgrounds[2]. Its
  // position from the file, (50, 60), is replaced by (-173, -139), whereas its neighbour at [3]
  // keeps 50.
  d.Backgrounds[1].Picture = 10003;
  world::TMap& m = Load(d);
  EXPECT_EQ(m.BackgroundCount, 20);
  EXPECT_EQ(m.Backgrounds[1].X, 0) << "the first lies at (0, 0)";
  EXPECT_EQ(m.Backgrounds[2].X, -173);
  EXPECT_EQ(m.Backgrounds[2].Y, -139);
  EXPECT_EQ(m.Backgrounds[3].X, 50);
  EXPECT_EQ(m.BackgroundPics[1], -1) << "no such picture";

  // The house byte and the home have to be set before the load, because the picture is exchanged,
  // 7001 for 10004, while map 10000 is read.
  events.HouseByte = 2;
  player.Home = 1;
  MapDescription home = Asymmetric();
  home.Backgrounds = {{7001, 0, 0}};
  world::TMap& h = Load(home, "10000.Map");
  EXPECT_EQ(h.Backgrounds[1].Picture, 10004);
}

TEST_F(WorldTest, CenterViewKeepsTheViewOnTheMap) {
  MapDescription d = Asymmetric();
  d.Width = 1200;
  d.Height = 900;
  world::TMap& m = Load(d);
  struct Case {
    int32_t x, y, wantX, wantY;
  } cases[] = {{1000, 1000, 380, 300}, {600, 500, 200, 200}, {100, 100, 0, 0}, {800, 600, 400, 300}};
  for (const Case& c : cases) {
    m.CenterView(c.x, c.y);
    EXPECT_EQ(m.ViewX, c.wantX) << c.x;
    EXPECT_EQ(m.ViewY, c.wantY) << c.y;
  }
}

TEST_F(WorldTest, ScrollKeysCombineAndReleaseDirections) {
  world::TMap& m = MakeMap();
  using namespace platform;
  m.ScrollKeyDown(VK_LEFT);
  m.ScrollKeyDown(VK_UP);
  // Left and up combine into one diagonal direction, 8. Letting go of left leaves plain up, 1.
  EXPECT_EQ(m.KeyScroll, 8);
  m.ScrollKeyUp(VK_LEFT);
  EXPECT_EQ(m.KeyScroll, 1);
  // The held mark drops with the first release, although up is still down and still scrolls.
  EXPECT_EQ(m.ScrollKeyHeld, 0);
  m.ScrollKeyUp(VK_UP);
  EXPECT_EQ(m.KeyScroll, 0);
  m.SetEdgeScroll(2);
  // The stored direction is not the argument: 2 is kept as 5. Compare the field with directions,
  // not with what was passed in.
  EXPECT_EQ(m.EdgeScroll, 5);
  m.ScrollKeyDown(VK_RIGHT);
  m.SetEdgeScroll(7);
  EXPECT_EQ(m.EdgeScroll, 5) << "ignored while a key is held";
}

TEST_F(WorldTest, ScrollTickMovesFortyByKeyThirtyByEdge) {
  MapDescription d = Asymmetric();
  d.Width = 3000;
  d.Height = 3000;
  world::TMap& m = Load(d);
  m.SetViewOrigin(1000, 1000);
  m.ScrollKeyDown(platform::VK_RIGHT);
  m.ScrollTick();
  EXPECT_EQ(m.ViewX, 1040);
  // The player stays where he is on the map, so his screen position moves by the same 40 pixels
  // the other way.
  EXPECT_EQ(player.Screen.X, -40);
  // The key has to be released first, because an edge scroll is ignored while a key is held.
  m.ScrollKeyUp(platform::VK_RIGHT);
  m.SetEdgeScroll(5);  // down
  m.ScrollTick();
  EXPECT_EQ(m.ViewY, 1030);
  // Both axes start closer to their limit than one step of 30. 10 - 30 is raised to 0, and 2390 +
  // 30 is cut to 3000 - 600 = 2400.
  m.SetViewOrigin(10, 2390);
  m.SetEdgeScroll(6);  // down-left
  m.ScrollTick();
  EXPECT_EQ(m.ViewX, 0);
  EXPECT_EQ(m.ViewY, 2400);
}

TEST_F(WorldTest, FollowPlayerScrollsWithTheStepPastTheMiddle) {
  MapDescription d = Asymmetric();
  d.Width = 3000;
  d.Height = 3000;
  world::TMap& m = Load(d);
  m.SetViewOrigin(100, 100);
  player.Step = {5, -3};
  // Scrolling needs the player at or past the middle in the direction of his step. Going right he
  // needs x of at least 400, going up y of at most 300, so (399, 301) fails on both axes. The
  // result is 3 when both axes moved and 0 when neither did.
  player.Screen = {400, 300};
  EXPECT_EQ(m.FollowPlayer(), 3);
  EXPECT_EQ(m.ViewX, 105);
  EXPECT_EQ(m.ViewY, 97);
  player.Screen = {399, 301};
  EXPECT_EQ(m.FollowPlayer(), 0);
  // In this scene the view is fixed: the position and step that scrolled above now do nothing.
  player.SceneNo = 12056;
  player.Screen = {400, 300};
  EXPECT_EQ(m.FollowPlayer(), 0);
}

}  // namespace
}  // namespace world_test

namespace world_test {
namespace {

TEST_F(WorldTest, LoadingScene58002AsksForItsItemMessage) {
  net::TFConnect connect;
  net::SetFConnect(&connect);
  // `ServerChosen` is shared by the whole program, so its old value is put back at the end for the
  // tests that follow.
  const bool chosen = net::ServerChosen;
  net::ServerChosen = true;
  struct Requests final : net::OutgoingSink {
    std::vector<int> Subs;
    void NB_AddSedQueue(std::string body) override {
      // `char` may be signed, and a sub-number such as 132 would then read as negative. The casts
      // keep both comparisons in 0..255.
      if (body.size() >= 2 && static_cast<uint8_t>(body[0]) == net::MsgItem)
        Subs.push_back(static_cast<uint8_t>(body[1]));
    }
  } requests;
  connect.SetOutgoingSink(&requests);
  // A reference, not a copy, so requests recorded by the later loads show up here.
  const std::vector<int>& asked = requests.Subs;
  MapDescription d = Asymmetric();
  Load(d, "10101.Map");
  EXPECT_TRUE(asked.empty());
  Load(d, "58002.Map");
  EXPECT_EQ(asked, std::vector<int>{132});
  net::ServerChosen = chosen;
  // `connect` is a local object, so the global pointer has to be cleared before it goes out of
  // scope.
  net::SetFConnect(nullptr);
}

}  // namespace
}  // namespace world_test

namespace world_test {
namespace {

TEST_F(WorldTest, ChangeMapWaitsThroughTheClockThenLoadsAndCentres) {
  MapDescription big = Asymmetric();
  big.Width = 1200;
  big.Height = 900;
  WriteMaps({{"10101.Map", Asymmetric()}, {"20000.Map", big}});
  world::TMap& m = MakeMap();
  const uint32_t before = clock.TickCount();
  // The change takes 200 ms on the test clock before it returns. The view then follows the same
  // rule as `CenterView`: (1000, 1000) on a 1200 x 900 map gives (380, 300).
  m.ChangeMap(20000, 1000, 1000);
  EXPECT_EQ(clock.TickCount() - before, 200u);
  EXPECT_EQ(m.Width, 1200);
  EXPECT_EQ(m.ViewX, 380);
  EXPECT_EQ(m.ViewY, 300);
}

TEST_F(WorldTest, FarObjectsAreLoadedOnceThePlayerComesNear) {
  WritePictures({{"5001", testkit::SolidBmp(10, 10, {90, 90, 90})}});
  WriteWems({{"5001.wem", {5001, 0, 0, 1, 0, 10, 10, 255, 1, std::nullopt}}});
  MapDescription d = Asymmetric();
  d.Width = 4000;
  d.Height = 4000;
  // The same picture is used twice, so distance alone decides which object gets its picture during
  // the load.
  d.Objects = {{5001, 3000, 3000}, {5001, 100, 100}};
  world::TMap& m = Load(d);
  EXPECT_EQ(m.Object(1).PicIndex, -1) << "deferred";
  EXPECT_GE(m.Object(2).PicIndex, 0) << "near the player at load";
  // The player is now 300 and 200 pixels from the first object. Moving him loads nothing by
  // itself; the next `FollowPlayer` call does it.
  player.Position = {2700, 2800};
  m.FollowPlayer();
  EXPECT_GE(m.Object(1).PicIndex, 0);
}

// A scene whose view never scrolls still loads what comes near the player.
TEST_F(WorldTest, AFixedViewSceneLoadsTheObjectsNearThePlayer) {
  WritePictures({{"5001", testkit::SolidBmp(10, 10, {90, 90, 90})}});
  WriteWems({{"5001.wem", {5001, 0, 0, 1, 0, 10, 10, 255, 1, std::nullopt}}});
  MapDescription d = Asymmetric();
  d.Width = 4000;
  d.Height = 4000;
  d.Objects = {{5001, 3000, 3000}};
  world::TMap& m = Load(d);
  ASSERT_EQ(m.Object(1).PicIndex, -1);
  // The scene is switched after the load, so that `FollowPlayer` alone has to bring the object in.
  // The loading must therefore come before any early return for scenes that do not scroll.
  player.SceneNo = 12056;
  player.Position = {2700, 2800};
  EXPECT_EQ(m.FollowPlayer(), 0) << "nothing scrolls";
  EXPECT_GE(m.Object(1).PicIndex, 0);
}

}  // namespace
}  // namespace world_test
