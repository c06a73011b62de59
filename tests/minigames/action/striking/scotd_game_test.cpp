// The hearts brawl on the virtual clock with figures of a fixed 40 x 60: the
// hearts the start gives, a strike's reach and the tenth knock-down's heart,
// a touch that costs a heart unless the player ducks, the jump, "Q", the
// outcome and its fresh start, and the leave that stops the game.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "action_fixture.h"
#include "minigames/action/striking/scotd_game.h"
#include "testkit/bytes.h"

namespace minigames::scotd {
namespace {

using testkit::Bytes;

// Every figure 40 wide and 60 high, as the sample sprites are.
class SizedBrawl final : public TSport_scotd {
 public:
  using TSport_scotd::TSport_scotd;

 protected:
  TPoint FigureSize(TScotd_role&) override { return {40, 60}; }
};

class ScotdTest : public ActionFixture {
 protected:
  ScotdTest() { Play(0); }
  // Ends the game in play, so a test can call this once per case. The maker goes in before the
  // start message, which then builds a SizedBrawl. Its hearts are 5 minus the start's second
  // number, so b = 2 gives 3.
  void Play(uint8_t b) {
    manager_.EndGame();
    manager_.SetMaker(kGameId, [](const net::MiniGameStart& start) -> std::unique_ptr<TSportGame> {
      return std::make_unique<SizedBrawl>(start.First, 5 - static_cast<int32_t>(start.Second), kFigureItem, "11021");
    });
    StartGame(net::MiniGameStart{kGameId, 17371, b, 0}.Encode());
  }
  // Dereferences the cast unchecked, and the manager answers null once the game has ended, so call
  // it only between Play and EndGame. Each Play makes a new game, so take the reference again
  // afterwards.
  TSport_scotd& Game() { return *dynamic_cast<TSport_scotd*>(manager_.Game(kGameId)); }
  TSport_scotd& Started() {
    start_.ButtonClicked(KP_GameStartForm::kStartTag);
    EXPECT_TRUE(Game().Started);
    return Game();
  }
  // An enemy of its own slot at the map point, on the ground and awake.
  TScotd_role& EnemyAt(int32_t slot, int32_t x, int32_t y) {
    // Replaces whatever the slot held, so a reference from an earlier call for the same slot must
    // not be used any more.
    auto& e = Game().Enemies[static_cast<size_t>(slot)];
    e = std::make_unique<TScotd_role>();
    e->MapX = x;
    e->MapY = y;
    e->ActionRow = 2;
    return *e;
  }
  // One update for each 30 ms, which the tests below count as one game step, so their step numbers
  // are exact.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(30);
      manager_.Update();
    }
  }
};

TEST_F(ScotdTest, TheStartsByteGivesTheHearts) {
  for (const auto& [b, hearts] : {std::pair{0, 5}, std::pair{2, 3}, std::pair{4, 1}}) {
    Play(static_cast<uint8_t>(b));
    EXPECT_EQ(Game().Hearts, hearts) << b;
    EXPECT_EQ(Game().EnemyNpc, 17371);
    EXPECT_EQ(Game().Player->MainEquip[3].ItemId, kFigureItem);
  }
}

// The player at x 400 faces left. The enemy 30 pixels to the left is struck, the one 30 pixels to
// the right is behind him, and the one 60 pixels to the left is out of reach.
TEST_F(ScotdTest, AStrikeReachesTheFacingSideAndTheTenthKnockDownAddsAHeart) {
  TSport_scotd& game = Started();
  TScotd_role& p = *game.Player;
  p.MapX = 400;
  p.MapY = 500;
  p.ActionRow = 2;  // facing left
  // With nine already counted, the single enemy in reach makes the tenth, and the hearts go from 5
  // to 6.
  game.KnockDowns = 9;
  TScotd_role& inReach = EnemyAt(1, 370, 500);
  TScotd_role& behind = EnemyAt(2, 430, 500);
  TScotd_role& tooFar = EnemyAt(3, 340, 500);
  // Key 32 is the space bar. The press only sets the strike's row; the enemy is knocked down in
  // the step that follows.
  game.KeyDown(32);
  EXPECT_EQ(p.ActionRow, 34) << "the left strike";
  Step();
  EXPECT_EQ(inReach.Knocked, 1);
  EXPECT_EQ(inReach.ActionRow, 27) << "every knocked enemy lies in row 27";
  EXPECT_EQ(behind.Knocked, 0);
  EXPECT_EQ(tooFar.Knocked, 0);
  EXPECT_EQ(game.KnockDowns, 10);
  EXPECT_EQ(game.Hearts, 6) << "above the starting five";
}

