// The two action games the server joins in: dodging missiles (its clock,
// missiles, hits and 57/12) and shooting birds (its wait for the paths, the
// count-in, shots, hits and the decision).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo_minigames.h"
#include "minigames/action/server_joined/dodge_missile_game.h"
#include "minigames/action/server_joined/shoot_bird_game.h"
#include "table_fixture.h"
#include "testkit/bytes.h"
#include "testkit/server_game_bodies.h"

namespace minigames {
namespace {

using testkit::Bytes;

std::vector<std::string> Results(const std::vector<std::string>& bodies) {
  std::vector<std::string> out;
  for (const std::string& body : bodies)
    if (body.size() == 3 && body[0] == 57 && body[1] == 1) out.push_back(body);
  return out;
}

class DodgeTest : public TableFixture {
 protected:
  DodgeTest() {
    // Every missile lands in the left column, clear of the figure at 500.
    platform::ScriptRandom(std::vector<int32_t>(3000, 0));
    // The random script is in place before the game is created, so draws made at creation would
    // come from it too.
    Receive(testkit::DemoMiniGameStart(dodge::kGameId));
    game_ = dodge::Game();
  }
  // Runs the count-in and stops on the frame that sets Running, before a missile has been placed.
  // The limit of 200 frames keeps a stuck count-in from hanging the test, so a caller that depends
  // on the start checks Running itself.
  void Run() {
    game_->StartPlay();
    for (int i = 0; i < 200 && !game_->Running; ++i) Frames(1);
  }
  // A member, so the list window exists before the constructor body receives the start message.
  dodge::TSport_DodgeMissile_Form list_;
  // Borrowed from the running game, not owned by the test.
  dodge::TSport_DodgeMissile* game_ = nullptr;
};

TEST_F(DodgeTest, TheFirstStepPlacesAllTwentyMissiles) {
  ASSERT_NE(game_, nullptr);
  Frames(20);
  EXPECT_EQ(game_->Countdown, 10) << "nothing before Start";
  Run();
  ASSERT_TRUE(game_->Running);
  // A bottom edge of 0 marks a missile not placed yet. Missiles are numbered from 1, so index 0 is
  // left out of both loops.
  for (std::size_t i = 1; i <= dodge::kMissiles; ++i) EXPECT_EQ(game_->Missiles[i].Bottom, 0);
  Frames(1);
  for (std::size_t i = 1; i <= dodge::kMissiles; ++i) {
    const dodge::TMissile& m = game_->Missiles[i];
    EXPECT_EQ(m.Right - m.Left, dodge::kMissileSize);
    // A new missile starts just above the screen at -52 and moves in the same step; zero draws
    // give it speed 3, so its top is -49.
    EXPECT_EQ(m.Top, -dodge::kMissileSize + 3) << "placed, then moved by its speed";
  }
  EXPECT_EQ(game_->Missiles[0].Bottom, 0) << "missile 0 never moves";
}

TEST_F(DodgeTest, TheCountInHoldsItsLastPictureTwoHundredMillisecondsBeforePlay) {
  game_->StartPlay();
  // Stops on the first frame that shows 1, so the frames below measure the hold from there: six
  // make 180 ms, eight make 240 ms.
  for (int i = 0; i < 200 && game_->Countdown > 1; ++i) Frames(1);
  ASSERT_EQ(game_->Countdown, 1);
  EXPECT_FALSE(game_->Running);
  Frames(6);
  EXPECT_FALSE(game_->Running) << "180 ms on the last picture";
  Frames(2);
  EXPECT_TRUE(game_->Running);
}

TEST_F(DodgeTest, MissilesStepFasterInTheLastTenSeconds) {
  Run();
  Frames(1);
  // Measures the fall of missile 1 over some frames. Its speed is 3, so the distance divided by 3
  // is the number of steps taken.
  auto fallOver = [&](int frames) {
    const int32_t top = game_->Missiles[1].Top;
    Frames(frames);
    return game_->Missiles[1].Top - top;
  };
  // Ten frames are 300 ms, which hold five steps of 60 ms, or 15 pixels.
  EXPECT_EQ(fallOver(10), 5 * 3) << "every 60 ms";
  // Twenty seconds on: ten left.
  clock_.Advance(19700);
  // Eleven frames, the jump and this frame add up to 330 + 19700 + 30 = 20060 ms of play, so at
  // most ten of the thirty seconds are left.
  Frames(1);
  ASSERT_LE(game_->TimeLeft, 10);
  // 300 ms would hold 25 steps of 12 ms, but a frame makes at most one, so the fall is 10 * 3 = 30
  // pixels.
  EXPECT_EQ(fallOver(10), 10 * 3) << "every 12 ms, once a frame";
}

TEST_F(DodgeTest, AHitHoldsTheFigureForHalfASecond) {
  Run();
  game_->PointerMoved(0, 700, 500);
  Frames(2);
  // Taken after the figure has begun to follow the pointer, so that the standstill below comes
  // from the hit and not from a figure at rest.
  const int32_t before = game_->Figure->ScreenX;
  EXPECT_GT(before, 500) << "the first move needs no wait";
  Receive(testkit::DodgeHit(1, 4));
  EXPECT_EQ(game_->Figure->Lives, 4);
  Frames(16);  // 480 ms
  EXPECT_EQ(game_->Figure->ScreenX, before);
  // The seventeenth frame brings the time to 510 ms, past the half second, and the figure goes on
  // by one move of 4 pixels.
  Frames(1);
  EXPECT_EQ(game_->Figure->ScreenX, before + 4);
}

TEST_F(DodgeTest, ServerMessagesActOnMissilesLivesTimeAndTheList) {
  Run();
  Receive(testkit::DodgeCaption(3, "ABCDEFGHIJ"));
  EXPECT_EQ(list_.Buttons[3]->Caption, "ABCDEFGHIJ");
  EXPECT_EQ(list_.Count, 3);
  // Number, left, top, speed, lives and time left in one message. Right and bottom are not sent:
  // they follow from the size of 52, so 100 and 200 give 152 and 252.
  Receive(testkit::DodgeMissile(4, 100, 200, 9, 2, 17));
  EXPECT_EQ((std::array<int32_t, 4>{game_->Missiles[4].Left, game_->Missiles[4].Top, game_->Missiles[4].Right,
                                    game_->Missiles[4].Bottom}),
            (std::array<int32_t, 4>{100, 200, 152, 252}));
  EXPECT_EQ(game_->Missiles[4].Speed, 9);
  EXPECT_EQ(game_->Figure->Lives, 2);
  EXPECT_EQ(game_->TimeLeft, 17);
  Receive(testkit::DodgeTime(12));
  EXPECT_EQ(game_->TimeLeft, 12);
  // Set by hand, to show that placing a missile anew clears its hit mark.
  game_->Missiles[4].Hit = 1;
  Receive(testkit::DodgePlace(4, 300, 10, 5));
  EXPECT_EQ(game_->Missiles[4].Hit, 0);
  EXPECT_EQ(game_->Missiles[4].Left, 300);
  Receive(testkit::DodgeFall());
  // The placing message gave top 10 and speed 5, so one fall step ends at 15.
  EXPECT_EQ(game_->Missiles[4].Top, 15);
  // Kind 6: each caption from the byte of its number, as long as that byte says.
  Receive(testkit::DodgeCaptions(std::string("\x02XY\x01", 4)));
  // The length byte is itself the first character. Byte 1 holds 2, so caption 1 is that byte and
  // the X; caption 2 starts at the X, whose code is 88, and gets the three bytes that remain.
  EXPECT_EQ(list_.Buttons[1]->Caption, std::string("\x02X", 2));
  EXPECT_EQ(list_.Buttons[2]->Caption, std::string("XY\x01", 3)) << "88 bytes asked, the body's end cuts them";
  Receive(testkit::DodgeClear(3));
  EXPECT_EQ(list_.Buttons[3]->Caption, "....");
  // The hit that takes the last life decides the game.
  Receive(testkit::DodgeHit(4, 0));
  EXPECT_EQ(game_->Figure->Dead, 1);
  // Past missile 20, or cut short: the fields set before stay.
  Receive(testkit::DodgeMissile(21, 1, 2, 3, 4, 5));
  // The fields are stored one after another as they are read. Cut at 12 bytes, the message still
  // carries the left edge 7 but ends before the speed.
  Receive(testkit::Cut(testkit::DodgeMissile(5, 7, 8, 9, 4, 5), 12));
  EXPECT_EQ(game_->Missiles[5].Left, 7);
  EXPECT_EQ(game_->Missiles[5].Speed, 0) << "the speed byte was not there";
}

TEST_F(DodgeTest, FiveHitsLoseAndTheClockWins) {
  Run();
  // Each message carries the lives that remain, not the loss, so the last one with 0 decides the
  // game.
  for (uint8_t lives : {4, 3, 2, 1, 0}) Receive(testkit::DodgeHit(1, lives));
  Frames(1);
  EXPECT_TRUE(Results(Taken()).empty()) << "the result waits three seconds";
  // 110 frames make 3.3 s, past the three-second wait before the result is sent.
  Frames(110);
  EXPECT_EQ(Results(Taken()), std::vector<std::string>{Bytes({57, 1, 0})});
  EXPECT_EQ(game_->Active, 0);
}

TEST_F(DodgeTest, TimeRunningOutWithLivesLeftWins) {
  Run();
  // The whole play time passes in one step. The figure still has its lives, so the end of the
  // clock counts as a win.
  clock_.Advance(30000);
  Frames(1);
  EXPECT_EQ(game_->TimeLeft, 0);
  Frames(110);
  EXPECT_EQ(Results(Taken()), std::vector<std::string>{Bytes({57, 1, 1})});
}

TEST_F(DodgeTest, LeavingBeforeTheCountdownEndsReportsAtOnce) {
  game_->StartPlay();
  // Only 60 ms into the count-in, so leaving needs neither running play nor the three-second wait.
  Frames(2);
  game_->Leave();
  EXPECT_EQ(Results(Taken()), std::vector<std::string>{Bytes({57, 1, 0})});
}

class BirdTest : public TableFixture {
 protected:
  BirdTest() {
    Receive(testkit::DemoMiniGameStart(birds::kGameId));
    game_ = birds::Game();
  }
  // Brings the game from waiting into play. Callers use StartPlay first, as the paths alone are
  // only one of the two things needed; the loop is bounded so that a game that stays waiting fails
  // its test instead of hanging it.
  void Count() {
    Receive(testkit::BirdPaths(testkit::DemoBirdRows()));
    for (int i = 0; i < 200 && game_->State == birds::TSportShootBird::kWaiting; ++i) Frames(1);
  }
  birds::TShootBirdForm window_;
  birds::TSportShootBird* game_ = nullptr;
};

TEST_F(BirdTest, NothingRunsBeforeThePathsCome) {
  ASSERT_NE(game_, nullptr);
  game_->StartPlay();
  const std::vector<std::string> sent = Taken();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 3), Bytes({57, 13, 2}));
  EXPECT_EQ(sent[0].size(), 11u) << "the tick count as an 8-byte value";
  EXPECT_TRUE(window_.Visible);
  // Nine seconds, longer than the count-in, show that it is the missing paths that hold the game
  // back.
  Frames(300);
  EXPECT_EQ(game_->State, birds::TSportShootBird::kWaiting);
  EXPECT_FALSE(game_->CountdownStarted);
  // A shot fired while waiting must not count against the thirty.
  game_->Fire();
  EXPECT_EQ(game_->ShotsFired, 0);
  Count();
  EXPECT_EQ(game_->State, birds::TSportShootBird::kRunning);
  const birds::TPathTable& paths = birds::FlightPaths();
  EXPECT_EQ(paths[1][1], 184);
  EXPECT_EQ(paths[150][10], 632);
  // Rows and waypoints are numbered from 1. Each waypoint lies exactly 25 to the left or right of
  // the one before, and the path stays between 50 and 741.
  for (int r = 1; r <= birds::kPathRows; ++r)
    for (int c = 1; c <= birds::kWaypoints; ++c) {
      ASSERT_GE(paths[r][c], 50);
      ASSERT_LE(paths[r][c], 741);
      if (c > 1) {
        ASSERT_EQ(std::abs(paths[r][c] - paths[r][c - 1]), 25) << r << " " << c;
      }
    }
}

