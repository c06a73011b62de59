// The duel pointer's target marks, on the program's person manager.
#include "shell/scene/target_marks.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/types.h"
#include "testkit/local_player_maker.h"

namespace shell {
namespace {

// The local player stands at (1000, 1000), so a position in these tests reads as an offset from
// that point.
class TargetMarksTest : public ::testing::Test {
 protected:
  TargetMarksTest() { player.Player().MapX = player.Player().MapY = 1000; }

  actors::THumManage& People() { return player.Manager(); }
  // A second call for the same slot gives that person a new position. NobodyInsideEndsTheSelection
  // uses this to move slot 3 out of reach.
  void PlacePlayers(const std::map<int, TPoint>& at) {
    for (const auto& [slot, point] : at) {
      actors::THuman& other = People().EnsurePlayer(slot);
      other.MapX = point.X, other.MapY = point.Y;
    }
  }
  void PlaceNpcs(const std::map<int, TPoint>& at) {
    for (const auto& [slot, point] : at) {
      npcs.push_back(std::make_unique<actors::THuman>());
      npcs.back()->MapX = point.X, npcs.back()->MapY = point.Y;
      People().SetEventNpc(slot, npcs.back().get());
    }
  }
  // "npc 4 2": the marker picture is left out, none is loaded.
  std::vector<std::string> Marks() {
    // The list is built by kind and slot, whatever order the people were marked in. The marking
    // order itself shows only in marks.Marked.
    std::vector<std::string> out;
    auto add = [&](const char* kind, int slot, const actors::THuman* person) {
      if (person && person->TargetMark != 0) {
        EXPECT_EQ(person->TargetMarkPic, -1);
        out.push_back(std::string(kind) + " " + std::to_string(slot) + " " + std::to_string(person->TargetMark));
      }
    };
    for (int slot = 1; slot <= actors::kEventNpcSlots; ++slot) add("npc", slot, People().EventNpc(slot));
    for (int slot = 1; slot <= actors::kPlayerSlots; ++slot) add("player", slot, People().Player(slot));
    return out;
  }

  // Declared before player, so these people are destroyed after the manager that points at them.
  std::vector<std::unique_ptr<actors::THuman>> npcs;  // outlive the manager's pointers
  testkit::LocalPlayerMaker player;
  TTargetMarks marks;
};

// The bound lies 200 from the player and is itself outside, as player 11 shows. NPC 100 at offset
// (141, -141) gives 19881 + 19881 = 39762, under 200 x 200 = 40000, and is marked. NPC 50 at (142,
// -142) gives 40328 and is not.
TEST_F(TargetMarksTest, MarksInsideTheEllipseNpcsFirst) {
  // Players come first in slot order but NPCs are marked first; the corners
  // of the square lie outside the ellipse, its edge too.
  PlacePlayers({{2, {1100, 1100}}, {5, {1199, 1000}}, {9, {1150, 1150}}, {11, {1000, 800}}, {1500, {900, 1000}}});
  PlaceNpcs({{4, {1000, 1100}}, {100, {1141, 859}}, {50, {1142, 858}}});
  MarkNearbyTargets(marks, nullptr);
  // The first person marked carries mark 2 and the rest mark 1, which agrees with Index 0 below.
  const std::vector<std::string> expected = {"npc 4 2", "npc 100 1", "player 2 1", "player 5 1", "player 1500 1"};
  EXPECT_EQ(Marks(), expected);
  ASSERT_EQ(marks.Marked.size(), 5u);
  EXPECT_TRUE(marks.Marked[0].Npc);
  EXPECT_EQ(marks.Marked[0].Slot, 4);
  EXPECT_FALSE(marks.Marked[4].Npc);
  EXPECT_EQ(marks.Marked[4].Slot, 1500);
  EXPECT_EQ(marks.Index, 0);
  EXPECT_TRUE(marks.Selecting);
}

TEST_F(TargetMarksTest, NobodyInsideEndsTheSelection) {
  PlacePlayers({{3, {1100, 1100}}});
  MarkNearbyTargets(marks, nullptr);
  ASSERT_TRUE(marks.Selecting);
  PlacePlayers({{3, {1300, 1000}}});
  // The old mark is zeroed by hand, so the last check speaks only of marks the second call would
  // set.
  People().Player(3)->TargetMark = 0;
  MarkNearbyTargets(marks, nullptr);
  EXPECT_FALSE(marks.Selecting);
  EXPECT_TRUE(marks.Marked.empty());
  EXPECT_TRUE(Marks().empty());
}

}  // namespace
}  // namespace shell
