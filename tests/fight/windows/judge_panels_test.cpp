// The condition panel's slide in and out on the test clock, its texts' places
// (left lines at 61, right lines ending at 743 by their byte length), and the
// result panel's lines, on a headless surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/fight_screen.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/judge_panels.h"
#include "round_fixture.h"
#include "testkit/golden_image.h"
#include "testkit/widget_harness.h"

namespace fight_tests {
namespace {

using testkit::Rgb565;

// Both differ from 0, the colour of an empty surface, and from each other, so one pixel tells
// which picture is there, if any.
constexpr uint16_t kWinColour = Rgb565(31, 20, 0), kLoseColour = Rgb565(0, 20, 31);
// The width is also the slide's length. Two pictures of 400 fill the 800 pixels side by side when
// the panel is at rest.
constexpr int32_t kPicW = 400, kPicH = 120;

// Puts the two panels on a headless surface over a running fight. Time moves only through the test
// clock, so a test advances it with After and then reads the slide's fields, single pixels or the
// texts drawn in that frame.
class JudgePanels : public RoundFixture {
 protected:
  // The harness's main form stands in front of the fixture's: it takes the
  // fixture's control block before the fight starts.
  JudgePanels() { h.Shell.ControlBlock = &form.Fields; }
  void SetUp() override {
    RoundFixture::SetUp();
    fight::SetFightManage(manager.get());
    h.AddSolid("Form_WinCdn", kPicW, kPicH, kWinColour);
    h.AddSolid("Form_LoseCdn", kPicW, kPicH, kLoseColour);
    h.AddSolid("BattleVictory", 300, 100, Rgb565(31, 63, 0));
    for (int k = 1; k <= 4; ++k)
      h.AddSolid("EndBattleLabel_" + std::to_string(k), 120, 30, Rgb565(static_cast<uint16_t>(6 * k), 10, 10));
    for (int k = 1; k <= 2; ++k)
      h.AddSolid("EndBattleIcon_" + std::to_string(k), 24, 24, Rgb565(10, 10, static_cast<uint16_t>(12 * k)));
    judge = new fight::THJ_BattleJudgeCdnForm;
    result = new fight::THJ_BattleResultForm;
    h.UI.Register(judge);
    h.UI.Register(result);
    Conditions({"win one"}, {"lose one"});
    // Without this flag the panel draws nothing, although it still opens and closes on time.
    Field().ConditionNotices = 1;
  }
  void TearDown() override {
    fight::SetFightManage(nullptr);
    RoundFixture::TearDown();
  }
  // Replaces the field's conditions. Kind 2 goes to the win lines and Kind 3 to the lose lines,
  // each in the order given.
  void Conditions(const std::vector<std::string>& wins, const std::vector<std::string>& loses) {
    Field().ClearConditions();
    Field().ConditionCount = 0;
    for (const std::string& w : wins) Field().AddCondition({.Kind = 2, .Text = w});
    for (const std::string& l : loses) Field().AddCondition({.Kind = 3, .Text = l});
  }
  // The 52/1 of a command round.
  void CommandRound() { Receive(net::FightCount{3}.Encode()); }
  // Advances the clock before painting and drops the old texts first, so h.Texts holds this one
  // frame. After(0) paints without letting time pass, which is how a slide gets its first frame.
  void After(uint32_t ms) {
    clock.Advance(ms);
    h.Texts.clear();
    h.Frame();
  }
  // Writes each text as text@x,y/width, for example win@61,248/36, so that place and width are
  // compared together.
  std::vector<std::string> Placed() {
    std::vector<std::string> out;
    for (const media::TTextOutCall& t : h.Texts)
      out.push_back(t.Text + "@" + std::to_string(t.X) + "," + std::to_string(t.Y) + "/" + std::to_string(t.WrapWidth));
    return out;
  }

