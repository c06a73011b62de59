/*
 * Checks the view a swimming player sees: a part of a picture grid is drawn into a scene buffer,
 * resampled through the pixel masks into a ripple buffer, and shown with a strip of sky over it.
 * The ripple is made anew only when the player's position changes, and otherwise the last one is
 * shown again. The fixture supplies a grid of known pixels, small masks, a clock and a sky that
 * only records its calls, so each stage can be checked alone. Later tests replace these with the
 * player's own services, buffers the view makes itself and a real database.
 */
#include "media/pictures/views/underwater_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_test_support.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/views/frame_state.h"
#include "platform/system/clock.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "testkit/bmp_writer.h"
#include "testkit/pixel_mask_writer.h"

namespace media {
namespace {

using media_pictures_test::FullDecode;
using media_pictures_test::GuardedScreen;
using media_pictures_test::JpegMember;
using media_pictures_test::TempRoots;

// Starts as a swimming player at 5,5; tests change the fields to make him move or leave the water.
struct UnderwaterViewFakeFrame : FrameState {
  TPoint PlayerMapPosition() const override { return position; }
  bool PlayerSwimming() const override { return swimming; }
  TPoint position{5, 5};
  bool swimming = true;
};

struct SkyDraw {
  int32_t index, x, y, level;
  TRect source;
  friend bool operator==(const SkyDraw&, const SkyDraw&) = default;
};

// Lets a failed comparison print the draws in readable form.
std::ostream& operator<<(std::ostream& out, const SkyDraw& d) {
  return out << "#" << d.index << " at " << d.x << "," << d.y << " level " << d.level << " (" << d.source.Left << ","
             << d.source.Top << "," << d.source.Right << "," << d.source.Bottom << ")";
}

// Sky pictures by name: registered ones have an index, loadable ones get one
// when loaded.
struct FakeSky : TSkyPictures {
  int32_t GetPicIndex(std::string_view name) override {
    for (size_t i = 0; i < registered.size(); ++i)
      if (registered[i] == name) return int32_t(i) + 7;
    return -1;
  }
  void LoadPicture(std::string_view name) override {
    // Each request is recorded, even for a name that cannot be loaded; such a name keeps the index
    // -1 afterwards.
    loads.emplace_back(name);
    for (const std::string& l : loadable)
      if (l == name) registered.emplace_back(name);
  }
  void DrawRectAlpha(int32_t index, int32_t x, int32_t y, uint8_t level, const TRect& source) override {
    draws.push_back({index, x, y, level, source});
  }
  std::vector<std::string> registered, loadable, loads;
  std::vector<SkyDraw> draws;
};

class UnderwaterTest : public ::testing::Test {
 protected:
  static constexpr int32_t kWidth = 64, kHeight = 16;
  // Fills the ripple before any draw, so a screen showing this value proves that nothing was
  // resampled.
  static constexpr uint16_t kOldRipple = 0x1234;

  void SetUp() override {
    SetFrameState(&frame);
    jpeg = testkit::WriteJpeg(testkit::PatternImage(128, 128));
    // The complete decode is the reference that the view's pixels are compared with.
    picture = FullDecode(jpeg);
    store.SetTarget(screen.Target());
    // This becomes grid 0, the only one in the store.
    store.AddJpgGridFromStream(JpegMember(roots, "sea", jpeg), "sea");
    view.SetBuffers(scene, ripple);
    sky.registered = {"Sky_1", "Sky_2"};
  }
  // The frame is a member of the fixture and dies with it, so the shared pointer must be cleared
  // after each test.
  void TearDown() override { SetFrameState(nullptr); }

