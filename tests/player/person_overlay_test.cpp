// The per-frame draw of a player-like person, pixel-exact on the test
// canvas: the party and leader signs over its head, the wait sign, the spark
// light, and the bobbing and shade of a swimmer in the water scenes.
#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "gamedb/rule_predicates.h"
#include "player/players.h"
#include "testkit/golden_image.h"
#include "tests/player/effects_fixture.h"

namespace player::test {
namespace {

constexpr int32_t kTeam = 0, kLeaderStrip = 1, kWait = 2, kSpark = 3;

// The scene the player is in, and the local player being in the water.
class SceneAnswers final : public seams::LocalPlayer {
 public:
  uint16_t Scene() override { return SceneNo; }
  uint16_t SceneNo = 10001;
};

class PersonOverlayTest : public PlayerTest {
 protected:
  PersonOverlayTest()
      : PlayerTest({{"Sign_Team", 1, 6, 4}, {"Sign_Leader", 6, 6, 4}, {"Waiteven", 3, 4, 4}, {"L10247", 14}}) {
    actors::SetHumManage(&people_);
    other_.ScreenX = 200;
    other_.ScreenY = 300;
    other_.AppearDone = true;
  }
  ~PersonOverlayTest() override { actors::SetHumManage(nullptr); }
  void Draw() {
    Clear();
    other_.UpdateOverlay();
  }

  actors::THumManage people_;
  TPlayers other_{5, &db_};
  SceneAnswers scene_;
  base::ScopedService<seams::LocalPlayer> sceneScope_{scene_};
};

// Standing: both signs 45 + 20 px above a player of plate height 90, the
// party sign 10 px left of him, the leader's strip 7 px left and a frame
// further every 200 ms.
TEST_F(PersonOverlayTest, PartyAndLeaderSignsStandOverTheHead) {
  other_.TeamSignOn = true;
  other_.TeamState = 1;
  Draw();
  EXPECT_EQ(FrameAt(kTeam, 190, 235), 1);
  EXPECT_EQ(FrameAt(kTeam, 190, 234), 0);
  EXPECT_EQ(FrameAt(kLeaderStrip, 198, 235), 1);
  const int32_t frames[] = {1, 2, 3, 4, 5, 6, 1};
  for (int32_t expected : frames) {
    Draw();
    EXPECT_EQ(FrameAt(kLeaderStrip, 198, 238), expected);
    Advance(200);
  }
  // A member on water shows no party sign; a plain member no leader strip.
  other_.TeamState = 2;
  other_.Terrain = 2;
  Draw();
  EXPECT_EQ(FrameAt(kTeam, 190, 235), 0);
  EXPECT_EQ(FrameAt(kLeaderStrip, 198, 235), 0);
}

// The moving local player lifts both signs to a whole plate height + 17.
TEST_F(PersonOverlayTest, TheSignsRiseWhileTheLocalPlayerWalks) {
  people_.LocalPlayer().Standing = 0;
  other_.TeamSignOn = true;
  Draw();
  EXPECT_EQ(FrameAt(kTeam, 190, 300 - 90 - 17), 1);
  EXPECT_EQ(FrameAt(kTeam, 190, 235), 0);
}

TEST_F(PersonOverlayTest, TheWaitSignTurnsEveryHalfSecondOutsideFights) {
  other_.ShowWaitSign();
  for (int32_t expected : {1, 2, 3, 1}) {
    Draw();
    EXPECT_EQ(FrameAt(kWait, 215, 200), expected);
    Advance(501);
  }
  other_.FightState = 1;
  Draw();
  EXPECT_EQ(FrameAt(kWait, 215, 200), 0);
  other_.FightState = 0;
  other_.HideWaitSign();
  Draw();
  EXPECT_EQ(FrameAt(kWait, 215, 200), 0);
}

TEST_F(PersonOverlayTest, TheSparkLightShinesNinePixelsRightOfThePerson) {
  other_.StartSparkLight();
  Draw();
  EXPECT_EQ(FrameAt(kSpark, 200 + 9 - 2, 300 - 4), 1);
  EXPECT_EQ(FrameAt(kSpark, 200 + 9 - 3, 300 - 4), 0);
}

// Everything over one player at once: the party sign and the leader's strip
// over the head, the wait sign higher up and right, the spark light at the
// feet (the golden image is the 64 x 128 pixels around them).
TEST_F(PersonOverlayTest, TheSignsAndLightsOverAPlayerAsOnePicture) {
  other_.TeamSignOn = true;
  other_.TeamState = 1;
  other_.ShowWaitSign();
  other_.StartSparkLight();
  Advance(201);
  Draw();
  constexpr int32_t kLeft = 180, kTop = 190, kW = 64, kH = 128;
  std::vector<uint16_t> around(kW * kH);
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) around[static_cast<size_t>(y * kW + x)] = At(kLeft + x, kTop + y);
  EXPECT_EQ(testkit::CompareWithGolden("player_signs", around.data(), kW, kH), "");
}

// In the bath scene a swimmer bobs 3 px every 50 ms, turning past 15; the
// local player out of the water (or the receive hold) keeps it still at
// shade 100. In the tilted scene another person's shade is 35 + y / 5.
TEST_F(PersonOverlayTest, SwimmersBobAndTakeTheirShadeInTheWaterScenes) {
  scene_.SceneNo = 11099;
  other_.Swimming = 1;
  people_.LocalPlayer().Swimming = 1;
  std::vector<int32_t> offsets;
  for (int i = 0; i < 14; ++i) {
    Advance(51);
    Draw();
    offsets.push_back(other_.FloatOffset);
  }
  EXPECT_EQ(offsets, (std::vector<int32_t>{3, 6, 9, 12, 15, 18, 15, 12, 9, 6, 3, 0, -3, -6}));
  people_.LocalPlayer().Swimming = 0;
  Advance(51);
  Draw();
  EXPECT_EQ(other_.FloatOffset, -6);
  EXPECT_EQ(other_.DrawScale, 100);

  people_.LocalPlayer().Swimming = 1;
  scene_.SceneNo = 58002;
  Draw();
  EXPECT_EQ(other_.DrawScale, gamedb::PerspectivePoint({200, 300}).Y / 5 + 35);
  EXPECT_EQ(other_.ScreenY, 300) << "the screen point is put back";
  form_.Fields.RecvHold = 1;
  Draw();
  EXPECT_EQ(other_.DrawScale, 100);
}

}  // namespace
}  // namespace player::test