  testkit::WidgetHarness h{800, 600};
  fight::THJ_BattleJudgeCdnForm* judge = nullptr;
  fight::THJ_BattleResultForm* result = nullptr;
};

TEST_F(JudgePanels, SlidesInOverAThirdOfASecondAndOutAfterThreeSecondsOncePerFight) {
  CommandRound();
  ASSERT_TRUE(judge->Visible);
  struct Step {
    uint32_t ms;  // since the last step
    int32_t offset;
    uint8_t sliding;
  };
  // The times are added up: 0, 167 and 333 ms. The first frame only starts the slide at -400;
  // after 167 of 333 ms about 200.6 of the 400 pixels are covered, which leaves -199.
  for (const Step& s : {Step{0, -kPicW, 1}, Step{167, -199, 1}, Step{166, 0, 0}}) {
    After(s.ms);
    EXPECT_EQ(judge->SlideOffset, s.offset) << s.ms;
    EXPECT_EQ(judge->Sliding, s.sliding) << s.ms;
  }
  EXPECT_EQ(h.Main.At(0, 179), kWinColour) << "the win picture rests at the left edge";
  EXPECT_EQ(h.Main.At(400, 382), kLoseColour) << "the lose picture at the middle";
  // 333 + 667 makes a full second since the slide's first frame, so the steps of 1000 that follow
  // land on whole seconds.
  After(667);  // one second
  After(1000);
  EXPECT_EQ(judge->SlideState, 1) << "two seconds counted";
  After(1000);
  EXPECT_EQ(judge->SlideState, 2) << "the third second starts the slide-out";
  After(167);
  // Halfway out, the win picture covers x up to 400 - 201 - 1 = 198, and the lose picture starts
  // at 400 + 201 = 601. The four pixels below sit on either side of these edges.
  EXPECT_EQ(judge->SlideOffset, -201);
  EXPECT_EQ(h.Main.At(198, 179), kWinColour);
  EXPECT_EQ(h.Main.At(199, 179), 0) << "the win picture leaves to the left";
  EXPECT_EQ(h.Main.At(600, 382), 0) << "the lose picture leaves to the right";
  EXPECT_EQ(h.Main.At(601, 382), kLoseColour);
  After(166);
  EXPECT_FALSE(judge->Visible);
  // Closed is what keeps the panel from opening again in this fight; the end of the fight sets it
  // back to 0.
  EXPECT_EQ(judge->Closed, 1);
  // The next round of the same fight does not show it again; a new fight does.
  CommandRound();
  EXPECT_FALSE(judge->Visible);
  manager->FightEnd();
  ASSERT_EQ(manager->Field(), nullptr);
  EXPECT_EQ(judge->Closed, 0);
}

// The command-phase start opens the panel itself, before the round is reset,
// whoever starts it.
TEST_F(JudgePanels, TheCommandPhaseStartOpensThePanel) {
  ASSERT_FALSE(judge->Visible);
  // Called directly, without the message that CommandRound sends, so the opening must come from
  // the phase start itself.
  Field().StartCommandPhase();
  EXPECT_TRUE(judge->Visible);
  EXPECT_NE(judge->SlideState, 0) << "its slide-in started";
}

// A round that starts while the panel still rests on screen leaves it there:
// only a hidden panel is shown and slid in.
TEST_F(JudgePanels, ARoundStartedWhileThePanelRestsDoesNotSlideItInAgain) {
  CommandRound();
  After(0);
  // 400 ms is more than the 333 of the slide, so the panel is at rest, while its three seconds are
  // not yet over.
  After(400);
  ASSERT_EQ(judge->SlideOffset, 0);
  ASSERT_EQ(judge->Sliding, 0);
  CommandRound();
  // A slide started again would show in this frame as an offset of -400, since no time has passed.
  After(0);
  EXPECT_EQ(judge->SlideOffset, 0);
  EXPECT_EQ(judge->Sliding, 0);
}

TEST_F(JudgePanels, APressDuringTheSlideInDoesNothingAndAfterItStartsTheSlideOut) {
  CommandRound();
  // The slide counts as running from its first frame on, so this paint is needed before the press
  // can be refused.
  After(0);
  fight::BlinkJudgePanel();
  EXPECT_EQ(judge->SlideState, 1) << "refused while sliding";
  After(400);
  EXPECT_EQ(judge->SlideOffset, 0);
  fight::BlinkJudgePanel();
  EXPECT_EQ(judge->SlideState, 2);
  // The slide-out also begins with its first frame, still at offset 0. The 400 ms after it carry
  // the panel off and hide it.
  After(0);
  EXPECT_EQ(judge->SlideOffset, 0);
  After(400);
  EXPECT_FALSE(judge->Visible);
  fight::BlinkJudgePanel();  // hidden: nothing
  EXPECT_EQ(judge->SlideState, 2);
}

// The field's end clears the panel's blink state, except while a slide runs
// (the panel refuses every blink change then).
TEST_F(JudgePanels, TheFieldsEndClearsTheBlinkUnlessASlideRuns) {
  struct Case {
    const char* what;
    bool frameFirst;
    uint8_t state;
  };
  for (const Case& c : {Case{"before the slide's first frame", false, 0}, Case{"during the slide", true, 1}}) {
    SCOPED_TRACE(c.what);
    // The panel is shared by both cases, so what the first left behind is cleared before the next
    // round opens it.
    judge->NewFight();
    // The first case ended the fight and with it the field, so the second has to start a new one.
    if (!manager->Field()) Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1)}));
    CommandRound();
    ASSERT_TRUE(judge->Visible);
    if (c.frameFirst) After(0);
    ASSERT_EQ(judge->SlideState, 1);
    manager->FightEnd();
    EXPECT_EQ(judge->SlideState, c.state);
    // The start time goes with the state: it is 0 exactly when the blink was cleared and is kept
    // while the slide runs.
    EXPECT_EQ(judge->SlideStart == 0, c.state == 0);
    judge->Hide();
  }
}

