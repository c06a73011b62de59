// The word rising over a person and the developer's path overlay, drawn
// pixel-exact from letter and digit strips whose every cell is one colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "sprite_support.h"
#include "testkit/effect_pictures.h"
#include "testkit/golden_image.h"
#include "testkit/test_roots.h"

namespace actors::test {
namespace {

constexpr int32_t kLetters = 0, kSmallDigits = 1, kBigDigits = 2;
constexpr int32_t kCell = 20;  // letter cells 20 x 20, digit cells 10 x 10
constexpr uint16_t kGrey = (16 << 11) | (32 << 5) | 16;

int32_t Letter(char c) { return c - 'a'; }

class OverheadTest : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 400, kH = 400;
  OverheadTest() : manager([this] { return &pictures; }) {
    pictures.SetBackBuffer(buffer.data());
    pictures.SetDXDraw({buffer.data(), kW, kH, kW * 2, {}});
    EXPECT_TRUE(pictures.AddFromStream(testkit::StripBmp(kLetters, kCell, kCell, 26), "Word_Pink_55L", "", 0, 1));
    EXPECT_TRUE(pictures.AddFromStream(testkit::StripBmp(kSmallDigits, 10, 10, 10), "Num_White3_2", "", 0, 1));
    EXPECT_TRUE(pictures.AddFromStream(testkit::StripBmp(kBigDigits, 10, 10, 10), "Num_YellowRed10_1", "", 0, 1));
    numbers.LoadWordSprites();
    numbers.LoadNumberSprites();
    kept_ = media::EffectObjects().Numbers;
    media::EffectObjects().Numbers = &numbers;
    SetHumManage(&manager);
    world.Local = &local;
    h.ScreenX = 200, h.ScreenY = 300, h.NamePlateHeight = 90;
  }
  ~OverheadTest() override {
    media::EffectObjects().Numbers = kept_;
    SetHumManage(nullptr);
  }
  void Start(const char* word, uint32_t number) {
    h.FloatWord = word;
    h.FloatNumber = number;
    h.FloatStart = clock.Now();
    h.FloatStep = 0;
  }
  void Draw() {
    buffer.fill(0);
    h.DrawFloatWord();
  }
  uint16_t At(int32_t x, int32_t y) const { return buffer[static_cast<size_t>(y * kW + x)]; }
  // The top-left pixel of a cell of a strip, or (-1, -1).
  TPoint CellAt(int32_t strip, int32_t cell) const {
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x)
        if (At(x, y) == testkit::CellPixel(strip, cell)) return {x, y};
    return {-1, -1};
  }

  platform::TestClock clock{0, 46000.0};
  platform::ScopedClock scoped{clock};
  testkit::TempRoots roots;
  media::TQo_CachePicDB pictures{roots.Files()};
  media::TDrawNumber numbers{pictures};
  std::array<uint16_t, kW * kH> buffer{};
  THumManage manager;
  FakeWorld world;
  THuman local{0};
  THuman h{5};

 private:
  media::TDrawNumber* kept_ = nullptr;
};

// A player's word: 24 px a letter at 0.4 of the cell, centred on the person
// and standing the plate height over it, 10 px higher every 100 ms; gone
// once it has risen past 100.
TEST_F(OverheadTest, TheWordRisesCentredAndEndsPastAHundredPixels) {
  h.Kind = 2;
  Start("up", 0);
  Draw();
  EXPECT_EQ(CellAt(kLetters, Letter('u')), (TPoint{200 - 24, 210}));
  EXPECT_EQ(CellAt(kLetters, Letter('p')), (TPoint{200, 210}));
  EXPECT_EQ(At(200 + 7, 210), testkit::CellPixel(kLetters, Letter('p')));
  EXPECT_EQ(At(200 + 8, 210), 0) << "8 px of the 20 px cell";
  for (int32_t rise = 10; rise <= 100; rise += 10) {
    clock.Advance(99);
    Draw();
    EXPECT_EQ(CellAt(kLetters, Letter('p')), (TPoint{200, 210 - rise + 10})) << "not yet " << rise;
    clock.Advance(1);
    Draw();
    EXPECT_EQ(CellAt(kLetters, Letter('p')), (TPoint{200, 210 - rise})) << rise;
  }
  clock.Advance(100);
  Draw();
  EXPECT_EQ(CellAt(kLetters, Letter('p')), (TPoint{-1, -1}));
  EXPECT_TRUE(h.FloatWord.empty());
}

