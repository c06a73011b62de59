// Tree chopping as scripted tracks of presses and releases on a virtual
// clock: what a swing fells by the tree and the charge, the score at the end
// (14 lose, 15 win) and the one report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "minigames/action/throw_and_chop/tree_game.h"
#include "testkit/bytes.h"

namespace minigames::tree {
namespace {

using testkit::Bytes;

class TreeTest : public GameFixture {
 protected:
  TKtree& Start() {
    Register(manager_);
    StartGame(net::MiniGameStart{kGameId, 0, 0, 0}.Encode());
    auto* game = dynamic_cast<TKtree*>(manager_.Game(kGameId));
    EXPECT_NE(game, nullptr);
    start_.Hide();
    return *game;
  }
  void Step(uint32_t ms = 30) {
    clock_.Advance(ms);
    manager_.Update();
  }
  // Through the count-in (the first tree as the random source answers).
  void Play(TKtree& game, int32_t firstTree) {
    platform::ScriptRandom({firstTree - 1});
    for (int i = 0; i < 6 && game.Seq.State != TCountdownSequence::kPlaying; ++i) Step(1000);
    ASSERT_EQ(game.Seq.State, TCountdownSequence::kPlaying);
    EXPECT_EQ(game.TreeType, firstTree);
  }
  // One swing: pressed for a number of frames, released, the axe's third
  // frame reached, then swung back to frame 0.
  void Chop(TKtree& game, int32_t heldFrames) {
    game.MouseDown(0, 0, 310, 520);
    for (int32_t f = 0; f < heldFrames; ++f) Step();
    game.MouseUp(0, 0, 310, 520);
    Step();
    game.Figure->FrameNo = 3;
    Step();
    ASSERT_TRUE(game.SwingBack);
    game.Figure->FrameNo = 0;
    Step(100);
    ASSERT_FALSE(game.SwingBack);
  }
};

TEST_F(TreeTest, ASwingFellsBySizeAndCharge) {
  struct Swing {
    int32_t Tree, HeldFrames;
  };
  struct Case {
    const char* Name;
    std::vector<Swing> Chops;
    int32_t Score;
  };
  const std::vector<Case> cases = {
      {"a quick click on a small tree", {{kSmallTree, 0}}, 1},
      {"a full charge on a small tree", {{kSmallTree, 20}}, 1},
      {"a quick click on a big tree", {{kBigTree, 0}}, 0},
      {"a full charge on a big tree", {{kBigTree, 20}}, 2},
      {"a charge short of full", {{kBigTree, 10}}, 0},
      // The full charge stays until a felled big tree grows again.
      {"a full charge spent on a small tree, then a quick click", {{kSmallTree, 20}, {kBigTree, 0}}, 3},
  };
  for (const Case& c : cases) {
    manager_.EndGame();
    TKtree& game = Start();
    Play(game, c.Chops.front().Tree);
    for (const Swing& chop : c.Chops) {
      game.TreeType = chop.Tree;
      game.SmallFelled = game.BigFelled = false;
      game.Regrowth = 0;
      Chop(game, chop.HeldFrames);
    }
    EXPECT_EQ(game.Seq.Score, c.Score) << c.Name;
  }
}

TEST_F(TreeTest, HoldingLongerKeepsTheChargeAtFifteen) {
  TKtree& game = Start();
  Play(game, kBigTree);
  game.MouseDown(0, 0, 310, 520);
  Step();
  EXPECT_EQ(game.Charge, 0) << "the first 60 ms";
  Step();
  EXPECT_EQ(game.Charge, 1);
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_EQ(game.Charge, kFullCharge);
  EXPECT_TRUE(game.FullCharge);
  EXPECT_EQ(game.Figure->ActionRow, 17);
}

TEST_F(TreeTest, FourteenChopsLoseAndFifteenWinReportedOnce) {
  for (const auto& [chops, result] : {std::pair{14, 0}, std::pair{15, 1}}) {
    manager_.EndGame();
    Taken();
    TKtree& game = Start();
    Play(game, kSmallTree);
    for (int32_t k = 0; k < chops; ++k) {
      game.TreeType = kSmallTree;
      game.SmallFelled = false;
      Chop(game, 0);
    }
    EXPECT_EQ(game.Seq.Score, chops);
    while (game.Seq.State == TCountdownSequence::kPlaying) Step(1000);
    EXPECT_EQ(game.Seq.SecondsLeft, 0);
    // The draw pass waits 50 ms a frame while the word shows.
    manager_.Draw();
    clock_.Advance(2900);
    manager_.Draw();
    EXPECT_TRUE(Taken().empty());
    clock_.Advance(100);
    manager_.Draw();
    EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, static_cast<uint8_t>(result)})}) << chops;
    for (int i = 0; i < 30; ++i) Frames(10);
    EXPECT_TRUE(Taken().empty()) << "reported once";
  }
}

TEST_F(TreeTest, NothingMovesWhileTheStartWindowIsUp) {
  Register(manager_);
  StartGame(net::MiniGameStart{kGameId, 0, 0, 0}.Encode());
  auto& game = *dynamic_cast<TKtree*>(manager_.Game(kGameId));
  ASSERT_TRUE(start_.Visible);
  Step(5000);
  EXPECT_EQ(game.Seq.CountdownNumber, 4);
  TCountdownForm window("TKtreeForm", kGameId, 57, 26);
  start_.ButtonClicked(KP_GameStartForm::kStartTag);
  EXPECT_TRUE(window.Visible);
  EXPECT_FALSE(start_.Visible);
  Step();
  EXPECT_EQ(game.Seq.CountdownNumber, 3);
}

}  // namespace
}  // namespace minigames::tree
