// The demo's gomoku table heard without a network: the other player's
// stones never line up five, and only five of the player's own in a row win.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/message_groups.h"
#include "testkit/server_game_bodies.h"

namespace {

using testkit::GobangPoint;

constexpr uint32_t kOwnId = 1001, kOtherId = 1077;

class DemoGomokuTest : public ::testing::Test {
 protected:
  DemoGomokuTest() { testkit::GobangTableSteps(script_, kOwnId, {kOtherId, "x"}); }

  // What the table's standing answers say to one client body.
  std::vector<std::string> Say(const std::string& body) {
    std::vector<std::string> said;
    for (const testkit::LoopbackScript::Rule& rule : script_.Rules()) {
      if (!rule.Pattern.Mismatch(body).empty()) continue;
      if (rule.Make) {
        for (std::string& b : rule.Make(body)) said.push_back(std::move(b));
      } else {
        for (const std::string& frame : rule.Frames) said.push_back(frame.substr(4));
      }
    }
    Keep(said);
    return said;
  }
  std::vector<std::string> Sit(uint8_t table) { return Say({char(net::MsgMiniGame), 11, 3, char(table), 0}); }
  std::vector<std::string> Move(int i, int j) { return Say({char(net::MsgMiniGame), 11, 5, char(GobangPoint(i, j))}); }

  // The stones each colour holds by the moves told (57/11/6 kind 1), and the
  // win told (kind 2) with its colour and points.
  void Keep(const std::vector<std::string>& said) {
    for (const std::string& b : said) {
      if (b.size() < 6 || uint8_t(b[0]) != net::MsgMiniGame || b[1] != 11 || b[2] != 6) continue;
      if (b[3] == 1) stones_[uint8_t(b[4])].insert(uint8_t(b[5]));
      if (b[3] == 2) {
        winner_ = uint8_t(b[4]);
        line_.assign(b.begin() + 5, b.end());
      }
    }
  }
  static bool HasFive(const std::set<uint8_t>& stones) {
    const auto at = [&](int i, int j) {
      return i >= 1 && i <= 16 && j >= 1 && j <= 16 && stones.count(GobangPoint(i, j)) != 0;
    };
    for (int i = 1; i <= 16; ++i)
      for (int j = 1; j <= 16; ++j)
        for (const auto& [di, dj] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
          int n = 0;
          while (n < 5 && at(i + n * di, j + n * dj)) ++n;
          if (n == 5) return true;
        }
    return false;
  }

  testkit::LoopbackScript script_;
  std::set<uint8_t> stones_[3];
  uint8_t winner_ = 0;
  std::vector<uint8_t> line_;
};

// The player's stones on every other point of two far rows, which never
// line up: at either table the other player answers each of them, and
// neither side wins.
TEST_F(DemoGomokuTest, TheOtherPlayerNeverLinesUpFive) {
  for (const uint8_t table : {uint8_t{1}, testkit::kGobangOtherTable}) {
    SCOPED_TRACE(table == 1 ? "at the player's table" : "at the other player's table");
    stones_[1].clear(), stones_[2].clear();
    Sit(table);
    if (table == 1) Say({char(net::MsgMiniGame), 11, 4});
    const uint8_t other = table == 1 ? 2 : 1;
    for (int j : {13, 15})
      for (int i = 1; i <= 15; i += 2) {
        const size_t before = stones_[other].size();
        Move(i, j);
        ASSERT_EQ(stones_[other].size(), before + 1) << "an answer to each move";
        EXPECT_FALSE(HasFive(stones_[other])) << "after the player's move at " << i << "," << j;
      }
    EXPECT_EQ(winner_, 0);
  }
}

// Only the move that makes five of the player's own stones in a row wins,
// and the win names those five; until then the game goes on.
TEST_F(DemoGomokuTest, FiveOfThePlayersOwnInARowWinAndNothingElse) {
  struct Case {
    const char* What;
    std::vector<std::pair<int, int>> Moves;  // the last one makes five, when any does
    bool Wins;
  };
  const Case cases[] = {
      {"across", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, true},
      {"down", {{16, 12}, {16, 13}, {16, 14}, {16, 15}, {16, 16}}, true},
      {"aslant", {{1, 10}, {2, 11}, {3, 12}, {4, 13}, {5, 14}}, true},
      {"aslant the other way", {{5, 10}, {4, 11}, {3, 12}, {2, 13}, {1, 14}}, true},
      {"the gap filled last", {{1, 16}, {2, 16}, {4, 16}, {5, 16}, {3, 16}}, true},
      {"five scattered", {{1, 1}, {3, 3}, {5, 5}, {7, 7}, {16, 16}}, false},
      {"four in a row and one apart", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    winner_ = 0;
    line_.clear();
    stones_[1].clear(), stones_[2].clear();
    Sit(1);
    Say({char(net::MsgMiniGame), 11, 4});
    for (size_t k = 0; k < c.Moves.size(); ++k) {
      const std::vector<std::string> said = Move(c.Moves[k].first, c.Moves[k].second);
      ASSERT_FALSE(said.empty());
      if (k + 1 < c.Moves.size()) ASSERT_EQ(winner_, 0) << "won early, at move " << k + 1;
    }
    if (!c.Wins) {
      EXPECT_EQ(winner_, 0);
      EXPECT_EQ(stones_[2].size(), c.Moves.size()) << "the game goes on: each move answered";
      continue;
    }
    EXPECT_EQ(winner_, 1);
    std::vector<uint8_t> expected;
    for (const auto& [i, j] : c.Moves) expected.push_back(GobangPoint(i, j));
    std::sort(expected.begin(), expected.end());
    std::sort(line_.begin(), line_.end());
    EXPECT_EQ(line_, expected);
  }
}

}  // namespace