TEST_F(ScotdTest, ATouchCostsAHeartUnlessThePlayerDucks) {
  TSport_scotd& game = Started();
  TScotd_role& p = *game.Player;
  p.MapX = 400;
  p.MapY = 500;
  p.ActionRow = 6;
  // Key 40 is the down arrow. The duck must be in force before the step that tests the touch.
  game.KeyDown(40);
  EXPECT_TRUE(p.Ducking());
  EnemyAt(1, 405, 500);
  // No one else drops in, and the one stays on the ground.
  game.EnemyCount = kEnemies;
  platform::ScriptRandom({0, 0, 0, 0});
  Step();
  EXPECT_EQ(game.Hearts, 5) << "ducking";
  // Row 6 stands the player up again while the enemy stays 5 pixels away, so the next step's touch
  // counts.
  p.ActionRow = 6;
  Step();
  EXPECT_EQ(game.Hearts, 4);
  EXPECT_EQ(p.Hurt, 1);
  // The enemy never leaves, so only the hurt time protects the player. After 50 more steps it
  // still runs; another 50 take it past its 100 steps, and the next touch costs a second heart.
  Step(50);
  EXPECT_EQ(game.Hearts, 4) << "hurt for 100 steps";
  Step(50);
  EXPECT_EQ(game.Hearts, 3) << "the hurt is over";
}

TEST_F(ScotdTest, AJumpRisesOneHundredTwentyFivePixelsAndComesBack) {
  TSport_scotd& game = Started();
  TScotd_role& p = *game.Player;
  p.MapX = 400;
  p.MapY = 500;
  p.ActionRow = 6;
  // Key 38 is the up arrow. From y 500 the figure is at 375 after 25 steps and back at 500 after
  // 25 more, where row 6, held before the jump, returns.
  game.KeyDown(38);
  EXPECT_EQ(p.ActionRow, 37);
  Step(25);
  EXPECT_EQ(p.MapY, 375);
  Step(25);
  EXPECT_EQ(p.MapY, 500);
  EXPECT_EQ(p.Jumping, 0);
  EXPECT_EQ(p.ActionRow, 6);
}

TEST_F(ScotdTest, AClickWalksTowardsItUntilTheFigureIsAtTheEdgeAndOnTheFigureStrikes) {
  struct Case {
    const char* Name;
    // Both are x positions, and the view at the origin lets them be compared directly. A figure at
    // 400 walks towards 760 or 30, but one at 720 is past the right edge of 710 and one at 80 past
    // the left edge of 90, so neither walks.
    int32_t FigureX, ClickX;
    uint8_t Walking, Row, Attacking;
  };
  // Figures 40 wide on a view at the origin: the edges are at 90 and 710.
  for (const Case& c :
       {Case{"right, in the edge's strip", 400, 760, 1, 65, 0}, Case{"left, in the edge's strip", 400, 30, 1, 64, 0},
        Case{"right, the figure at the edge", 720, 790, 0, 6, 0}, Case{"left, the figure at the edge", 80, 10, 0, 6, 0},
        Case{"on the figure", 400, 430, 0, 35, 1}}) {
    // A fresh game for each case, so that no walk or strike is carried over from the case before.
    Play(0);
    TSport_scotd& game = Started();
    game.EnemyCount = kEnemies;
    TScotd_role& p = *game.Player;
    p.MapX = c.FigureX;
    p.ActionRow = 6;
    p.MoveStep();
    manager_.MouseDown(0, 0, c.ClickX, 300);
    Step();
    EXPECT_EQ(p.Walking, c.Walking) << c.Name;
    EXPECT_EQ(p.ActionRow, c.Row) << c.Name;
    EXPECT_EQ(p.Attacking, c.Attacking) << c.Name;
  }
}

