// The throwing game on a virtual clock and a scripted random source: where
// the player's power lands, a projectile crossing two figures, the exchange
// depth order, the end of a full side and of a small party (one report, 3 s
// later), the opponents' random calls in their order, and the leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "minigames/action/throw_and_chop/throw_game.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/sport_clock.h"
#include "testkit/bytes.h"

namespace minigames::throwing {
namespace {

using testkit::Bytes;

class ThrowTest : public GameFixture {
 protected:
  // Party: the other members' ids (none: the NPC allies).
  KP_TThrowGame& Start(std::vector<uint32_t> party = {}) {
    player::TPlayer& me = player_.Me();
    me.TeamState = party.empty() ? 0 : 1;
    me.TeamMemberCount = static_cast<uint8_t>(party.size());
    for (size_t k = 0; k < party.size(); ++k) me.TeamMembers[k + 1].Id = party[k];
    Register(manager_);
    StartGame(net::MiniGameStart{kGameId, 17301, 0, 2}.Encode());
    auto* game = dynamic_cast<KP_TThrowGame*>(manager_.Game(kGameId));
    EXPECT_NE(game, nullptr);
    game->PlayStarted = true;
    return *game;
  }
  void Step(int32_t ms = 30) {
    clock_.Advance(static_cast<uint32_t>(ms));
    manager_.Update();
  }
  // The player holds a projectile, as a press on his figure leaves him.
  static void Hold(KP_TThrowGame& game) {
    game.Player().State = kHold;
    game.ChargeStamp = Stamp();
    game.Power = 0;
    game.Held = true;
    game.Released = false;
  }
  LocalPlayerScope player_;
};

// Held for a number of 30 ms frames, released, thrown on the wind-up's
// third frame: the landing point's distance left of the player. The first
// step waits 50 ms for the music, so the power rises at once, then every 60
// ms, every 30 ms above 8.
TEST_F(ThrowTest, ThePlayersPowerLandsItsDistanceLeftOfHim) {
  struct Case {
    int32_t HeldFrames, Power, Distance;
  };
  for (const Case& c : {Case{0, 0, 260}, Case{10, 5, 335}, Case{12, 6, 410}, Case{19, 11, 700}, Case{40, 15, 860}}) {
    manager_.EndGame();
    KP_TThrowGame& game = Start();
    Hold(game);
    for (int32_t f = 0; f < c.HeldFrames; ++f) Step();
    EXPECT_EQ(game.Power, c.Power) << c.HeldFrames;
    game.MouseUp(0, 0, 0, 0);
    Step();
    EXPECT_EQ(game.Flying, 0) << "the throw waits for the third frame";
    game.Player().Figure->FrameNo = 3;
    Step(0);
    const TProjectile& p = game.Projectile(1);
    ASSERT_EQ(p.State, kFlying) << c.HeldFrames;
    EXPECT_EQ(game.Player().X() - p.TargetX, c.Distance) << c.HeldFrames;
    EXPECT_EQ(p.TargetY, game.Player().Y());
    EXPECT_EQ(game.Power, 0);
    EXPECT_TRUE(game.Throwing);
  }
}

TEST_F(ThrowTest, AProjectileCrossingFiguresInOneStepCostsEachAHeart) {
  struct Case {
    const char* Name;
    TPoint Second;
    uint8_t SecondState;
    int32_t FirstHearts, SecondHearts;
  };
  const std::vector<Case> cases = {
      {"both in reach", {205, 455}, kStand, 2, 2},
      {"the second beyond the reach", {260, 455}, kStand, 2, 3},
      {"the second already hit", {205, 455}, kHit, 2, 3},
  };
  for (const Case& c : cases) {
    manager_.EndGame();
    KP_TThrowGame& game = Start({777});
    ASSERT_EQ(game.OpponentCount, 2);
    PlaceFigure(*game.Opponent(1).Figure, 200, 450);
    PlaceFigure(*game.Opponent(2).Figure, c.Second.X, c.Second.Y);
    game.Opponent(2).State = c.SecondState;
    game.Opponent(2).HitStamp = Stamp();
    TProjectile& p = game.Projectile(7);
    p = TProjectile{};
    p.State = kFlying;
    p.Side = kOwnSide;
    p.X = 200, p.Y = 420, p.TargetX = 180, p.TargetY = 450;
    game.Flying = 1;
    Step(0);
    EXPECT_EQ(game.Opponent(1).Hearts, c.FirstHearts) << c.Name;
    EXPECT_EQ(game.Opponent(2).Hearts, c.SecondHearts) << c.Name;
    EXPECT_EQ(game.Opponent(1).State, kHit) << c.Name;
    EXPECT_EQ(p.State, kStruck) << c.Name;
    EXPECT_EQ(game.Flying, 0) << "never below 0: " << c.Name;
  }
}

TEST_F(ThrowTest, TheDepthOrderIsTheExchangeOfEveryLaterSmallerValue) {
  std::array<int32_t, kDepthEntries + 1> values{};
  for (int32_t i = 1; i <= kDepthEntries; ++i) values[static_cast<size_t>(i)] = 1000 + i;
  // Entries 1..4 hold 5, 3, 3, 1: the exchanges leave the equal pair turned round.
  values[1] = 5, values[2] = 3, values[3] = 3, values[4] = 1;
  const auto order = DepthOrder(values);
  EXPECT_EQ((std::vector<int32_t>(order.begin() + 1, order.begin() + 6)), (std::vector<int32_t>{4, 3, 2, 1, 5}));
  // Equal values everywhere exchange nothing.
  values.fill(450);
  const auto same = DepthOrder(values);
  for (int32_t i = 1; i <= kDepthEntries; ++i) EXPECT_EQ(same[static_cast<size_t>(i)], i);
}

// The side that is down decides; the result goes out 3000 ms later, and
// again every 3000 ms until the server ends the game.
TEST_F(ThrowTest, TheEndReportsThreeSecondsAfterASideIsDownAndAgainUntilTheEnd) {
  struct Case {
    const char* Name;
    std::vector<uint32_t> Party;
    bool PlayerDown;
    uint8_t Result;
  };
  const std::vector<Case> cases = {
      {"every opponent down", {}, false, 1},
      {"a party of two beats the two opponents", {777}, false, 1},
      {"the player down", {777}, true, 0},
  };
  for (const Case& c : cases) {
    manager_.EndGame();
    Taken();
    KP_TThrowGame& game = Start(c.Party);
    EXPECT_EQ(game.OwnCount, c.Party.empty() ? 4 : 2) << c.Name;
    EXPECT_EQ(game.AlliesAct, c.Party.empty()) << c.Name;
    if (c.PlayerDown) {
      game.Player().Hearts = 0;
    } else {
      for (int32_t j = 1; j <= game.OpponentCount; ++j) game.Opponent(j).Hearts = 0;
    }
    Step(0);
    EXPECT_EQ(game.Phase, 0) << c.Name;
    Step(2990);
    EXPECT_TRUE(Taken().empty()) << c.Name;
    Step(10);
    EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, c.Result})}) << c.Name;
    Step(2900);
    EXPECT_TRUE(Taken().empty()) << c.Name;
    Step(100);
    EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, c.Result})}) << "reported again: " << c.Name;
  }
}

