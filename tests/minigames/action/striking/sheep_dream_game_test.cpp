// Sheep dream on a virtual clock and a scripted random source: the strike
// areas, a strike per cycle, the cycle's length as the time runs out, the
// nightmare let pass, and the outcome reported once 5 seconds after the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "minigames/action/striking/sheep_dream_game.h"
#include "testkit/bytes.h"

namespace minigames::sheepdream {
namespace {

using testkit::Bytes;

class SheepDreamTest : public GameFixture {
 protected:
  Tsport_SheepDream& Start(uint8_t set = 1) {
    Register(manager_);
    StartGame(net::MiniGameStart{kGameId, 0, set, 0}.Encode());
    auto* game = dynamic_cast<Tsport_SheepDream*>(manager_.Game(kGameId));
    EXPECT_NE(game, nullptr);
    start_.ButtonClicked(KP_GameStartForm::kStartTag);
    EXPECT_TRUE(game->Started);
    return *game;
  }
  // Runs one update however long the time is, so Step(1000) is a single update a second later, not
  // 33 short ones.
  void Step(uint32_t ms = 30) {
    clock_.Advance(ms);
    manager_.Update();
  }
  // Ready to strike a dream of the type.
  static void Dreaming(Tsport_SheepDream& game, int32_t type) {
    // Clearing Struck matters most: once it is set, a further strike in the same cycle neither
    // scores nor costs.
    game.DreamType = type;
    game.Struck = false;
    game.HammerFrame = 0;
  }
};

TEST_F(SheepDreamTest, TheDreamPicturesAndTheNightmares) {
  struct Case {
    int32_t Set, Type;
    const char* Picture;
    bool Nightmare;
  };
  // The cases agree with a picture number of 4 * (set - 1) + type mod 4 + 2: set 2 with type 2
  // gives 4 + 2 + 2 = 8, and type 4 comes round to the picture of type 0. The odd types are the
  // nightmares.
  for (const Case& c :
       {Case{1, 0, "SheepDream_2", false}, Case{1, 1, "SheepDream_3", true}, Case{1, 3, "SheepDream_5", true},
        Case{1, 4, "SheepDream_2", false}, Case{1, 5, "SheepDream_3", true}, Case{2, 2, "SheepDream_8", false}}) {
    EXPECT_EQ(DreamPicture(c.Set, c.Type), c.Picture) << c.Set << " " << c.Type;
    EXPECT_EQ(IsNightmare(c.Type), c.Nightmare) << c.Type;
  }
}

TEST_F(SheepDreamTest, AStrikeCountsInsideTheThreeAreasOnly) {
  struct Case {
    int32_t X, Y;
    bool Counts;
  };
  // The edges belong to the areas. In the first, x 307 and 417 count while 306 and 418 do not; the
  // second begins at y 199, so 198 misses; the third still counts at y 315 but not at 316.
  for (const Case& c :
       {Case{307, 234, true}, Case{417, 331, true}, Case{306, 280, false}, Case{418, 280, false}, Case{443, 199, true},
        Case{515, 256, true}, Case{480, 198, false}, Case{482, 315, true}, Case{507, 316, false},
        // On the dream picture but outside the areas.
        Case{320, 222, false}}) {
    // Each case needs a new game, because the score is compared with 1 or 0 and would otherwise
    // add up.
    manager_.EndGame();
    Tsport_SheepDream& game = Start();
    Dreaming(game, 1);
    // Button 1 strikes here just as button 0 does in the other tests.
    game.MouseDown(1, 0, c.X, c.Y);
    EXPECT_EQ(game.Score, c.Counts ? 1 : 0) << c.X << "," << c.Y;
    EXPECT_EQ(game.EffectOn, c.Counts) << c.X << "," << c.Y;
  }
}

TEST_F(SheepDreamTest, OneStrikeACycleScoresOrCosts) {
  struct Case {
    const char* Name;
    int32_t Type;
    int32_t Strikes;
    int32_t Score, Lives;
  };
  // Play begins with 3 lives. A nightmare struck adds a point, a good dream struck takes a life,
  // and the second strike of the same cycle changes neither number.
  const std::vector<Case> cases = {
      {"a nightmare struck", 3, 1, 1, 3},
      {"a nightmare struck twice", 3, 2, 1, 3},
      {"a good dream struck", 2, 1, 0, 2},
      {"a good dream struck twice", 2, 2, 0, 2},
  };
  for (const Case& c : cases) {
    manager_.EndGame();
    Tsport_SheepDream& game = Start();
    Dreaming(game, c.Type);
    for (int32_t k = 0; k < c.Strikes; ++k) {
      // The point (350, 280) lies inside the first strike area, so a miss cannot explain an
      // unchanged score.
      game.MouseDown(0, 0, 350, 280);
      // Checked after each press, as the hammer swings even for a strike that no longer counts.
      EXPECT_EQ(game.HammerStep, 0) << "the hammer swings: " << c.Name;
    }
    EXPECT_EQ(game.Score, c.Score) << c.Name;
    EXPECT_EQ(game.Lives, c.Lives) << c.Name;
  }
}

TEST_F(SheepDreamTest, TheCycleShortensAndANightmareLetPassCostsALife) {
  // The pairs agree with 25 - (30 - seconds) / 6 in whole numbers: 25 seconds give 25 - 0, 24 give
  // 25 - 1, and 0 gives 25 - 5 = 20.
  for (const auto& [seconds, steps] :
       {std::pair{30, 25}, std::pair{25, 25}, std::pair{24, 24}, std::pair{6, 21}, std::pair{1, 21}, std::pair{0, 20}})
    EXPECT_EQ(CycleSteps(seconds), steps) << seconds;
  Tsport_SheepDream& game = Start();
  // Type 5 is a nightmare, and nobody strikes it during the cycle.
  game.DreamType = 5;
  platform::ScriptRandom({2});
  // Stops one step short of the cycle's end. All 25 steps take 750 ms, less than a second, so the
  // running time does not shorten this cycle.
  for (int32_t k = 1; k < 25; ++k) Step();
  EXPECT_EQ(game.Lives, 3);
  Step();
  EXPECT_EQ(game.Lives, 2) << "the nightmare passed unstruck";
  EXPECT_EQ(game.DreamType, 2) << "the next dream as the random source answers";
  EXPECT_EQ(game.CycleStep, 0);
  EXPECT_EQ(game.Rise, 100);
}

TEST_F(SheepDreamTest, TheOutcomeGoesOutFiveSecondsAfterTheEndAndAgainEverySecond) {
  struct Case {
    const char* Name;
    int32_t Lives;
    uint8_t Result;
  };
  for (const Case& c : {Case{"a life left", 1, 1}, Case{"no life left", 0, 0}}) {
    manager_.EndGame();
    Taken();
    Tsport_SheepDream& game = Start();
    game.Lives = c.Lives;
    // With a life left the game has to end by its time. In the other case the time still runs and
    // the missing lives end it.
    if (c.Lives > 0) game.SecondsLeft = 0;
    // The end is noticed in an update, not when the fields are set, and the five seconds are
    // counted from there.
    Step();
    ASSERT_TRUE(game.Ended) << c.Name;
    manager_.Draw();
    if (c.Lives == 0) {
      EXPECT_EQ(game.Figures[0]->ActionRow, 28) << "the child wakes: " << c.Name;
    }
    // Four updates a second apart must send nothing; the fifth sends the result.
    for (int s = 0; s < 4; ++s) Step(1000);
    EXPECT_TRUE(Taken().empty()) << c.Name;
    Step(1000);
    EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, c.Result})}) << c.Name;
    for (int s = 0; s < 2; ++s) {
      Step(1000);
      EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, c.Result})}) << "until the server ends it: " << c.Name;
    }
    // A press that would strike during play leaves the hammer at 10, whereas a swing would set it
    // to 0.
    game.MouseDown(0, 0, 350, 280);
    EXPECT_EQ(game.HammerStep, 10) << "no strike after the end: " << c.Name;
  }
}