  // Masks for a 64-pixel screen: the view starts 24 pixels into row 600 of the
  // scene; rows 0-7 copy it one to one, rows 8-15 double each pixel.
  void LoadMasks() {
    std::vector<testkit::PixelMaskRow> rows;
    const uint32_t skip = testkit::MaskWord({0, 0, 0, 0, 0, 0, 0, 0});
    for (uint32_t t = 0; t < uint32_t(kHeight); ++t) {
      const uint8_t code = t < 8 ? 5 : 10;
      const uint32_t all = testkit::MaskWord({code, code, code, code, code, code, code, code});
      const uint32_t late = testkit::MaskWord({0, 0, 0, 0, code, code, code, code});
      const uint32_t early = testkit::MaskWord({code, code, code, code, 0, 0, 0, 0});
      // A record covers the whole source row of 1792 pixels, which makes 112 words. Those left at
      // skip consume their pixels and write nothing, so only the part from pixel 24 on reaches the
      // screen.
      std::vector<uint32_t> words(1792 / 16, skip);
      words[1] = late;  // pairs 12..15: source pixels 24..31
      if (t < 8) {
        words[2] = words[3] = words[4] = all;
        words[5] = early;  // 32 pairs, 64 pixels
      } else {
        words[2] = all;
        words[3] = early;  // 16 pairs, 64 pixels
      }
      rows.push_back({600 + t, t, words});
    }
    roots.Write("Data\\pxlbits.dat", testkit::WritePixelMasks(1792, kWidth, rows));
    masks = LoadPixelMasks(roots.Files());
    ASSERT_EQ(masks.PixelMaskHeader.RowCount, uint32_t(kHeight));
    view.SetPixelMasks(&masks);
  }

  // The screen as the masks make it of the picture drawn at (left, 0).
  void ExpectRippledPicture(int32_t left) {
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x) {
        // In the lower half two neighbouring screen pixels share one picture pixel. With left =
        // 64, x = 63 shows column 127 in row 7 but column 95 in row 8.
        const int32_t px = left + (y < 8 ? x : x / 2);
        ASSERT_EQ(screen.At(x, y), picture[size_t(y) * 128 + size_t(px)]) << x << "," << y;
      }
    EXPECT_TRUE(screen.GuardsIntact());
  }

  TempRoots roots;
  platform::TestClock clock{1000};
  // Refers to clock, so it must be declared after it and is destroyed before it.
  platform::ScopedClock scopedClock{clock};
  UnderwaterViewFakeFrame frame;
  FakeSky sky;
  std::vector<uint8_t> jpeg;
  std::vector<uint16_t> picture;
  GuardedScreen screen{kWidth, kHeight};
  TJpgGridStore store;
  std::vector<uint16_t> scene = std::vector<uint16_t>(size_t(kSceneWidth) * kSceneHeight, 0);
  std::vector<uint16_t> ripple = std::vector<uint16_t>(size_t(kWidth) * kHeight, kOldRipple);
  TPixelMasks masks;
  TUnderwaterView view;
};

TEST_F(UnderwaterTest, SwimmingViewGoesThroughTheMasks) {
  LoadMasks();
  view.DrawJpgGridUnderwater(store, sky, 0, 0, 0, 0);
  ExpectRippledPicture(0);
  // Only the tile row in view was decoded.
  const TQo_JpgGrids& grid = store.GridAt(0);
  // The first subscript is the column and the second the row, so the two tiles at the top are
  // decoded and the two below them are not.
  EXPECT_EQ(grid.Tiles[0][0].Decoded, 1);
  EXPECT_EQ(grid.Tiles[1][0].Decoded, 1);
  EXPECT_EQ(grid.Tiles[0][1].Decoded, 0);
  EXPECT_EQ(grid.Tiles[1][1].Decoded, 0);
  EXPECT_EQ(view.UnderwaterScreenWidth, kWidth);
  EXPECT_EQ(view.UnderwaterPlayerX, 5);
  EXPECT_EQ(view.UnderwaterPlayerY, 5);
}

TEST_F(UnderwaterTest, WithoutSwimmingOrMasksTheOldRippleIsShown) {
  struct Case {
    bool swimming, masks;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    frame.swimming = c.swimming;
    if (c.masks) LoadMasks();
    TUnderwaterView fresh;
    fresh.SetBuffers(scene, ripple);
    fresh.DrawJpgGridUnderwater(store, sky, 0, 0, 0, 0);
    // The fake sky draws no pixels, so the ripple's filling shows over the whole screen.
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x) ASSERT_EQ(screen.At(x, y), kOldRipple) << x << "," << y;
  }
}

