#include "shell/startup/loading_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/blits.h"
#include "platform/system/clock.h"
#include "testkit/bmp_writer.h"
#include "testkit/test_roots.h"

namespace shell {
namespace {

constexpr int32_t kW = 800, kH = 600;

constexpr testkit::BmpColor kBackdrop{200, 40, 0}, kBack{0, 0, 200}, kFront{0, 200, 0};
// The four frames of the strip, two rows each.
constexpr testkit::BmpColor kPhase[4] = {{8, 8, 8}, {16, 16, 16}, {24, 24, 24}, {32, 32, 32}};
constexpr uint16_t kUntouched = 0x1234;

// The four loading pictures as files, loaded the way the main form loads them,
// and the main surface that the presentation copies the frame buffer to.
class LoadingScreen : public ::testing::Test {
 protected:
  LoadingScreen() { db.SetDXDraw(media::TDrawTarget{frame.data(), kW, kH, kW * 2, std::nullopt}); }

  void WritePicture(const std::string& name, int32_t w, int32_t h, testkit::BmpColor colour) {
    roots.Write("pic\\" + name + ".bmp", testkit::WriteBmp(testkit::SolidBmp(w, h, colour)));
  }
  void WriteStrip() {
    testkit::BmpImage strip{3, 8, {}};
    for (const auto& c : kPhase)
      for (int i = 0; i < 6; ++i) strip.Pixels.push_back(c);
    roots.Write("pic\\LoadingPic.bmp", testkit::WriteBmp(strip));
  }
  void Prepare(int32_t barWidth = 65) {
    WritePicture("Anim_load0", 4, 3, kBackdrop);
    WriteStrip();
    WritePicture("LoadingBarB", barWidth, 2, kBack);
    WritePicture("LoadingBarF", barWidth, 2, kFront);
    for (const char* name : {"Anim_load0", "LoadingPic", "LoadingBarB", "LoadingBarF"})
      media::LoadPictureFile(db, "pic\\", name, 0, 1);
    PrepareLoadingScreen(screen, db);
  }
  // One drawing; the presentation copies the buffer to the surface and clears it.
  void Draw() {
    std::fill(frame.begin(), frame.end(), kUntouched);
    DrawLoadingProgress(screen, db, frame.data(), [&] {
      surface = frame;
      std::fill(frame.begin(), frame.end(), 0);
      ++presented;
    });
  }
  uint16_t At(int32_t x, int32_t y) const { return surface[static_cast<size_t>(y) * kW + x]; }
  // Columns x0..x1-1 of row y on the surface.
  std::vector<uint16_t> Row(int32_t y, int32_t x0, int32_t x1) const {
    return {surface.begin() + y * kW + x0, surface.begin() + y * kW + x1};
  }
  // The bar row as it must look: `front` columns of the full bar, then the
  // empty bar to `width`, then what was there.
  static std::vector<uint16_t> Bar(int32_t front, int32_t width, int32_t total) {
    std::vector<uint16_t> row(total, kUntouched);
    for (int32_t x = 0; x < width; ++x) row[x] = x < front ? testkit::Pack565(kFront) : testkit::Pack565(kBack);
    return row;
  }

  platform::TestClock clock{1000};
  platform::ScopedClock useClock{clock};
  testkit::TempRoots roots;
  media::TQo_CachePicDB db{roots.Files()};
  std::vector<uint16_t> frame = std::vector<uint16_t>(kW * kH, 0);
  std::vector<uint16_t> surface = std::vector<uint16_t>(kW * kH, 0);
  TLoadingScreen screen;
  int presented = 0;
};

TEST_F(LoadingScreen, TheBarGrowsByItsThirtiethEachDrawingAndStaysFull) {
  Prepare();
  // 65 pixels: 2 columns a step, the last 5 never shown
  struct Case {
    int drawings, steps;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {15, 15}, {30, 30}, {31, 30}, {100, 30}};
  int done = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawings);
    for (; done < c.drawings; ++done) Draw();
    EXPECT_EQ(screen.LoadingSteps, c.steps);
    for (int32_t y : {580, 581}) EXPECT_EQ(Row(y, 500, 570), Bar(2 * c.steps, 65, 70));
    EXPECT_EQ(At(500, 582), kUntouched);
    EXPECT_EQ(At(499, 580), kUntouched);
  }
  // Once the bar is full, a drawing with nothing new presents nothing.
  EXPECT_EQ(presented, 30);
  clock.Advance(kLoadingPhaseMs + 1);  // the phase turns: shown again
  Draw();
  EXPECT_EQ(presented, 31);
  EXPECT_EQ(At(499, 550), testkit::Pack565(kPhase[1]));
  Draw();
  EXPECT_EQ(presented, 31);
  ForgetShownLoading(screen);  // something else was presented meanwhile
  Draw();
  EXPECT_EQ(presented, 32);
  EXPECT_EQ(Row(580, 500, 570), Bar(60, 65, 70));
}

