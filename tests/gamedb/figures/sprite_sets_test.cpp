/*
 * Checks which sprite set is chosen for a shape number and which frame is then requested from it,
 * for player bodies, NPCs and NPC poses. Fakes stand in for the set registry, the main form and
 * the player values, and register themselves as services while they live. A choice starts from a
 * shape number, taken from the body and look or from an NPC record, and ends in a LoadFrameInfo
 * call that the fake set records. Tests compare both the set returned and the last recorded call.
 */
#include "gamedb/figures/sprite_sets.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gamedb/scenes/npc_table.h"
#include "gamedb/table_files/table_format.h"
#include "seams/actors.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

// Stands in for a loaded set: it answers its first shape and keeps a log of the frames asked for.
// Name returns a view into Own, so it is valid only as long as the set lives.
class FakeSet final : public seams::TRoleShowSet {
 public:
  FakeSet(std::string name, int32_t first) : Own(std::move(name)), First(first) {}
  int32_t FirstShape() const override { return First; }
  // Sets that do not say their name are found by looking each family member up.
  std::string_view Name() const override { return Answers ? Own : std::string_view{}; }
  void LoadFrameInfo(int32_t Shape, int32_t Action, int32_t Frame) override {
    Loaded.emplace_back(Shape, Action, Frame);
  }
  std::string Own;
  int32_t First;
  // Off by default, which forces the selection to identify a set by comparing objects instead of
  // names.
  bool Answers = false;
  std::vector<std::tuple<int32_t, int32_t, int32_t>> Loaded;
};

// The start-up sets with their first shapes at content level 1.
class FakeSets final : public seams::SpriteSets {
 public:
  FakeSets() {
    const std::pair<const char*, int32_t> sets[] = {
        {"001", 0},          {"001_1", 0},      {"001_01", 1351},   {"001_a01", 1733}, {"001_b01", 0},
        {"001w", 0},         {"002", 2000},     {"002_a01", 2203},  {"003w", 3001},    {"004c", 4200},
        {"004c_b01", 4242},  {"004e", 4300},    {"004e_a01", 4376}, {"004w", 0},       {"004w1", 4899},
        {"004w1_a01", 4903}, {"004f", 4601},    {"005f", 5601},     {"008", 0},        {"008un", 8200},
        {"008un_a01", 8216}, {"008sw", 8300},   {"008ci", 8400},    {"008nc", 8600},   {"008_a01", 8164},
        {"009", 9000},       {"009_a01", 9081}, {"009sr", 9500},    {"009pb", 9450},   {"007", 0},
        {"007_a01", 7387},
    };
    for (auto [name, first] : sets) sets_[name] = std::make_unique<FakeSet>(name, first);
    // Registers the fake for the code under test, so only one FakeSets should be alive at a time.
    base::SetService<seams::SpriteSets>(this);
  }
  // Clears the service again, or later tests would reach a destroyed object; the test without sets
  // also relies on this.
  ~FakeSets() override { base::SetService<seams::SpriteSets>(nullptr); }
  seams::TRoleShowSet* SetNamed(std::string_view Name) override {
    const auto it = sets_.find(std::string(Name));
    return it == sets_.end() ? nullptr : it->second.get();
  }
  // Throws for an unknown name, so a typing error in a test case fails at once instead of passing
  // as a null set.
  FakeSet* operator[](const std::string& name) { return sets_.at(name).get(); }
  void SayNames(bool say) {
    for (auto& [name, set] : sets_) set->Answers = say;
  }

 private:
  std::map<std::string, std::unique_ptr<FakeSet>> sets_;
};

std::string NameOf(seams::TRoleShowSet* set) { return set ? static_cast<FakeSet*>(set)->Own : "none"; }

