/*
 * Places element definitions on a small drawing surface and checks the pixels that come out:
 * slices, highlights, damage stages, animation, gates, durability bars, roads and plates. Pictures
 * are written first, then `Define` reads a definition that looks them up, and `Place` copies it
 * into a placed element. Test pictures are plain colours or column patterns, so a single pixel
 * tells which picture and which part of it was drawn. Time moves only through the fixture's clock,
 * and frames advance in draw calls, so those tests alternate the two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "media/pictures/database/picture_loading.h"
#include "seams/city_scene.h"
#include "testkit/heard_sounds.h"
#include "world/set_scene_element.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using testkit::BmpColor;
using testkit::BmpImage;

// Record 7 is the one building known here. Other records answer with no value, which lets tests
// draw a bar without numbers.
struct FakeCity final : seams::CityScene {
  std::optional<std::pair<int32_t, int32_t>> BuildingDurability(int32_t record) override {
    if (record == 7) return std::pair{15, 120};
    return std::nullopt;
  }
};

// A picture whose red channel counts its columns, so a slice shows which
// columns landed where.
BmpImage Columns(int32_t w, int32_t h, uint8_t green) {
  BmpImage image{w, h, {}};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) image.Pixels.push_back({static_cast<uint8_t>(x * 2), green, 8});
  return image;
}

class PlacedElements : public WorldTest {
 protected:
  // A definition over picture "FM<number>" read from its member.
  world::TSceElement& Define(int32_t number, testkit::SwmDescription d = {}) {
    d.Picture = number;
    // Unless a test brings its own, the element gets three slices starting at columns 0, 50 and
    // 100.
    if (d.Slices.empty()) d.Slices = {{0, 10}, {50, 20}, {100, 30}};
    // The elements are held by pointer, so references returned earlier stay valid when the vector
    // grows.
    auto& e = *definitions.emplace_back(std::make_unique<world::TSceElement>());
    EXPECT_TRUE(e.LoadFromMember(testkit::WriteSwm(d), std::to_string(number), &pictures));
    return e;
  }
  world::TSetSceElement& Place(const world::TSceElement& definition) {
    auto& e = *placed.emplace_back(std::make_unique<world::TSetSceElement>(&pictures));
    e.Assign(definition);
    return e;
  }
  uint16_t Column565(int32_t column, uint8_t green) const {
    return Pack565(static_cast<uint8_t>(column * 2), green, 8);
  }
  std::vector<uint16_t> Snapshot() const {
    // Two pointers in braces form a range here, because a pointer does not convert to a pixel
    // value. The result is a copy that survives the next `Clear`.
    return {surface.Pixels(), surface.Pixels() + surface.Width() * surface.Height()};
  }
  bool Blank() const {
    // Blank means all pixels are 0, so a picture meant to be noticed must not be pure black.
    for (uint16_t p : Snapshot())
      if (p) return false;
    return true;
  }

  testkit::HeardSounds sound{{"sound\\opendoor1.wav"}};
  FakeCity city;
  base::ScopedService<seams::CityScene> citySeam{city};
  std::vector<std::unique_ptr<world::TSceElement>> definitions;
  std::vector<std::unique_ptr<world::TSetSceElement>> placed;
};

TEST_F(PlacedElements, SlicesAreFiftyColumnsWideAndCutAtThePictureEdge) {
  WritePictures({{"FM500", Columns(120, 6, 200)}});
  world::TSetSceElement& e = Place(Define(500));
  // A slice lands at x plus its own left edge: 10 + 100 = 110. Its 50 columns would run to 149,
  // but the picture has 120, so drawing stops after column 119 at x = 129.
  e.DrawSlice(10, 20, 3);  // left 100: columns 100..119 only
  EXPECT_EQ(At(110, 20), Column565(100, 200));
  EXPECT_EQ(At(129, 25), Column565(119, 200));
  EXPECT_EQ(At(130, 20), 0);
  EXPECT_EQ(At(109, 20), 0) << "columns left of the slice stay undrawn";
  EXPECT_EQ(At(110, 26), 0) << "the picture's height";
  // Without clearing, the pixels of slice 3 would still stand at x = 110, where slice 2 must leave
  // nothing.
  surface.Clear();
  e.DrawSlice(10, 20, 2);
  EXPECT_EQ(At(60, 20), Column565(50, 200));
  EXPECT_EQ(At(109, 20), Column565(99, 200));
  EXPECT_EQ(At(110, 20), 0);
  surface.Clear();
  for (int32_t bad : {-1, 31}) e.DrawSlice(10, 20, bad);
  EXPECT_TRUE(Blank()) << "slice indexes outside 0..30 draw nothing";
  // A definition whose picture is missing still loads, and drawing it has to do nothing.
  world::TSetSceElement& none = Place(Define(404));  // no picture
  none.DrawSlice(0, 0, 0);
  none.DrawHpBar(0, 0, 0, false, 0, 0);
  EXPECT_TRUE(Blank());
}

TEST_F(PlacedElements, AHighlightAddsTheSameRectangleAtTwelve) {
  WritePictures({{"FM500", Columns(120, 6, 100)}});
  world::TSetSceElement& e = Place(Define(500));
  const int32_t pic = e.PicIndex;
  // The expected image is made by hand: the plain rectangle, then the same rectangle added at
  // strength 12. Slice 2 starts at column 50, so x is 10 + 50 = 60.
  pictures.DrawRectTo(pic, 60, 5, {50, 0, 100, 6}, nullptr);
  pictures.DrawRectAdditive(pic, 60, 5, 12, {50, 0, 100, 6});
  const std::vector<uint16_t> expected = Snapshot();
  surface.Clear();
  e.Highlight = 1;
  e.DrawSlice(10, 5, 2);
  EXPECT_EQ(Snapshot(), expected);
  EXPECT_NE(At(60, 5), Column565(50, 100)) << "brighter than the plain slice";
}

TEST_F(PlacedElements, DamageBandsPickTheIntactOrDamagedPicture) {
  WritePictures({{"FM600", Solid(50, 4, {200, 0, 0})},
                 {"B600_01", Solid(50, 4, {0, 200, 0})},
                 {"B600_02", Solid(50, 4, {0, 0, 200})}});
  testkit::SwmDescription d;
  d.MaxValue = 10;
  world::TSetSceElement& e = Place(Define(600, d));
  struct Case {
    uint16_t Damage, Shown;
    int32_t Percent, Band;
    BmpColor Drawn;
  };
  // The percentage comes from the shown damage against the maximum of 10, not from the real
  // damage. Shown 4 gives 40 and band 2. A shown value above the maximum, such as 11, counts as 0
  // and gives the intact picture.
  const Case cases[] = {
      {3, 3, 30, 1, {200, 0, 0}}, {4, 4, 40, 2, {0, 200, 0}}, {7, 7, 70, 3, {0, 0, 200}},
      {7, 0, 0, 1, {200, 0, 0}},  {7, 11, 0, 1, {200, 0, 0}}, {10, 10, 100, 3, {0, 0, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "damage " << c.Damage << " shown " << c.Shown);
    e.Damage = c.Damage;
    e.ShownDamage = c.Shown;
    EXPECT_EQ(e.DamagePercent(), c.Percent);
    EXPECT_EQ(e.DamageBand(), c.Band);
    surface.Clear();
    e.DrawSlice(0, 0, 0);
    EXPECT_EQ(At(0, 0), Pack565(c.Drawn.R, c.Drawn.G, c.Drawn.B));
  }
  // The band limits: up to 33 percent is band 1, up to 66 band 2, and from 67 on band 3.
  EXPECT_EQ(e.BuildPicOf(33), e.BuildPics[1]);
  EXPECT_EQ(e.BuildPicOf(66), e.BuildPics[2]);
  EXPECT_EQ(e.BuildPicOf(67), e.BuildPics[3]);
}

TEST_F(PlacedElements, AnimationFrames) {
  WritePictures({{"FM700", Solid(50, 4, {200, 0, 0})},
                 {"M700_01", Solid(50, 4, {0, 200, 0})},
                 {"M700_02", Solid(50, 4, {0, 0, 200})},
                 {"FM20461", Solid(50, 4, {200, 200, 0})}});
  {
    SCOPED_TRACE("two frames every 120 ms");
    testkit::SwmDescription d;
    d.AnimFrames = 2;
    d.AnimInterval = 120;
    world::TSetSceElement& e = Place(Define(700, d));
    e.DrawSlice(0, 0, 0);
    EXPECT_EQ(At(0, 0), Pack565(0, 200, 0)) << "frame 1 is M700_01";
    // The step comes when the full interval has passed: nothing at 119 ms, frame 2 at 120 ms, and
    // after another 120 ms the count wraps to frame 1.
    clock.Advance(119);
    e.DrawSlice(0, 0, 0);
    EXPECT_EQ(e.AnimFrame, 1);
    clock.Advance(1);
    e.DrawSlice(0, 0, 0);
    EXPECT_EQ(e.AnimFrame, 2);
    EXPECT_EQ(At(0, 0), Pack565(0, 0, 200));
    clock.Advance(120);
    e.DrawSlice(0, 0, 0);
    EXPECT_EQ(e.AnimFrame, 1);
  }
  {
    SCOPED_TRACE("six frames: none resolved, four cycled");
    testkit::SwmDescription d;
    d.AnimFrames = 6;
    d.AnimInterval = 10;
    world::TSetSceElement& e = Place(Define(700, d));
    // With six frames the numbered pictures are not looked up. Frame 1 is the main picture, the
    // second is unset at -1, and the counter still wraps after 4.
    EXPECT_EQ(e.FramePics[1], e.PicIndex);
    EXPECT_EQ(e.FramePics[2], -1);
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
      clock.Advance(10);
      // Clearing before the draw makes an unresolved frame visible as 0. Otherwise the pixels of
      // the previous frame would hide it.
      surface.Clear();
      e.DrawSlice(0, 0, 0);
      frames.push_back(e.AnimFrame);
      if (e.AnimFrame != 1) {
        EXPECT_EQ(At(0, 0), 0) << "an unresolved frame draws nothing";
      }
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 1, 2}));
  }
  {
    SCOPED_TRACE("FM20461 turns once a minute through four frames");
    // The description asks for no animation; the four frames and the one-minute interval come with
    // this picture number. No numbered frames exist for it, so all four fall back to the main
    // picture.
    world::TSetSceElement& e = Place(Define(20461));
    EXPECT_EQ(e.AnimFrames, 4);
    EXPECT_EQ(e.AnimInterval, 60000);
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(e.FramePics[static_cast<size_t>(i)], e.PicIndex) << i;
    clock.Advance(59999);
    e.DrawSlice(0, 0, 0);
    EXPECT_EQ(e.AnimFrame, 1);
    clock.Advance(1);
    e.DrawSlice(0, 0, 0);
    EXPECT_EQ(e.AnimFrame, 2);
  }
}

TEST_F(PlacedElements, TheArchivesFirstPictureIsKeptAsAFrameLikeAnyOther) {
  // FM710 is the first picture loaded, index 0; a frame resolved to it must
  // not be looked up again each frame (a disk read and a log line apiece).
  WritePictures({{"FM710", Solid(50, 4, {200, 0, 0})}});
  world::TSetSceElement& e = Place(Define(710));
  // The case depends on index 0, a valid picture that a test for "greater than 0" would take for
  // unset. If the index were different, the rest would prove nothing.
  ASSERT_EQ(e.PicIndex, 0);
  e.DrawSlice(0, 0, 0);
  EXPECT_EQ(At(0, 0), Pack565(200, 0, 0));
  // The frame picture appears in the archive only after the first draw. A second lookup would now
  // find it and draw green, so staying red shows that the stored result was used.
  WritePictures({{"FM710", Solid(50, 4, {200, 0, 0})}, {"M710_01", Solid(50, 4, {0, 200, 0})}});
  surface.Clear();
  e.DrawSlice(0, 0, 0);
  EXPECT_EQ(At(0, 0), Pack565(200, 0, 0)) << "frame 1 was looked up again";
}

TEST_F(PlacedElements, AGateOpensInFourFramesWithTheDoorSoundOnTheSecond) {
  WritePictures({{"FM800", Solid(50, 4, {200, 0, 0})},
                 {"M800_01", Solid(50, 4, {10, 0, 0})},
                 {"M800_02", Solid(50, 4, {20, 0, 0})},
                 {"M800_03", Solid(50, 4, {30, 0, 0})},
                 {"M800_04", Solid(50, 4, {40, 0, 0})}});
  world::TSetSceElement& gate = Place(Define(800));
  // Draws the gate on a cleared surface and returns its corner pixel. Nothing drawn thus reads as
  // 0, and the animation count has to be back at 1 after the call.
  auto shown = [&](uint8_t level = 0) {
    surface.Clear();
    gate.DrawGate(0, 0, 0, level);
    EXPECT_EQ(gate.AnimFrames, 1) << "after a drawn call";
    return At(0, 0);
  };
  EXPECT_EQ(shown(), Pack565(200, 0, 0)) << "closed";
  // State 2 is opening, 3 open, 4 closing and 1 closed. The test sets 2 and 4 itself, and the
  // drawing calls move the gate on to 3 and 1 when the last frame is reached.
  gate.GateState = 2;
  std::vector<uint16_t> opening;
  std::vector<std::vector<std::string>> sounds;
  for (int step = 0; step < 4; ++step) {
    opening.push_back(shown());
    // `Heard` hands over what was played since the last time it was asked, so the one sound shows
    // up in the second step and not again in the later ones.
    sounds.push_back(sound.Heard());
    clock.Advance(100);
  }
  EXPECT_EQ(opening,
            (std::vector<uint16_t>{Pack565(10, 0, 0), Pack565(20, 0, 0), Pack565(30, 0, 0), Pack565(40, 0, 0)}));
  EXPECT_EQ(sounds, (std::vector<std::vector<std::string>>{{}, {"sound\\opendoor1.wav"}, {}, {}}));
  EXPECT_EQ(gate.GateState, 3);
  EXPECT_EQ(shown(), Pack565(40, 0, 0)) << "open shows frame 4";

  gate.GateState = 4;
  std::vector<uint16_t> closing;
  for (int step = 0; step < 4; ++step) {
    closing.push_back(shown());
    clock.Advance(100);
  }
  EXPECT_EQ(closing,
            (std::vector<uint16_t>{Pack565(40, 0, 0), Pack565(30, 0, 0), Pack565(20, 0, 0), Pack565(10, 0, 0)}));
  EXPECT_EQ(gate.GateState, 1);

  gate.GateState = 4;
  // With the hold set, a closing gate goes back to open. The call that does this draws nothing, so
  // the surface stays blank for that frame.
  gate.HoldOpen = 1;
  EXPECT_EQ(shown(), 0) << "held open: nothing drawn in that call";
  EXPECT_EQ(gate.GateState, 3);
}

TEST_F(PlacedElements, DurabilityBarAndItsNumbers) {
  // Digit strip cells 10 wide: cell g is coloured g + 1.
  BmpImage strip{120, 10, {}};
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 120; ++x) strip.Pixels.push_back({static_cast<uint8_t>(8 * (x / 10 + 1)), 0, 0});
  WritePictures({{"FM900", Solid(100, 30, {0, 0, 200})},
                 {"icon_rail2", Solid(50, 6, {0, 40, 0})},
                 {"icon_HP2", Solid(50, 4, {0, 200, 0})},
                 {"Num_MainInfo", strip}});
  // The bar and digit pictures are looked up, never loaded, by the element.
  for (const char* name : {"icon_rail2", "icon_HP2", "Num_MainInfo"}) media::LoadPicture(pictures, name, 0, 0, 1);
  testkit::SwmDescription d;
  d.MaxValue = 3;
  world::TSetSceElement& e = Place(Define(900, d));
  ASSERT_EQ(e.BarRailWidth, 50);
  struct Case {
    uint16_t Damage;
    int32_t Fill;
  };
  // The full fill is 40 wide. With a maximum of 3, one point of damage takes a third away and
  // leaves 27, and three points leave nothing.
  for (const Case c : {Case{0, 40}, Case{1, 27}, Case{3, 0}}) {
    SCOPED_TRACE(c.Damage);
    e.Damage = c.Damage;
    surface.Clear();
    e.DrawHpBar(100, 100, 0, false, 0, 0);
    // The bar sits centred under the picture: (100 + 50 - 25, 100 + 30).
    const int32_t bx = 125, by = 130;
    // With an empty fill the pixel before its end would lie outside the bar, so it is not checked.
    if (c.Fill > 0) {
      EXPECT_EQ(At(bx + c.Fill - 1, by + 3), Pack565(0, 200, 0));
    }
    EXPECT_EQ(At(bx + c.Fill, by + 3), Pack565(0, 40, 0));
    EXPECT_EQ(At(bx, by + 4), Pack565(0, 40, 0)) << "fill rows 0..3";
  }
  // Reads one pixel every 8 columns and returns cell + 1 for each. Eight positions are read
  // although the text has six glyphs, so the two zeros at the end show that nothing follows it.
  auto glyphs = [&](int32_t x, int32_t y) {
    std::vector<int> cells;
    for (int32_t i = 0; i < 8; ++i) cells.push_back(surface.Pixel(x + 8 * i, y) >> 11);
    return cells;
  };
  surface.Clear();
  // With the flag true, the two values are the ones passed in. With it false they come from the
  // city record, as in the calls below for records 7 and 8.
  e.DrawHpNumbers(0, 0, 1, true, 15, 120);
  // "15/120": cells 1, 5, 11 (the slash), 1, 2, 0, each coloured cell + 1.
  EXPECT_EQ(glyphs(0, 10), (std::vector<int>{2, 6, 12, 2, 3, 1, 0, 0}));
  EXPECT_EQ(At(7, 19), Pack565(16, 0, 0)) << "glyphs 8 wide, 10 high";
  surface.Clear();
  e.DrawHpBar(0, 0, 7, false, 0, 0);
  // The picture is 100 x 30, so the bar starts at (25, 30), and the digits start ten rows below
  // its top.
  EXPECT_EQ(glyphs(25, 40), (std::vector<int>{2, 6, 12, 2, 3, 1, 0, 0})) << "record 7's durability";
  surface.Clear();
  e.DrawHpNumbers(0, 0, 8, false, 0, 0);
  EXPECT_TRUE(Blank()) << "a record without a building";
}

TEST_F(PlacedElements, RoadsPlatesAndConstruction) {
  WritePictures({{"FM1000", Solid(60, 40, {200, 0, 0})},
                 {"BrokenRoad", Solid(60, 40, {0, 200, 0})},
                 {"a_2x1", Solid(60, 10, {0, 0, 200})},
                 {"p_2x1-2", Solid(60, 20, {0, 100, 100})}});
  testkit::SwmDescription d;
  d.FootW = 2;
  world::TSetSceElement& e = Place(Define(1000, d));
  e.DrawRoad(0, 0, 0);
  EXPECT_EQ(At(0, 0), Pack565(200, 0, 0)) << "no road picture: the main one";
  // Damage alone switches the road to the shared broken picture, whatever the element's own
  // picture is.
  e.Damage = 2;
  e.DrawRoad(0, 0, 0);
  EXPECT_EQ(At(0, 0), Pack565(0, 200, 0));
  surface.Clear();
  // Plates stand on the bottom edge of the element's picture. The height is 40 and the plate 10,
  // so y is 5 + 40 - 10 = 35, and slice 2 puts x at 5 + 50 = 55. The result is the point where it
  // was drawn.
  EXPECT_EQ(e.DrawPlateSlice(5, 5, 2), (TPoint{55, 35}));
  EXPECT_EQ(At(55, 35), Pack565(0, 0, 200));
  EXPECT_EQ(At(64, 44), Pack565(0, 0, 200));
  EXPECT_EQ(At(65, 35), 0) << "the plate is 60 wide: columns 50..59";
  EXPECT_EQ(At(55, 34), 0);
  // At 50 percent the second construction stage is used: 20 high, so y is 5 + 40 - 20 = 25. At 10
  // percent the first stage would be needed; it has no picture, and the result is (0, 0).
  EXPECT_EQ(e.DrawBuildSlice(5, 5, 0, 50), (TPoint{5, 25}));
  EXPECT_EQ(At(5, 25), Pack565(0, 100, 100));
  EXPECT_EQ(e.DrawBuildSlice(5, 5, 0, 10), (TPoint{0, 0})) << "stage 1 is missing";
}

TEST_F(PlacedElements, AssignAndTheRecord) {
  WritePictures({{"FM1100", Solid(30, 20, {200, 0, 0})}});
  testkit::SwmDescription d;
  d.Cells = {{1, 2}, {-3, 4}};
  d.MaxValue = 9;
  world::TSceElement& def = Define(1100, d);
  // The frame is changed before placing, to show that a copy takes over the running animation,
  // frame and timer start included, and does not begin anew.
  def.AnimFrame = 3;
  world::TSetSceElement& e = Place(def);
  EXPECT_EQ(e.AnimFrame, 3);
  EXPECT_EQ(e.Timer.Start, def.Timer.Start);
  EXPECT_EQ(e.Number(), 1100);
  world::rSceCheckInfo record;
  // Leftover data beyond the two real cells, which saving has to wipe. Cells in the record count
  // from 1, so the second one, {-3, 4}, is at index 2 and index 0 stays empty.
  record.Cells[5] = {9, 9};
  e.SaveToRecord(record);
  EXPECT_EQ(record.PicName, "FM1100");
  EXPECT_EQ(record.PicIndex, e.PicIndex);
  EXPECT_EQ(record.CellCount, 2);
  EXPECT_EQ(record.Cells[0].Column, 0);
  EXPECT_EQ(record.Cells[2].Column, -3);
  EXPECT_EQ(record.Cells[3].Column, 0);
  EXPECT_EQ(record.Cells[5].Column, 0) << "the record is zeroed first";
  EXPECT_EQ(record.MaxValue, 9);
  EXPECT_EQ(record.Width, 30);
  world::TSceElement blank;
  EXPECT_EQ(blank.Number(), 0);
  // The whole name has to be a number. Leading digits followed by a letter give 0, the same as an
  // empty name, and not 12.
  blank.FileName = "12a";
  EXPECT_EQ(blank.Number(), 0);
}

}  // namespace
}  // namespace world_test