TEST_F(LoadingScreen, BackdropAndThePhaseQuarterOfTheStripAreDrawnInPlace) {
  Prepare();
  Draw();
  const std::vector<uint16_t> backdrop{testkit::Pack565(kBackdrop), testkit::Pack565(kBackdrop),
                                       testkit::Pack565(kBackdrop), testkit::Pack565(kBackdrop), kUntouched};
  for (int32_t y = 0; y < 3; ++y) EXPECT_EQ(Row(y, 0, 5), backdrop);
  EXPECT_EQ(At(0, 3), kUntouched);
  // phase 0: the first two rows of the strip at (499, 550)
  const std::vector<uint16_t> phase0{testkit::Pack565(kPhase[0]), testkit::Pack565(kPhase[0]),
                                     testkit::Pack565(kPhase[0]), kUntouched};
  EXPECT_EQ(Row(550, 499, 503), phase0);
  EXPECT_EQ(Row(551, 499, 503), phase0);
  EXPECT_EQ(At(499, 552), kUntouched);
  EXPECT_EQ(At(498, 550), kUntouched);
}

// The backdrop's key-coloured pixels leave what lay under them, whichever
// colour is the key and whatever pixels the picture holds when it is drawn.
TEST_F(LoadingScreen, KeyColouredBackdropPixelsLeaveWhatLayUnder) {
  constexpr testkit::BmpColor kKeyGreen{0, 255, 0};
  const uint16_t b = testkit::Pack565(kBackdrop), u = kUntouched;
  struct Case {
    const char* name;
    bool greenPixel;        // (1, 0) in the key's green
    bool backdropIsKey;     // the backdrop's colour becomes the key before the drawing
    bool greenDecodedOver;  // after an opaque drawing, decoded again with (1, 0) green
    std::vector<uint16_t> row0;
  };
  const Case cases[] = {
      {"opaque", false, false, false, {b, b, b, b, u}},
      {"one key pixel", true, false, false, {b, u, b, b, u}},
      {"key changed after an opaque drawing", false, true, false, {u, u, u, u, u}},
      {"key pixel decoded into the same block", false, false, true, {b, u, b, b, u}},
  };
  const uint16_t savedKey = media::ColorKey;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::BmpImage backdrop{4, 3, std::vector<testkit::BmpColor>(12, kBackdrop)};
    if (c.greenPixel) backdrop.Pixels[1] = kKeyGreen;
    roots.Write("pic\\Anim_load0.bmp", testkit::WriteBmp(backdrop));
    media::TQo_CachePicDB pictures{roots.Files()};
    pictures.SetDXDraw(media::TDrawTarget{frame.data(), kW, kH, kW * 2, std::nullopt});
    media::LoadPictureFile(pictures, "pic\\", "Anim_load0", 0, 1);
    TLoadingScreen s;
    PrepareLoadingScreen(s, pictures);
    std::fill(frame.begin(), frame.end(), kUntouched);
    DrawLoadingProgress(s, pictures, frame.data(), [] {});
    if (c.backdropIsKey || c.greenDecodedOver) {
      if (c.backdropIsKey) media::ColorKey = b;
      if (c.greenDecodedOver) {
        backdrop.Pixels[1] = kKeyGreen;
        ASSERT_TRUE(pictures.DecodeBmpStream(testkit::WriteBmp(backdrop), s.LoadAnimPic, 0));
      }
      std::fill(frame.begin(), frame.end(), kUntouched);
      ForgetShownLoading(s);
      DrawLoadingProgress(s, pictures, frame.data(), [] {});
      media::ColorKey = savedKey;
    }
    EXPECT_EQ(std::vector<uint16_t>(frame.begin(), frame.begin() + 5), c.row0);
    EXPECT_EQ(frame[3 * kW], kUntouched);
  }
}

TEST_F(LoadingScreen, ThePhaseTurnsOnlyWhenADrawingComesMoreThan250msLater) {
  Prepare();
  struct Step {
    uint32_t advance;
    int32_t phase;
  };
  // each turn restarts the wait; after the fourth quarter comes the first
  const Step steps[] = {{0, 0}, {250, 0}, {1, 1}, {100, 1}, {151, 2}, {251, 3}, {251, 0}, {5000, 1}};
  for (const Step& s : steps) {
    clock.Advance(s.advance);
    Draw();
    SCOPED_TRACE(clock.TickCount());
    EXPECT_EQ(screen.LoadingPhase, s.phase);
    EXPECT_EQ(At(499, 550), testkit::Pack565(kPhase[s.phase]));
    EXPECT_EQ(At(501, 551), testkit::Pack565(kPhase[s.phase]));
    EXPECT_EQ(At(499, 552), kUntouched);
  }
}

