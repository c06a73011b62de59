// The timed effects over the local player, on the test clock in frames of
// 30 ms: the aura's length, the teleport's and the warp's request and end,
// the figure hidden by the warp, the rocket firework's rise and burst, and
// the countdown numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/hum_manage.h"
#include "effects_fixture.h"
#include "media/effects/effect_objects.h"
#include "media/effects/light.h"
#include "media/effects/number_sprites.h"
#include "media/raster/pixel_rules.h"
#include "net/messages/community/gps_board_messages.h"
#include "net/messages/missions/siege_messages.h"
#include "player/players.h"
#include "seams/minigames.h"

namespace player::test {
namespace {

// Strips in archive order; the index is the strip's colour family.
enum : int32_t {
  kAura,
  kTeleport,
  kWarpOut,
  kWarpIn,
  kRocket,
  kTrail,
  kBurst1,
  kBurst2,
  kBurst3,
  kBurst4,
  kNewYearDigits
};
const std::vector<Strip> kStrips{
    {"S10233", 16}, {"S10882", 15}, {"S10108", 15}, {"S10123", 17}, {"s51016L", 6},           {"S50616L", 6},
    {"S40001", 7},  {"S40002", 7},  {"S40003", 7},  {"S40004", 7},  {"Num_YellowRed10_3", 10}};
constexpr int32_t kFrameMs = 30;

// The figure's draw, counted.
class CountingPlayer final : public TPlayer {
 public:
  using TPlayer::TPlayer;
  void UpdateOverlay() override { ++Figures; }
  int Figures = 0;
};

class EffectsTest : public PlayerTest {
 protected:
  EffectsTest() : PlayerTest(kStrips) {
    net::RegisterGpsBoardMessages(connect_);
    net::RegisterSiegeMessages(connect_);
    Place(P());
  }
  static void Place(TPlayer& p) {
    p.ScreenX = 100;
    p.ScreenY = 60;
    p.MapX = 1100;
    p.MapY = 560;
  }
  // The colour of frame f (1-based) of strip k drawn additively at level over
  // the black canvas (frames 1 and 2 of a strip come out alike at level 30).
  static uint16_t Lit(int32_t strip, int32_t frame, uint8_t level) {
    return media::detail::AdditivePixel<media::detail::Rgb565>(testkit::CellPixel(strip, frame - 1), kBlank, level);
  }
  // Frames until the tick passes ms after now, each one drawing the player's effects.
  void RunFor(TPlayer& p, uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += kFrameMs) {
      Advance(kFrameMs);
      p.DrawInScene();
    }
  }
  int Sent(const std::string& pair) const {
    const std::vector<std::string> pairs = queue_.Pairs();
    return static_cast<int>(std::count(pairs.begin(), pairs.end(), pair));
  }
};

TEST_F(EffectsTest, ASecondAuraThirtySecondsInEndsItTwoMinutesAfterTheFirst) {
  P().StartAura();
  P().DrawInScene();
  // The sprite stands 5 px above the player, its strip 25 px lower.
  EXPECT_EQ(At(98, 60 - 5 - 4 + 25), Lit(kAura, 1, 30));
  Advance(30000);
  P().StartAura();
  Advance(89999);
  P().DrawInScene();
  EXPECT_TRUE(P().AuraActive);
  Advance(1);
  P().DrawInScene();
  EXPECT_FALSE(P().AuraActive);
  EXPECT_EQ(P().AuraLight, nullptr);
}

TEST_F(EffectsTest, TheAuraStripRepeatsWhileTheAuraLasts) {
  P().StartAura();
  std::vector<uint16_t> shown;
  for (int i = 0; i < 20; ++i) {
    Clear();
    P().DrawInScene();
    shown.push_back(At(98, 76));
    Advance(61);
  }
  // Each frame shows the current picture, then steps once its 60 ms are over.
  EXPECT_EQ(shown[0], Lit(kAura, 1, 30));
  EXPECT_EQ(shown[15], Lit(kAura, 15, 30));
  EXPECT_EQ(shown[16], Lit(kAura, 16, 30));
  EXPECT_EQ(shown[17], Lit(kAura, 1, 30));  // started again after its last frame
  EXPECT_EQ(shown[19], Lit(kAura, 3, 30));
}

TEST_F(EffectsTest, ATeleportSendsItsRequestOnceAtHalfPastOneSecondAndEndsAtSix) {
  P().BeginTeleportEffect(false);
  RunFor(P(), 1470);
  EXPECT_EQ(Sent("74/2"), 0);
  RunFor(P(), 60);
  EXPECT_EQ(Sent("74/2"), 1);
  RunFor(P(), 6000 - 1530 - 30);
  EXPECT_TRUE(P().TeleportEffectOn);
  RunFor(P(), 60);
  EXPECT_FALSE(P().TeleportEffectOn);
  EXPECT_EQ(P().TeleportLight, nullptr);
  EXPECT_EQ(Sent("74/2"), 1);
  EXPECT_FALSE(P().TeleportArrival);
}

TEST_F(EffectsTest, TheTeleportSpriteIsDrawnFifteenPixelsAboveThePlayer) {
  P().AppearDone = true;  // the appear light plays the same strip at the same place
  P().BeginTeleportEffect(false);
  P().DrawInScene();
  EXPECT_EQ(At(98, 60 - 15 - 4 + 30), Lit(kTeleport, 1, 8));
  EXPECT_EQ(At(98, 60 - 15 - 4 + 30 - 1), kBlank);
}

// The request goes only while the player rides a vehicle of the window's
// kind (here none: no tables, kind 0); the effect plays on either way.
TEST_F(EffectsTest, AWarpOnAVehicleOfAnotherKindSendsNoDestination) {
  for (const int32_t kind : {0, 2}) {
    SCOPED_TRACE(kind);
    transmission_.FuelKind = kind;
    const int before = Sent("69/3");
    P().BeginWarpEffect();
    RunFor(P(), 1530);
    EXPECT_EQ(Sent("69/3") - before, kind == 0 ? 1 : 0);
    EXPECT_TRUE(transmission_.Sent);
    EXPECT_EQ(P().WarpLight->PicName, "S10123");
    RunFor(P(), 6060);
    EXPECT_FALSE(P().WarpEffectOn);
  }
}

TEST_F(EffectsTest, AWarpHidesTheFigureFromNineHundredUntilFortyEightHundredMilliseconds) {
  CountingPlayer p(0, &db_);
  Place(p);
  PlayerAnswers answers(p);
  base::ScopedService<seams::PlayerValues> scope(answers);
  p.BeginWarpEffect();
  struct Case {
    uint32_t at;  // ms after the start
    bool shown;
  };
  const Case cases[] = {{600, true}, {960, false}, {1530, false}, {4770, false}, {4830, true}, {5970, true}};
  uint32_t elapsed = 0;
  for (const Case& c : cases) {
    while (elapsed + kFrameMs < c.at) {
      Advance(kFrameMs);
      elapsed += kFrameMs;
      p.DrawInScene();
    }
    Advance(c.at - elapsed);
    elapsed = c.at;
    const int before = p.Figures;
    p.DrawInScene();
    EXPECT_EQ(p.Figures - before, c.shown ? 1 : 0) << c.at << " ms";
  }
  // The request went once, with the transmission window's destination, and
  // the second phase plays the arrival strip.
  EXPECT_EQ(Sent("69/3"), 1);
  EXPECT_EQ(p.WarpLight->PicName, "S10123");
  RunFor(p, 60);
  EXPECT_FALSE(p.WarpEffectOn);
  EXPECT_FALSE(transmission_.Sent);
}

TEST_F(EffectsTest, ARocketWithoutABurstRisesOneFrameAndEndsAtOnce) {
  SetView(1000, 500);
  P().Id = 77;
  P().RevRocketFirework(nullptr, 77, 1, 5);
  EXPECT_TRUE(P().FireworkInUse);
  P().DrawRocketFirework();
  EXPECT_EQ(sounds_.Heard(), std::vector<std::string>{"Sound\\SEB0077.wav"});
  // The rocket at (1100, 510 - 3) on the map, 5 px lift gone: its strip 25 px lower.
  EXPECT_EQ(At(100 - 2, 7 - 4 + 25), Lit(kRocket, 1, 30));
  EXPECT_FALSE(P().RocketOn);
  EXPECT_FALSE(P().FireworkInUse);
  EXPECT_EQ(P().RocketLight, nullptr);
}

TEST_F(EffectsTest, AKindTwoRocketBurstsAHundredPixelsBelowItsLastPoint) {
  SetView(1000, 200);
  P().Id = 77;
  P().RevRocketFirework(nullptr, 77, 2, 1);
  int frames = 0;
  do {
    Clear();
    P().DrawRocketFirework();
    Advance(kFrameMs);
  } while (P().RocketLight->Id != 0 && ++frames < 200);
  // The frame the rocket showed its last picture, the burst shows its first.
  const int32_t lastY = P().RocketY - 200;
  EXPECT_LT(lastY, 310 - 100);
  EXPECT_EQ(At(98, lastY + 100 - 4 + 25), Lit(kBurst1, 1, 30));
  EXPECT_EQ(At(98, lastY + 100 - 4 + 25 - 1), kBlank);
  const std::vector<std::string> rising = sounds_.Heard();
  EXPECT_EQ(std::count(rising.begin(), rising.end(), "Sound\\SEB0051.wav"), 0);
  Clear();
  P().DrawRocketFirework();
  // The burst's second picture comes with its sound.
  const std::vector<std::string> burst = sounds_.Heard();
  EXPECT_EQ(std::count(burst.begin(), burst.end(), "Sound\\SEB0051.wav"), 1);
  EXPECT_TRUE(P().RocketOn);
}

TEST_F(EffectsTest, ARocketFirstSeenLateBurstsWithoutRising) {
  SetView(1000, 500);
  P().Id = 77;
  P().RevRocketFirework(nullptr, 77, 1, 2);
  Advance(1400);
  P().DrawRocketFirework();
  EXPECT_TRUE(sounds_.Heard().empty());
  EXPECT_EQ(P().RocketY, 510);  // no rise
  EXPECT_EQ(At(98, 10 - 4 + 25), Lit(kBurst2, 1, 30));
}

TEST_F(EffectsTest, ARocketStillRisingAfterTwoPointEightSecondsGivesUp) {
  P().Id = 77;
  P().RevRocketFirework(nullptr, 77, 1, 1);
  P().DrawRocketFirework();
  Advance(2801);
  P().DrawRocketFirework();
  EXPECT_FALSE(P().RocketOn);
  EXPECT_FALSE(P().FireworkInUse);
  EXPECT_NE(P().RocketLight, nullptr);  // kept for the next start
}

class MiniGame final : public seams::MiniGames {
 public:
  bool MiniGameRunning() override { return Running; }
  bool Running = false;
};

TEST_F(EffectsTest, TheNewYearCountIsDrawnFromNineToOneOutsideFightsAndMiniGames) {
  media::TDrawNumber numbers(db_);
  numbers.LoadNumberSprites();
  media::TDrawNumber* const kept = media::EffectObjects().Numbers;
  media::EffectObjects().Numbers = &numbers;
  MiniGame game;
  base::ScopedService<seams::MiniGames> gameScope(game);
  struct Case {
    uint32_t count;
    uint8_t fight;
    bool game;
    bool drawn;
  };
  const Case cases[] = {{10, 0, false, false}, {9, 0, false, true},  {1, 0, false, true},
                        {0, 0, false, false},  {5, 1, false, false}, {5, 0, true, false}};
  for (const Case& c : cases) {
    Clear();
    P().CountdownOn = 1;
    P().CountdownValue = c.count;
    P().FightState = c.fight;
    game.Running = c.game;
    P().DrawNewYearCountdown();
    int32_t digit = -1;
    for (int32_t x = 380; x < 420 && digit < 0; ++x)
      for (int32_t d = 0; d < 10; ++d)
        if (At(x, 251) == testkit::CellPixel(kNewYearDigits, d)) digit = d;
    EXPECT_EQ(digit, c.drawn ? int32_t(c.count) : -1) << c.count;
  }
  media::EffectObjects().Numbers = kept;
}

TEST_F(EffectsTest, TheCastleCountdownAtZeroTurnsItselfOff) {
  P().CastleFlag = 1;
  P().CastleValue = 0;
  P().DrawInScene();
  EXPECT_EQ(P().CastleFlag, 0);
  P().CastleFlag = 1;
  P().CastleValue = -4;
  P().DrawInScene();
  EXPECT_EQ(P().CastleFlag, 0);
  EXPECT_EQ(P().CastleValue, 0);
}

}  // namespace
}  // namespace player::test