// A fight ending while the panel is still up leaves it resting: it counts no
// more without a field, so the next fight opens its own panel.
TEST_F(JudgePanels, APanelLeftUpByAShortFightDoesNotCloseTheNextOne) {
  CommandRound();
  ASSERT_TRUE(judge->Visible);
  After(500);
  manager->FightEnd();
  ASSERT_EQ(manager->Field(), nullptr);
  // Five seconds are more than the three that would close the panel during a fight, so a count
  // still running without a field would show in Closed.
  for (int second = 0; second < 5; ++second) After(1000);
  EXPECT_EQ(judge->Closed, 0);
  judge->SetVisible(0);
  Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1)}));
  // SetUp gave its conditions to the earlier field, so they are set again on the new one.
  Conditions({"win one"}, {"lose one"});
  CommandRound();
  EXPECT_TRUE(judge->Visible) << "the next fight's panel";
}

TEST_F(JudgePanels, LinesStandAtTheirOffsetsAndLoseLinesEndAt743) {
  struct Case {
    const char* what;
    std::vector<std::string> wins, loses;
    std::vector<std::string> placed;
  };
  // A byte is 12 pixels wide, so "lose" takes 48 and starts at 743 - 48 = 695, and the 16 bytes of
  // "longer lose line" take 192 and start at 551. Win lines keep x at 61 whatever their length.
  const std::vector<Case> cases = {
      {"one line each: the middle offsets", {"win"}, {"lose"}, {"win@61,248/36", "lose@695,421/48"}},
      {"two lines each: 24 pixels apart",
       {"first", "second"},
       {"a", "longer lose line"},
       {"first@61,234/60", "second@61,258/72", "a@731,412/12", "longer lose line@551,436/192"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Conditions(c.wins, c.loses);
    judge->NewFight();
    judge->Show();
    // The panel is set to its resting place by hand, so the slide does not shift the x values
    // being compared.
    judge->SlideOffset = 0;
    After(0);
    EXPECT_EQ(Placed(), c.placed);
    for (const media::TTextOutCall& t : h.Texts) {
      EXPECT_EQ(t.Size, 24);
      EXPECT_EQ(t.Effect, 2);
      EXPECT_EQ(t.TextColor, 0xFFFFFFu);
      EXPECT_EQ(t.LineHeight, 24);
    }
    judge->Hide();
  }
}

TEST_F(JudgePanels, WithoutConditionsOrForAWatcherNothingIsDrawnButThePanelStillCloses) {
  struct Case {
    const char* what;
    std::vector<std::string> wins, loses;
    uint8_t notices, fightState;
  };
  // Each case takes away one thing the drawing needs: a lose line, the notices flag or the state
  // of a fighter.
  for (const Case& c : {Case{"no lose line", {"win"}, {}, 1, 1}, Case{"notices off", {"win"}, {"lose"}, 0, 1},
                        Case{"a watcher", {"win"}, {"lose"}, 1, 4}}) {
    SCOPED_TRACE(c.what);
    Conditions(c.wins, c.loses);
    Field().ConditionNotices = c.notices;
    Me().FightState = c.fightState;
    judge->NewFight();
    judge->SecondCount = 0;
    // Wipes what an earlier frame painted, so a pixel of 0 means that this case drew nothing
    // there.
    h.Main.Fill(0);
    CommandRound();
    After(400);
    EXPECT_TRUE(h.Texts.empty());
    EXPECT_EQ(h.Main.At(0, 179), 0);
    // Three seconds start the slide-out and the last 400 ms finish it, the same course as for a
    // panel that is drawn.
    for (int i = 0; i < 3; ++i) After(1000);
    After(400);
    EXPECT_FALSE(judge->Visible);
    EXPECT_EQ(judge->Closed, 1);
  }
}

TEST_F(JudgePanels, ResultPanelLines) {
  struct Case {
    const char* what;
    bool defeated, received;
    std::vector<std::string> numbers;
  };
  for (const Case& c : {Case{"banner only", false, false, {}}, Case{"defeated", true, false, {"2@435,256"}},
                        Case{"both", true, true, {"2@435,256", "7@435,353"}}}) {
    SCOPED_TRACE(c.what);
    result->Show();
    // A count is shown once its setter has been called. The cases leave one or both out to prove
    // that neither label nor number appears on its own.
    if (c.defeated) result->SetDefeated(2);
    if (c.received) result->SetReceived(7);
    h.Main.Fill(0);
    After(0);
    std::vector<std::string> numbers;
    for (const media::TTextOutCall& t : h.Texts) {
      numbers.push_back(t.Text + "@" + std::to_string(t.X) + "," + std::to_string(t.Y));
      EXPECT_EQ(t.TextColor, 0xFFFFu);
    }
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(h.Main.At(248, 62), Rgb565(31, 63, 0));
    // Label and number belong together: the label's pixel is filled exactly when its count was
    // set.
    EXPECT_EQ(h.Main.At(268, 211) != 0, c.defeated) << "label 1";
    EXPECT_EQ(h.Main.At(404, 355) != 0, c.received) << "label 4";
    if (c.defeated && c.received) {
      EXPECT_EQ(testkit::CompareWithGolden("battle_result_panel", h.Main.Target().Pixels, 800, 600), "");
    }
    result->Hide();
    // Hide must put back both flags and both values, or the next fight would open with the old
    // counts.
    EXPECT_EQ(result->DefeatedShown + result->ReceivedShown + result->DefeatedValue + result->ReceivedValue, 0);
  }
}

// The command bar and its buttons leave the screen to the result panel and
// come back when the sequence ends.
TEST_F(JudgePanels, TheEndSequenceShowsTheResultAndHandsItBothCounts) {
  auto* bar = new fight::TWY_BattleMainForm;
  h.UI.Register(bar);
  // Shown first, so that its absence under the result can be seen as a change.
  bar->Show();
  Field().EndState.DeadCountSide2 = 3;
  Field().EndState.GainedItemCount = 1;
  Field().EndState.FightOver = 1;
  // The sequence is entered at step 5 with FightOver set, and one frame is enough to bring up the
  // result panel.
  Field().EndState.EndStep = 5;
  Field().Frame();
  ASSERT_TRUE(result->Visible);
  EXPECT_FALSE(bar->Visible) << "the bar is hidden under the result";
  // Runs a second at a time until the sequence clears FightOver itself. The counts are read at
  // step 2, by which time both have been handed over.
  while (Field().EndState.FightOver) {
    clock.Advance(1000);
    Field().Frame();
    if (Field().EndState.EndStep == 2) {
      EXPECT_EQ(result->DefeatedValue, 3);
      EXPECT_EQ(result->ReceivedValue, 1);
    }
    // FightOver is asked again because the frame just run may have ended the sequence, and the bar
    // is then allowed back.
    if (Field().EndState.FightOver) {
      EXPECT_FALSE(bar->Visible);
    }
  }
  EXPECT_FALSE(result->Visible);
  EXPECT_TRUE(bar->Visible) << "the bar returns with the map screen";
}

TEST_F(JudgePanels, Golden) {
  Conditions({"Defeat all"}, {"All fall", "Round 30 passes"});
  CommandRound();
  // The first frame starts the slide and the next, 400 ms later, finds it finished, so the picture
  // shows the panel at rest.
  After(0);
  After(400);
  EXPECT_EQ(testkit::CompareWithGolden("battle_judge_panel", h.Main.Target().Pixels, 800, 600), "");
}

}  // namespace
}  // namespace fight_tests
