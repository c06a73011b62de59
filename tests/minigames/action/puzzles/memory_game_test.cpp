// Number memory on a virtual clock: scripted tracks of clicks play whole
// levels; twelve cleared levels win, three lost lives lose, the clock costs
// one life per level, and a leave reports 0 once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "minigames/action/puzzles/memory_game.h"
#include "testkit/bytes.h"

namespace minigames::memory {
namespace {

using testkit::Bytes;

class MemoryGameTest : public GameFixture {
 protected:
  TSport_MemoryGame& Start() {
    Register(manager_);
    StartGame(net::MiniGameStart{kGameId, 0, 0, 0}.Encode());
    start_.ButtonClicked(KP_GameStartForm::kStartTag);
    auto* game = dynamic_cast<TSport_MemoryGame*>(manager_.Game(kGameId));
    EXPECT_NE(game, nullptr);
    EXPECT_TRUE(window_.Visible);
    return *game;
  }
  // Frames until the digits have gone under their circles.
  void AwaitHidden(TSport_MemoryGame& game) {
    for (int i = 0; i < 400 && (game.State != kPlaying || game.Memorising); ++i) Frames(1);
    ASSERT_EQ(game.State, kPlaying);
  }
  void ClickItem(TSport_MemoryGame& game, int32_t k) {
    const TMemoryItem& item = game.Items[static_cast<size_t>(k)];
    manager_.MouseDown(0, 0, item.X + 19, item.Y + 18);
  }
  // One level clicked in order, then its pause.
  void ClearLevel(TSport_MemoryGame& game) {
    AwaitHidden(game);
    for (int32_t k = 1; k <= game.DigitCount(); ++k) ClickItem(game, k);
    Frames(90);
  }
  TMemoryGameForm window_;
};

TEST_F(MemoryGameTest, DealsDistinctRisingDigitsApart) {
  TSport_MemoryGame& game = Start();
  for (uint8_t size : {1, 3, 7}) {
    game.Size = size;
    game.Deal();
    ASSERT_EQ(game.DigitCount(), size + 2);
    for (int32_t k = 1; k <= game.DigitCount(); ++k) {
      const TMemoryItem& item = game.Items[static_cast<size_t>(k)];
      EXPECT_GE(item.Digit, 1);
      if (k > 1) {
        EXPECT_LT(game.Items[static_cast<size_t>(k - 1)].Digit, item.Digit);
      }
      EXPECT_TRUE(item.X >= 201 && item.X <= 562 && item.Y >= 101 && item.Y <= 363);
      for (int32_t j = 1; j < k; ++j) {
        const TMemoryItem& other = game.Items[static_cast<size_t>(j)];
        EXPECT_TRUE(std::abs(other.X - item.X) > 37 || std::abs(other.Y - item.Y) > 36);
      }
    }
  }
}

TEST_F(MemoryGameTest, TwelveLevelsWinAndTheResultFollowsFiveSecondsLater) {
  TSport_MemoryGame& game = Start();
  // Clicks during the countdown change nothing.
  ClickItem(game, 2);
  EXPECT_EQ(game.NextExpected, 1);
  std::vector<int32_t> counts;
  for (int level = 1; level <= kLevelsToWin; ++level) {
    counts.push_back(game.DigitCount());
    ClearLevel(game);
    ASSERT_EQ(game.LevelsCleared, level);
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5}))
      << "the size follows the cleared levels";
  EXPECT_TRUE(game.Won);
  EXPECT_EQ(game.State, kOver);
  EXPECT_EQ(game.Lives, 3);
  // The level's last click was 90 frames ago: the report comes 5 s after it.
  Frames(75);
  EXPECT_TRUE(Taken().empty());
  Frames(2);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 1})});
  Frames(200);
  EXPECT_TRUE(Taken().empty()) << "reported once";
}

TEST_F(MemoryGameTest, WrongClicksCostLivesAndTheThirdLoses) {
  TSport_MemoryGame& game = Start();
  for (int lost = 1; lost <= 3; ++lost) {
    AwaitHidden(game);
    ClickItem(game, 2);
    EXPECT_EQ(game.Lives, 3 - lost);
    EXPECT_TRUE(game.Items[2].Shown);
    EXPECT_FALSE(game.Items[1].Shown);
    Frames(52);  // past 1.5 s: every digit shows
    EXPECT_TRUE(game.Items[1].Shown);
    Frames(60);
  }
  EXPECT_EQ(game.LevelsCleared, 0) << "a failed level is dealt anew";
  EXPECT_EQ(game.State, kOver);
  EXPECT_FALSE(game.Won);
  Frames(170);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
}

TEST_F(MemoryGameTest, TheClockCostsOneLifePerLevel) {
  TSport_MemoryGame& game = Start();
  AwaitHidden(game);
  Frames(360);  // ten seconds and more
  EXPECT_EQ(game.Lives, 2);
  AwaitHidden(game);
  EXPECT_EQ(game.TimeLeft, 9) << "a new level's ten seconds, one of them spent memorising";
  EXPECT_EQ(game.Lives, 2);
}

TEST_F(MemoryGameTest, LeavingReportsZeroOnceAndStopsTheClicks) {
  TSport_MemoryGame& game = Start();
  AwaitHidden(game);
  window_.ExitButton->OnClick();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  ClickItem(game, 1);
  EXPECT_EQ(game.NextExpected, 1);
  Frames(600);
  EXPECT_TRUE(Taken().empty());
}

}  // namespace
}  // namespace minigames::memory
