/*
 * Checks how a battle ground loads its layers, places them on the screen, moves its camera and
 * gives its pictures back. The tests set public fields such as the mode, offsets and scroll
 * directly, and compare pixels or numbers with values worked out by hand. Several run a table of
 * cases on shared state, so what one case changes has to be set again for the next. Camera tests
 * advance the test clock by exact milliseconds, as distances come from speed times elapsed time.
 * ResetForFight, outside its own test, goes before the fields a test sets, because it puts the
 * scroll, the parallax and the mode back.
 */
#include "fight/presentation/battle_ground.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamedb/scenes/fight_entry_table.h"
#include "ground_fixture.h"
#include "media/pictures/database/picture_loading.h"
#include "testkit/map_writer.h"
#include "testkit/pack_writer.h"
#include "world/world_objects.h"

namespace fight_test {
namespace {

using fight::kGroundOriginX;
using fight::kGroundOriginY;

constexpr testkit::BmpColor kRed{200, 0, 0}, kBlue{0, 0, 200};

// True when (x, y) holds the colour and its left and upper neighbours do not.
::testing::AssertionResult CornerAt(const platform::Surface& s, TPoint p, uint16_t colour) {
  if (s.Pixel(p.X, p.Y) != colour)
    return ::testing::AssertionFailure() << "pixel " << p.X << "," << p.Y << " is " << s.Pixel(p.X, p.Y);
  // A pixel on the screen's edge has no neighbour on that side, so a corner at 0 cannot show
  // whether the picture was cut there; the width check in the placement test does.
  if ((p.X > 0 && s.Pixel(p.X - 1, p.Y) == colour) || (p.Y > 0 && s.Pixel(p.X, p.Y - 1) == colour))
    return ::testing::AssertionFailure() << "the corner is not at " << p.X << "," << p.Y;
  return ::testing::AssertionSuccess();
}

// Sizes count 8-pixel blocks, so Grey(16, 8) is 128 x 64. JPEG coding may shift the colour, and
// the tests look for non-zero pixels, not an exact value.
testkit::JpegImage Grey(int32_t blocksAcross, int32_t blocksDown) {
  const testkit::Rgb colours[] = {{120, 120, 120}};
  return testkit::FlatBlocks(blocksAcross, blocksDown, 8, colours);
}

// Spoils the scroll, the parallax and the mode first, so that the expected values can only come
// from the reset. The view rectangle runs from the scroll to 1664 + 80 and 832 + 60.
TEST_F(GroundTest, ResetForFightPutsTheViewAtTheFieldOrigin) {
  fight::KP_TBattleGround& g = MakeGround();
  g.SetScroll(5, 6);
  g.Parallax2X = 9;
  g.DrawMode = fight::kGroundOneLayer;
  g.ResetForFight();
  EXPECT_EQ(g.ScrollX, 1664);
  EXPECT_EQ(g.ScrollY, 832);
  EXPECT_EQ(g.ViewRect, (TRect{1664, 832, 1664 + kW, 832 + kH}));
  EXPECT_EQ(g.HomeX, 1664);
  EXPECT_EQ(g.HomeY, 832);
  EXPECT_EQ(g.Parallax2X, 1664);
  EXPECT_EQ(g.DrawMode, fight::kGroundLayers);
  EXPECT_EQ(g.CameraIndex, 1);
}

// Layer 1 takes a BMP picture and gets a rectangle, layer 3 takes a JPEG grid and gets a width and
// height. A name without a picture leaves index -1 and an empty rectangle, yet Loaded is still 1
// after it.
TEST_F(GroundTest, LayerLoads) {
  WritePictures({{"101", testkit::SolidBmp(10, 8, kRed)}}, {{"102", Grey(16, 8)}});
  fight::KP_TBattleGround& g = MakeGround();
  g.LoadLayer("101", 1);
  EXPECT_EQ(g.Layer1On, 1);
  EXPECT_EQ(g.Layer1Rect, (TRect{0, 0, 10, 8}));
  g.LoadLayer("102", 3);
  EXPECT_EQ(g.Layer3On, 1);
  EXPECT_EQ(g.Layer3Width, 128);
  EXPECT_EQ(g.Layer3Height, 64);
  g.LoadLayer("0", 2);  // no such picture: the layer stays off
  EXPECT_EQ(g.Layer2On, 0);
  EXPECT_EQ(g.Layer2Pic, -1);
  EXPECT_EQ(g.Layer2Rect, TRect{});
  EXPECT_EQ(g.Loaded, 1);
}

// Mode 2 goes by the scene offset and the camera: (10, 5) less (3, 2) gives (7, 3), and a shake of
// (8, 4) on top gives (15, 7). Plain layers ignore both and start at (0, 0) plus the shake. In the
// fixed layout x 30 becomes 0 while y 5 stays.
TEST_F(GroundTest, PictureLayersArePlacedByModeShakeAndLayout) {
  WritePictures({{"101", testkit::SolidBmp(10, 8, kRed)}});
  struct Case {
    const char* name;
    int32_t mode;
    bool shaking, fixed;
    TPoint offset, camera, shake;
    TPoint corner;
  };
  for (const Case& c : std::vector<Case>{
           {"plain layers at the origin", fight::kGroundLayers, false, false, {10, 5}, {3, 2}, {}, {0, 0}},
           {"mode 2 by offset less camera", fight::kGroundTwoLayers, false, false, {10, 5}, {3, 2}, {}, {7, 3}},
           {"mode 2 shaking adds the whole shake",
            fight::kGroundTwoLayers,
            true,
            false,
            {10, 5},
            {3, 2},
            {8, 4},
            {15, 7}},
           {"plain layers shaking", fight::kGroundLayers, true, false, {10, 5}, {3, 2}, {6, 4}, {6, 4}},
           {"fixed layout draws a positive x at 0", fight::kGroundTwoLayers, false, true, {30, 5}, {}, {}, {0, 5}},
       }) {
    SCOPED_TRACE(c.name);
    fight::KP_TBattleGround& g = MakeGround();
    g.ResetForFight();
    g.LoadLayer("101", 1);
    g.DrawMode = c.mode;
    g.SceneOffsetX = c.offset.X;
    g.SceneOffsetY = c.offset.Y;
    field.CameraAt = c.camera;
    field.Shakes = c.shaking;
    field.ShakeBy = c.shake;
    field.Fixed = c.fixed;
    surface.Clear();
    g.DrawLayers();
    EXPECT_TRUE(CornerAt(surface, c.corner, Pack565(200, 0, 0)));
    EXPECT_EQ(At(c.corner.X + 10, c.corner.Y), 0) << "10 wide";
  }
}

// Layer 2 is drawn at minus its parallax and minus ScrollY, so -20 and -10 put it at (20, 10).
// With the halved shake that becomes (24, 8).
TEST_F(GroundTest, LayerTwoFollowsTheParallaxAndHalfTheShake) {
  WritePictures({{"103", testkit::SolidBmp(6, 6, kBlue)}});
  fight::KP_TBattleGround& g = MakeGround();
  g.LoadLayer("103", 2);
  g.Parallax2X = -20;
  g.ScrollY = -10;
  surface.Clear();
  g.DrawLayers();
  EXPECT_TRUE(CornerAt(surface, {20, 10}, Pack565(0, 0, 200)));
  field.Shakes = true;
  field.ShakeBy = {9, -5};  // halved toward zero: 4, -2
  surface.Clear();
  g.DrawLayers();
  EXPECT_TRUE(CornerAt(surface, {24, 8}, Pack565(0, 0, 200)));
}

// The grid stays loaded throughout; only the mode, the scene and the wide flag vary. Mode 3 places
// it by the offset, here with the camera at 0, and mode 2 ignores the offset. The wide scene drops
// it in mode 2 but not in mode 3.
TEST_F(GroundTest, LayerThreeIsPlacedInModeThreeAndLeftOutInTheWideScene) {
  WritePictures({}, {{"102", Grey(2, 2)}});
  fight::KP_TBattleGround& g = MakeGround();
  g.ResetForFight();
  g.LoadLayer("102", 3);
  g.SceneOffsetX = 20;
  g.SceneOffsetY = 10;
  struct Case {
    const char* name;
    int32_t mode;
    uint16_t scene;
    bool wide;
    TPoint corner;  // (-1, -1): not drawn
  };
  for (const Case& c :
       std::vector<Case>{{"mode 2 at the origin", fight::kGroundTwoLayers, 10101, false, {0, 0}},
                         {"mode 3 by offset", fight::kGroundOneLayer, 10101, false, {20, 10}},
                         {"scene 60016 wide: left out", fight::kGroundTwoLayers, 60016, true, {-1, -1}},
                         {"scene 60016 wide, mode 3: drawn", fight::kGroundOneLayer, 60016, true, {20, 10}}}) {
    SCOPED_TRACE(c.name);
    g.DrawMode = c.mode;
    me.SceneNo = c.scene;
    field.Wide = c.wide;
    surface.Clear();
    g.DrawLayers();
    if (c.corner.X < 0) {
      EXPECT_EQ(At(0, 0), 0);
      continue;
    }
    EXPECT_NE(At(c.corner.X, c.corner.Y), 0);
    EXPECT_NE(At(c.corner.X + 15, c.corner.Y + 15), 0);
    EXPECT_EQ(At(c.corner.X + 16, c.corner.Y), 0) << "16 wide";
    if (c.corner.X > 0) {
      EXPECT_EQ(At(c.corner.X - 1, c.corner.Y), 0);
    }
  }
}

// The frame leaves its clear out when the ground covers the screen: wherever
// the ground says so, its drawing writes every pixel.
TEST_F(GroundTest, TheGroundCoversTheScreenOnlyWhereItsDrawingWritesEveryPixel) {
  // 64-pixel tiles: 72 pixels across still take two columns, 64 take one.
  WritePictures({}, {{"110", Grey(10, 8)}, {"111", Grey(8, 8)}, {"112", Grey(9, 8)}});
  fight::KP_TBattleGround& g = MakeGround();
  g.ResetForFight();
  struct Case {
    const char* name;
    const char* grid;  // "0": no layer 3
    int32_t mode;
    uint16_t scene;
    bool wide, shakes;
    bool covers;
  };
  for (const Case& c : std::vector<Case>{
           {"a grid the screen's size, mode 0", "110", fight::kGroundLayers, 10101, false, false, true},
           {"a grid the screen's size, mode 2", "110", fight::kGroundTwoLayers, 10101, false, false, true},
           {"a column of tiles short", "111", fight::kGroundLayers, 10101, false, false, false},
           {"narrower, but its last tile reaches past the edge", "112", fight::kGroundTwoLayers, 10101, false, false,
            true},
           {"no grid", "0", fight::kGroundLayers, 10101, false, false, false},
           {"mode 3: the grid follows the camera", "110", fight::kGroundOneLayer, 10101, false, false, false},
           {"the wide scene leaves the grid out", "110", fight::kGroundTwoLayers, 60016, true, false, false},
           {"the wide scene shaking draws it", "110", fight::kGroundTwoLayers, 60016, true, true, true},
           {"shaking, a column of tiles short", "111", fight::kGroundLayers, 10101, false, true, false},
       }) {
    SCOPED_TRACE(c.name);
    // Turns the last case's grid off, so that the case without a grid starts with none.
    g.Layer3On = 0;
    g.LoadLayer(c.grid, 3);
    g.DrawMode = c.mode;
    me.SceneNo = c.scene;
    field.Wide = c.wide;
    field.Shakes = c.shakes;
    field.ShakeBy = c.shakes ? TPoint{3, 2} : TPoint{};
    const bool covers = g.CoversScreen();
    EXPECT_EQ(covers, c.covers);
    // The value marks pixels nothing has written, as the grey grid does not produce it. The fake
    // field has no chip pictures here, so its chips cannot hide a gap.
    std::fill(surface.Span().begin(), surface.Span().end(), uint16_t{0x1234});
    g.DrawFrame();
    // Checked one way only: a ground that claims to cover must write every pixel, while one that
    // does not claim it merely costs a clear.
    if (covers) EXPECT_EQ(std::count(surface.Span().begin(), surface.Span().end(), uint16_t{0x1234}), 0);
  }
  g.DrawMode = fight::kGroundMap;
  EXPECT_FALSE(g.CoversScreen()) << "the map mode's tiles may leave gaps";
}

// A ground that stands still is kept and copied; each thing it is drawn from
// that changes shows in the very next frame, as a fresh drawing puts it down.
TEST_F(GroundTest, TheKeptGroundShowsEachChangeInTheNextFrame) {
  constexpr testkit::BmpColor kGreen{0, 200, 0}, kYellow{200, 200, 0};
  // Layer 2 tall enough to reach the screen from the view's start.
  WritePictures({{"101", testkit::SolidBmp(10, 8, kRed)},
                 {"103", testkit::SolidBmp(6, kGroundOriginY + 30, kBlue)},
                 {"104", testkit::SolidBmp(12, 4, kYellow)},
                 {"120", testkit::SolidBmp(20, 10, kGreen)},
                 {"121", testkit::SolidBmp(30, 6, kYellow)}},
                {{"110", Grey(10, 8)}});
  fight::KP_TBattleGround& g = MakeGround();
  for (const char* name : {"120", "121"}) media::LoadPicture(pictures, name, 0, 0, 1);
  const int32_t chip = pictures.GetPicIndex("120"), otherChip = pictures.GetPicIndex("121");
  ASSERT_GE(otherChip, 0);
  // Puts back all that the cases change, so that they do not depend on their order. ResetForFight
  // goes first, since it would undo the mode and the parallax, and the field is emptied before its
  // camera and chip are set for the same reason.
  const auto settle = [&] {
    g.ResetForFight();
    g.LoadLayer("110", 3);
    g.LoadLayer("101", 1);
    g.LoadLayer("103", 2);
    g.DrawMode = fight::kGroundTwoLayers;
    g.SceneOffsetX = 10, g.SceneOffsetY = 5;
    // After the reset the parallax is 1664, which would put layer 2 far left of the screen; -20
    // puts it at x 20. Its top lies at minus ScrollY, so only its last 30 rows show.
    g.Parallax2X = -20;
    me.SceneNo = 10101;
    field = {};
    field.CameraAt = {3, 2};
    field.ChipPictures = &pictures;
    field.ChipPic = chip;
  };
  const auto frame = [&] {
    // Filled first so that each frame must write the whole picture itself; pixels left from the
    // frame before would hide a missing copy.
    std::fill(surface.Span().begin(), surface.Span().end(), uint16_t{0x1234});
    g.DrawFrame();
    return std::vector<uint16_t>(surface.Span().begin(), surface.Span().end());
  };
  // What the frame's drawing puts down at the view the frame came to.
  const auto fresh = [&] {
    // Draws without DrawFrame, so no key scroll moves the camera and no kept copy is used. It has
    // to run after frame(), to draw at the camera that frame ended on.
    std::fill(surface.Span().begin(), surface.Span().end(), uint16_t{0x1234});
    g.DrawLayers();
    g.DrawCellOverlays();
    return std::vector<uint16_t>(surface.Span().begin(), surface.Span().end());
  };
  using Ground = fight::KP_TBattleGround;
  struct Case {
    const char* name;
    void (*change)(Ground&, FakeField&, player::TPlayer&, int32_t otherChip);
  };
  for (const Case& c : std::vector<Case>{
           {"the camera moves", [](Ground&, FakeField&f, player::TPlayer&, int32_t) { f.CameraAt.X += 4; }},
           {"the frame's key scroll moves the camera",
            [](Ground&, FakeField&f, player::TPlayer&, int32_t) {
              f.KeyStep = {5, 0};
            }},
           {"the view scrolls",
            [](Ground&g, FakeField&, player::TPlayer&, int32_t) { g.SetScroll(g.ScrollX - 4, g.ScrollY - 3); }},
           {"layer two's parallax", [](Ground&g, FakeField&, player::TPlayer&, int32_t) { g.Parallax2X -= 7; }},
           {"the scene offset", [](Ground&g, FakeField&, player::TPlayer&, int32_t) { g.SceneOffsetY += 6; }},
           {"the ground shakes",
            [](Ground&, FakeField&f, player::TPlayer&, int32_t) {
              f.Shakes = true, f.ShakeBy = {6, 4};
            }},
           {"the fixed layout", [](Ground&, FakeField&f, player::TPlayer&, int32_t) { f.Fixed = true; }},
           {"the mode", [](Ground&g, FakeField&, player::TPlayer&, int32_t) { g.DrawMode = fight::kGroundLayers; }},
           {"layer two is off", [](Ground&g, FakeField&, player::TPlayer&, int32_t) { g.Layer2On = 0; }},
           {"layer one takes another picture",
            [](Ground&g, FakeField&, player::TPlayer&, int32_t) { g.LoadLayer("104", 1); }},
           {"the cell chip's picture",
            [](Ground&, FakeField&f, player::TPlayer&, int32_t other) { f.ChipPic = other; }},
           {"the wide scene leaves the grid out",
            [](Ground&, FakeField&f, player::TPlayer&me, int32_t) { f.Wide = true, me.SceneNo = 60016; }},
       }) {
    SCOPED_TRACE(c.name);
    settle();
    std::vector<uint16_t> kept;
    for (int i = 0; i < 3; ++i) kept = frame();
    // Drawing adds to NoneChips and copying does not, so an unchanged count after one more frame
    // proves the copy. The count is compared before fresh() runs, because that draws chips itself.
    const size_t chipsDrawn = field.NoneChips.size();
    ASSERT_EQ(frame(), kept);
    ASSERT_EQ(field.NoneChips.size(), chipsDrawn) << "the standing ground is copied, not drawn";
    ASSERT_EQ(fresh(), kept);
    c.change(g, field, me, otherChip);
    const std::vector<uint16_t> next = frame();
    EXPECT_NE(next, kept) << "the change shows";
    EXPECT_EQ(next, fresh());
    // Later frames must not fall back to the old copy. With KeyStep set the camera moves in each
    // of them, so each is compared with its own fresh drawing.
    for (int i = 0; i < 3; ++i) {
      const std::vector<uint16_t> later = frame();
      EXPECT_EQ(later, fresh()) << "and stays, frame " << i;
    }
  }
}

// The empty grid is 27 rows of 10 chips, 100 apart across and 25 down: chip 10 opens row 1 at (50,
// 25), and chip 269 is column 9 of row 26, at (900, 650).
TEST_F(GroundTest, FrameScrollsByKeyOnlyInAFightAndLaysTheEmptyGrid) {
  fight::KP_TBattleGround& g = MakeGround();
  g.DrawFrame();
  EXPECT_EQ(g.MusicStarted, 1);
  EXPECT_EQ(field.KeyScrolls, 1);
  ASSERT_EQ(field.NoneChips.size(), 270u);
  EXPECT_EQ(field.NoneChips[0], (TPoint{0, 0}));
  EXPECT_EQ(field.NoneChips[10], (TPoint{50, 25})) << "odd rows shifted right by 50";
  EXPECT_EQ(field.NoneChips[269], (TPoint{900, 650}));
  // Out of a fight the frame still lays its 270 chips but skips the key scroll, so the total
  // becomes 540 and stays there once the field is detached.
  me.FightState = 0;
  g.DrawFrame();
  EXPECT_EQ(field.KeyScrolls, 1);
  g.AttachField(nullptr);
  g.DrawFrame();  // no field: no key scroll, no chips
  EXPECT_EQ(field.NoneChips.size(), 540u);
}

// Value0 names the pack member, 59100 giving 59100.Map, and the two IntAfterCells values become
// the scene offset. This mode notes no layer names.
TEST_F(GroundTest, MapModeLoadsTheGroundPackMemberAndFollowsTheScroll) {
  testkit::MapDescription map;
  map.Width = 3000;
  map.Height = 2000;
  map.WithGrid(1, 1, 0);
  roots.Write("Data\\Ground.MMG", testkit::WritePack({testkit::PackMember("59100.Map", testkit::WriteMap(map))}));
  fight::KP_TBattleGround& g = MakeGround();
  g.ResetForFight();
  gamedb::rFightSceInfo scene;
  scene.Value0 = 59100;
  scene.Value2 = fight::kGroundMap;
  scene.IntAfterCells1 = 30;
  scene.IntAfterCells2 = -20;
  fight::TGroundNames names;
  // Before its map the ground holds no walk grid, and reads as a cleared one.
  world::TMap& ground = *g.GroundMap;
  EXPECT_TRUE(ground.Grid.empty());
  EXPECT_EQ(ground.GridAt(ground.OffsetX + 10, ground.OffsetY + 10), world::kObstacle);
  g.LoadScene(scene, names);
  ASSERT_EQ(ground.Grid.size(), size_t(world::kGridCells + 1));
  EXPECT_EQ(ground.GridAt(ground.OffsetX + 10, ground.OffsetY + 10), 0) << "the map's cell (1, 1)";
  EXPECT_EQ(ground.GridAt(ground.OffsetX + 10, ground.OffsetY + 50), world::kObstacle);
  EXPECT_EQ(g.DrawMode, fight::kGroundMap);
  EXPECT_EQ(g.GroundMap->Width, 3000);
  EXPECT_EQ(g.Loaded, 1);
  EXPECT_TRUE(names.Names.empty());
  EXPECT_EQ(g.SceneOffsetX, 30);
  g.SetScroll(1700, 800);
  field.CameraAt = {5, 7};
  g.DrawFrame();
  // The view is origin less scroll, plus offset, less camera, with the sign turned: x is -(1664 -
  // 1700 + 30 - 5) = 11 and y is -(832 - 800 - 20 - 7) = -5.
  EXPECT_EQ(g.GroundMap->ViewX, -(1664 - 1700 + 30 - 5));
  EXPECT_EQ(g.GroundMap->ViewY, -(832 - 800 - 20 - 7));
}

// In mode 2 Value0 names layer 1 and Value5 layer 3, and the unset layer 2 is noted as "0". In
// mode 3 Value0 names layer 3, and Value5, though still set, is not loaded.
TEST_F(GroundTest, SceneLayoutsLoadTheirLayersByNumber) {
  WritePictures({{"501", testkit::SolidBmp(4, 4, kRed)}}, {{"502", Grey(1, 1)}, {"601", Grey(1, 1)}});
  fight::KP_TBattleGround& g = MakeGround();
  gamedb::rFightSceInfo scene;
  scene.Value0 = 501;
  scene.Value5 = 502;
  scene.Value2 = fight::kGroundTwoLayers;
  fight::TGroundNames names;
  g.LoadScene(scene, names);
  EXPECT_EQ(names.Names, (std::vector<std::string>{"501", "0", "502"}));
  // Adds the layers up as bits 1, 2 and 4, so 5 means that layers 1 and 3 are on. The 4 after the
  // second load shows that it also turned layer 1 off.
  EXPECT_EQ(g.Layer1On + g.Layer2On * 2 + g.Layer3On * 4, 1 + 4);
  scene.Value0 = 601;
  scene.Value2 = fight::kGroundOneLayer;
  names.Names.clear();
  g.LoadScene(scene, names);
  EXPECT_EQ(names.Names, (std::vector<std::string>{"0", "0", "601"}));
  EXPECT_EQ(g.Layer1On + g.Layer2On * 2 + g.Layer3On * 4, 4);
}

// The order of loading is what counts: 7001 is there before LoadScene and has grid index 0, so
// GridBase is 1 and the fight's own grid, 502, gets an index of at least 1.
TEST_F(GroundTest, TheFightsEndReleasesOnlyWhatTheFightLoaded) {
  WritePictures({{"501", testkit::SolidBmp(4, 4, kRed)}}, {{"7001", Grey(1, 1)}, {"502", Grey(1, 1)}});
  media::LoadPicture(pictures, "7001", media::PictureKindJpg, 0, 1);  // the scene's own background
  fight::KP_TBattleGround& g = MakeGround();
  gamedb::rFightSceInfo scene;
  scene.Value0 = 501;
  scene.Value5 = 502;
  scene.Value2 = fight::kGroundTwoLayers;
  fight::TGroundNames names;
  g.LoadScene(scene, names);
  EXPECT_EQ(names.GridBase, 1);
  ASSERT_GE(pictures.IndexOfJpg("502"), 1);
  ASSERT_GE(pictures.GetPicIndex("501"), 0);
  fight::ReleaseGroundPictures(pictures, names);
  EXPECT_TRUE(names.Names.empty());
  EXPECT_EQ(pictures.IndexOfJpg("502"), -1);
  EXPECT_EQ(pictures.IndexOfJpg("7001"), 0);
  EXPECT_EQ(pictures.GetPicIndex("501"), -1);

  // A grid the scene had already is kept.
  names.Names = {"0", "0", "7001"};
  // The list names 7001 as if the fight had asked for it, but its index 0 lies below GridBase, so
  // it survives the release.
  names.GridBase = 1;
  fight::ReleaseGroundPictures(pictures, names);
  EXPECT_EQ(pictures.IndexOfJpg("7001"), 0);
}

// A ground map's backgrounds load beside the scene's, whose indexes the
// world's map keeps, and go with the fight.
TEST_F(GroundTest, AGroundMapKeepsTheScenesBackgroundsAndReleasesItsOwn) {
  WritePictures({}, {{"7001", Grey(1, 1)}, {"7002", Grey(1, 1)}});
  media::LoadPicture(pictures, "7001", media::PictureKindJpg, 0, 1);  // the scene's own background
  testkit::MapDescription map;
  map.Width = 800, map.Height = 600;
  map.Backgrounds = {{7002, 0, 0}};
  map.WithGrid(1, 1, 0);
  roots.Write("Data\\Ground.MMG", testkit::WritePack({testkit::PackMember("59100.Map", testkit::WriteMap(map))}));
  fight::KP_TBattleGround& g = MakeGround();
  gamedb::rFightSceInfo scene;
  scene.Value0 = 59100;
  scene.Value2 = fight::kGroundMap;
  fight::TGroundNames names;
  g.LoadScene(scene, names);
  EXPECT_EQ(pictures.IndexOfJpg("7001"), 0);
  // The map's first background sits in slot 1, and the slot holds the picture's database index,
  // not its number 7002.
  EXPECT_EQ(g.GroundMap->BackgroundPics[1], pictures.IndexOfJpg("7002"));
  EXPECT_GE(pictures.IndexOfJpg("7002"), 1);
  fight::ReleaseGroundPictures(pictures, names);
  EXPECT_EQ(pictures.IndexOfJpg("7001"), 0);
  EXPECT_EQ(pictures.IndexOfJpg("7002"), -1);
}

// The first two limits are a size plus the scene offset: 3000 + 40 and 2000 - 20 for the map, 1024
// + 40 and 768 - 20 for layer 3 in mode 3. Mode 2 uses layer 1 with a margin of 200 on each side,
// so 1500 + 40 + 200 = 1740 and the last two are -200; the fixed layout drops the margin. Plain
// layers have only the offset.
TEST_F(GroundTest, ViewLimitsByMode) {
  fight::KP_TBattleGround& g = MakeGround();
  g.Layer1Width = 1500, g.Layer1Height = 1250;
  g.Layer3Width = 1024, g.Layer3Height = 768;
  g.GroundMap->Width = 3000, g.GroundMap->Height = 2000;
  g.SceneOffsetX = 40, g.SceneOffsetY = -20;
  using L = fight::KP_TBattleGround::TViewLimits;
  struct Case {
    int32_t mode;
    bool fixed;
    L limits;
  };
  for (const Case& c : std::vector<Case>{{fight::kGroundMap, false, {3040, 1980, 0, 0}},
                                         {fight::kGroundTwoLayers, false, {1740, 1430, -200, -200}},
                                         {fight::kGroundTwoLayers, true, {1540, 1230, 0, 0}},
                                         {fight::kGroundOneLayer, false, {1064, 748, 0, 0}},
                                         {fight::kGroundLayers, false, {40, -20, 0, 0}}}) {
    g.DrawMode = c.mode;
    EXPECT_EQ(g.ViewLimits(c.fixed), c.limits) << "mode " << c.mode << (c.fixed ? " fixed" : "");
  }
}

TEST_F(GroundTest, CameraStepMovesTheMajorAxisAndScalesTheMinor) {
  fight::KP_TBattleGround& g = MakeGround();
  g.ResetForFight();
  g.ResetCamera();
  g.SetMove(1664, 832, 1864, 882);  // 200 across, 50 down
  EXPECT_EQ(g.MoveLength, 206);
  g.SetMove(0, 0, 1, 1);  // ignored while the target is set
  EXPECT_EQ(g.MoveToX, 1864);
  // Fifty milliseconds at speed 1.0 move x, the longer axis, by 50. The parallax gains 33 in the
  // same step, and y gets 50 x 50 / 200 = 12.5, cut to 12.
  clock.Advance(50);
  g.StepCamera(1.0);
  EXPECT_EQ(g.ScrollX, 1714);
  EXPECT_EQ(g.Parallax2X, 1664 + 33);
  EXPECT_EQ(g.ScrollY, 844) << "50 x 50 / 200";
  EXPECT_EQ(g.PrevScrollX, 1664);
  // This would carry x to 2214, past 1864, so both axes end on the target.
  clock.Advance(500);
  g.StepCamera(1.0);  // passes the target: ends on it, the parallax stays
  EXPECT_EQ(g.ScrollX, 1864);
  EXPECT_EQ(g.Parallax2X, 1664 + 33);
  EXPECT_EQ(g.ScrollY, 882);
  EXPECT_TRUE(g.AtTarget());
}

// The move is 500 across and 100 down. Home has the start's x, so the major axis has nothing to
// cover, yet y still moves by the old move's ratio: 100 ms at speed 1.0, times 100 / 500, is 20.
// The speed comes from CameraSpeeds[1], as the argument is 0.
TEST_F(GroundTest, AReturnSharingTheMajorCoordinateMovesOnlyOnTheMinorAxis) {
  fight::KP_TBattleGround& g = MakeGround();
  g.ResetForFight();
  g.ResetCamera();
  g.SetMove(1664, 832, 2164, 932);  // x is the major axis
  g.SetHome(1664, 1032);            // the way home shares the start's x
  g.ReturnHome = 1;
  g.CameraSpeeds[1] = 1.0;
  clock.Advance(100);
  g.StepCamera(0);
  EXPECT_EQ(g.ReturnHome, 0);
  EXPECT_EQ(g.ScrollX, 1664);
  EXPECT_EQ(g.Parallax2X, 1664);
  EXPECT_EQ(g.ScrollY, 852) << "100 x 100 / 500";
}

// At speed 2.0 the first 30 ms cover 60 of the 100 pixels, and the next 30 pass the waypoint and
// end on it. Its trigger 0 is met at once, so the index moves on in the same call.
TEST_F(GroundTest, CameraPathTravelsItsWaypointsAndStopsPastTheLast) {
  fight::KP_TBattleGround& g = MakeGround();
  g.ResetForFight();
  g.ResetCamera();
  g.CameraPoints[1] = {1764, 832};
  g.CameraSpeeds[1] = 2.0;
  g.CameraTriggers[1] = 0;  // a time trigger met at once
  g.CameraPoints[2] = {1764, 932};
  g.CameraSpeeds[2] = 2.0;
  g.CameraTriggers[2] = 300;  // 300 ms at the waypoint
  g.CameraLast = 2;
  clock.Advance(30);
  g.FollowCameraPath(1);
  EXPECT_EQ(g.ScrollX, 1724);
  EXPECT_EQ(g.CameraIndex, 1);
  clock.Advance(30);
  g.FollowCameraPath(2);  // arrives and leaves at once
  EXPECT_EQ(g.ScrollX, 1764);
  EXPECT_EQ(g.CameraIndex, 2);
  // At speed 2.0 these 60 ms would cover 120 pixels where 100 are left, so y stops at 932. The
  // trigger of 300 is a wait from this arrival: 299 ms leave the index at 2, and one more moves it
  // to 3.
  clock.Advance(60);
  g.FollowCameraPath(3);
  EXPECT_EQ(g.ScrollY, 932);
  EXPECT_EQ(g.Arrived, 1);
  EXPECT_EQ(g.CameraIndex, 2);
  clock.Advance(299);
  g.FollowCameraPath(4);
  EXPECT_EQ(g.CameraIndex, 2);
  clock.Advance(1);
  g.FollowCameraPath(5);
  EXPECT_EQ(g.CameraIndex, 3);

  // Past the last waypoint nothing moves.
  g.SetScroll(1000, 1000);
  clock.Advance(100);
  g.FollowCameraPath(6);
  EXPECT_EQ(g.ScrollX, 1000);
  EXPECT_EQ(g.ScrollY, 1000);
  EXPECT_EQ(g.CameraIndex, 3);
}

// Triggers up to 100 count steps and larger ones count milliseconds since ArrivedAt; reaching the
// number is enough. So 5 is not met at step 4 however long the wait, and 101 is not met after 100
// ms even at step 200. Zero and negative triggers are met from the start.
TEST_F(GroundTest, TriggersByStepOrTime) {
  fight::KP_TBattleGround& g = MakeGround();
  g.ResetCamera();
  struct Case {
    int32_t trigger, step;
    uint32_t waited;
    bool reached;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0, true},
                                         {5, 4, 1000, false},
                                         {5, 5, 0, true},
                                         {100, 100, 0, true},
                                         {101, 200, 100, false},
                                         {101, 0, 101, true},
                                         {-5, 0, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "trigger " << c.trigger << " step " << c.step << " waited " << c.waited);
    g.CameraTriggers[1] = c.trigger;
    g.ArrivedAt = clock.TickCount() - c.waited;
    EXPECT_EQ(g.TriggerReached(c.step), c.reached);
  }
}

// The point is replaced by the shake over the divisor, not added to, and divisor 0 leaves it
// alone. Division cuts toward zero: (-7, 9) by 2 is (-3, 4), and by -3 it is (2, -3).
TEST_F(GroundTest, ScaledScroll) {
  fight::KP_TBattleGround& g = MakeGround();
  field.ShakeBy = {-7, 9};
  struct Case {
    int32_t divisor;
    TPoint expected;
  };
  for (const Case& c : std::vector<Case>{{0, {11, 12}}, {1, {-7, 9}}, {2, {-3, 4}}, {-3, {2, -3}}}) {
    TPoint point{11, 12};
    g.ScaledScroll(c.divisor, point);
    EXPECT_EQ(point, c.expected) << "divisor " << c.divisor;
  }
}

// The arguments run position, target, style, mode, carried time and the tick of the last step,
// here 100 ms ago. MoveDX of 400 against MoveDY of 100 makes x the major axis.
TEST_F(GroundTest, FollowStepsClampTheMajorAxisOnly) {
  fight::KP_TBattleGround& g = MakeGround();
  g.FollowSpeed = 0.5;
  g.MoveDX = 400;
  g.MoveDY = 100;
  g.Parallax2X = 0;
  const uint32_t last = clock.TickCount() - 100;
  // Mode 1: 100 ms at 0.5 px/ms = 50, parallax 25.
  EXPECT_EQ(g.CameraStepX(1000, 1400, 0, 1, 0, last), 1050);
  EXPECT_EQ(g.Parallax2X, 25);
  EXPECT_EQ(g.CameraStepX(1000, 1030, 0, 1, 0, last), 1030) << "passing ends on the target";
  EXPECT_EQ(g.Parallax2X, 25) << "and takes the parallax step back";
  EXPECT_EQ(g.CameraStepX(1000, 1050, 0, 1, 0, last), 1050) << "landing on it keeps the parallax";
  EXPECT_EQ(g.Parallax2X, 50);
  EXPECT_EQ(g.CameraStepX(1000, 1000, 0, 1, 0, last), 1000);
  // y is the minor axis: 50 x 100 / 400, not clamped.
  EXPECT_EQ(g.CameraStepY(500, 505, 0, 1, 0, last), 512);
  EXPECT_EQ(g.CameraStepY(500, 400, 0, 1, 0, last), 488);
  // Approach styles: 0.6 t and 0.8 t; carried time counts off except in mode 2.
  EXPECT_EQ(g.CameraStepX(1000, 2000, 0, 0, 50, last), 1030);
  EXPECT_EQ(g.CameraStepX(1000, 2000, 1, 2, 50, last), 1080);
  EXPECT_EQ(g.CameraStepX(1000, 2000, 2, 2, 0, last), 1000) << "other styles do not move";
  EXPECT_EQ(g.CameraStepX(1000, 2000, 0, 3, 0, last), 1000) << "other modes do not move";
}

// Over a 400 x 300 layer the right edge is reached at scroll 400 - 80 = 320 and the bottom at 300
// - 60 = 240. Whether the view follows depends on the edge it stands at, the side of the centre
// the screen position is on and the direction of the target. Half the layer is 200, so x 210 is
// past it and no longer follows from the left, while 120 does.
TEST_F(GroundTest, FollowTests) {
  fight::KP_TBattleGround& g = MakeGround();  // 80 x 60: half 40, 30
  g.Layer1Width = 400;
  g.Layer1Height = 300;
  struct Case {
    const char* name;
    int32_t scroll, x, target, screen;
    bool fixed;
    bool follows;
    uint8_t mode;
  };
  for (const Case& c : std::vector<Case>{
           {"left edge, left of centre", 0, 30, 60, 30, false, true, 1},
           {"left edge, right of centre moving right", 0, 50, 60, 50, false, false, 0},
           {"left edge, moving left", 0, 50, 20, 50, false, true, 1},
           {"fixed layout inside layer 1 counts as the left edge", 100, 150, 200, 20, true, true, 1},
           {"right edge, right of centre", 320, 370, 400, 50, false, true, 2},
           {"right edge, at centre moving right", 320, 360, 400, 40, false, true, 2},
           {"right edge, left of centre", 320, 350, 400, 30, false, false, 0},
           {"between, right of centre moving left", 100, 150, 120, 50, false, true, 2},
           {"between, right of centre moving right", 100, 150, 200, 50, false, false, 0},
           {"between, left of centre moving right", 100, 120, 130, 20, false, true, 1},
           {"between, left of centre past half the layer", 180, 210, 220, 30, false, false, 0},
       }) {
    SCOPED_TRACE(c.name);
    g.ScrollX = c.scroll;
    field.Fixed = c.fixed;
    // Starts at 0 so that a refused follow shows that it left the mode alone.
    uint8_t mode = 0;
    EXPECT_EQ(g.FollowTestX(c.x, c.target, c.screen, mode), c.follows);
    EXPECT_EQ(mode, c.mode);
  }
  struct CaseY {
    const char* name;
    int32_t scroll, y, target, screen;
    bool follows;
    uint8_t mode;
  };
  for (const CaseY& c : std::vector<CaseY>{
           {"top edge, above centre", 0, 20, 40, 20, true, 3},
           {"top edge, at centre moving up", 0, 30, 10, 30, true, 3},
           {"top edge, below centre", 0, 40, 50, 40, false, 0},
           {"bottom edge, below centre", 240, 280, 290, 40, true, 4},
           {"between, below centre moving up", 100, 140, 120, 40, true, 4},
           {"between, below centre moving down", 100, 140, 160, 40, false, 0},
           {"between, above centre moving down", 100, 120, 125, 20, true, 3},
           {"between, above centre moving up", 100, 120, 110, 20, false, 0},
       }) {
    SCOPED_TRACE(c.name);
    g.ScrollY = c.scroll;
    uint8_t mode = 0;
    EXPECT_EQ(g.FollowTestY(c.y, c.target, c.screen, mode), c.follows);
    EXPECT_EQ(mode, c.mode);
  }
}

// A ground gets its pictures through the world's map when it is made, so with no map yet LoadLayer
// finds nothing. The second ground is made after CreateMap and can load the same name.
TEST_F(GroundTest, TheProgramsGroundTakesTheWorldMapsPictures) {
  WritePictures({{"101", testkit::SolidBmp(4, 4, kRed)}});
  world::TWorld world(surface);
  auto bare = fight::MakeBattleGround(surface, world);
  bare->LoadLayer("101", 1);
  EXPECT_EQ(bare->Layer1On, 0) << "no map: no pictures";
  world.CreateMap("", {&roots.Files(), &pictures, nullptr, nullptr, nullptr, {}});
  auto g = fight::MakeBattleGround(surface, world);
  g->LoadLayer("101", 1);
  EXPECT_EQ(g->Layer1On, 1);
  EXPECT_EQ(g->ScreenWidth, kW);
}

}  // namespace
}  // namespace fight_test
