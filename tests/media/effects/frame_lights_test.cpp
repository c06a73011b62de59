#include "media/effects/frame_lights.h"

#include <algorithm>

#include "effects_fixture.h"
#include "media/effects/frame_clock.h"
#include "seams/housing.h"
#include "seams/shell.h"

namespace media_effects_test {
namespace {

using media::SetFrameClock;
using media::TEffectLight;
using media::TMLight;

constexpr uint16_t FrameLightsF = 0x1234;

// The city grid's diamond projection.
struct FakeGrid final : seams::Housing {
  TPoint CityCellToMap(int32_t x, int32_t y) override { return {(x - y) * 32 + 2000, (x + y) * 16}; }
};

// The twelve frame pictures S1003501..S1003512, 20 x 6 each but frame 03,
// which is 10 wide; a keyed prefix's first frame; a title picture.
class FrameLightsTest : public EffectsTest {
 protected:
  void SetUp() override {
    std::vector<Strip> strips;
    for (int i = 1; i <= 12; ++i)
      strips.push_back({"S10035" + std::string(i < 10 ? "0" : "") + std::to_string(i), 20, 6, 1});
    strips[2].Width = 10;
    strips.push_back({"S1054001", 20, 6, 1});
    strips.push_back({"Title", 4, 2, 1});
    WriteStrips(strips);
    UseCanvas(canvas_);
    SetFrameClock(5000);
  }
  // Which strip's colour is at the pixel: 1..14, 0 for the canvas.
  int32_t StripAt(int32_t x, int32_t y) {
    for (int32_t k = 0; k < 8; ++k)
      if (canvas_.At(x, y) == CellPixel(k, 0)) return k + 1;
    return canvas_.At(x, y) == FrameLightsF ? 0 : -1;
  }
  Canvas canvas_{60, 40, 0};
};

TEST_F(FrameLightsTest, FramePicturesAdvanceByTheFrameClockAndEnd) {
  TMLight light(Db());
  light.Start("S10035", 12, 1, 150);
  EXPECT_EQ(light.Additive, 1);
  std::vector<int32_t> shown;
  uint32_t clock = 5000;
  for (int i = 0; i < 12; ++i) {
    light.Draw(30, 20);
    shown.push_back(light.PicIndex == -1 ? -1 : light.CurrentFrame);
    clock += 151;
    SetFrameClock(clock);
  }
  // The first draw shows frame 1, each later one advances first.
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_TRUE(light.IsFinished());
  Canvas after(60, 40, 0);
  UseCanvas(after);
  light.Draw(30, 20);
  for (const auto& row : after.Rows())
    for (uint16_t v : row) ASSERT_EQ(v, 0);
  // The wall clock does not move it: only the frame clock does.
  TMLight held(Db());
  held.Start("S10035", 12, 1, 150);
  Advance(1000);
  held.Draw(30, 20);
  EXPECT_EQ(held.CurrentFrame, 1);
}

// Both clocks are tick counts: a light stamped at 0 goes on once the count is
// past 2^31, and one stepped just before the wrap goes on just after it.
TEST_F(FrameLightsTest, LightsKeepTimePastHalfTheCountAndAcrossTheWrap) {
  clock_.SetTick(0);
  TEffectLight title(Db());
  title.Show("Title", 30, 20);
  ASSERT_EQ(title.LastStepTime, 0);
  title.Level = 250, title.Holding = 1, title.FadingOut = 1;
  clock_.SetTick(0x80000001u);
  title.Draw();
  EXPECT_EQ(title.Holding, 0);
  EXPECT_EQ(title.Level, 240);

  struct Case {
    uint32_t stamp, now;
    bool advances;
  } cases[] = {
      {0, 0x80000001u, true},
      {0xFFFFFF00u, 0x96, true},  // 0x100 + 0x96 = 406 ms
      {0xFFFFFFA0u, 0x36, false},
      {0xFFFFFFA0u, 0x37, true},  // 0x60 + 0x36 = 150 ms, no more
      {0x80000000u, 0x80000096u, false},
      {0x80000000u, 0x80000097u, true},
  };
  for (const Case& c : cases) {
    SetFrameClock(c.stamp);
    TMLight light(Db());
    light.Start("S10035", 12, 1, 150);
    SetFrameClock(c.now);
    light.Draw(30, 20);
    EXPECT_EQ(light.CurrentFrame, c.advances ? 2 : 1) << c.stamp << " at " << c.now;
  }
}

TEST_F(FrameLightsTest, KeyedPrefixesAndCentredSmallerFrames) {
  // Additive at level 25 on black gives a dimmer colour than keyed, which copies.
  TMLight keyed(Db());
  keyed.Start("S10540", 2, 1, 100);
  EXPECT_EQ(keyed.Additive, 0);
  keyed.Draw(30, 20);
  EXPECT_EQ(canvas_.At(30, 17), CellPixel(12 % 8, 0));
  // Frame 3 is 10 narrower than frame 1: drawn 5 further right, 10 wide.
  Canvas c(60, 40, 0);
  UseCanvas(c);
  TMLight light(Db());
  light.Start("S10035", 12, 3, 100);
  light.Scale = 100;
  light.Draw(30, 20);  // reference size: this first frame drawn
  EXPECT_EQ(light.RefWidth, 10);
  TMLight wide(Db());
  wide.Start("S10035", 12, 1, 100);
  wide.Draw(30, 20);
  wide.CurrentFrame = 3;
  Canvas d(60, 40, 0);
  UseCanvas(d);
  wide.Draw(30, 20);
  int32_t first = -1, last = -1;
  for (int32_t x = 0; x < 60; ++x)
    if (d.At(x, 17) != 0) {
      if (first < 0) first = x;
      last = x;
    }
  EXPECT_EQ(first, 25);
  EXPECT_EQ(last, 34);
}

TEST_F(FrameLightsTest, SoundsFromDataStayInTheSoundFolder) {
  TMLight light(Db());
  light.SetSound(2, "..\\evil.wav");
  EXPECT_TRUE(light.SoundName.empty());
  light.SetSound(2, "SEB0015.wav");
  EXPECT_EQ(light.SoundName, "SEB0015.wav");
}

TEST_F(FrameLightsTest, TyphoonCrossesAndEndsEvenWithoutAnXStep) {
  FakeGrid grid;
  base::ScopedService<seams::Housing> seam(grid);
  media::TtyphoonLight typhoon(Db());
  typhoon.SetPath(46, 46, 46, 32);  // (2000, 1472) to (2448, 1248)
  EXPECT_EQ(typhoon.Direction, 2);
  EXPECT_EQ(typhoon.StepX, 2);
  EXPECT_EQ(typhoon.StepY, 1);
  int moves = 0;
  while (typhoon.Active && moves < 1000) {
    typhoon.Move();
    ++moves;
  }
  EXPECT_EQ(moves, 224);
  EXPECT_EQ(typhoon.X, 2448);
  EXPECT_EQ(typhoon.Y, 1472 - 224);

  typhoon.SetPath(12, 10, 10, 10);  // 64 px to the left: no x step
  EXPECT_EQ(typhoon.Direction, 1);
  EXPECT_EQ(typhoon.StepX, 0);
  moves = 0;
  while (typhoon.Active && moves < 1000) {
    typhoon.Move();
    ++moves;
  }
  EXPECT_EQ(moves, 150);
}

TEST_F(FrameLightsTest, ExplosionOfADestroyedElementWaitsSixHundredMs) {
  field_.exists = true;
  field_.destroyed = true;
  media::TExplodeLight light(Db());
  light.Restart();
  light.DrawOnFightField(30, 20, 5);
  EXPECT_FALSE(field_.started);
  SetFrameClock(5600);
  light.DrawOnFightField(30, 20, 5);
  EXPECT_FALSE(field_.started);
  SetFrameClock(5601);
  light.DrawOnFightField(30, 20, 5);
  EXPECT_TRUE(field_.started);
  light.DrawOnFightField(30, 20, 0);  // no such element: nothing
}

TEST_F(FrameLightsTest, TitlePulseRisesHoldsAndFades) {
  TEffectLight title(Db());
  title.Show("Title", 30, 20);
  EXPECT_EQ(title.Width, 4);
  std::vector<int32_t> levels;
  for (int i = 0; i < 80 && title.PulsesLeft > 0; ++i) {
    title.Draw();
    levels.push_back(title.Level);
    Advance(30);
  }
  EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), 250);
  EXPECT_EQ(levels[24], 250);
  EXPECT_EQ(levels.back(), 0);
  // 26 steps up, the hold of 500 ms (about 17 frames), 26 steps down.
  const auto held = std::count(levels.begin(), levels.end(), 250);
  EXPECT_GE(held, 17);
  EXPECT_LE(held, 19);
  EXPECT_EQ(title.PulsesLeft, 0);
  // Drawn centred at the level: nothing while the receive queue is held.
  struct Held final : seams::MainForm {
    bool ReceiveHeld() override { return true; }
  } held_form;
  base::ScopedService<seams::MainForm> seam(held_form);
  title.Show("Title", 30, 20);
  title.Draw();
  EXPECT_EQ(title.Level, 0);
}

}  // namespace
}  // namespace media_effects_test