TEST_F(UnderwaterTest, RendersAgainOnlyWhenThePlayerMoves) {
  LoadMasks();
  view.DrawJpgGridUnderwater(store, sky, 0, 0, 0, 0);
  // Wiping the screen makes sure that the next check sees what the second draw wrote, not what the
  // first one left.
  screen.Fill(0);
  view.DrawJpgGridUnderwater(store, sky, 0, -64, 0, 0);  // same place: the last ripple
  ExpectRippledPicture(0);
  frame.position = {6, 5};
  view.DrawJpgGridUnderwater(store, sky, 0, -64, 0, 0);
  // The grid drawn at -64 puts picture column 64 at the left edge. The draw before it had the same
  // place but an unchanged player, so it still showed column 0.
  ExpectRippledPicture(64);
}

// In the program nobody installs a frame state: the view asks the local
// player himself whether he swims and where he is.
TEST_F(UnderwaterTest, TheSwimmingPlayerIsAskedThroughHisSeams) {
  struct Swimmer : seams::PlayerValues {
    bool IsSwimming() override { return true; }
  } swimmer;
  struct Place : seams::PlayerScene {
    TPoint MapPosition() override { return position; }
    TPoint position{5, 5};
  } place;
  // The services are declared after the objects they hand out and so are withdrawn before those
  // are destroyed.
  base::ScopedService<seams::PlayerValues> values(swimmer);
  base::ScopedService<seams::PlayerScene> scenePlace(place);
  // Takes out the frame installed by SetUp; with it in place the view would ask the fake frame and
  // the seams would go untested.
  SetFrameState(nullptr);
  LoadMasks();
  view.DrawJpgGridUnderwater(store, sky, 0, 0, 0, 0);
  ExpectRippledPicture(0);
  place.position = {6, 5};
  view.DrawJpgGridUnderwater(store, sky, 0, -64, 0, 0);
  ExpectRippledPicture(64);
}

// The program's view makes its buffers at its first draw: before it holds
// none, and from then on it draws what a view given zeroed buffers at the
// start draws, moving or not, swimming or not.
TEST_F(UnderwaterTest, BuffersMadeAtTheFirstDrawDrawTheSameAsBuffersMadeAtTheStart) {
  const auto shot = [&] {
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x) pixels.push_back(screen.At(x, y));
    return pixels;
  };
  LoadMasks();
  for (const bool swimming : {true, false}) {
    frame.swimming = swimming;
    std::vector<uint16_t> startScene(scene.size(), 0), startRipple(ripple.size(), 0);
    TUnderwaterView atStart, atFirstDraw;
    atStart.SetBuffers(startScene, startRipple);
    atStart.SetPixelMasks(&masks);
    // Only the size of the ripple is given, in pixels. The size of the scene is left to the view,
    // and the byte count below shows that it equals the fixture's scene buffer.
    atFirstDraw.MakeBuffersAtFirstDraw(ripple.size());
    atFirstDraw.SetPixelMasks(&masks);
    EXPECT_EQ(atFirstDraw.OwnBufferBytes(), 0u);
    // The repeated 5,5 covers a draw without movement, which must show the buffers as the first
    // draw left them. The step to 6,5 makes the view render again with the grid moved by 64
    // pixels.
    for (const TPoint at : {TPoint{5, 5}, TPoint{5, 5}, TPoint{6, 5}}) {
      frame.position = at;
      const int32_t x = at.X == 5 ? 0 : -64;
      screen.Fill(0);
      atStart.DrawJpgGridUnderwater(store, sky, 0, x, 0, 0);
      const std::vector<uint16_t> expected = shot();
      // Both views draw on the same screen, so it is wiped in between; otherwise the second could
      // pass on the pixels of the first.
      screen.Fill(0);
      atFirstDraw.DrawJpgGridUnderwater(store, sky, 0, x, 0, 0);
      ASSERT_EQ(shot(), expected) << "swimming " << swimming << " at " << at.X;
    }
    EXPECT_EQ(atFirstDraw.OwnBufferBytes(), (scene.size() + ripple.size()) * sizeof(uint16_t));
    EXPECT_TRUE(screen.GuardsIntact());
  }
}

