// Whack-a-mole on a virtual clock and a scripted random source: the count-in,
// the holes' hit areas by rise frame (the turtles' creatures 20 higher), the
// strike of the lowest-numbered hole, the bomb's cost, the result at 30
// points and the leave that ends the scoring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "minigames/action/striking/hit_mouse_game.h"
#include "testkit/bytes.h"

namespace minigames::hitmouse {
namespace {

using testkit::Bytes;

// The npc number selects the variant: 19039 gives the mice.
std::string StartBody(uint16_t npc) { return net::MiniGameStart{kGameId, npc, 0, 0}.Encode(); }

class HitMouseTest : public GameFixture {
 protected:
  // Starts the game but not its play: the count-in waits for StartPlay. The reference holds until
  // EndGame, so tests that loop call Start again for each pass.
  KP_THitMouseGame& Start(uint16_t npc = 19039) {
    Register(manager_);
    StartGame(StartBody(npc));
    auto* game = dynamic_cast<KP_THitMouseGame*>(manager_.Game(kGameId));
    EXPECT_NE(game, nullptr);
    return *game;
  }
  // Playing, with every hole empty and the hammer up.
  static void Playing(KP_THitMouseGame& game) {
    game.PlayStarted = true;
    game.Phase = kPlaying;
    game.Hammer = 0;
    for (THole& hole : game.Holes) hole.State = kEmpty, hole.RiseFrame = 0;
  }
  // Puts a hole into the state in which a strike counts. Kind and frame together choose the hit
  // area.
  static void Raise(THole& hole, uint8_t kind, int32_t frame) {
    hole.State = kUp;
    hole.Kind = kind;
    hole.RiseFrame = frame;
  }
};

TEST_F(HitMouseTest, CountsInFromStartThenPlaysFortySeconds) {
  KP_THitMouseGame& game = Start();
  EXPECT_EQ(game.Variant, kMice);
  Frames(40);  // nothing moves before Start
  EXPECT_EQ(game.CountIn, 4);
  manager_.Game(kGameId)->StartPlay();
  // The first step follows at once: the stamp dates from the creation.
  Frames(1);
  EXPECT_EQ(game.CountIn, 3);
  std::vector<int32_t> counts;
  for (int i = 0; i < 4; ++i) {
    // A full second before each frame, so each pass takes one step of the count. The value goes on
    // to -1, and play begins only on the frame after that.
    clock_.Advance(1000);
    Frames(1);
    counts.push_back(game.CountIn);
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{2, 1, 0, -1}));
  Frames(1);  // below 0: play begins
  EXPECT_EQ(game.Phase, kPlaying);
  EXPECT_EQ(game.SecondsLeft, 40);
  // One second is taken off in each pass, so forty passes use up the forty seconds.
  for (int s = 0; s < 40; ++s) {
    clock_.Advance(1000);
    Frames(1);
  }
  EXPECT_EQ(game.Phase, kTimeOver);
  EXPECT_TRUE(Taken().empty());
  // The result waits three seconds after the time is over. No creature was struck, so the score is
  // 0 and the result is a loss.
  clock_.Advance(3000);
  Frames(1);
  EXPECT_EQ(game.Phase, kReported);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  Frames(100);
  EXPECT_TRUE(Taken().empty()) << "reported once";
}

// The Part's hit areas at their edges, and one pixel beyond.
TEST_F(HitMouseTest, HitAreasByRiseFrameAndVariant) {
  struct Case {
    const char* Name;
    uint16_t Npc;
    uint8_t Kind;
    // Screen coordinates, not offsets from the hole. With the hole at (250, 150), creature frame 1
    // covers x 283 to 325 and y 172 to 198, edges included. For the turtles it lies 20 higher, so
    // 152 hits and 198 misses; their bomb stays in place.
    int32_t Frame, X, Y;
    bool Hit;
  };
  // Hole 1 stands at (250, 150).
  const std::vector<Case> cases = {
      {"creature 1 left top", 19039, kCreature, 1, 283, 172, true},
      {"creature 1 right bottom", 19039, kCreature, 1, 325, 198, true},
      {"creature 1 left of it", 19039, kCreature, 1, 282, 180, false},
      {"creature 1 above it", 19039, kCreature, 1, 300, 171, false},
      {"creature 5 top", 19039, kCreature, 5, 276, 122, true},
      {"creature 5 right of it", 19039, kCreature, 5, 334, 150, false},
      {"bomb 1 corner", 19039, kBomb, 1, 288, 182, true},
      {"bomb 1 below it", 19039, kBomb, 1, 300, 199, false},
      {"bomb 5 top", 19039, kBomb, 5, 338, 127, true},
      {"turtle creature 1 lifted", 17928, kCreature, 1, 283, 152, true},
      {"turtle creature 1 old bottom", 17928, kCreature, 1, 300, 198, false},
      {"turtle bomb not lifted", 17928, kBomb, 1, 288, 198, true},
      {"rabbit creature as the mice", 12345, kCreature, 1, 325, 198, true},
  };
  for (const Case& c : cases) {
    // A fresh game for each case, because the npc number takes effect at the start and a strike
    // leaves the hammer down.
    manager_.EndGame();
    KP_THitMouseGame& game = Start(c.Npc);
    Playing(game);
    game.Score = 5;
    Raise(game.Holes[1], c.Kind, c.Frame);
    game.MouseUp(0, 0, c.X, c.Y);
    // From 5 points a miss leaves 5, a creature adds one to give 6, and a bomb takes three to
    // leave 2. Starting at 5 keeps the bomb's cost clear of the limit at zero.
    const int32_t expected = !c.Hit ? 5 : c.Kind == kCreature ? 6 : 2;
    EXPECT_EQ(game.Score, expected) << c.Name;
    // A struck creature stays in its hole as struck for a while, whereas a bomb leaves the hole
    // empty at once.
    EXPECT_EQ(game.Holes[1].State, !c.Hit ? kUp : c.Kind == kCreature ? kStruck : kEmpty) << c.Name;
  }
}

TEST_F(HitMouseTest, OverlappingAreasStrikeTheLowerHoleAndTheHammerMustBeUp) {
  KP_THitMouseGame& game = Start();
  Playing(game);
  // Hole 4 is moved onto hole 2, so one point lies in both hit areas.
  game.Holes[4].X = game.Holes[2].X;
  game.Holes[4].Y = game.Holes[2].Y;
  Raise(game.Holes[2], kCreature, 5);
  Raise(game.Holes[4], kCreature, 5);
  game.MouseUp(1, 0, 480, 170);
  EXPECT_EQ(game.Holes[2].State, kStruck);
  EXPECT_EQ(game.Holes[2].StruckFrame, 1);
  EXPECT_EQ(game.Holes[4].State, kUp);
  // The hammer is still down: the next release does nothing.
  game.MouseUp(0, 0, 480, 170);
  EXPECT_EQ(game.Holes[4].State, kUp);
  EXPECT_EQ(game.Score, 1);
  // Two updates 60 ms apart bring the hammer back up to 0.
  clock_.Advance(60);
  manager_.Update();
  clock_.Advance(60);
  manager_.Update();
  EXPECT_EQ(game.Hammer, 0);
  // Hole 2 is no longer up after its strike, so the same point now reaches hole 4 and gives the
  // second point.
  game.MouseUp(0, 0, 480, 170);
  EXPECT_EQ(game.Score, 2);
}

TEST_F(HitMouseTest, ABombTakesThreeButNeverBelowZero) {
  KP_THitMouseGame& game = Start();
  Playing(game);
  // One point minus three would be -2; the score stops at 0, and the bomb is still used up.
  game.Score = 1;
  Raise(game.Holes[3], kBomb, 3);
  game.MouseUp(0, 0, 200, 300);
  EXPECT_EQ(game.Score, 0);
  EXPECT_EQ(game.Holes[3].State, kEmpty);
}

TEST_F(HitMouseTest, ThirtyPointsWinAndTwentyNineLose) {
  for (const auto& [score, result] : {std::pair{30, 1}, std::pair{29, 0}}) {
    manager_.EndGame();
    KP_THitMouseGame& game = Start();
    Playing(game);
    game.Score = score;
    game.Phase = kTimeOver;
    // The three-second wait is measured from this stamp, so it is set to the present moment along
    // with the phase.
    game.SecondStamp = clock_.TickCount();
    Taken();
    // The clock is moved by hand instead of by frames to test the exact limit: nothing at 2990 ms,
    // the result at 3000 ms.
    clock_.Advance(2990);
    manager_.Update();
    EXPECT_TRUE(Taken().empty());
    clock_.Advance(10);
    manager_.Update();
    EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, static_cast<uint8_t>(result)})}) << score;
  }
}