// With a number the text starts half of 25 px a character left of the
// person, the digits in their own cells after the word.
TEST_F(OverheadTest, AWordWithANumberStartsLeftOfCentre) {
  struct Case {
    uint8_t kind;
    int32_t step, width, digitStrip;
  } cases[] = {{2, 24, 8, kBigDigits}, {4, 16, 6, kSmallDigits}};
  for (const Case& c : cases) {
    h.Kind = c.kind;
    Start("up", 35);
    Draw();
    const int32_t left = 200 - 4 * 25 / 2;
    EXPECT_EQ(CellAt(kLetters, Letter('u')), (TPoint{left, 210})) << int(c.kind);
    EXPECT_EQ(CellAt(kLetters, Letter('p')), (TPoint{left + c.step, 210})) << int(c.kind);
    EXPECT_EQ(At(left + c.width - 1, 210), testkit::CellPixel(kLetters, Letter('u')));
    EXPECT_EQ(At(left + c.width, 210), 0);
    EXPECT_EQ(CellAt(c.digitStrip, 3), (TPoint{left + 2 * c.step, 210})) << int(c.kind);
    EXPECT_EQ(CellAt(c.digitStrip, 5), (TPoint{left + 2 * c.step + 10, 210})) << int(c.kind);
  }
  // A follower's word without a number is centred at its smaller step.
  h.Kind = 4;
  Start("up", 0);
  Draw();
  EXPECT_EQ(CellAt(kLetters, Letter('u')), (TPoint{200 - 16, 210}));
}

// The waypoints joined by grey lines relative to the view, the last point
// of each line left to the next; drawn from the overhead information only
// while the developer switch turns the overlay on.
TEST_F(OverheadTest, ThePathOverlayJoinsTheWaypoints) {
  struct Switch final : FakeWorld {
    bool PathOverlayOff() override { return Off; }
    bool Off = true;
  } overlay;
  overlay.Local = &local;
  h.PathLen = 3;
  h.Path[1] = {100, 100};
  h.Path[2] = {140, 100};
  h.Path[3] = {140, 130};
  h.Shown = 0;  // no name lines in the way
  h.DrawInfo(0, 0, 0);
  EXPECT_EQ(At(120, 100), 0) << "off";
  overlay.Off = false;
  h.DrawInfo(0, 0, 0);
  for (int32_t x = 100; x < 140; ++x) EXPECT_EQ(At(x, 100), kGrey) << x;
  for (int32_t y = 100; y < 130; ++y) EXPECT_EQ(At(140, y), kGrey) << y;
  EXPECT_EQ(At(140, 130), 0) << "the last waypoint's own pixel";
  EXPECT_EQ(At(139, 101), 0);
  // A diagonal leg steps one pixel in each axis; a path of one point draws no line.
  buffer.fill(0);
  h.Path[3] = {150, 110};
  h.DrawPathOverlay();
  for (int32_t d = 0; d < 10; ++d) EXPECT_EQ(At(140 + d, 100 + d), kGrey) << d;
  buffer.fill(0);
  h.PathLen = 1;
  h.DrawPathOverlay();
  EXPECT_EQ(std::count(buffer.begin(), buffer.end(), kGrey), 0);
  // Waypoints far off the surface, and past any map, draw nothing and stop nothing.
  h.PathLen = 2;
  h.Path[1] = {-2000000000, 5};
  h.Path[2] = {2000000000, 5};
  h.DrawPathOverlay();
  EXPECT_EQ(std::count(buffer.begin(), buffer.end(), kGrey), 0);
}

// A player's rising word with its number over a walk of three legs, as one
// picture (the 160 x 120 pixels around them).
TEST_F(OverheadTest, TheWordAndThePathAsOnePicture) {
  h.Kind = 2;
  Start("up", 35);
  clock.Advance(100);
  Draw();
  h.PathLen = 4;
  h.Path[1] = {150, 230};
  h.Path[2] = {230, 230};
  h.Path[3] = {260, 260};
  h.Path[4] = {260, 300};
  h.DrawPathOverlay();
  constexpr int32_t kLeft = 130, kTop = 190, kW = 160, kH = 120;
  std::vector<uint16_t> around(kW * kH);
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) around[static_cast<size_t>(y * kW + x)] = At(kLeft + x, kTop + y);
  EXPECT_EQ(testkit::CompareWithGolden("word_and_path", around.data(), kW, kH), "");
}

}  // namespace
}  // namespace actors::test