TEST_F(UnderwaterTest, GridOutsideTheListDrawsNothing) {
  // The store holds one grid, so 1 is the first index past the end. The sky must not be drawn
  // either, although its pictures are registered.
  for (int32_t grid : {-1, 1}) {
    view.DrawJpgGridUnderwater(store, sky, grid, 0, 0, 0);
    EXPECT_TRUE(sky.draws.empty());
    EXPECT_EQ(screen.At(0, 0), GuardedScreen::Background);
  }
}

// The sky strip is Sky_1 taken as 800 pixels wide, rotated by SkyOffset.
TEST_F(UnderwaterTest, SkyStripIsRotatedByTheOffset) {
  GuardedScreen wide(800, 4);
  store.SetTarget(wide.Target());
  // The fixture's ripple has 64 * 16 = 1024 pixels, too few for this screen of 800 * 4 = 3200, so
  // the view gets a larger one.
  std::vector<uint16_t> wideRipple(800 * 4);
  view.SetBuffers(scene, wideRipple);
  struct Case {
    int32_t offset, kept;
    std::vector<SkyDraw> draws;
  };
  // Three draws are made for every offset, even when a part is empty. With offset 100, picture
  // columns 0 to 699 go to x = 100 and columns 700 to 799 come round to x = 0; with -100, columns
  // 100 to 799 go to x = 0 and the first 100 to x = 700. The first draw has no width in any of
  // these cases. An offset of 800 is still kept, while 805 and -801 lie beyond the picture's width
  // and go back to 0.
  const Case cases[] = {
      {0, 0, {{7, 800, 0, 250, {0, 0, 0, 104}}, {7, 0, 0, 250, {0, 0, 800, 104}}, {7, 0, 0, 250, {800, 0, 800, 104}}}},
      {100,
       100,
       {{7, 900, 0, 250, {0, 0, -100, 104}}, {7, 100, 0, 250, {0, 0, 700, 104}}, {7, 0, 0, 250, {700, 0, 800, 104}}}},
      {-100,
       -100,
       {{7, 800, 0, 250, {100, 0, 100, 104}}, {7, 0, 0, 250, {100, 0, 800, 104}}, {7, 700, 0, 250, {0, 0, 100, 104}}}},
      {800,
       800,
       {{7, 1600, 0, 250, {0, 0, -800, 104}}, {7, 800, 0, 250, {0, 0, 0, 104}}, {7, 0, 0, 250, {0, 0, 800, 104}}}},
      {805,
       0,
       {{7, 800, 0, 250, {0, 0, 0, 104}}, {7, 0, 0, 250, {0, 0, 800, 104}}, {7, 0, 0, 250, {800, 0, 800, 104}}}},
      {-801,
       0,
       {{7, 800, 0, 250, {0, 0, 0, 104}}, {7, 0, 0, 250, {0, 0, 800, 104}}, {7, 0, 0, 250, {800, 0, 800, 104}}}},
  };
  for (const Case& c : cases) {
    sky.draws.clear();
    view.SkyOffset = c.offset;
    // Equal positions keep the strip from taking a step of its own, which would change the offset
    // under test by 5.
    view.SkyPlayerX = frame.position.X;  // the player has not moved
    view.DrawJpgGridUnderwater(store, sky, 0, 0, 0, 0);
    EXPECT_EQ(view.SkyOffset, c.kept) << c.offset;
    EXPECT_EQ(sky.draws, c.draws) << c.offset;
  }
  EXPECT_TRUE(sky.loads.empty());
}