TEST_F(BirdTest, APathRowPastTheTableStopsAtThatBird) {
  std::array<uint8_t, 15> rows{};
  rows.fill(7);
  // The array counts from 0 and the birds from 1, so this is the row of bird 5. 151 is one past
  // the last row: bird 4 has its row already, bird 5 keeps 0, and the message does not count as
  // received.
  rows[4] = 151;
  Receive(testkit::BirdPaths(rows));
  EXPECT_EQ(game_->Birds[4].Row, 7);
  EXPECT_EQ(game_->Birds[5].Row, 0);
  EXPECT_EQ(game_->PathsReceived, 0);
  Receive(testkit::Cut(testkit::BirdPaths(testkit::DemoBirdRows()), 10));
  // Ten bytes reach just as far as the row of bird 7. The rows read before the cut stay, but the
  // paths still count as not received.
  EXPECT_EQ(game_->Birds[7].Row, testkit::DemoBirdRows()[6]);
  EXPECT_EQ(game_->PathsReceived, 0);
}

TEST_F(BirdTest, AThousandPointsWinNineHundredLose) {
  for (auto [score, result] : {std::pair{1000, 1}, std::pair{900, 0}}) {
    SCOPED_TRACE(score);
    Receive(testkit::DemoMiniGameStart(birds::kGameId));
    services_.Manager.EndGame();
    Receive(testkit::DemoMiniGameStart(birds::kGameId));
    // The pointer is fetched again because EndGame has ended the game it pointed to.
    game_ = birds::Game();
    game_->StartPlay();
    Count();
    game_->Score = score;
    // 61 seconds in one step run past the end of play, so the score set above decides alone.
    clock_.Advance(61000);
    Frames(2);
    EXPECT_EQ(game_->State, result ? birds::TSportShootBird::kWon : birds::TSportShootBird::kLost);
    Frames(110);
    EXPECT_EQ(Results(Taken()), std::vector<std::string>{Bytes({57, 1, static_cast<uint8_t>(result)})});
    // The window belongs to the test and serves both passes, so it is shown again for the next
    // game.
    window_.Show();
  }
}

