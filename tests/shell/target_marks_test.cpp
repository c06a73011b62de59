// The duel pointer's target marks, over a fake persons' seam.
#include "shell/target_marks.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/service.h"
#include "seams/actors_people.h"
#include "testkit/local_player_maker.h"

namespace shell {
namespace {

// Positions come from the two maps, and a slot missing from them gives no position. Mark calls are
// kept as text in one shared list, so their order across NPCs and players can be compared.
struct FakePeople : seams::People {
  std::optional<TPoint> MapNpcPosition(int slot) override { return Find(npcs, slot); }
  std::optional<TPoint> PlayerPosition(int slot) override { return Find(players, slot); }
  void SetMapNpcMark(int slot, int32_t picture, uint8_t mark) override {
    marks.push_back("npc " + std::to_string(slot) + " " + std::to_string(picture) + " " + std::to_string(mark));
  }
  void SetPlayerMark(int slot, int32_t picture, uint8_t mark) override {
    marks.push_back("player " + std::to_string(slot) + " " + std::to_string(picture) + " " + std::to_string(mark));
  }
  static std::optional<TPoint> Find(const std::map<int, TPoint>& in, int slot) {
    const auto found = in.find(slot);
    return found == in.end() ? std::nullopt : std::optional<TPoint>(found->second);
  }
  std::map<int, TPoint> npcs, players;
  std::vector<std::string> marks;
};

class TargetMarksTest : public ::testing::Test {
 protected:
  // Both coordinates start at 1000, so the positions below read as offsets from the player.
  TargetMarksTest() { player.Player().MapX = player.Player().MapY = 1000; }
  FakePeople people;
  base::ScopedService<seams::People> s1{people};
  testkit::LocalPlayerMaker player;
  TTargetMarks marks;
};

TEST_F(TargetMarksTest, MarksInsideTheEllipseNpcsFirst) {
  // Players come first in slot order but NPCs are marked first; the corners
  // of the square lie outside the ellipse, its edge too.
  people.players = {{2, {1100, 1100}}, {5, {1199, 1000}}, {9, {1150, 1150}}, {11, {1000, 800}}, {1500, {900, 1000}}};
  // Offsets of 141 on both axes give 2 x 19881 = 39762, under 200 x 200 = 40000, so NPC 100 is
  // marked; 142 gives 40328 and NPC 50 is not. Player 5 at 199 is in, player 11 at exactly 200 is
  // out.
  people.npcs = {{4, {1000, 1100}}, {100, {1141, 859}}, {50, {1142, 858}}};
  // With a null second argument the picture number comes out as -1. The first target gets mark 2
  // and the others 1, in step with Index 0.
  MarkNearbyTargets(marks, nullptr);
  const std::vector<std::string> expected = {"npc 4 -1 2", "npc 100 -1 1", "player 2 -1 1", "player 5 -1 1",
                                             "player 1500 -1 1"};
  EXPECT_EQ(people.marks, expected);
  ASSERT_EQ(marks.Marked.size(), 5u);
  EXPECT_TRUE(marks.Marked[0].Npc);
  EXPECT_EQ(marks.Marked[0].Slot, 4);
  EXPECT_FALSE(marks.Marked[4].Npc);
  EXPECT_EQ(marks.Marked[4].Slot, 1500);
  EXPECT_EQ(marks.Index, 0);
  EXPECT_TRUE(marks.Selecting);
}

TEST_F(TargetMarksTest, NobodyInsideEndsTheSelection) {
  people.players = {{3, {1100, 1100}}};
  MarkNearbyTargets(marks, nullptr);
  ASSERT_TRUE(marks.Selecting);
  people.players = {{3, {1300, 1000}}};
  // Cleared so that the list shows the second call alone: it sends no mark, not even to the player
  // marked before.
  people.marks.clear();
  MarkNearbyTargets(marks, nullptr);
  EXPECT_FALSE(marks.Selecting);
  EXPECT_TRUE(marks.Marked.empty());
  EXPECT_TRUE(people.marks.empty());
}

}  // namespace
}  // namespace shell