TEST(SelectRoleShow, FamiliesAndFirstShapes) {
  FakeSets sets;
  struct Case {
    int32_t shape;
    const char* set;
    const char* chosen;
  };
  // The shape picks the set and the starting set only has to belong to a family: 2300 is past
  // 2203, the first shape of 002_a01, and leads there even from 001. 4375 is one below the first
  // shape of 004e_a01 and stays with 004e. Own first shapes do not settle everything: 1400 answers
  // 001 although 001_01 starts at 1351, and 8200 answers 008_a01 although 008un starts there.
  const Case cases[] = {
      {2100, "009", "002"},
      {2300, "001", "002_a01"},
      {9600, "002", "009sr"},
      {1500, "001_a01", "001"},
      {8500, "009pb", "008ci"},
      {9450, "008un", "009pb"},
      {4250, "004c_b01", "004c"},
      {5000, "002_a01", "none"},
      {0, "001", "none"},
      {-5, "001", "none"},
      {4380, "004e", "004e_a01"},
      {4375, "004e", "004e"},
      {4950, "004w1_a01", "004w1_a01"},
      {9999, "009_a01", "none"},  // no family holds "009_a01"
      {1400, "001_01", "001"},
      {7400, "007", "007_a01"},
      {3005, "003w", "003w"},
      {8100, "008", "008"},
      {8200, "008_a01", "008_a01"},
  };
  // Both ways of identifying a set must lead to the same choices.
  for (const bool named : {false, true}) {
    sets.SayNames(named);
    for (const Case& c : cases)
      EXPECT_EQ(NameOf(SelectRoleShow(c.shape, sets[c.set])), c.chosen) << c.shape << " " << c.set << " " << named;
  }
  // A set that names a family member but is not the set of that name is in no family.
  FakeSet impostor("009", 9000);
  impostor.Answers = true;
  EXPECT_EQ(SelectRoleShow(2100, &impostor), nullptr);
  EXPECT_EQ(SelectRoleShow(2100, nullptr), nullptr);
  FakeSet stranger("x", 1);
  EXPECT_EQ(SelectRoleShow(2100, &stranger), nullptr);
  // A registered set still works after the refusals above, so these came from the sets passed in.
  EXPECT_EQ(SelectRoleShow(2100, sets["001"]), sets["002"]);
}

TEST(SelectRoleShow, WithoutSetsThereIsNone) {
  FakeSet set("001", 0);
  EXPECT_EQ(SelectRoleShow(2100, &set), nullptr);
}

// The action row 6 and frame 3 are fixed so that they can be recognised in the recorded calls.
class FakePerson final : public TRolePerson {
 public:
  int32_t Id() const override { return id; }
  int32_t TransformNpcId() const override { return transform; }
  uint8_t BodyKind() const override { return body; }
  uint8_t Look() const override { return look; }
  int32_t ActionRow() const override { return 6; }
  int32_t Frame() const override { return 3; }
  int32_t id = 0, transform = 0;
  uint8_t body = 0, look = 0;
};

// One object serves as both services, since the rule for game masters needs the login id and the
// entered flag together. The defaults describe an ordinary player who has entered.
class StateFake final : public seams::MainForm, public seams::PlayerValues {
 public:
  StateFake() {
    base::SetService<seams::MainForm>(this);
    base::SetService<seams::PlayerValues>(this);
  }
  ~StateFake() override {
    base::SetService<seams::MainForm>(nullptr);
    base::SetService<seams::PlayerValues>(nullptr);
  }
  bool RoleEntered() override { return entered; }
  uint32_t Id() override { return static_cast<uint32_t>(loginId); }
  bool entered = true;
  int32_t loginId = 5000;
};

class PersonShows : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace NpcOff = NpcOffset;
    auto npc = [](uint16_t id, uint16_t w94, uint16_t w118, uint16_t w83, uint16_t w85, uint16_t w87) {
      return testkit::TableRow(kNpcFormat, {{NpcOff::Id, id},
                                            {NpcOff::Word94, w94},
                                            {NpcOff::Word118, w118},
                                            {NpcOff::Word83, w83},
                                            {NpcOff::Word85, w85},
                                            {NpcOff::Word87, w87}});
    };
    // NPC 700 has a different shape in each word, so the set and shape show which word was read.
    // NPC 150 has a usable shape and is refused for its id alone, and 701 has only zeros.
    dir_.Write("Data/Npc.Dat", testkit::TableFile(kNpcFormat, {npc(700, 8170, 8250, 8310, 8450, 9460),
                                                               npc(150, 8000, 0, 0, 0, 0), npc(701, 0, 0, 0, 0, 0)}));
    npcs_.LoadFromFile(dir_.Files());
  }
  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  FakeSets sets_;
  StateFake state_;
  TFNpc npcs_;
};

