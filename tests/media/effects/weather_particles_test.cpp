#include "media/effects/weather_particles.h"

#include "effects_fixture.h"

namespace media_effects_test {
namespace {

using media::TLeaf;

class WeatherParticlesTest : public EffectsTest {
 protected:
  void SetUp() override { WriteStrips({{"icon_leaves", 6, 4, 5}, {"icon_Rains", 2, 3, 4}}); }
};

TEST_F(WeatherParticlesTest, LeafStartDrawsItsRandomsInOrder) {
  map_.view = {1000, 2000};
  // period, speed kind, x, side, drift, amplitude
  platform::ScriptRandom({1, 1, 300, 1, 2, 7});
  TLeaf leaf;
  leaf.Start(Db());
  EXPECT_EQ(leaf.FramePeriod, 300);
  EXPECT_EQ(leaf.SpeedKind, 2);
  EXPECT_DOUBLE_EQ(leaf.Speed, 0.015);
  EXPECT_EQ(leaf.X, 1300);
  EXPECT_EQ(leaf.Y, 2000);
  EXPECT_EQ(leaf.TargetX, 1200);
  EXPECT_EQ(leaf.TargetY, 2600);
  EXPECT_EQ(leaf.SwayAmplitude, 7);
  EXPECT_EQ(leaf.FrameHeight[0], 4);
}

TEST_F(WeatherParticlesTest, StepGrowsWithinOneFramePeriod) {
  platform::ScriptRandom({1, 1, 0, 0, 0, 0});  // period 300, speed 0.015, straight down
  TLeaf leaf;
  leaf.Start(Db());
  std::vector<int32_t> steps;
  for (int i = 0; i < 10; ++i) {
    Advance(30);
    const int32_t before = leaf.Y;
    leaf.Update();
    steps.push_back(leaf.Y - before);
  }
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 1, 1, 2, 2, 3, 3, 4, 4, 4}));
  EXPECT_EQ(leaf.Frame, 1);  // the frame advanced at 300 ms and the stamp moved
}

TEST_F(WeatherParticlesTest, LandingTakesTheTargetAndAHalfPixelStepMovesNothing) {
  platform::ScriptRandom({0, 0, 0, 0, 0, 0});  // speed 0.01
  TLeaf leaf;
  leaf.Start(Db());
  Advance(50);  // 0.5 px rounds to 0
  leaf.Update();
  EXPECT_EQ(leaf.Y, 0);
  EXPECT_EQ(leaf.Landed, 0);
  leaf.Stamp -= 70000;
  leaf.Update();
  EXPECT_EQ(leaf.Landed, 1);
  EXPECT_EQ(leaf.Y, leaf.TargetY);
}

// A particle's stamp is a tick count and a new one holds 0: from day 24.8 of
// uptime (the count past 2^31) it must still sway, fly and step its frames.
TEST_F(WeatherParticlesTest, AStampOfZeroHasPassedWithTheCountJustPast2To31) {
  clock_.SetTick(0x80000001u);
  TLeaf leaf;
  leaf.SwayAmplitude = 8;
  leaf.Speed = 0.01;
  leaf.TargetY = 600;
  leaf.Sway();
  EXPECT_EQ(leaf.SwayOffset, 2) << "past the gate";
  leaf.Update();
  EXPECT_EQ(leaf.Landed, 1) << "2^31 ms of flight";
  EXPECT_EQ(leaf.Y, 600);
  media::TStar star;
  star.Update();
  EXPECT_EQ(star.Frame, 1);
  EXPECT_EQ(star.Stamp, 0x80000001u);
}

TEST_F(WeatherParticlesTest, SwayOutHoldBackAndMirror) {
  TLeaf leaf;
  leaf.SwayAmplitude = 5;
  leaf.Stamp = clock_.TickCount() - 60;  // past the gate
  std::vector<int32_t> offsets;
  for (int i = 0; i < 6; ++i) {
    leaf.Sway();
    offsets.push_back(leaf.SwayOffset);
  }
  EXPECT_EQ(offsets, (std::vector<int32_t>{1, 2, 3, 4, 5, 5}));
  leaf.Sway();  // holding until 200 ms after the stamp
  EXPECT_EQ(leaf.SwayPhase, 1);
  Advance(140);
  leaf.Sway();
  EXPECT_EQ(leaf.SwayPhase, 2);
  for (int i = 0; i < 6; ++i) leaf.Sway();
  EXPECT_EQ(leaf.SwayOffset, 0);
  EXPECT_EQ(leaf.SwayDirection, 2);
  leaf.Sway();
  EXPECT_EQ(leaf.SwayOffset, -1);
  // An amplitude below 4 never moves.
  TLeaf still;
  still.SwayAmplitude = 3;
  still.Stamp = clock_.TickCount() - 60;
  for (int i = 0; i < 10; ++i) still.Sway();
  EXPECT_EQ(still.SwayOffset, 0);
  EXPECT_EQ(still.SwayPhase, 0);
}

TEST_F(WeatherParticlesTest, LandedRainCyclesItsSplashFrames) {
  platform::ScriptRandom({0, 0, 0});
  media::TRain rain;
  rain.Start(Db());
  rain.X = rain.TargetX;
  rain.Y = rain.TargetY;
  rain.Landed = 1;
  rain.Stamp = clock_.TickCount() - 150;
  std::vector<int32_t> frames;
  for (int i = 0; i < 8; ++i) {
    clock_.SetTick((clock_.TickCount() / 150 + 1) * 150);  // now mod 150 = 0 < 75
    rain.Update();
    frames.push_back(rain.Frame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 1, 2, 3, 1, 2}));
}

}  // namespace
}  // namespace media_effects_test