// Every step of more than 10 ms the strip moves 5 pixels against the
// player's horizontal movement.
TEST_F(UnderwaterTest, SkyFollowsThePlayerEveryTenMilliseconds) {
  struct Step {
    uint32_t tick;
    int32_t playerX;
    int32_t offset;
  };
  // At 1005 only 5 ms have passed, so nothing moves, but the movement from 100 to 200 is not
  // forgotten: at 1011 it still counts and gives -10. At 1021 exactly 10 ms have passed, which is
  // not enough. At 1022 the player has gone back from 200 to 150, so the strip returns to -5, and
  // at 1040 he stands still.
  const Step steps[] = {
      {1000, 100, -5}, {1005, 200, -5}, {1011, 200, -10}, {1021, 150, -10}, {1022, 150, -5}, {1040, 150, -5},
  };
  for (const Step& s : steps) {
    clock.SetTick(s.tick);
    frame.position = {s.playerX, 0};
    view.DrawJpgGridUnderwater(store, sky, 0, 0, 0, 0);
    EXPECT_EQ(view.SkyOffset, s.offset) << s.tick;
  }
}

TEST_F(UnderwaterTest, SkyPicturesAreLoadedWhenMissing) {
  struct Case {
    std::vector<std::string> registered, loadable, loads;
    bool drawn;
  };
  // Each picture without an index is asked for once per draw, Sky_1 before Sky_2. Only Sky_1
  // decides whether the strip appears: with Sky_2 alone nothing is drawn, and without Sky_2 all
  // three parts are.
  const Case cases[] = {
      {{}, {}, {"Sky_1", "Sky_2"}, false},
      {{}, {"Sky_1"}, {"Sky_1", "Sky_2"}, true},
      {{"Sky_2"}, {}, {"Sky_1"}, false},
      {{"Sky_1"}, {}, {"Sky_2"}, true},
  };
  for (const Case& c : cases) {
    // A new sky for each case starts with empty lists, so loads and draws of an earlier case are
    // not counted again.
    FakeSky s;
    s.registered = c.registered;
    s.loadable = c.loadable;
    view.DrawJpgGridUnderwater(store, s, 0, 0, 0, 0);
    EXPECT_EQ(s.loads, c.loads);
    EXPECT_EQ(s.draws.size(), c.drawn ? 3u : 0u);
  }
}

// Through the database: its grids, its target and its Sky_1 picture, blended
// over the top of the view.
TEST_F(UnderwaterTest, DatabaseSkyIsBlendedOverTheView) {
  TQo_CachePicDB database(roots.Files());
  GuardedScreen wide(800, 4);
  database.SetDXDraw(wide.Target());
  std::vector<uint16_t> wideRipple(800 * 4, kOldRipple);
  view.SetBuffers(scene, wideRipple);
  database.AddJpgGridFromStream(jpeg, "sea");
  ASSERT_TRUE(database.AddFromStream(testkit::WriteBmp(testkit::SolidBmp(800, 104, {40, 200, 90})), "Sky_1", "", 0, 1));
  // Without swimming the ripple is shown as filled, which gives the blend a known, even
  // background.
  frame.swimming = false;
  view.DrawJpgGridUnderwater(database, 0, 0, 0, 0);
  const uint16_t sky = GetPicPixels(database, database.GetPicIndex("Sky_1"))[0];
  // The two ends and the middle show that the strip spans the full width, and comparing rows 0 and
  // 3 shows that it covers the full height of this screen.
  for (int32_t x : {0, 399, 799}) {
    EXPECT_NE(wide.At(x, 0), kOldRipple) << x;
    EXPECT_EQ(wide.At(x, 3), wide.At(x, 0)) << x;
    // At level 250 of 256 the sky all but covers the view.
    EXPECT_NEAR(wide.At(x, 0) >> 11, sky >> 11, 1) << x;
  }
  EXPECT_TRUE(wide.GuardsIntact());
}

}  // namespace
}  // namespace media