// The random source picks hole 3 and a creature; it rises a frame each 120
// ms and a release on it scores.
TEST_F(HitMouseTest, ASpawnedCreatureRisesAndScores) {
  KP_THitMouseGame& game = Start();
  game.PlayStarted = true;
  game.Phase = kPlaying;
  game.SecondStamp = clock_.TickCount();
  // The first draw picks the hole, with 2 giving hole 3 as holes count from 1; the second, 10,
  // gives a creature.
  platform::ScriptRandom({2, 10});
  manager_.Update();
  ASSERT_EQ(game.Holes[3].State, kRising);
  EXPECT_EQ(game.Holes[3].Kind, kCreature);
  // Five updates 120 ms apart lift it from frame 0 to frame 5, where it stops rising and counts as
  // up.
  for (int i = 0; i < 5; ++i) {
    clock_.Advance(120);
    manager_.Update();
  }
  EXPECT_EQ(game.Holes[3].State, kUp);
  EXPECT_EQ(game.Holes[3].RiseFrame, 5);
  game.MouseUp(0, 0, 200, 280);
  EXPECT_EQ(game.Score, 1);
  EXPECT_EQ(game.Holes[3].StruckFrame, 1);
}

TEST_F(HitMouseTest, LeavingReportsZeroOnceAndNothingScoresAfter) {
  KP_THitMouseGame& game = Start();
  Playing(game);
  // 35 points would win, so the 0 sent below comes from leaving and not from the score.
  game.Score = 35;
  game.Leave();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  Raise(game.Holes[1], kCreature, 5);
  game.MouseUp(0, 0, 300, 150);
  EXPECT_EQ(game.Score, 35);
  // Forces the phase that otherwise sends a result after three seconds. With 35 points it would
  // report a win, contradicting the 0 already sent.
  game.Phase = kTimeOver;
  clock_.Advance(3000);
  manager_.Update();
  EXPECT_TRUE(Taken().empty()) << "no contrary result after the leave";
}

}  // namespace
}  // namespace minigames::hitmouse
