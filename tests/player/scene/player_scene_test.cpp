// The local player's scene step: leaving a seat walked out of, the bobbing
// and the depth shade in the water scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/vehicles.h"
#include "effects_fixture.h"
#include "net/message_groups.h"
#include "player/scene/scene_rules.h"
#include "seams/housing_utensils.h"

namespace player::test {
namespace {

constexpr uint16_t kBathScene = 11099, kSwimScene = 58002;

class Seats final : public seams::HousingUtensils {
 public:
  UtensilArea UtensilAreaOf(uint16_t id) override { return id == 730 ? UtensilArea{200, 300, 40, 20} : UtensilArea{}; }
};

class SceneTest : public PlayerTest {
 protected:
  SceneTest() : PlayerTest({}) {
    connect_.RegisterSender(net::MsgItem, 56, [this](const net::SendCall& call) {
      call.Queue(call.NewBody().U16(P().PlayerUtensilInUse).Take());
    });
  }
  Seats seats_;
  base::ScopedService<seams::HousingUtensils> seatsScope_{seats_};
};

TEST_F(SceneTest, TheSeatAreaHoldsItsLeftAndTopEdgesButNotItsRightAndBottom) {
  // Utensil at (200, 300), 40 x 20: left 180, top 305, right 220, bottom 325.
  struct Case {
    TPoint at;
    bool inside;
  };
  const Case cases[] = {{{180, 305}, true},  {{219, 324}, true},  {{179, 310}, false},
                        {{220, 310}, false}, {{200, 325}, false}, {{200, 304}, false}};
  for (const Case& c : cases) EXPECT_EQ(InSeatArea({200, 300}, 40, 20, c.at), c.inside) << c.at.X << "," << c.at.Y;
}

TEST_F(SceneTest, WalkingOutOfTheSeatStandsUpOnceNamingTheSeat) {
  P().PlayerUtensilInUse = 730;
  P().WorkUtensilNo = 730;  // the furniture use goes with the seat
  P().Seated = 1;
  P().MapX = 219, P().MapY = 324;
  P().DrawInScene();
  EXPECT_TRUE(queue_.Bodies.empty());
  P().MapX = 220;
  P().DrawInScene();
  P().DrawInScene();
  ASSERT_EQ(queue_.Bodies.size(), 1u);
  EXPECT_EQ(queue_.Bodies[0], std::string("\x17\x38\xDA\x02", 4));  // 23/56 with seat 730
  EXPECT_EQ(P().PlayerUtensilInUse, 0);
  EXPECT_EQ(P().WorkUtensilNo, 0);
  EXPECT_EQ(P().Seated, 0);
}

TEST_F(SceneTest, AFloatingPersonSwingsBetweenMinusAndPlusEighteen) {
  actors::THuman person;
  uint32_t now = 5000;
  person.FloatTick = now;
  std::vector<int32_t> offsets;
  for (int i = 0; i < 26; ++i) {
    now += 50;
    StepFloatOffset(person, now);  // exactly 50 ms: no step
    now += 1;
    StepFloatOffset(person, now);
    offsets.push_back(person.FloatOffset);
  }
  const std::vector<int32_t> expected{3,  6,  9,   12,  15,  18,  15,  12, 9,  6,  3, 0, -3,
                                      -6, -9, -12, -15, -18, -15, -12, -9, -6, -3, 0, 3, 6};
  EXPECT_EQ(offsets, expected);
}

// The step time is a tick count: a person never stepped (0) floats from day
// 24.8 of uptime on too, and a step taken just before the wrap is followed.
TEST_F(SceneTest, AFloatingPersonStepsByTheUnsignedTickDifference) {
  struct Case {
    double floatTick;
    uint32_t now;
    bool steps;
  } cases[] = {
      {0, 0x80000001u, true},     {0, 0xFFFFFFFFu, true},           {0xFFFFFFF0u, 0x23, true},  // 0x10 + 0x23 = 51 ms
      {0xFFFFFFF0u, 0x22, false}, {0x80000000u, 0x80000033u, true}, {0x80000000u, 0x80000032u, false},
  };
  for (const Case& c : cases) {
    actors::THuman person;
    person.FloatTick = c.floatTick;
    StepFloatOffset(person, c.now);
    EXPECT_EQ(person.FloatOffset, c.steps ? 3 : 0) << c.floatTick << " at " << c.now;
    EXPECT_EQ(person.FloatTick, c.steps ? c.now : c.floatTick);
  }
}

TEST_F(SceneTest, InTheBathSceneThePlayerBobsUnlessItsVehicleFloats) {
  int32_t floating = 0;
  for (int32_t id = 48001; id <= 48019 && !floating; ++id)
    if (base::VehicleKindClass(base::ItemToVehicleKind(id)) == 3) floating = id;
  ASSERT_NE(floating, 0);
  P().SceneNo = kBathScene;
  P().ScreenY = 300;
  for (uint16_t vehicle : {uint16_t(0), uint16_t(floating)}) {
    P().VehicleItemId = vehicle;
    P().FloatOffset = 0;
    for (int i = 0; i < 3; ++i) {
      Advance(51);
      P().DrawInScene();
    }
    EXPECT_EQ(P().FloatOffset, vehicle ? 0 : 9) << vehicle;
    EXPECT_EQ(P().ScreenY, 300);  // put back after the draw
  }
}

TEST_F(SceneTest, InTheSwimmingScenesTheShadeFollowsTheScreenHeight) {
  P().SceneNo = kSwimScene;
  P().Swimming = 1;
  struct Case {
    int32_t y, shade;
  };
  const Case cases[] = {{0, 40}, {300, 70}, {600, 100}, {1000, 140}, {1001, 7}, {-1, 7}};
  for (const Case& c : cases) {
    P().DrawScale = 7;
    P().ScreenY = c.y;
    P().DrawInScene();
    EXPECT_EQ(P().DrawScale, c.shade) << c.y;
  }
  // Halves round to even: 1 px of 600 is half a step of 300.
  EXPECT_EQ(DepthShade(1, 600), 40);
  EXPECT_EQ(DepthShade(3, 600), 40);
  EXPECT_EQ(DepthShade(9, 600), 40);
  EXPECT_EQ(DepthShade(10, 600), 41);
}

TEST_F(SceneTest, WhileTheReceiveQueueIsHeldTheShadeIsPlainAndNothingBobs) {
  P().SceneNo = kSwimScene;
  P().Swimming = 1;
  P().ScreenY = 300;
  form_.Fields.RecvHold = 1;
  Advance(51);
  P().DrawInScene();
  EXPECT_EQ(P().DrawScale, 100);
  EXPECT_EQ(P().FloatOffset, 0);
}

TEST_F(SceneTest, OutsideTheWaterScenesNothingBobsOrShades) {
  P().SceneNo = kSwimScene;
  P().Swimming = 0;  // not swimming: the scene is not usable as a water scene
  P().DrawScale = 10;
  Advance(51);
  P().DrawInScene();
  EXPECT_EQ(P().DrawScale, 10);
  EXPECT_EQ(P().FloatOffset, 0);
}

}  // namespace
}  // namespace player::test
