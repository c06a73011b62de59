/*
 * Checks grid stepping, draw offsets, NPC classes, skill loss and map object states by running
 * tables of inputs against expected results. The table-driven cases build small Npc and Skill
 * files in a test directory, load them through the real loaders and stop if a load reported a
 * message. Rules that consult the running game get fakes instead, installed through ScopedService,
 * which either supply answers or record calls. A service must be installed before the rule under
 * test runs, and its fake must outlive it.
 */
#include "gamedb/rules/game_utils.h"

#include <gtest/gtest.h>

#include <set>

#include "base/fault.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/skills/skill_table.h"
#include "gamedb/table_files/table_format.h"
#include "seams/actors_people.h"
#include "seams/events.h"
#include "seams/player_skills.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

using testkit::TableRow;

// Cells are numbered from 1 with five to a row, and directions follow a keypad whose 1 is up and
// left. From cell 7, direction 1 subtracts 6 and gives 1, while direction 9 adds 6 and gives 13.
// The answer 0 means there is no such cell.
TEST(GameUtils, StepInGrid) {
  struct Case {
    uint8_t cell, rows, columns, direction, want;
  };
  const Case cases[] = {
      {7, 3, 5, 1, 1},  {1, 3, 5, 1, 0},  // off the top
      {5, 3, 5, 6, 0},                    // off the right edge
      {5, 3, 4, 5, 5},                    // direction 5 skips every test
      {5, 3, 4, 4, 0},                    // column 5 is outside four columns
      {7, 3, 5, 2, 2},  {7, 3, 5, 3, 3},  {7, 3, 5, 4, 6},  {7, 3, 5, 6, 8},
      {7, 3, 5, 7, 11}, {7, 3, 5, 8, 12}, {7, 3, 5, 9, 13}, {12, 3, 5, 9, 0},  // off the bottom
      {7, 3, 5, 0, 0},  {7, 3, 5, 10, 0},                                      // no such direction
      {0, 3, 5, 6, 0},  {16, 3, 5, 2, 0},                                      // cells outside the grid
      {9, 2, 4, 4, 8},  {9, 2, 4, 1, 3},  // a grid four columns wide still counts five to a row
      {10, 2, 4, 4, 0},
  };
  // The casts to int make failures print numbers, since a uint8_t streams as a character.
  for (const Case& c : cases)
    EXPECT_EQ(StepInGrid(c.cell, c.rows, c.columns, c.direction), c.want)
        << int(c.cell) << " " << int(c.rows) << "x" << int(c.columns) << " dir " << int(c.direction);
}

TEST(GameUtils, UtensilOffsets) {
  const std::pair<uint16_t, int32_t> cases[] = {{38049, 15}, {39089, 15}, {39020, 20}, {39085, 20}, {39057, 10},
                                                {39078, 25}, {39081, 5},  {39112, 5},  {39079, 0},  {0, 0}};
  // Ids 39079 and 0 show the fallback of no offset. The second function must give zero even for
  // ids that the first one shifts.
  for (auto [id, dy] : cases) {
    EXPECT_EQ(UtensilDrawOffset(id), (TPoint{0, dy})) << id;
    EXPECT_EQ(UtensilDrawOffset2(id), (TPoint{0, 0})) << id;
  }
}

TEST(GameUtils, NpcWordClass) {
  gamedb_test::DataDir dir;
  gamedb_test::MessageRecorder messages;
  auto npc = [](uint16_t id, uint16_t word) {
    return TableRow(kNpcFormat, {{NpcOffset::Id, id}, {NpcOffset::Word81, word}});
  };
  // The words sit on both sides of each bound: 4000 and 5999 are in, 3999 and 6000 are out.
  dir.Write("Data/Npc.Dat", testkit::TableFile(kNpcFormat, {npc(1, 4000), npc(2, 5999), npc(3, 3999), npc(4, 6000)}));
  TFNpc npcs;
  npcs.LoadFromFile(dir.Files());
  ASSERT_TRUE(messages.Messages().empty());
  // Ids 0 and 77 have no row in the table and must answer false rather than fault.
  const std::pair<int32_t, bool> cases[] = {{1, true}, {2, true}, {3, false}, {4, false}, {0, false}, {77, false}};
  for (auto [id, want] : cases) EXPECT_EQ(IsNpcWordClass4Or5(npcs, id), want) << id;
}

// Answers from a set of keys, so a test can learn or unlearn a skill by editing the set between
// calls.
class Learned final : public seams::PlayerSkills {
 public:
  bool LearnedSkill(uint16_t key) override { return keys.count(key) != 0; }
  std::set<uint16_t> keys;
};