// With the allies as a party member (so they do not act) and the second
// opponent down, the first opponent alone asks the random source: its
// choice (7), then at the throw its power (16) and its aim (3), then a
// target figure (the own count) when it aims at one.
TEST_F(ThrowTest, AnOpponentsThrowTakesItsRandomAnswersInOrder) {
  struct Case {
    const char* Name;
    std::vector<int32_t> Answers;
    TPoint Target;
  };
  const std::vector<Case> cases = {
      {"thrown far", {1, 15, 2}, {200 + 30 + 230 + 600, 450}},
      {"thrown at the second own figure", {6, 3, 0, 1}, {625, 475}},
  };
  for (const Case& c : cases) {
    manager_.EndGame();
    KP_TThrowGame& game = Start({777});
    game.Opponent(2).Hearts = 0;
    platform::ScriptRandom(c.Answers);
    Step(1000);
    EXPECT_EQ(game.Opponent(1).State, kHold) << c.Name;
    Step(1000);
    EXPECT_EQ(game.Opponent(1).State, kThrowing) << c.Name;
    game.Opponent(1).Figure->FrameNo = 3;
    Step(0);
    const TProjectile& p = game.Projectile(1);
    ASSERT_EQ(p.State, kFlying) << c.Name;
    EXPECT_EQ(p.Side, kOpponentSide);
    EXPECT_EQ((TPoint{p.TargetX, p.TargetY}), c.Target) << c.Name;
    EXPECT_EQ(game.Opponent(1).State, kStand) << c.Name;
  }
}

