/*
 * Checks that a gauge picture is revealed on one side of a line that turns about column 52 of its
 * top row as the progress grows. The slope is compared with a table first, and the pixel tests
 * then work out from it, or from hand-made rules, what a guarded screen must show. The last two
 * tests draw through a picture database, where the frame state decides whether anything appears
 * and masks kept between draws must not be noticeable. Both install a local frame with
 * SetFrameState and take it out at their end.
 */
#include "media/pictures/views/gauge_sweep.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "grid_test_support.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/views/frame_state.h"
#include "testkit/bmp_writer.h"

namespace media {
namespace {

using media_pictures_test::GuardedScreen;
using media_pictures_test::TempRoots;

TEST(GaugeSlope, FollowsTheTableOfTheSweep) {
  struct Case {
    int32_t progress;
    double slope;
  };
  // The slope falls from almost flat to very steep, changes sign between 65 and 70 as the line
  // passes the vertical, and flattens again. At 100, and for values outside 0 to 100, it is
  // exactly 0.
  const Case cases[] = {
      {0, -0.01}, {5, -0.08}, {10, -0.15}, {41, -1.921}, {59, -9.4}, {60, -10}, {65, -504.5}, {70, 999},
      {71, 9.3},  {79, 3.7},  {80, 3},     {95, 1.25},   {99, 1.05}, {100, 0},  {101, 0},     {-1, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(GaugeSlope(c.progress), c.slope, 1e-9) << c.progress;
}

// A 60 x 12 gauge whose pixels all differ, with two key-coloured pixels in
// places every sweep below reveals.
constexpr int32_t kW = 60, kH = 12;
std::vector<uint16_t> GaugePicture() {
  std::vector<uint16_t> pixels(size_t(kW) * kH);
  // The values run from 0x0800 to 0x0800 + 719, so none is 0 by chance. Only the two pixels set to
  // 0 afterwards count as key-coloured.
  for (int32_t i = 0; i < kH; ++i)
    for (int32_t j = 0; j < kW; ++j) pixels[size_t(i) * kW + size_t(j)] = uint16_t(0x0800 + i * kW + j);
  pixels[size_t(1) * kW + 3] = 0;
  pixels[size_t(0) * kW + 20] = 0;
  return pixels;
}

// Compares every screen pixel with a rule per progress that is written out by hand, so it does not
// lean on GaugeSlope.
TEST(GaugeSweep, RevealsTheSectorOfTheProgress) {
  using Revealed = std::function<bool(int32_t column, int32_t row)>;
  struct Case {
    int32_t progress;
    Revealed revealed;
  };
  // Rows revealed in columns 51, 50, ... at 41 percent (k = -1.921).
  const int32_t rows41[] = {2, 4, 6, 8, 10};
  // A pixel is revealed when its row is above k * (column - 52) for a negative k. At 41 percent
  // column 51 gives 1.921, which admits rows 0 and 1, and column 46 gives 11.526, which admits all
  // 12. At 60 percent k is -10, so column 51 shows rows 0 to 9. At 100 percent k is 0 and only the
  // top row stays hidden.
  const Case cases[] = {
      {0, [](int32_t j, int32_t i) { return i == 0 && j < 52; }},
      {41, [&](int32_t j, int32_t i) { return j < 52 && (51 - j >= 5 || i < rows41[51 - j]); }},
      {60, [](int32_t j, int32_t i) { return j < 51 || (j == 51 && i < 10); }},
      {70, [](int32_t j, int32_t i) { return j < 52 || (j == 52 && i > 0); }},
      {100, [](int32_t, int32_t i) { return i > 0; }},
  };
  const std::vector<uint16_t> picture = GaugePicture();
  struct Place {
    int32_t x, y;
  };
  for (const Case& c : cases) {
    // The first place fits on the 70 x 20 screen, the second is clipped at the left and top, and
    // the third at the right and bottom. Clipping must not shift the line, which belongs to the
    // picture and not to the screen.
    for (const Place p : {Place{4, 3}, Place{-5, -3}, Place{30, 10}}) {
      SCOPED_TRACE(testing::Message() << c.progress << "% at " << p.x << "," << p.y);
      GuardedScreen screen(70, 20);
      ASSERT_TRUE(DrawGaugeSweepPixels(screen.Target(), picture.data(), kW, kH, c.progress, p.x, p.y));
      for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 70; ++x) {
          const int32_t j = x - p.x, i = y - p.y;
          // The background must survive in three cases: outside the picture, on the hidden side of
          // the line, and under a key-coloured pixel.
          uint16_t expected = GuardedScreen::Background;
          if (j >= 0 && i >= 0 && j < kW && i < kH && c.revealed(j, i) && picture[size_t(i) * kW + size_t(j)] != 0)
            expected = picture[size_t(i) * kW + size_t(j)];
          ASSERT_EQ(screen.At(x, y), expected) << x << "," << y;
        }
      EXPECT_TRUE(screen.GuardsIntact());
    }
  }
}

TEST(GaugeSweep, EveryProgressRevealsThePixelsOnTheSideOfItsLine) {
  // Wider and taller than the pivot's reach, so each row meets the line.
  constexpr int32_t w = 131, h = 40;
  std::vector<uint16_t> picture(size_t(w) * h);
  // The values run from 1 to 131 * 40 = 5240, so no pixel is key-coloured and each one differs
  // from the others.
  for (size_t at = 0; at < picture.size(); ++at) picture[at] = uint16_t(1 + at);
  // One step beyond each end is included, where the slope is 0 and everything but the top row
  // shows.
  for (int32_t progress = -1; progress <= 101; ++progress) {
    SCOPED_TRACE(progress);
    const double k = GaugeSlope(progress);
    GuardedScreen screen(w, h);
    ASSERT_TRUE(DrawGaugeSweepPixels(screen.Target(), picture.data(), w, h, progress, 0, 0));
    for (int32_t i = 0; i < h; ++i)
      for (int32_t j = 0; j < w; ++j) {
        // The sign of v tells the side of the line through column 52, row 0, and the sign of k
        // tells which side shows. With k = 3 (80 percent), column 54 gives 6 - i, so rows 7 and
        // below are revealed. With k = -10 (60 percent), column 50 gives 20 - i, so rows 0 to 19
        // are. Pixels exactly on the line stay hidden.
        const double v = k * (j - 52) - i;
        const bool shown = k >= 0 ? v < 0 : v > 0;
        ASSERT_EQ(screen.At(j, i), shown ? picture[size_t(i) * w + size_t(j)] : GuardedScreen::Background)
            << j << "," << i;
      }
    EXPECT_TRUE(screen.GuardsIntact());
  }
}

// A null picture, a zero width, a negative height and a default target are each refused with
// false. The screen is checked at 0,0, where a drawn gauge would have left its first pixel.
TEST(GaugeSweep, EmptyPictureOrTargetDrawsNothing) {
  const std::vector<uint16_t> picture = GaugePicture();
  GuardedScreen screen(70, 20);
  EXPECT_FALSE(DrawGaugeSweepPixels(screen.Target(), nullptr, kW, kH, 50, 0, 0));
  EXPECT_FALSE(DrawGaugeSweepPixels(screen.Target(), picture.data(), 0, kH, 50, 0, 0));
  EXPECT_FALSE(DrawGaugeSweepPixels(screen.Target(), picture.data(), kW, -1, 50, 0, 0));
  EXPECT_FALSE(DrawGaugeSweepPixels(TDrawTarget{}, picture.data(), kW, kH, 50, 0, 0));
  EXPECT_EQ(screen.At(0, 0), GuardedScreen::Background);
}

// The overrides read the fields at each call, so a test can change the frame between two draws
// without installing it again.
struct FakeFrame : FrameState {
  bool FramePause() const override { return pause; }
  bool SceneFlag() const override { return scene; }
  bool PlayerInFight() const override { return fight; }
  bool pause = false, scene = false, fight = false;
};

// Through the database: nothing while the frame is paused or a scene runs
// outside a fight, or for a picture without pixels.
TEST(GaugeSweep, DrawsDatabasePicturesOnlyWhenTheFrameAllows) {
  TempRoots roots;
  FakeFrame frame;
  SetFrameState(&frame);
  TQo_CachePicDB database(roots.Files());
  GuardedScreen screen(70, 20);
  database.SetDXDraw(screen.Target());
  const std::vector<uint8_t> bmp = testkit::WriteBmp(testkit::SolidBmp(kW, kH, {200, 100, 50}));
  ASSERT_TRUE(database.AddFromStream(bmp, "Main_En_100", "", 0, 1));
  ASSERT_TRUE(database.AddFromStream(bmp, "Main_En_200", "", 0, 0));  // on demand, no source to decode
  const int32_t full = database.GetPicIndex("Main_En_100"), absent = database.GetPicIndex("Main_En_200");
  ASSERT_GE(full, 0);
  ASSERT_GE(absent, 0);
  // The picture has one colour, so its first pixel stands for all of them. It must not be 0,
  // because a key-coloured picture would leave no trace even when drawn.
  const uint16_t colour = GetPicPixels(database, full)[0];
  ASSERT_NE(colour, 0);

  struct Case {
    bool pause, scene, fight;
    int32_t picture;
    bool drawn;
  };
  // A pause wins over everything, and a scene blocks the draw only when the player is not in a
  // fight. The picture indexes -1 and 9 lie outside the database's list of two.
  const Case cases[] = {
      {false, false, false, full, true},    {false, true, true, full, true},   {true, false, false, full, false},
      {true, true, true, full, false},      {false, true, false, full, false}, {false, false, false, -1, false},
      {false, false, false, absent, false}, {false, false, false, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pause << c.scene << c.fight << " picture " << c.picture);
    frame.pause = c.pause;
    frame.scene = c.scene;
    frame.fight = c.fight;
    screen.Fill(GuardedScreen::Background);
    EXPECT_EQ(DrawGaugeSweep(database, 100, c.picture, 2, 1), c.drawn);
    // Screen pixel 12,6 is column 10, row 5 of the picture, which is revealed at 100 percent.
    EXPECT_EQ(screen.At(2 + 10, 1 + 5), c.drawn ? colour : GuardedScreen::Background);
    EXPECT_EQ(screen.At(2 + 10, 1), GuardedScreen::Background);  // the top row stays hidden at 100%
    EXPECT_TRUE(screen.GuardsIntact());
  }
  SetFrameState(nullptr);
}

// The database's gauges keep their masks: each draw leaves what masking the
// picture's current pixels anew leaves, whichever gauges were drawn before.
TEST(GaugeSweep, KeptMasksFollowTheProgressAndThePicturesPixels) {
  TempRoots roots;
  FakeFrame frame;
  SetFrameState(&frame);
  TQo_CachePicDB database(roots.Files());
  GuardedScreen screen(70, 20), expected(70, 20);
  database.SetDXDraw(screen.Target());
  // The seed changes the colours, so a second decode gives the picture other pixels. With the
  // seeds used here, 0, 3, 5 and 6, the largest component sum is 8 * 30 + 6 = 246, which still
  // fits a byte.
  const auto gauge = [](int32_t seed) {
    testkit::BmpImage image{kW, kH, {}};
    for (int32_t i = 0; i < kW * kH; ++i)
      image.Pixels.push_back({uint8_t(8 * (i % 31) + seed), uint8_t(4 * (i / 31)), uint8_t(200 - seed)});
    return testkit::WriteBmp(image);
  };
  ASSERT_TRUE(database.AddFromStream(gauge(0), "Main_En_100", "", 0, 1));
  ASSERT_TRUE(database.AddFromStream(gauge(3), "Main_En_200", "", 0, 1));
  const int32_t a = database.GetPicIndex("Main_En_100"), b = database.GetPicIndex("Main_En_200");
  struct Step {
    int32_t picture, progress;
    bool decodeFirst = false;  // the picture's pixels decoded again from another file
  };
  // The order repeats a draw, swaps pictures at one progress, changes the progress by one, and
  // comes back to a picture after several others. A kept mask that is looked up by the picture
  // alone, or by the progress alone, would give a wrong screen in one of these steps.
  const Step steps[] = {
      {a, 30},        {a, 30}, {b, 30}, {a, 30}, {a, 31}, {b, 100}, {a, 31}, {a, 31, true},
      {b, 100, true}, {b, 1},  {b, 2},  {b, 3},  {b, 4},  {a, 31},  {b, 1},  {b, 0},
  };
  int32_t seed = 5;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "picture " << s.picture << " at " << s.progress << "%");
    // The index and the progress stay as they were while the pixels change, so a mask made from
    // the former pixels must not be used again.
    if (s.decodeFirst) ASSERT_TRUE(database.DecodeBmpStream(gauge(seed++), s.picture, 0));
    screen.Fill(GuardedScreen::Background);
    ASSERT_TRUE(DrawGaugeSweep(database, s.progress, s.picture, 2, 1));
    expected.Fill(GuardedScreen::Background);
    // The reference is masked directly from the current pixels and goes through no kept mask.
    ASSERT_TRUE(DrawGaugeSweepPixels(expected.Target(), GetPicPixels(database, s.picture), kW, kH, s.progress, 2, 1));
    // Counting gives one failure per step instead of up to 1400 for the whole screen.
    int32_t differ = 0;
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 70; ++x) differ += screen.At(x, y) != expected.At(x, y);
    EXPECT_EQ(differ, 0);
  }
  SetFrameState(nullptr);
}

}  // namespace
}  // namespace media