TEST(GameUtils, SkillsLostWithStats) {
  gamedb_test::DataDir dir;
  gamedb_test::MessageRecorder messages;
  auto skill = [](uint16_t id, uint16_t key) {
    return TableRow(kSkillFormat, {{SkillOffset::Id, id}, {SkillOffset::Key, key}});
  };
  // Class 1: 11017 needs the first ability at 16 and takes 11086 and 11065
  // with it; 15083 needs 44 and 2 (fourth ability); 15056 needs 16 (third).
  dir.Write("Data/Skill.Dat",
            testkit::TableFile(kSkillFormat, {skill(15085, 1), skill(11017, 2), skill(11086, 3), skill(11065, 4),
                                              skill(15083, 5), skill(12025, 0), skill(15056, 6), skill(11090, 7)}));
  TFSkill skills;
  skills.LoadFromFile(dir.Files());
  ASSERT_TRUE(messages.Messages().empty());
  Learned player;
  // Declared after player, so it is destroyed first and never outlives the object it refers to.
  base::ScopedService<seams::PlayerSkills> installed(player);
  // Key 4 is left out, so skill 11065 counts as not learned.
  player.keys = {1, 2, 3, 5, 6, 7};

  struct Case {
    uint8_t cls;
    std::array<uint16_t, 5> abilities;
    std::vector<uint16_t> lost;
  };
  // Rows are tried in order and the first failure ends the search. With a first ability of 15,
  // both 11017 (needs 16) and 15083 (needs 44) fail, yet just the group of 11017 is returned.
  const Case cases[] = {
      {1, {99, 99, 99, 99, 99}, {}},
      {1, {44, 0, 16, 2, 0}, {}},               // every threshold met exactly
      {1, {15, 0, 99, 99, 0}, {11017, 11086}},  // 11065 is not learned
      {1, {43, 0, 99, 2, 0}, {15083}},          // 12025 has no Key
      {1, {44, 0, 15, 1, 0}, {15083}},          // the first failing row only
      {1, {50, 0, 15, 9, 0}, {15056, 11090}},
      {2, {0, 0, 0, 0, 0}, {}},  // none of class 2's skills learned
      {0, {0, 0, 0, 0, 0}, {}},
      {5, {0, 0, 0, 0, 0}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SkillsLostWithStats(skills, c.cls, c.abilities), c.lost) << int(c.cls) << " " << c.abilities[0];
  player.keys = {1, 3, 5};  // 11017 unlearned: its row is skipped
  // A first ability of 15 is still below the 16 of 11017, but the search now moves on to 15083,
  // which fails its 44.
  EXPECT_EQ(SkillsLostWithStats(skills, 1, {15, 0, 99, 2, 0}), (std::vector<uint16_t>{15083}));
}

// Map NPC slots 1..100 hold NPCs in 3 and 100; the event objects record.
class MapObjects final : public seams::People, public seams::Events {
 public:
  uint16_t MapNpcId(int slot) override { return slot == 3 || slot == 100 ? 20001 : 0; }
  void SetMapNpcState(int slot, uint8_t state) override { Note("npc", slot, state); }
  void SetEventObjectState(int slot, uint8_t state) override { Note("event", slot, state); }
  void SetSpecialEventObjectState(int slot, uint8_t state) override { Note("special", slot, state); }
  // Writes each call as text such as "npc 3=7", so one vector comparison checks target, slot,
  // state and order together.
  void Note(const char* what, int slot, uint8_t state) {
    calls.push_back(std::string(what) + " " + std::to_string(slot) + "=" + std::to_string(state));
  }
  std::vector<std::string> calls;
};

// The kind picks both the setter and the upper bound: 100 for kind 1, 300 for kind 2 and 30 for
// kind 3. Kinds 0 and 4 do nothing, so even index 999 raises no fault there.
TEST(GameUtils, MapObjectStates) {
  MapObjects objects;
  base::ScopedService<seams::People> people(objects);
  base::ScopedService<seams::Events> events(objects);
  struct Case {
    uint8_t kind;
    uint16_t index;
    bool fault;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {1, 3, false, {"npc 3=7"}}, {1, 100, false, {"npc 100=7"}},
      {1, 4, false, {}},  // an empty slot
      {1, 101, true, {}},         {2, 300, false, {"event 300=7"}},
      {2, 301, true, {}},         {3, 30, false, {"special 30=7"}},
      {3, 31, true, {}},          {4, 3, false, {}},  // another kind
      {0, 999, false, {}},
  };
  for (const Case& c : cases) {
    objects.calls.clear();
    if (c.fault)
      EXPECT_THROW(SetMapObjectState(c.kind, c.index, 7), RangeFault) << int(c.kind) << "/" << c.index;
    else
      SetMapObjectState(c.kind, c.index, 7);
    // Compared after a fault too: the range check has to come before any setter is called.
    EXPECT_EQ(objects.calls, c.calls) << int(c.kind) << "/" << c.index;
  }
}

}  // namespace
}  // namespace gamedb
