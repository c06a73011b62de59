// The status panel on the headless surface: its bars, numbers, rank tip and
// power fan from small synthetic pictures, and its slides under a stepped
// clock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/big5_text.h"
#include "hud/main_screen/main_status.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "testkit/local_player_maker.h"
#include "testkit/widget_harness.h"

namespace hud {
namespace {

constexpr uint16_t kBack = 0x0841, kFrame = 0x7BEF, kBar = 0xF800;

TEST(MainStatusMaths, BarsRoundHalvesToEvenWithinThePicture) {
  struct Case {
    int32_t Width;
    double Fraction;
    int32_t Cut;
  } cases[] = {
      {5, 0.5, 2},                                  // 2.5 to the even 2
      {7, 0.5, 4},                                  // 3.5 to the even 4
      {10, 0.26, 3}, {10, 1.0, 10}, {10, 3.0, 10},  // above the maximum: full
      {10, 0.0, 0},  {10, -0.5, 0}, {10, std::numeric_limits<double>::quiet_NaN(), 0},
      {0, 1.0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BarCut(c.Width, c.Fraction), c.Cut) << c.Width << " x " << c.Fraction;
}

TEST(MainStatusMaths, AnExperienceNeedOfZeroIsAFullBar) {
  EXPECT_EQ((TExpProgress{5, 0}).Fraction(), 1.0);
  EXPECT_EQ((TExpProgress{50, 100}).Fraction(), 0.5);
  EXPECT_EQ((TExpProgress{300, 100}).Fraction(), 1.0);
  // No game tables: nothing is needed, the whole experience is progress.
  const TExpProgress p = ExpProgress(10, 0, 1234);
  EXPECT_EQ(p.Have, 1234);
  EXPECT_EQ(p.Need, 0);
}

TEST(MainStatusMaths, TheFanTakesItsLayersByPowerBand) {
  constexpr int32_t A = 1, B = 2, C = 3;  // En100, En200, En300
  struct Case {
    uint16_t Power;
    uint8_t Element;
    TFanLayers Want;
  } cases[] = {
      {0, 0, {0, -1, A}},    {100, 0, {100, -1, A}},  {150, 0, {50, A, B}}, {150, 2, {50, A, C}},
      {200, 0, {100, A, B}}, {200, 2, {100, A, C}},   {250, 0, {50, B, C}}, {250, 2, {50, B, C}},
      {400, 0, {100, B, C}}, {65535, 1, {100, B, C}},
  };
  for (const Case& c : cases) {
    const TFanLayers f = FanLayers(c.Power, c.Element, A, B, C);
    EXPECT_EQ(f.Percent, c.Want.Percent) << c.Power;
    EXPECT_EQ(f.Whole, c.Want.Whole) << c.Power;
    EXPECT_EQ(f.Swept, c.Want.Swept) << c.Power << " element " << int{c.Element};
  }
}

class MainStatus : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    h.Background = kBack;
    h.AddSolid("Main_Status_1", 60, 40, 0x001F);
    h.AddSolid("Main_Empty", 12, 4, kFrame);
    h.AddSolid("Main_Hp", 10, 2, kBar);
    h.AddSolid("Main_Sp", 10, 2, kBar);
    h.AddSolid("Icon_Army_rookie", 16, 16, 0x07E0);
    panel = new TQo_MainStatus;
    h.UI.Register(panel);
    panel->Show();
  }
  // Bar pixels in the row under a gauge drawn at (x, y).
  int32_t BarPixels(int32_t x, int32_t y) {
    int32_t n = 0;
    for (int32_t i = 0; i < 12; ++i) n += h.Main.At(x + 1 + i, y + 1) == kBar;
    return n;
  }
  platform::TestClock clock{1000, 46000.0};
  platform::ScopedClock scoped{clock};
  TQo_MainStatus* panel = nullptr;
};

// Esc passes over the panel to the window below it: closed, nothing on the
// screen would show it again.
TEST_F(MainStatus, EscPassesOverThePanel) {
  auto* below = new widgets::TQo_FixedForm;
  h.UI.Register(below);
  below->Show();
  h.UI.Unregister(panel);
  h.UI.Register(panel);  // the panel on top
  h.UI.CloseTopByEsc();
  EXPECT_TRUE(panel->Visible);
  EXPECT_FALSE(below->Visible);
  EXPECT_TRUE(panel->IsMessageWindow()) << "drawn while only the dialogs are";
}

TEST_F(MainStatus, GaugesFillByTheRatioWithAZeroMaximumFull) {
  struct Case {
    int32_t Max, Value, Bar;
  } cases[] = {{0, 0, 10}, {0, 7, 10}, {100, 150, 10}, {100, 0, 0}, {100, 50, 5}, {100, 25, 2}, {100, 35, 4}};
  for (const Case& c : cases) {
    h.Main.Fill(kBack);
    panel->DrawGauge(c.Max, c.Value, {20, 100});
    EXPECT_EQ(BarPixels(20, 100), c.Bar) << c.Value << "/" << c.Max;
    EXPECT_EQ(h.Main.At(20, 100), kFrame) << "the frame is always drawn";
  }
}

TEST_F(MainStatus, RanksOutsideOneToNineDrawNothingAndANegativeMeritShowsOnlyTheName) {
  for (int32_t rank : {0, 10, -1}) {
    h.Main.Fill(kBack);
    panel->Mouse = {105, 105};
    panel->DrawMeritIcon(rank, {100, 100}, 0, 0, 50);
    EXPECT_EQ(h.Main.At(101, 101), kBack) << rank;
    EXPECT_TRUE(h.Texts.empty()) << rank;
  }
  struct Case {
    int32_t Merit;
    int32_t Lines, Height;
  } cases[] = {{120, 2, 44}, {-5, 1, 22}};
  for (const Case& c : cases) {
    h.Main.Fill(kBack);
    h.Texts.clear();
    panel->DrawMeritIcon(1, {100, 100}, 0, 0, c.Merit);
    EXPECT_EQ(h.Main.At(101, 101), 0x07E0) << "the icon";
    ASSERT_EQ(static_cast<int32_t>(h.Texts.size()), c.Lines) << c.Merit;
    EXPECT_EQ(h.Texts[0].Text, base::Big5Text("新兵"));
    EXPECT_EQ(h.Texts[0].X, 100 + 24 + 4);
    if (c.Lines == 2) {
      EXPECT_EQ(h.Texts[1].Text, base::Big5Text("功勳:") + "120");
    }
    // The box's blue frame: its last row at top + height - 1, nothing below.
    const int32_t left = 124;
    EXPECT_NE(h.Main.At(left, 100 + c.Height - 1), kBack) << c.Merit;
    EXPECT_EQ(h.Main.At(left, 100 + c.Height), kBack) << c.Merit;
  }
}

TEST_F(MainStatus, AFightSlidesThePanelOutAndItComesBackToTheRestOffset) {
  const int32_t travel = 60 + 2;  // picture width + rest offset
  panel->SetFightMode(1);
  EXPECT_EQ(panel->SlideMode, 2);
  const double started = panel->SlideStart;
  // A second fight start restarts nothing.
  clock.Advance(100);
  panel->SetFightMode(1);
  EXPECT_EQ(panel->SlideStart, started);
  struct Step {
    uint32_t Ms;
    int32_t Offset;
  } out[] = {{77, -static_cast<int32_t>(std::ceil(177.0 * travel / 500))},
             {300, -static_cast<int32_t>(std::ceil(477.0 * travel / 500))},
             {23, -travel},
             {400, -travel}};
  for (const Step& s : out) {
    clock.Advance(s.Ms);
    panel->Paint();
    EXPECT_EQ(panel->Offset.X, s.Offset) << s.Ms;
  }
  EXPECT_EQ(panel->PanelShown, 0);
  EXPECT_EQ(panel->SlideMode, 3);

  panel->SetSlideMode(1);
  EXPECT_EQ(panel->PanelShown, 1);
  clock.Advance(123);
  panel->Paint();
  EXPECT_EQ(panel->Offset.X, static_cast<int32_t>(std::ceil(123.0 * travel / 500)) - travel);
  clock.Advance(1000);  // a slow frame still lands on the rest offset
  panel->Paint();
  EXPECT_EQ(panel->Offset.X, 2);
  EXPECT_EQ(panel->SlideStart, 0);
}

TEST_F(MainStatus, APanelOutWithNoBattleBarSnapsBackOnTheNextFrame) {
  panel->SetShown(false);
  panel->SlideMode = 3;
  panel->Offset.X = -62;
  h.Frame();
  EXPECT_EQ(panel->Offset.X, 2);
  EXPECT_EQ(panel->PanelShown, 1);
  // Drawn at rest: the panel's corner at (0, 5).
  EXPECT_EQ(panel->Origin(), (TPoint{0, 5}));
  EXPECT_EQ(h.Main.At(0, 5), 0x001F);
  EXPECT_EQ(h.Main.At(0, 4), kBack);
}

TEST_F(MainStatus, TheBlinkFollowsTheSeededIntervalAndLasts50Ms) {
  platform::ScriptRandom({1500, 10});
  TQo_MainStatus blinking;
  EXPECT_EQ(blinking.BlinkInterval, 7500);
  h.UI.Register(&blinking);
  blinking.Show();
  clock.Advance(7499);
  blinking.FramePass(h.Device);
  EXPECT_EQ(blinking.Blink, 0);
  clock.Advance(1);
  blinking.FramePass(h.Device);
  EXPECT_EQ(blinking.Blink, 1);
  // The next interval is the blink's own draw, not the program's next answer.
  EXPECT_GE(blinking.BlinkInterval, 6000);
  EXPECT_LT(blinking.BlinkInterval, 8000);
  EXPECT_EQ(platform::Random(100), 10) << "the scripted answer is still there";
  clock.Advance(49);
  blinking.FramePass(h.Device);
  EXPECT_EQ(blinking.Blink, 1);
  clock.Advance(1);
  blinking.FramePass(h.Device);
  EXPECT_EQ(blinking.Blink, 0);
  h.UI.Unregister(&blinking);
}

TEST_F(MainStatus, ThePanelShowsThePlayersNameAndTheHpTipOverTheBar) {
  testkit::LocalPlayerMaker player;
  player.Player().Name = "Ann";
  player.Player().Hp = 30, player.Player().MaxHp = 60;
  h.Frame();
  ASSERT_FALSE(h.Texts.empty());
  EXPECT_EQ(h.Texts[0].Text, "Ann");
  EXPECT_EQ(h.Texts[0].X, 118);
  EXPECT_EQ(h.Texts[0].Y, 8);
  EXPECT_EQ(BarPixels(118, 40), 5);
  // The tip's rectangle lies 10 pixels right of the bar.
  h.Move(130, 41);
  h.Texts.clear();
  h.Frame();
  bool tip = false;
  for (const media::TTextOutCall& t : h.Texts) tip |= t.Text == "Hp:30/60";
  EXPECT_TRUE(tip);
}

}  // namespace
}  // namespace hud