TEST_F(PersonShows, RoleShowOfHuman) {
  FakePerson p;
  p.body = 3;
  p.look = 2;
  EXPECT_EQ(RoleShowOfHuman(npcs_, p), sets_["004f"]);
  // First shape plus look: 4601 + 2 = 4603, then the person's action row and frame.
  EXPECT_EQ(sets_["004f"]->Loaded.back(), std::make_tuple(4603, 6, 3));
  p.body = 4;
  EXPECT_EQ(RoleShowOfHuman(npcs_, p), sets_["005f"]);
  EXPECT_EQ(sets_["005f"]->Loaded.back(), std::make_tuple(5603, 6, 3));
  p.body = 2;
  EXPECT_EQ(RoleShowOfHuman(npcs_, p), nullptr);

  p.body = 0;
  p.id = 700;
  EXPECT_EQ(RoleShowOfHuman(npcs_, p), sets_["008_a01"]) << "shape 8170";
  EXPECT_EQ(sets_["008_a01"]->Loaded.back(), std::make_tuple(8170, 6, 3));
  p.id = 9;
  // Id 9 is not in the table, so a result can only come from the transformation.
  p.transform = 700;
  EXPECT_EQ(RoleShowOfHuman(npcs_, p), sets_["008_a01"]) << "the NPC it is transformed into";
  p.transform = 0;
  p.id = 701;
  EXPECT_EQ(RoleShowOfHuman(npcs_, p), nullptr) << "shape 0";
  p.id = 702;
  EXPECT_EQ(RoleShowOfHuman(npcs_, p), nullptr) << "no such NPC";
  p.id = 150;
  EXPECT_EQ(RoleShowOfHuman(npcs_, p), nullptr) << "a game master's id";

  p.id = 700;
  state_.loginId = 4500200;
  EXPECT_NE(RoleShowOfHuman(npcs_, p), nullptr) << "a game master logged in, role entered";
  // Only the flag changes here, so NPC 700 disappears because of the game master login combined
  // with a role not yet entered.
  state_.entered = false;
  EXPECT_EQ(RoleShowOfHuman(npcs_, p), nullptr) << "before the role is entered";
  p.body = 3;
  EXPECT_NE(RoleShowOfHuman(npcs_, p), nullptr) << "player bodies are not affected";
}

TEST_F(PersonShows, NpcPoseShow) {
  FakePerson p;
  p.id = 700;
  struct Case {
    uint8_t pose;
    const char* set;
    int32_t shape, variant;
  };
  // Poses go in threes, each group with its own word of the NPC record: 1 to 3 read Word118, 4 and
  // 6 Word83, 8 Word85, 11 and 12 Word87, and 13 reads Word118 again. In these rows the variant is
  // (pose - 1) mod 3, so 8 gives 1 and 12 gives 2.
  const Case cases[] = {
      {1, "008un_a01", 8250, 0},  {2, "008un_a01", 8250, 1}, {3, "008un_a01", 8250, 2},
      {13, "008un_a01", 8250, 0}, {4, "008sw", 8310, 0},     {6, "008sw", 8310, 2},
      {8, "008ci", 8450, 1},      {11, "009pb", 9460, 1},    {12, "009pb", 9460, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NpcPoseShow(npcs_, p, c.pose), sets_[c.set]) << int(c.pose);
    // The variant takes the place of the action row 6, while the frame still comes from the
    // person.
    EXPECT_EQ(sets_[c.set]->Loaded.back(), std::make_tuple(c.shape, c.variant, 3)) << int(c.pose);
  }
  for (uint8_t bad : {0, 14, 255}) EXPECT_EQ(NpcPoseShow(npcs_, p, bad), nullptr) << int(bad);
  p.id = 701;
  EXPECT_EQ(NpcPoseShow(npcs_, p, 1), nullptr) << "shape 0";
  p.id = 702;
  EXPECT_EQ(NpcPoseShow(npcs_, p, 1), nullptr) << "no such NPC";
  p.id = 700;
  // NPC 700 and pose 1 worked above, so the body kind alone causes the refusal.
  p.body = 3;
  EXPECT_EQ(NpcPoseShow(npcs_, p, 1), nullptr) << "only NPC bodies have poses";
}

}  // namespace
}  // namespace gamedb