TEST_F(ScotdTest, QReportsZeroAndTheGameGoesOn) {
  TSport_scotd& game = Started();
  // Taken hands over the messages sent so far and empties the list, so the next check sees only
  // what the key sends.
  Taken();
  // Key 81 is the letter Q. The last byte of the message is the result, here 0.
  game.KeyDown(81);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  manager_.KeyDown(37);
  EXPECT_EQ(game.Player->Walking, 1) << "keys still move the figure";
}

TEST_F(ScotdTest, TheOutcomeIsReportedAfterOneHundredStepsAndPlayStartsAgain) {
  struct Case {
    const char* Name;
    int32_t Hearts, KnockDowns;
    uint8_t Result;
  };
  for (const Case& c : {Case{"twenty knock-downs", 3, 20, 1}, Case{"no heart left", 0, 4, 0}}) {
    // The start's number 1 gives 4 hearts, a value neither case sets, so finding 4 later proves
    // that the hearts were put back.
    Play(1);
    TSport_scotd& game = Started();
    Taken();
    game.Hearts = c.Hearts;
    game.KnockDowns = c.KnockDowns;
    // The 99th step must still be silent. The 100th sends the result and also resets hearts and
    // knock-downs.
    Step(99);
    EXPECT_TRUE(Taken().empty()) << c.Name;
    Step();
    EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, c.Result})}) << c.Name;
    EXPECT_EQ(game.Hearts, 4) << "the hearts at start again: " << c.Name;
    EXPECT_EQ(game.KnockDowns, 0) << c.Name;
  }
}

TEST_F(ScotdTest, TheShadowIsTheSmallShadowsRectangleUnderTheFigure) {
  AddPicture("Shadow", 23, 11);
  AddPicture("Shadow_B", 120, 120);
  // The fixture's constructor has already made a game, before these pictures were added, so the
  // test plays again.
  Play(0);
  Started();
  // On an empty screen a pixel that is not 0 can only come from the Draw that follows.
  ClearScreen();
  manager_.Draw();
  // The player stands at screen (150, 500): the 31 x 17 rectangle at (135, 496).
  for (const auto& [x, y, drawn] : {std::tuple{135, 496, true}, std::tuple{165, 512, true}, std::tuple{166, 500, false},
                                    std::tuple{140, 513, false}}) {
    EXPECT_EQ(Pixel(x, y) != 0, drawn) << x << "," << y;
  }
}

TEST_F(ScotdTest, TheLeaveStopsTheGameAndTheFiguresStayUntilItIsFreed) {
  TSport_scotd& game = Started();
  Frames(60);
  ASSERT_NE(game.Enemies[1], nullptr) << "an enemy dropped in";
  Taken();
  start_.ButtonClicked(KP_GameStartForm::kLeaveTag);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  ASSERT_NE(game.Player, nullptr);
  // Remembered after the leave: if the counter is the same 200 frames later, no game step has run,
  // whatever the keys and the click asked for.
  const int32_t frame = game.FrameCounter;
  manager_.KeyDown(37);
  manager_.KeyDown(32);
  manager_.MouseDown(0, 0, 100, 100);
  Frames(200);
  EXPECT_EQ(game.FrameCounter, frame);
  EXPECT_EQ(game.Player->Walking, 0);
  EXPECT_TRUE(Taken().empty());
  manager_.EndGame();
  EXPECT_EQ(manager_.Game(kGameId), nullptr);
}

}  // namespace
}  // namespace minigames::scotd
