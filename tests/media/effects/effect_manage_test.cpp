/*
 * Runs lights through the effect manager on a test clock and checks their slots, their drawing and
 * the hit zones. A thrown light flies to its target and is then replaced in the same slot by a
 * burst; the update that does this also adds a zone in map coordinates, which the next update
 * removes. HitTest therefore has to be called between the landing update and the following one. A
 * finished burst frees its slot, and up to 40 lights can be active at once.
 */
#include "media/effects/effect_manage.h"

#include <tuple>

#include "effects_fixture.h"

namespace media_effects_test {
namespace {

using media::TLightSettings;
using media::TZK_EffectManage;

constexpr uint16_t F = 0x1234;

class EffectManageTest : public EffectsTest {
 protected:
  void SetUp() override {
    WriteStrips({{"Rock", 4, 4, 1}, {"S10682", 10, 2, 17}, {"S10241", 10, 2, 19}});
    UseCanvas(canvas_);
    map_.view = {1000, 500};
  }
  // A rock thrown from (100, 200) to (300, 200) at 1 px/ms.
  static TLightSettings Throw() {
    TLightSettings s;
    s.Interval = 50;
    s.FirstFrame = s.LastFrame = s.FrameRows = 1;
    s.Mode = 4;
    s.X = 100;
    s.Y = 200;
    s.Loop = 1;
    s.TargetX = 300;
    s.TargetY = 200;
    // The flight is 200 px long, so it takes 200 ms, about seven of the 30 ms frames used below.
    s.Speed = 1;
    return s;
  }
  static TLightSettings Still(uint8_t mode, uint8_t loop) {
    TLightSettings s;
    s.Interval = 50;
    s.FirstFrame = 1;
    s.LastFrame = 2;
    s.FrameRows = 1;
    s.Mode = mode;
    s.X = 50;
    s.Y = 50;
    s.Loop = loop;
    return s;
  }
  // Frames of 30 ms until the slot's light has ended and been replaced or freed.
  void RunUntilLanded(TZK_EffectManage& m) {
    // Slot 1 alone is watched, so the thrown light has to be the first one triggered. The loop
    // stops on the landing update, before another one can clear the zone, and the limit of 20
    // frames ends it if the light does not land.
    for (int i = 0; i < 20 && m.Slot(1).PicName == "Rock"; ++i) {
      Advance(30);
      m.Update();
    }
  }
  Canvas canvas_{100, 80, F};
};

TEST_F(EffectManageTest, ThrownLightBurstsAndItsZoneLivesForOneActorPass) {
  TZK_EffectManage m(Db());
  m.Trigger("Rock", Throw(), 1, 1);
  EXPECT_EQ(m.ActiveCount, 1);
  RunUntilLanded(m);
  media::TZK_EffectLight& burst = m.Slot(1);
  EXPECT_EQ(burst.PicName, "S10682");
  EXPECT_EQ(burst.X, 300);
  // The burst sits 60 below the target at 200; the second kind sits 65 below.
  EXPECT_EQ(burst.Y, 260);
  EXPECT_EQ(burst.Mode, 2);
  EXPECT_EQ(burst.Level, 25);
  EXPECT_EQ(burst.Anchor, 1);
  EXPECT_EQ(burst.FollowUp, 0);
  EXPECT_EQ(m.ActiveCount, 1);
  ASSERT_EQ(m.ZoneCount, 1);
  // The zone is centred on the target plus the view origin, 300 + 1000 and 200 + 500, and reaches
  // 50 to each side and 30 up and down.
  EXPECT_EQ(m.Zones[0].Left, 1250);
  EXPECT_EQ(m.Zones[0].Top, 670);
  EXPECT_EQ(m.Zones[0].Right, 1350);
  EXPECT_EQ(m.Zones[0].Bottom, 730);
  // The actor update of the next frame sees it; the following update clears it.
  struct Probe {
    int32_t x, y;
    uint8_t kind;
  };
  for (const Probe& p : {Probe{1300, 700, 1}, Probe{1250, 670, 1}, Probe{1350, 700, 0}, Probe{1300, 730, 0}})
    EXPECT_EQ(m.HitTest(p.x, p.y), p.kind) << p.x << "," << p.y;
  Advance(30);
  m.Update();
  EXPECT_EQ(m.HitTest(1300, 700), 0);
  // The burst plays its 17 frames once and the slot is released.
  for (int i = 0; i < 40; ++i) {
    Advance(30);
    m.Update();
  }
  EXPECT_EQ(m.ActiveCount, 0);
  EXPECT_EQ(m.Slot(1).Finished, 1);
}

TEST_F(EffectManageTest, SecondBurstStaysOnTheScreenWhileAnchoredLightsFollowTheMap) {
  TZK_EffectManage m(Db());
  m.Trigger("Rock", Throw(), 1, 2);
  RunUntilLanded(m);
  EXPECT_EQ(m.Slot(1).PicName, "S10241");
  EXPECT_EQ(m.Slot(1).Y, 265);
  EXPECT_EQ(m.Zones[0].Kind, 2);
  EXPECT_EQ(m.Zones[0].Left, 1240);
  EXPECT_EQ(m.Zones[0].Bottom, 740);
  // Scrolled 7 right: the burst stays where it was on the screen.
  map_.view = {1007, 500};
  // The burst lies at x 300, outside the 100 by 80 canvas of the fixture.
  Canvas canvas(400, 300, F);
  UseCanvas(canvas);
  Advance(5);
  m.Update();
  // Its frame (additive, 10 x 2) still covers rows 263..264 at x 295..304.
  for (const auto& [x, y, lit] :
       {std::tuple{300, 264, true}, std::tuple{295, 263, true}, std::tuple{300, 265, false},
        std::tuple{300, 262, false}, std::tuple{305, 264, false}, std::tuple{294, 264, false}})
    EXPECT_EQ(canvas.At(x, y) != F, lit) << x << "," << y;

  // An anchored still light moves by the opposite amount.
  map_.view = {1000, 500};
  TZK_EffectManage n(Db());
  n.Trigger("Rock", Still(0, 1), 1, 0);
  // The view moves between the trigger and the first update, so the light must be placed from the
  // origin in force when it was triggered.
  map_.view = {1007, 500};
  Canvas moved(100, 80, F);
  UseCanvas(moved);
  n.Update();
  EXPECT_EQ(moved.At(41, 47), CellPixel(0, 0));  // drawn 7 left of 48..51
  EXPECT_EQ(moved.At(45, 47), F);
  EXPECT_EQ(n.Slot(1).X, 50);  // its own coordinates stay
}

TEST_F(EffectManageTest, FortyFirstTriggerIsDroppedUntilASlotIsReleased) {
  TZK_EffectManage m(Db());
  for (int i = 0; i < 39; ++i) m.Trigger("Rock", Still(0, 1), 0, 0);
  m.Trigger("Rock", Still(2, 0), 0, 0);
  ASSERT_EQ(m.ActiveCount, 40);
  m.Trigger("Rock", Throw(), 0, 1);
  EXPECT_EQ(m.ActiveCount, 40);
  // Slot 40 alone has mode 2; a mode 4 here would mean the dropped light had replaced one.
  for (int n = 1; n <= 40; ++n) ASSERT_EQ(m.Slot(n).Mode, n == 40 ? 2 : 0);
  // Slot 40's light plays once and is released on the update after it ends.
  for (int i = 0; i < 3; ++i) {
    Advance(60);
    m.Update();
  }
  EXPECT_EQ(m.ActiveCount, 39);
  m.Trigger("Rock", Throw(), 0, 1);
  EXPECT_EQ(m.ActiveCount, 40);
  EXPECT_EQ(m.Slot(40).Mode, 4);
}

TEST_F(EffectManageTest, LightHoldingItsLastFrameReleasesItsSlot) {
  TZK_EffectManage m(Db());
  m.Trigger("Rock", Still(0, 0), 0, 0);
  for (int i = 0; i < 3; ++i) {
    Advance(60);
    m.Update();
  }
  EXPECT_EQ(m.ActiveCount, 0);
  EXPECT_EQ(m.Slot(1).Finished, 1);
  m.Trigger("Rock", Still(0, 1), 0, 0);
  EXPECT_EQ(m.ActiveCount, 1);
}

TEST_F(EffectManageTest, ThrownLightHoldingItsLastFrameStillLandsAndBursts) {
  TZK_EffectManage m(Db());
  TLightSettings once = Throw();
  // The single frame is over after 50 ms, long before the 200 ms flight ends, so the end of the
  // animation alone must not free the slot.
  once.Loop = 0;
  m.Trigger("Rock", once, 1, 1);
  RunUntilLanded(m);
  EXPECT_EQ(m.Slot(1).PicName, "S10682");
  EXPECT_EQ(m.ActiveCount, 1);
  EXPECT_EQ(m.HitTest(1300, 700), 1);
}

TEST_F(EffectManageTest, DuringAFightNothingIsDrawnButLightsLandAndBurst) {
  player_.fightKind = 1;
  TZK_EffectManage m(Db());
  m.Trigger("Rock", Throw(), 1, 1);
  RunUntilLanded(m);
  EXPECT_EQ(m.Slot(1).PicName, "S10682");
  EXPECT_EQ(m.HitTest(1300, 700), 1);
  for (const auto& row : canvas_.Rows())
    for (uint16_t v : row) ASSERT_EQ(v, F);
}

TEST_F(EffectManageTest, ZoneHitTestEdges) {
  TZK_EffectManage m(Db());
  EXPECT_EQ(m.HitTest(0, 0), 0);
  m.Trigger("Rock", Throw(), 1, 1);
  RunUntilLanded(m);
  // The zone covers x 1250 to 1349 and y 670 to 729, so these two points lie just outside and just
  // inside.
  EXPECT_EQ(m.HitTest(1249, 700), 0);
  EXPECT_EQ(m.HitTest(1349, 729), 1);
}

}  // namespace
}  // namespace media_effects_test