TEST_F(SheepDreamTest, NothingBeforeStartAndNothingAfterTheLeave) {
  // The fixture's Start is not used, since it presses the start button and this test needs a game
  // still waiting for it.
  Register(manager_);
  StartGame(net::MiniGameStart{kGameId, 0, 1, 0}.Encode());
  auto& game = *dynamic_cast<Tsport_SheepDream*>(manager_.Game(kGameId));
  // Two seconds pass, yet the 30 seconds of play are untouched because the game has not started.
  Step(2000);
  EXPECT_EQ(game.SecondsLeft, 30);
  game.MouseDown(0, 0, 350, 280);
  EXPECT_EQ(game.Score, 0);
  start_.ButtonClicked(KP_GameStartForm::kLeaveTag);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  EXPECT_FALSE(start_.Visible);
  // Calls the start directly after the leave, to show that even this does not let strikes count
  // again.
  game.StartPlay();
  Dreaming(game, 1);
  game.MouseDown(0, 0, 350, 280);
  EXPECT_EQ(game.Score, 0) << "no strike counts after the leave";
  // No lives would normally end the game and send a result after five seconds. Eight seconds leave
  // room for that, so an empty list shows that the leave's 0 stays the only result.
  game.Lives = 0;
  for (int s = 0; s < 8; ++s) Step(1000);
  EXPECT_TRUE(Taken().empty()) << "no contrary result";
}

}  // namespace
}  // namespace minigames::sheepdream
