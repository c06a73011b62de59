// The bomb game on the virtual clock: the count-in, the bombs' flight and
// landing, a click on a bomb and on the robot, the fourth landing, the clock
// that stops with the robot, the reuse of the bomb records and the leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action_fixture.h"
#include "minigames/action/galleries/kboom_game.h"
#include "testkit/bytes.h"

namespace minigames::kboom {
namespace {

using testkit::Bytes;

// A game becomes Active when Start is pressed and Running only when the count-in is over. Tests of
// the play itself go through Running(), which passes both.
class KBoomTest : public ActionFixture {
 protected:
  KBoomTest() {
    Register(manager_);
    StartGame(net::MiniGameStart{kGameId, 0, 0, 0}.Encode());
  }
  TSport_KBoom& Game() { return *dynamic_cast<TSport_KBoom*>(manager_.Game(kGameId)); }
  TSport_KBoom& Running() {
    start_.ButtonClicked(KP_GameStartForm::kStartTag);
    TSport_KBoom& game = Game();
    EXPECT_EQ(game.Active, 1);
    // The bound keeps a count-in that never ends from hanging the test; the check after it then
    // fails.
    for (int i = 0; i < 100 && !game.Running; ++i) Frame();
    EXPECT_EQ(game.Running, 1);
    return game;
  }
  // A bomb in flight at the stage with a rectangle of its own.
  static TBomb& Flying(TSport_KBoom& game, int32_t k, int32_t stage) {
    // The record is filled in directly instead of through Throw, so NextBomb does not move and the
    // place and stage are known. The box holds a click at (350, 250) but not one at x 299.
    TBomb& bomb = game.Bombs[static_cast<size_t>(k)];
    bomb.Exploded = 0;
    bomb.Side = 1;
    bomb.Stage = stage;
    bomb.Left = 300;
    bomb.Top = 200;
    bomb.Right = 400;
    bomb.Bottom = 300;
    return bomb;
  }
};

TEST_F(KBoomTest, TheCountInRunsTenPicturesAndThenTheClock) {
  start_.ButtonClicked(KP_GameStartForm::kStartTag);
  TSport_KBoom& game = Game();
  int frames = 0;
  while (!game.Running && frames < 100) {
    Frame();
    ++frames;
  }
  // Play begins with the count still at 1; it does not go on to 0.
  EXPECT_EQ(game.CountdownValue, 1);
  // 9 steps of 50 ms or more (200 at 6) and 200 at 1, each a frame longer to restamp.
  EXPECT_GE(frames, 20);
  EXPECT_LE(frames, 40);
  // The game's own clock is still full, because it does not run during the count-in.
  EXPECT_EQ(game.TimeLeft, kSeconds);
}

// Each advance moves the bomb one stage on and gives it a new box. With the robot at x 400, a bomb
// of side 1 spans 346 to 400 and then 326 to 388; on the other side it spans 420 to 474 and then
// 415 to 477.
TEST_F(KBoomTest, ABombGrowsAlongItsStagesAndLandsAfterTheThirteenth) {
  TSport_KBoom& game = Running();
  game.Throw();
  TBomb& bomb = game.Bombs[0];
  const int32_t x = game.Robot->ScreenX, y = game.Robot->ScreenY;
  // The throw picks the side, so the expected box is worked out from the side the bomb got.
  const int32_t left = bomb.Side == 1 ? x - 54 : x + 20;
  EXPECT_EQ((TRect{bomb.Left, bomb.Top, bomb.Right, bomb.Bottom}), (TRect{left, y - 152, left + 54, y - 100}));
  EXPECT_EQ(bomb.Stage, 1);
  game.AdvanceBombs();
  EXPECT_EQ(bomb.Stage, 2);
  EXPECT_EQ((TRect{bomb.Left, bomb.Top, bomb.Right, bomb.Bottom}),
            (TRect{left + (bomb.Side == 1 ? -20 : -5), y - 162, left + (bomb.Side == 1 ? -20 : -5) + 62, y - 98}));
  for (int32_t s = 3; s <= kStages; ++s) game.AdvanceBombs();
  EXPECT_EQ(bomb.Stage, kStages);
  EXPECT_EQ(bomb.Right - bomb.Left, 172);
  EXPECT_EQ(game.HitsTaken, 0);
  // One advance beyond the last stage is the landing: the stage returns to 0, the bomb explodes
  // and a hit is counted.
  game.AdvanceBombs();
  EXPECT_EQ(bomb.Stage, 0);
  EXPECT_EQ(bomb.Exploded, 1);
  EXPECT_EQ(game.HitsTaken, 1);
  // Landings is indexed by the number of the hit, so the first landing lies at 1, not 0.
  EXPECT_EQ(game.Landings[1], (TPoint{bomb.Left, bomb.Top}));
}

// Ten advances from stage 7 would carry a live bomb past the last stage. A bomb that was shot
// keeps its stage, unlike one that landed, whose stage is 0.
TEST_F(KBoomTest, ABombClickedInFlightExplodesWhereItIsAndNeverLands) {
  TSport_KBoom& game = Running();
  TBomb& bomb = Flying(game, 5, 7);
  manager_.MouseDown(0, 0, 350, 250);
  EXPECT_EQ(bomb.Exploded, 1);
  for (int k = 0; k < 10; ++k) game.AdvanceBombs();
  EXPECT_EQ(bomb.Stage, 7);
  EXPECT_EQ(bomb.Left, 300) << "it stays where it was hit";
  EXPECT_EQ(game.HitsTaken, 0);
  TBomb& other = Flying(game, 6, 3);
  manager_.MouseDown(0, 0, 299, 250);
  EXPECT_EQ(other.Exploded, 0) << "a click beside it";
}

// The robot is hit through UnderPointer, so a click at (10, 10) counts as well, while bombs are
// tested against the click's coordinates. The scripted answer 0 costs 1 point, from 98 to 97.
TEST_F(KBoomTest, AClickOnTheRobotCostsItHealthEvenOverABomb) {
  TSport_KBoom& game = Running();
  TBomb& bomb = Flying(game, 0, 4);
  game.Robot->UnderPointer = 1;
  platform::ScriptRandom({1, 0});
  manager_.MouseDown(0, 0, 350, 250);
  EXPECT_EQ(game.Robot->Hp, 98);
  EXPECT_EQ(bomb.Exploded, 1) << "the bomb under the pointer too";
  manager_.MouseDown(0, 0, 10, 10);
  EXPECT_EQ(game.Robot->Hp, 97);
  game.Robot->UnderPointer = 0;
  manager_.MouseDown(0, 0, 10, 10);
  EXPECT_EQ(game.Robot->Hp, 97);
}

// The landing itself counts the hit and sets EndStamp; Finished follows on the next frame, and the
// report about 100 frames after that.
TEST_F(KBoomTest, TheFourthLandingLosesAndLaterLandingsDoNotCount) {
  TSport_KBoom& game = Running();
  game.HitsTaken = 3;
  Flying(game, 10, kStages);
  game.AdvanceBombs();
  EXPECT_EQ(game.HitsTaken, 4);
  EXPECT_NE(game.EndStamp, 0u);
  Taken();
  Frame();
  EXPECT_EQ(game.Finished, 1);
  // This bomb would land on the next advance, so its unchanged stage shows that the flight has
  // stopped.
  Flying(game, 11, kStages);
  Frames(95);
  EXPECT_EQ(game.Bombs[11].Stage, kStages) << "nothing flies once decided";
  EXPECT_TRUE(Taken().empty());
  Frames(5);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  EXPECT_EQ(game.Active, 0);
  Frames(200);
  EXPECT_TRUE(Taken().empty());
}

TEST_F(KBoomTest, TheClockStopsWhenTheRobotDiesAndTheWinIsReportedOnce) {
  TSport_KBoom& game = Running();
  Frames(40);
  // With one point left, any hit kills, whatever the random source answers.
  game.Robot->Hp = 1;
  game.Robot->UnderPointer = 1;
  manager_.MouseDown(0, 0, 10, 10);
  EXPECT_EQ(game.Robot->Dead, 1);
  const int32_t timeLeft = game.TimeLeft;
  Taken();
  Frames(99);
  EXPECT_EQ(game.TimeLeft, timeLeft);
  EXPECT_TRUE(Taken().empty());
  Frames(2);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 1})});
  Frames(100);
  EXPECT_TRUE(Taken().empty());
}

