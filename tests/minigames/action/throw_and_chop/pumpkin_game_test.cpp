// Pumpkin throwing on a virtual clock and a scripted random source: the aim
// and the throw along it, the hit test, a ghost hit while carrying, the
// spawns, and three escaped ghosts that end the game with result 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "minigames/action/throw_and_chop/pumpkin_game.h"
#include "testkit/bytes.h"

namespace minigames::pumpkin {
namespace {

using testkit::Bytes;

class PumpkinTest : public GameFixture {
 protected:
  PumpkinTest() {
    ThrowState() = TThrowState{};
    GhostSet().Bomb.Active = GhostSet().Bomb.Hit = 0;
  }
  TPumpkin& Start() {
    Register(manager_);
    StartGame(net::MiniGameStart{kGameId, 0, 0, 0}.Encode());
    auto* game = dynamic_cast<TPumpkin*>(manager_.Game(kGameId));
    EXPECT_NE(game, nullptr);
    start_.Hide();
    return *game;
  }
  void Step(uint32_t ms = 30) {
    clock_.Advance(ms);
    manager_.Update();
  }
  void Play(TPumpkin& game) {
    for (int i = 0; i < 6 && game.Seq.State != TCountdownSequence::kPlaying; ++i) Step(1000);
    ASSERT_EQ(game.Seq.State, TCountdownSequence::kPlaying);
  }
  static TGhost& Ghost(int32_t i) { return *GhostSet().Ghosts[static_cast<size_t>(i)]; }
};

TEST_F(PumpkinTest, EachGameSetsTheGhostsOutAtTheirPlaces) {
  Start();
  const int32_t xs[] = {55, 110, 165, 220, 275, 722, 667, 612, 557, 502};
  for (int32_t i = 1; i <= kGhosts; ++i) {
    EXPECT_EQ(Ghost(i).X, xs[i - 1]) << i;
    EXPECT_EQ(Ghost(i).Y, 600) << i;
    EXPECT_EQ(Ghost(i).Active, 0) << i;
    EXPECT_EQ(Ghost(i).ActionRow, 4) << i;
  }
}

// Ghost box (x 300, y 300); a 30 x 30 pumpkin.
TEST_F(PumpkinTest, TheHitTestAtItsEdges) {
  struct Case {
    const char* Name;
    int32_t X, Y;
    uint8_t Spent;
    bool Hit;
  };
  const std::vector<Case> cases = {
      {"inside", 320, 330, 0, true},
      {"left edge", 300, 330, 0, true},
      {"past the left edge", 299, 330, 0, false},
      {"right edge", 340, 330, 0, true},
      {"past the right edge", 341, 330, 0, false},
      {"top edge", 320, 300, 0, true},
      {"above it", 320, 299, 0, false},
      {"bottom edge", 320, 370, 0, true},
      {"below it", 320, 371, 0, false},
      {"spent", 320, 330, 1, false},
  };
  TGhost ghost;
  ghost.X = 300, ghost.Y = 300;
  for (const Case& c : cases) {
    TBomb bomb;
    bomb.X = c.X, bomb.Y = c.Y, bomb.Hit = c.Spent;
    EXPECT_EQ(HitTest(ghost, bomb, 30, 30), c.Hit) << c.Name;
  }
  TBomb edge;
  edge.X = 10, edge.Y = 330;
  ghost.X = -20;
  EXPECT_FALSE(HitTest(ghost, edge, 30, 30)) << "x 10 or less is off the board";
}

TEST_F(PumpkinTest, AThrowFliesAlongTheArrow) {
  struct Case {
    const char* Name;
    long double Angle;
    TPoint Tip;
    std::vector<TPoint> Flight;  // after each step
  };
  const std::vector<Case> cases = {
      {"straight down", 0.0L, {400, 359}, {{400, 374}, {400, 389}}},
      // Above the horizontal: only sideways.
      {"to the right, above the line", 1.6L, {450, 308}, {{465, 308}, {480, 308}}},
      // |dx| 42 > |dy| 27: across by 15, down by the slope 27/42 accumulated.
      {"down to the right", 1.0L, {442, 336}, {{457, 346}, {472, 355}}},
  };
  for (const Case& c : cases) {
    manager_.EndGame();
    ThrowState() = TThrowState{};
    GhostSet().Bomb.Active = 0;
    TPumpkin& game = Start();
    Play(game);
    ThrowState().Angle = c.Angle;
    game.Aim();
    EXPECT_EQ(ThrowState().Tip, c.Tip) << c.Name;
    game.Throw();
    ASSERT_EQ(GhostSet().Bomb.Active, 1);
    const uint8_t before = ThrowState().Direction;
    for (const TPoint& at : c.Flight) {
      game.Flight(false);
      EXPECT_EQ((TPoint{GhostSet().Bomb.X, GhostSet().Bomb.Y}), at) << c.Name;
    }
    const long double angle = ThrowState().Angle;
    game.Throw();
    EXPECT_EQ(ThrowState().Launch, c.Tip) << "a press in flight does nothing: " << c.Name;
    EXPECT_EQ(ThrowState().Angle, angle);
    EXPECT_EQ(ThrowState().Direction, before);
  }
}

TEST_F(PumpkinTest, APressDuringTheCountInArmsThePumpkin) {
  TPumpkin& game = Start();
  game.MouseDown(0, 0, 0, 0);
  EXPECT_EQ(GhostSet().Bomb.Active, 1);
  EXPECT_EQ(game.Seq.State, TCountdownSequence::kCountdown);
}

TEST_F(PumpkinTest, AGhostHitWhileCarryingFallsAndComesBackFree) {
  TPumpkin& game = Start();
  Play(game);
  TGhost& g = Ghost(3);
  g.Active = 1, g.Carrying = 1, g.Y = 400;
  // Without its picture the pumpkin's box is 0 x 0; its step first takes it
  // 15 to the left, into the ghost's box as the ghost sinks a pixel.
  TBomb& bomb = GhostSet().Bomb;
  bomb.Active = 1, bomb.X = g.X + 50, bomb.Y = g.Y + 40;
  ThrowState().Slope = 0;
  ThrowState().Launch = {400, 300};
  ThrowState().Dx = ThrowState().Dy = 1;
  Step();
  EXPECT_EQ(game.Seq.Score, 1);
  EXPECT_EQ(g.Hit, 1);
  EXPECT_EQ(g.Carrying, 0);
  for (int i = 0; i < 40 && g.Active; ++i) Step();
  EXPECT_EQ(g.Active, 0);
  EXPECT_EQ(g.Hit, 0);
  EXPECT_EQ(g.Y, 600);
  EXPECT_EQ(game.Seq.Lives, 3) << "no life is lost";
}

TEST_F(PumpkinTest, EveryTwentiethStepSpawnsTheGhostTheRandomSourceNames) {
  TPumpkin& game = Start();
  Play(game);
  ThrowState().SpawnCounter = 19;
  // Ghost 10 (x 502) can come; a second pick of it spawns nothing new.
  platform::ScriptRandom({9, 9});
  Step();
  EXPECT_EQ(Ghost(10).Active, 1);
  EXPECT_EQ(Ghost(10).Y, 599) << "rising from its first step";
  ThrowState().SpawnCounter = 39;
  Step();
  for (int32_t i = 1; i < kGhosts; ++i) EXPECT_EQ(Ghost(i).Active, 0) << i;
  // Above 40 the counter starts again.
  ThrowState().SpawnCounter = 41;
  Step();
  EXPECT_EQ(ThrowState().SpawnCounter, 1);
}

TEST_F(PumpkinTest, ThreeEscapedGhostsLoseAndStayAtTheBottom) {
  TPumpkin& game = Start();
  Play(game);
  game.Seq.Score = 30;
  for (int32_t i = 1; i <= 3; ++i) {
    TGhost& g = Ghost(i);
    g.Active = 1, g.Carrying = 1, g.Y = 599;
  }
  // Home on the second step; the end comes at the start of the next.
  Step();
  Step();
  Step();
  EXPECT_EQ(game.Seq.Lives, 0);
  EXPECT_EQ(game.Seq.State, TCountdownSequence::kOver);
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(Ghost(i).Y, 600) << i;
    EXPECT_EQ(Ghost(i).Hit, 1) << "shown escaped: " << i;
    EXPECT_EQ(Ghost(i).Active, 1) << i;
  }
  Taken();
  manager_.Draw();
  clock_.Advance(3000);
  manager_.Draw();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
}

}  // namespace
}  // namespace minigames::pumpkin