TEST_F(LoadingScreen, MissingOrNarrowPicturesDrawNothingButTheStepsCount) {
  // no picture at all
  PrepareLoadingScreen(screen, db);
  EXPECT_EQ(screen.LoadAnimPic, -1);
  Draw();
  EXPECT_EQ(screen.LoadingSteps, 1);
  EXPECT_EQ(presented, 1);
  EXPECT_TRUE(std::all_of(surface.begin(), surface.end(), [](uint16_t p) { return p == kUntouched; }));

  // a full bar narrower than 30 pixels never shows
  Prepare(29);
  for (int i = 0; i < 40; ++i) Draw();
  EXPECT_EQ(Row(580, 500, 530), Bar(0, 29, 30));
}

// A frame buffer that keeps each drawing presented is repainted only where the
// strip and the bar change: every frame shown must be the one the whole
// repaint shows, over a keyed or opaque backdrop, when the phase turns, the
// key or the backdrop's pixels change, or something else was presented.
TEST_F(LoadingScreen, AKeptFrameShowsWhatTheWholeRepaintShows) {
  constexpr testkit::BmpColor kKeyGreen{0, 255, 0}, kOther{90, 90, 200};
  struct Case {
    const char* name;
    int32_t backdropW, backdropH;
    bool holes;  // key-coloured pixels under the strip and the bar
    int32_t stripRows;
  };
  const Case cases[] = {
      {"opaque, the whole screen", kW, kH, false, 8},
      {"keyed under the strip and the bar", kW, kH, true, 8},
      {"ending inside the strip and the bar", 502, 581, true, 10},
      {"uneven quarters reaching below the bar", kW, kH, true, 150},
  };
  const uint16_t savedKey = media::ColorKey;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::BmpImage backdrop{c.backdropW, c.backdropH,
                               std::vector<testkit::BmpColor>(size_t(c.backdropW) * c.backdropH, kBackdrop)};
    for (int32_t y = 0; y < c.backdropH; ++y)
      for (int32_t x = 0; x < c.backdropW; ++x)
        if (c.holes && (x + y) % 3 == 0) backdrop.Pixels[size_t(y) * c.backdropW + x] = kKeyGreen;
    roots.Write("pic\\Anim_load0.bmp", testkit::WriteBmp(backdrop));
    testkit::BmpImage strip{3, c.stripRows, {}};
    for (int32_t row = 0; row < c.stripRows; ++row)
      for (int i = 0; i < 3; ++i) strip.Pixels.push_back(row % 3 == 1 ? kKeyGreen : kPhase[row * 4 / c.stripRows]);
    roots.Write("pic\\LoadingPic.bmp", testkit::WriteBmp(strip));
    testkit::BmpImage barBack{65, 2, std::vector<testkit::BmpColor>(130, kBack)};
    if (c.holes) barBack.Pixels[129] = barBack.Pixels[3] = kKeyGreen;
    roots.Write("pic\\LoadingBarB.bmp", testkit::WriteBmp(barBack));
    WritePicture("LoadingBarF", 65, 2, kFront);
    media::TQo_CachePicDB pictures{roots.Files()};
    pictures.SetDXDraw(media::TDrawTarget{frame.data(), kW, kH, kW * 2, std::nullopt});
    for (const char* name : {"Anim_load0", "LoadingPic", "LoadingBarB", "LoadingBarF"})
      media::LoadPictureFile(pictures, "pic\\", name, 0, 1);
    TLoadingScreen kept, whole;
    PrepareLoadingScreen(kept, pictures);
    PrepareLoadingScreen(whole, pictures);
    kept.PresentKeepsFrame = true;
    std::vector<uint16_t> wholeFrame(frame.size(), kUntouched);
    std::fill(frame.begin(), frame.end(), kUntouched);
    for (int drawing = 0; drawing < 40; ++drawing) {
      SCOPED_TRACE(drawing);
      if (drawing % 3 == 2) clock.Advance(kLoadingPhaseMs + 1);
      if (drawing == 12) media::ColorKey = testkit::Pack565(kBackdrop);
      if (drawing == 18) media::ColorKey = savedKey;
      if (drawing == 24) {
        backdrop.Pixels[size_t(c.backdropH - 1) * c.backdropW + 500] = kOther;
        backdrop.Pixels[0] = kOther;
        ASSERT_TRUE(pictures.DecodeBmpStream(testkit::WriteBmp(backdrop), kept.LoadAnimPic, 0));
      }
      if (drawing == 30) {  // a frame of the world was presented between
        std::fill(frame.begin(), frame.end(), 0x0F0F);
        std::fill(wholeFrame.begin(), wholeFrame.end(), 0x0F0F);
        ForgetShownLoading(kept);
        ForgetShownLoading(whole);
      }
      int shown = 0;
      DrawLoadingProgress(kept, pictures, frame.data(), [&] { ++shown; });
      DrawLoadingProgress(whole, pictures, wholeFrame.data(), [&] { --shown; });
      ASSERT_EQ(shown, 0);
      ASSERT_TRUE(frame == wholeFrame);
    }
    media::ColorKey = savedKey;
  }
}

}  // namespace
}  // namespace shell