TEST_F(BirdTest, ShotsWaitASecondAndStopAtThirty) {
  game_->StartPlay();
  Count();
  game_->Fire();
  game_->Fire();
  EXPECT_EQ(game_->ShotsFired, 1) << "the first shot is not a second old";
  for (int n = 0; n < 40; ++n) {
    // 34 frames are 1020 ms, just over the second that must lie between shots. Forty more tries
    // after the first would make 41 shots without the limit.
    Frames(34);
    game_->Fire();
  }
  EXPECT_EQ(game_->ShotsFired, birds::kShots);
}

TEST_F(BirdTest, AShotCrossingTheBirdsHitsTheFirstBirdOverIt) {
  game_->StartPlay();
  Count();
  // The birds of the first group, all over the figure.
  for (int i = 1; i <= birds::kGroup; ++i) game_->Birds[static_cast<std::size_t>(i)].Row = 1;
  game_->PointerMoved(0, 134, 500);
  // Gives the figure time to reach the pointer before it fires.
  for (int i = 0; i < 30; ++i) Frames(1);
  game_->Fire();
  int32_t lowest = 1000;
  // Stops at the first score, or after 40 frames when the shot misses; lowest, the smallest Y
  // reached, only serves the failure message.
  for (int i = 0; i < 40 && game_->Score == 0; ++i) {
    Frames(1);
    lowest = std::min(lowest, game_->Shots[1].Y);
  }
  // The birds of the group share one row, yet the shot scores for a single bird.
  EXPECT_EQ(game_->Score, birds::kBirdScore) << "lowest " << lowest << " bird " << game_->Birds[1].X;
  EXPECT_EQ(game_->HitFlag, 1);
}

}  // namespace
}  // namespace minigames
