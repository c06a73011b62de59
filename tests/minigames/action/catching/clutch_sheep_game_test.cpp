// Sheep catching: the line step over a table, the drops into the pens of
// the right and the wrong colour, the count-in that keeps the sheep, the
// shared escape, the rounds, the conveyor's wrap, the time out and the leave.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "minigames/action/catching/clutch_sheep_game.h"
#include "testkit/bytes.h"

namespace minigames::clutchsheep {
namespace {

using testkit::Bytes;

// The longer axis moves one pixel and the shorter one gathers its slope in Fraction. From (100,
// 100) to (110, 103) the slope is 3 / 10, so 0.5 becomes 0.8 with Y unchanged, while 0.9 becomes
// 1.2, which moves Y by one and leaves 0.2. The steep case moves both axes at once and keeps no
// fraction.
TEST(SheepLine, OneStepTowardsTheTarget) {
  struct Case {
    const char* Name;
    int32_t X, Y, TX, TY;
    double Fraction;
    TLineStep Step;
  };
  for (const Case& c : {Case{"steep: one each way", 100, 100, 102, 110, 0, {101, 101, 0}},
                        Case{"vertical", 100, 100, 100, 90, 0, {100, 99, 0}},
                        Case{"flat: the fraction gathers", 100, 100, 110, 103, 0.5, {101, 100, 0.8}},
                        Case{"flat: a whole pixel from the fractions", 100, 100, 110, 103, 0.9, {101, 101, 0.2}},
                        Case{"exactly diagonal", 100, 100, 90, 90, 0, {99, 99, 0}},
                        Case{"at the target", 100, 100, 100, 100, 0, {100, 100, 0}}}) {
    const TLineStep r = LineStep(c.X, c.Y, c.TX, c.TY, c.Fraction);
    EXPECT_EQ((TPoint{r.X, r.Y}), (TPoint{c.Step.X, c.Step.Y})) << c.Name;
    // Sums such as 0.9 + 0.3 are not exact in binary, hence the tolerance.
    EXPECT_NEAR(r.Fraction, c.Step.Fraction, 1e-9) << c.Name;
  }
}

class ClutchSheepTest : public ActionFixture {
 protected:
  ClutchSheepTest() {
    form_ = std::make_unique<TClutchsheepForm>();
    Register(manager_);
    StartGame(net::MiniGameStart{kGameId, 0, 0, 0}.Encode());
  }
  // Looked up on each call, so it follows a game that a test has ended and started again.
  TSport_Clutchsheep& Game() { return *dynamic_cast<TSport_Clutchsheep*>(manager_.Game(kGameId)); }
  // Start, then the count-in of 3, 2, 1, "Go".
  TSport_Clutchsheep& Playing() {
    start_.ButtonClicked(KP_GameStartForm::kStartTag);
    EXPECT_TRUE(form_->Visible);
    // The bound of 300 frames makes a count-in that never ends fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 300 && Game().State != kPlaying; ++i) Frame();
    EXPECT_EQ(Game().State, kPlaying);
    return Game();
  }
  Tmaterial& Sheep(int32_t i) { return *form_->Sheep[static_cast<size_t>(i)]; }
  // Sheep i picked up and let go with its foot at (x, y).
  void DropAt(int32_t i, int32_t x, int32_t y) {
    form_->SheepPressed(i);
    // A fatal assertion in a helper leaves only the helper, so the calling test carries on after a
    // failed pick-up.
    ASSERT_EQ(Sheep(i).Dragged, 1) << i;
    // The foot is 15 right of and 30 below the sheep's position: a drop at (150, 450) sets the
    // position to (135, 420).
    Sheep(i).PosX = x - 15;
    Sheep(i).PosY = y - 30;
    form_->SheepReleased(i);
  }
  std::unique_ptr<TClutchsheepForm> form_;
};

TEST_F(ClutchSheepTest, TheFirstRoundsSheepAreOutAndCannotBeTakenDuringTheCountIn) {
  for (int32_t i = 1; i <= kSheep; ++i) EXPECT_EQ(Sheep(i).Visible, i <= 4 ? 1 : 0) << i;
  start_.ButtonClicked(KP_GameStartForm::kStartTag);
  Frame();
  form_->SheepPressed(1);
  EXPECT_EQ(Sheep(1).Dragged, 0);
  EXPECT_EQ(form_->Y, -kWidgetLift);
}

TEST_F(ClutchSheepTest, EachDropByWhereTheFootLands) {
  struct Case {
    const char* Name;
    int32_t Sheep, FootX, FootY;
    bool Penned, Escaping;
  };
  // Sheep 3 is of kind 0 (pen 0: 100..248), sheep 4 of kind 1 (pen 1: 248..396).
  const std::vector<Case> cases = {
      {"its own pen", 3, 150, 450, true, false},
      {"another colour's pen", 4, 150, 450, false, true},
      {"a pen further along", 3, 500, 450, false, true},
      {"on the line between two pens", 4, 248, 450, false, true},
      {"outside the pens' zone", 3, 150, 300, false, false},
  };
  for (const Case& c : cases) {
    // Each case needs an unused game, so the one left by the fixture or the previous case is ended
    // first.
    manager_.EndGame();
    Register(manager_);
    StartGame(net::MiniGameStart{kGameId, 0, 0, 0}.Encode());
    TSport_Clutchsheep& game = Playing();
    DropAt(c.Sheep, c.FootX, c.FootY);
    const Tmaterial& s = Sheep(c.Sheep);
    EXPECT_EQ(s.Penned != 0, c.Penned) << c.Name;
    EXPECT_EQ(s.Escaping != 0, c.Escaping) << c.Name;
    EXPECT_EQ(s.Visible, c.Penned ? 0 : 1) << c.Name;
    EXPECT_EQ(game.PennedCount, c.Penned ? 1 : 0) << c.Name;
    if (c.Penned) {
      // The penned place is recorded as the foot point, not as the sheep's position. Index 3 is
      // enough because sheep 3 is the only one penned in these cases.
      EXPECT_EQ((TPoint{form_->Penned[3].X, form_->Penned[3].Y}), (TPoint{c.FootX, c.FootY})) << c.Name;
    }
  }
}

TEST_F(ClutchSheepTest, EscapingSheepShareOneDirectionAndRoamAgainAfterTwoHundredMoves) {
  Playing();
  Tmaterial& s = Sheep(1);
  s.Roaming = 0;
  s.Escaping = 1;
  s.PosX = 300;
  // Direction 1 goes left by 5 pixels a frame: 300 to 295 in the first, then 39 * 5 = 195 more to
  // reach 100, where the next frame turns it to 2.
  form_->EscapeDirection = 1;
  Frame();
  EXPECT_EQ(s.PosX, 295);
  EXPECT_GE(s.PosY, 250);
  EXPECT_LT(s.PosY, 260);
  for (int i = 0; i < 39; ++i) Frame();
  EXPECT_EQ(s.PosX, 100);
  Frame();
  EXPECT_EQ(form_->EscapeDirection, 2) << "turned at the field's edge";
  // Jumps to one move short of the limit, so a single frame ends the escape and resets the
  // counter.
  form_->EscapeCounter = 199;
  Frame();
  EXPECT_EQ(s.Escaping, 0);
  EXPECT_EQ(s.Roaming, 1);
  EXPECT_EQ(form_->EscapeCounter, 0);
}

TEST_F(ClutchSheepTest, ARoundClearedPausesThenTheNextRoundBrings) {
  TSport_Clutchsheep& game = Playing();
  const std::pair<int32_t, int32_t> drops[] = {{1, 300}, {2, 450}, {3, 150}, {4, 300}};  // by kind's pen
  for (const auto& [i, x] : drops) DropAt(i, x, 450);
  EXPECT_EQ(game.PennedCount, 4);
  // The drop itself only raises this flag; State changes in the next frame.
  EXPECT_EQ(game.RoundCleared, 1);
  Frame();
  EXPECT_EQ(game.State, kCleared);
  // With the frame above this makes 83 frames of 30 ms, 2.49 s, just short of the pause's end; two
  // more bring it to 2.55 s.
  Frames(82);
  EXPECT_EQ(game.Round, 1) << "2.49 s";
  Frames(2);
  EXPECT_EQ(game.Round, 2);
  EXPECT_EQ(game.State, kCountdown);
  EXPECT_EQ(game.TargetCount, 8);
  for (int32_t i = 1; i <= 8; ++i) EXPECT_EQ(Sheep(i).Visible, 1) << i;
}

TEST_F(ClutchSheepTest, TheFifthRoundClearedWinsWithNoPause) {
  TSport_Clutchsheep& game = Playing();
  game.Round = kRounds;
  form_->ResetSheep(kSheep, 250);
  // One short of the full count, so a single drop into the right pen clears the round without
  // penning the others.
  game.PennedCount = kSheep - 1;
  DropAt(3, 150, 450);
  EXPECT_EQ(game.Won, 1);
  Frame();
  EXPECT_EQ(game.State, kOver);
  EXPECT_EQ(game.Round, kRounds);
  EXPECT_EQ(Sheep(1).Visible, 1) << "the sheep stay for a win";
}

TEST_F(ClutchSheepTest, ThePensSlideInRoundFourAndAPennedSheepJumpsWithItsPen) {
  TSport_Clutchsheep& game = Playing();
  game.Round = 4;
  // No frame has run since the round was set, so pen 0 still lies at 100..248 and takes the foot
  // at 150.
  DropAt(3, 150, 450);
  ASSERT_EQ(Sheep(3).Penned, 1);
  Tboom& pen = form_->Pens[0];
  // Puts the pen, still 148 wide, at the left end of its slide, so the next frame has to wrap it.
  pen.Left = -49;
  pen.Right = 99;
  game.PenDirection = 1;
  Frame();
  EXPECT_EQ(pen.Left, 543) << "wrapped to 544, then a pixel left";
  // The sheep was penned at X 150, so landing in this range shows it was carried along with the
  // wrapped pen.
  EXPECT_GE(form_->Penned[3].X, 542);
  EXPECT_LE(form_->Penned[3].X, 606);
}

TEST_F(ClutchSheepTest, TheTimeRunningOutLosesAndHidesTheSheepAndOnlyLeavingReports) {
  TSport_Clutchsheep& game = Playing();
  // Empties the messages gathered during the start, so the later checks see only what comes after.
  Taken();
  // 1054 frames of 30 ms are about 31.6 s of play.
  Frames(31 * 34);
  EXPECT_EQ(game.State, kOver);
  for (int32_t i = 0; i <= kSheep; ++i) EXPECT_EQ(Sheep(i).Visible, 0) << i;
  EXPECT_TRUE(Taken().empty()) << "the game reports only when left";
  form_->ExitButton->OnClick();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
}

}  // namespace
}  // namespace minigames::clutchsheep