// Once NextBomb has reached kBombRecords, a throw needs a record whose bomb is done and whose
// explosion has played out. NextBomb then goes on counting throws and is no longer an index into
// the records.
TEST_F(KBoomTest, OnceAllRecordsAreThrownAFinishedOneIsThrownAgain) {
  TSport_KBoom& game = Running();
  for (int32_t k = 0; k < kBombRecords; ++k) Flying(game, k, 5);
  game.NextBomb = kBombRecords;
  game.Throw();
  EXPECT_EQ(game.NextBomb, kBombRecords) << "none free: no throw";
  // One exploded with its explosion still showing, one done.
  TBomb& showing = game.Bombs[20];
  showing.Stage = 0;
  showing.Exploded = 1;
  showing.Blast.Start("s10082", 12, 50, 0);
  TBomb& done = game.Bombs[40];
  done.Stage = 0;
  done.Exploded = 1;
  done.Blast.Start("s10082", 12, 50, 0);
  // Both animations are put on their last frame. Record 20 comes earlier but its blast has just
  // begun, so the throw must pass over it and take 40.
  done.Blast.SetFrame(12);
  done.Debris.Start("S10130", 10, 80, 1);
  done.Debris.SetFrame(10);
  game.Throw();
  EXPECT_EQ(game.NextBomb, kBombRecords + 1);
  EXPECT_EQ(done.Stage, 1);
  EXPECT_EQ(done.Exploded, 0);
  EXPECT_FALSE(done.Blast.Finished()) << "its explosion ready again";
  EXPECT_EQ(showing.Stage, 0);
}

// Bombs are clicked at their top left corner, which belongs to the box. None lands, so NextBomb
// can pass kBombRecords only if the records of bombs shot down are used again. Time running out
// with the robot alive gives result 0.
TEST_F(KBoomTest, AWholeGameWithEveryBombShotDownThrowsPastTheRecordsAndRunsOutOfTime) {
  TSport_KBoom& game = Running();
  Taken();
  for (int i = 0; i < 2000 && game.Active; ++i) {
    Frame();
    for (const TBomb& bomb : game.Bombs)
      if (bomb.Stage >= 1 && !bomb.Exploded) manager_.MouseDown(0, 0, bomb.Left, bomb.Top);
  }
  EXPECT_GT(game.NextBomb, kBombRecords);
  EXPECT_EQ(game.HitsTaken, 0);
  EXPECT_EQ(game.TimeLeft, 0);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
}

// The report goes out within the click on the leave button, with no frame in between, and the
// later frames add no second one.
TEST_F(KBoomTest, TheLeaveBeforeTheEndReportsZeroAtOnce) {
  Running();
  Taken();
  start_.ButtonClicked(KP_GameStartForm::kLeaveTag);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  EXPECT_EQ(Game().Active, 0);
  Frames(50);
  EXPECT_TRUE(Taken().empty());
}

}  // namespace
}  // namespace minigames::kboom