TEST_F(ThrowTest, AWalkInTheOwnAreaAndAQuickClickThatAsksForNone) {
  KP_TThrowGame& game = Start();
  // Outside the own area: nothing; a right press: nothing.
  game.MouseDown(0, 0, 300, 450);
  EXPECT_EQ(game.Player().State, kStand);
  game.MouseUp(0, 0, 300, 450);
  game.MouseDown(1, 0, 700, 450);
  EXPECT_FALSE(game.Held);
  // Pressed and released before a step: the walk is dropped, not left waiting.
  game.MouseDown(0, 0, 700, 450);
  EXPECT_EQ(game.Player().State, kWalkAsked);
  game.MouseUp(0, 0, 700, 450);
  Step();
  EXPECT_EQ(game.Player().State, kStand);
  // Held: 0.3 pixels a millisecond along the longer axis, the other in proportion.
  game.MouseDown(0, 0, 700, 500);
  Step(0);
  EXPECT_EQ(game.Player().State, kWalking);
  Step(100);
  EXPECT_EQ((TPoint{game.Player().X(), game.Player().Y()}), (TPoint{630, 465}));
  game.MouseUp(0, 0, 700, 500);
  Step(300);
  EXPECT_EQ((TPoint{game.Player().X(), game.Player().Y()}), (TPoint{700, 500}));
  EXPECT_EQ(game.Player().State, kStand);
}

TEST_F(ThrowTest, TheLeaveReportsZeroOnceAndNoEndFollows) {
  KP_TThrowGame& game = Start();
  game.Leave();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  game.MouseDown(0, 0, 700, 450);
  EXPECT_EQ(game.Player().State, kStand) << "no press counts after the leave";
  for (int32_t j = 1; j <= game.OpponentCount; ++j) game.Opponent(j).Hearts = 0;
  Step(0);
  Step(3000);
  EXPECT_TRUE(Taken().empty()) << "no contrary result";
}

TEST_F(ThrowTest, FiguresOfAnNpcTheTableLacksTakeThePlainLook) {
  KP_TThrowGame& game = Start();
  for (int32_t j = 1; j <= 4; ++j) {
    EXPECT_EQ(game.Opponent(j).Figure->BodyKind, 3) << j;
    EXPECT_EQ((TPoint{game.Opponent(j).X(), game.Opponent(j).Y()}), (TPoint{200 - 25 * (j - 1), 450 + 25 * (j - 1)}));
    EXPECT_EQ(game.Opponent(j).Figure->ActionRow, 17);
  }
  EXPECT_EQ(game.Player().Figure->Id, 9001);
  EXPECT_EQ((TPoint{game.Own(4).X(), game.Own(4).Y()}), (TPoint{675, 525}));
}

}  // namespace
}  // namespace minigames::throwing
