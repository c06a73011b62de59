// The count-in, the seconds and the result of the countdown games on a
// virtual clock: a 30-second game ends as the seconds reach 0, its result
// word shows 3000 ms before the one report, a leave during the count-in
// reports 0 at once; and the sprite-strip object's frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "minigames/framework/countdown_sequence.h"
#include "testkit/bytes.h"

namespace minigames {
namespace {

using testkit::Bytes;

class CountdownTest : public GameFixture {
 protected:
  // One logic step and the draw pass's result check, as a game runs them.
  void Step(TCountdownSequence& s) {
    clock_.Advance(30);
    s.CountdownStep();
    if (s.State == TCountdownSequence::kPlaying && s.SecondsLeft == 0) s.End();
    s.SecondsTick();
    s.DrawResult(s.Won() ? "You Win" : "You Lose");
  }
};

TEST_F(CountdownTest, AThirtySecondGameEndsAtZeroAndReportsOnceThreeSecondsLater) {
  TCountdownSequence s({.Seconds = 30, .Lives = 0, .WinScore = 15});
  std::vector<int32_t> shown;
  while (s.State == TCountdownSequence::kCountdown) {
    clock_.Advance(1000);
    Step(s);
    shown.push_back(s.CountdownNumber);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{3, 2, 1, 0, -1, -2})) << "3, 2, 1, Go, then play";
  s.Score = 15;
  uint32_t began = clock_.TickCount();
  while (s.SecondsLeft > 0 && clock_.TickCount() - began < 40000) Step(s);
  EXPECT_GE(clock_.TickCount() - began, 30000u);
  EXPECT_EQ(s.State, TCountdownSequence::kPlaying);
  Step(s);
  EXPECT_EQ(s.State, TCountdownSequence::kOver) << "0 seconds show for one frame at most";
  for (int i = 0; i < 99; ++i) Step(s);
  EXPECT_TRUE(Taken().empty()) << "the word shows first";
  Step(s);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 1})});
  for (int i = 0; i < 100; ++i) Step(s);
  EXPECT_TRUE(Taken().empty()) << "reported once";
}

TEST_F(CountdownTest, WinsNeedTheScoreAndALifeWhereThereAreLives) {
  struct Case {
    int32_t Lives, LivesLeft, Score;
    bool Won;
  };
  for (const Case& c : {Case{0, 0, 15, true}, Case{0, 0, 14, false}, Case{3, 1, 30, true}, Case{3, 0, 30, false},
                        Case{3, 2, 29, false}}) {
    TCountdownSequence s({.Seconds = 30, .Lives = c.Lives, .WinScore = c.Lives ? 30 : 15});
    s.Lives = c.LivesLeft;
    s.Score = c.Score;
    EXPECT_EQ(s.Won(), c.Won) << c.Lives << " " << c.LivesLeft << " " << c.Score;
  }
}

TEST_F(CountdownTest, LeavingDuringTheCountInReportsZeroAtOnce) {
  TCountdownForm window("TKtreeForm", 29, 57, 26);
  window.Show();
  TCountdownSequence s({});
  clock_.Advance(1000);
  Step(s);
  s.Quit(29);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  EXPECT_FALSE(window.Visible);
  s.End();
  clock_.Advance(5000);
  Step(s);
  EXPECT_TRUE(Taken().empty());
}

TEST_F(CountdownTest, ASpriteStripCyclesAndOneFrameStaysOnFrameZero) {
  TTobj drop;
  drop.Active = 1;
  drop.FrameHeight = 10;
  drop.Width = 8;
  drop.LastFrame = 2;
  std::vector<int32_t> tops;
  for (int i = 0; i < 4; ++i) drop.DrawStep(), tops.push_back(drop.SourceRect.Top);
  EXPECT_EQ(tops, (std::vector<int32_t>{0, 10, 20, 0}));
  drop.LastFrame = 0;
  drop.DrawStep();
  drop.DrawStep();
  EXPECT_EQ(drop.SourceRect.Top, 0);
  EXPECT_EQ(drop.Frame, 0);
}

}  // namespace
}  // namespace minigames
