// A fighter's effective skill level: the scaling onto minimum..cap, where
// each kind of fighter keeps its raw level, the failures that read 0 and the
// fixed fields where everything is 20.
#include <vector>

#include "fighter_fixture.h"

namespace fight_tests {
namespace {

using fight::TFightHum;

constexpr uint16_t kSkill = 20001, kUnknown = 20999, kWideFamily = 20002, kAreaSkill = 20003;
constexpr uint16_t kMonsterNpc = 30001, kFullNpc = 30002, kOtherModeNpc = 30003, kPartnerNpc = 30004,
                   kMercenaryNpc = 30005;
constexpr uint16_t kGrantingItem = 40001;  // grants kSkill to whoever wears it

// The player's learned-skill table, his partner rows' own levels and the
// equipment that grants kSkill are the local player's.
class SkillLevels : public FighterFixture {
 protected:
  void SetUp() override {
    FighterFixture::SetUp();
    LoadSkills({{kSkill, 10, 1, 20, 7}, {kWideFamily, 10, 1, 20, 500}, {kAreaSkill, 10, 1, 15, 8, 9}});
    LoadNpcs(
        {{kMonsterNpc, 3, 0}, {kFullNpc, 3, 1}, {kOtherModeNpc, 3, 2}, {kPartnerNpc, 4, 1}, {kMercenaryNpc, 4, 1}});
    namespace ItemOff = gamedb::ItemOffset;
    roots.Write(
        gamedb::kItemFormat.Path,
        testkit::TableFile(gamedb::kItemFormat, {testkit::TableRow(gamedb::kItemFormat, {{ItemOff::Id, kGrantingItem},
                                                                                         {ItemOff::Skill, kSkill}})}));
    world.tables.Item.LoadFromFile(roots.Files());
  }
  void Learn(int32_t position, uint8_t level) { Player().Skills[static_cast<size_t>(position)].Level = level; }
  void ForgetAll() {
    for (player::TSkillRecord& skill : Player().Skills) skill.Level = 0;
  }
  // Row 0 the player, 1..10 a partner row.
  actors::THuman& Row(uint8_t row) {
    return row == 0 ? static_cast<actors::THuman&>(Player()) : *Player().Followers[row];
  }
  void Wear(uint8_t row, bool granting) { Row(row).MainEquip[1].ItemId = granting ? kGrantingItem : 0; }
  // The partner row's own level of a skill its record does not list.
  void PartnerLevel(uint8_t row, uint8_t level) { Player().Followers[row]->Skills[0].Level = level; }
};

TEST_F(SkillLevels, RawLevelsScaleOntoTheSkillsOwnRange) {
  struct Case {
    uint32_t Raw, Max, Min, Cap;
    uint8_t Level;
  };
  const std::vector<Case> cases = {{3, 10, 1, 20, 6},  {7, 10, 1, 15, 10}, {0, 10, 2, 20, 2},    {10, 10, 1, 20, 20},
                                   {5, 10, 1, 20, 10}, {0, 10, 0, 20, 1},  {10, 10, 30, 20, 20}, {4, 0, 0, 3, 3}};
  std::vector<LevelRow> rows;
  for (size_t i = 0; i < cases.size(); ++i)
    rows.push_back({static_cast<uint16_t>(21000 + i), static_cast<uint8_t>(cases[i].Max),
                    static_cast<uint8_t>(cases[i].Min), static_cast<uint8_t>(cases[i].Cap)});
  LoadSkills(rows);
  for (size_t i = 0; i < cases.size(); ++i) {
    const uint16_t record = world.tables.Skill.IndexOf(static_cast<uint16_t>(21000 + i));
    EXPECT_EQ(TFightHum::ScaleSkillLevel(cases[i].Raw, cases[i].Max, record), cases[i].Level) << "row " << i;
  }
}

TEST_F(SkillLevels, ThePlayersCharacterKeepsItsLearnedLevelOverEquipment) {
  TFightHum& me = *Field().Fighter(1);
  me.Kind = 1;
  Learn(7, 3);
  Wear(0, true);
  EXPECT_EQ(me.SkillLevel(kSkill), 6) << "3 of 10 on a cap of 20: the learned level before the equipment";
  ForgetAll();
  Wear(0, false);
  EXPECT_EQ(me.SkillLevel(kSkill), 1) << "neither learned nor granted: entry 0 holds 0, the minimum is 1";
  Wear(0, true);
  EXPECT_EQ(me.SkillLevel(kSkill), 20) << "granted by equipment: the cap";
  Learn(0, 5);
  Wear(0, false);
  EXPECT_EQ(me.SkillLevel(kUnknown), 1) << "an unknown skill is measured by record 0, whose cap is 0";
}

TEST_F(SkillLevels, SkillZeroAsksAboutTheChosenSkillMinusOneBeing65535) {
  TFightHum& me = *Field().Fighter(1);
  me.Kind = 1;
  Learn(8, 10);
  me.ChosenSkill = kAreaSkill;
  EXPECT_EQ(me.SkillLevel(0), 15);
  EXPECT_EQ(me.SkillAreaClass(0), 2) << "area byte 9 of the chosen skill";
  me.ChosenSkill = kSkill;
  EXPECT_EQ(me.SkillAreaClass(0), 1);
  // 65535 is no skill of the table: record 0 measures it.
  Learn(0, 9);
  me.ChosenSkill = static_cast<uint16_t>(-1);
  EXPECT_EQ(me.SkillLevel(0), me.SkillLevel(65535));
  EXPECT_EQ(me.SkillLevel(0), 1);
}

TEST_F(SkillLevels, PartnersMercenariesAndClonesReadTheirPartnerRow) {
  Player().MainPartnerRow = 2;
  PartnerLevel(2, 5);
  PartnerLevel(6, 3);
  TFightHum& partner = Add(kPartnerNpc, 4, 12, 30, 1);
  EXPECT_EQ(partner.SkillLevel(kSkill), 10) << "always the main partner row";
  TFightHum& mercenary = Add(kMercenaryNpc, 24, 14, 30, 1);
  mercenary.MercenaryRow = 6;
  EXPECT_EQ(mercenary.SkillLevel(kSkill), 6);
  // The row's follower is the mercenary, whose NPC record the table holds.
  Player().Followers[6]->Id = kMercenaryNpc;
  Wear(6, true);
  EXPECT_EQ(mercenary.SkillLevel(kSkill), 20) << "an item of the row grants the cap";

  // A clone stands on its original's cell: a clone of the partner uses the
  // main row, a clone of the mercenary its own row.
  TFightHum& clone = *Field().Fighter(90);
  clone.Kind = 32;
  clone.CellX = partner.CellX, clone.CellY = partner.CellY;
  EXPECT_EQ(clone.SkillLevel(kSkill), 10);
  clone.CellX = mercenary.CellX, clone.CellY = mercenary.CellY;
  clone.MercenaryRow = 0;
  EXPECT_EQ(clone.SkillLevel(kSkill), 1) << "row 0 until the skill window copies the row";
}

TEST_F(SkillLevels, OtherFightersTakeTheirNpcRecordsMode) {
  struct Case {
    uint16_t Npc;
    uint8_t Level;
  };
  for (const Case& c : std::vector<Case>{{kMonsterNpc, 10}, {kFullNpc, 20}, {kOtherModeNpc, 1}}) {
    TFightHum& m = Add(c.Npc, 3, 20, 30);
    EXPECT_EQ(m.SkillLevel(kSkill), c.Level) << c.Npc;
    Field().RemoveFighter(m.Slot);
  }
}

TEST_F(SkillLevels, FailedLookUpsReadZero) {
  TFightHum& me = *Field().Fighter(1);
  me.Kind = 1;
  Learn(0, 9);
  // The loader keeps families to 500: a record changed after loading has 501.
  auto& rows = const_cast<gamedb::TTableFile&>(world.tables.Skill.Rows());
  const auto record = rows.MutableRecord(world.tables.Skill.IndexOf(kWideFamily));
  record[gamedb::SkillOffset::Key] = 501 & 0xFF;
  record[gamedb::SkillOffset::Key + 1] = 501 >> 8;
  EXPECT_EQ(me.SkillLevel(kWideFamily), 0) << "family 501";
  EXPECT_EQ(me.SkillLevel(70000), 0) << "a skill past 16 bits";
  TFightHum& mercenary = Add(kMercenaryNpc, 24, 14, 30, 1);
  mercenary.MercenaryRow = 11;
  EXPECT_EQ(mercenary.SkillLevel(kSkill), 0) << "partner row 11";
  TFightHum& clone = *Field().Fighter(90);
  clone.Kind = 32;
  clone.CellX = 51;
  EXPECT_EQ(clone.SkillLevel(kSkill), 0) << "a clone off the grid";
  TFightHum& monster = Add(kMonsterNpc, 3, 20, 30);
  monster.NpcRecordNo = 3501;
  EXPECT_EQ(monster.SkillLevel(kSkill), 0) << "NPC index 3501";
}

TEST_F(SkillLevels, AFixedOrWideFieldGivesTwentyAlways) {
  TFightHum& monster = Add(kOtherModeNpc, 3, 20, 30);
  monster.NpcRecordNo = 3501;
  for (const bool fixed : {true, false}) {
    Field().FixedLayout = fixed ? 1 : 0;
    Field().WideField = fixed ? 0 : 1;
    EXPECT_EQ(monster.SkillLevel(kSkill), 20) << "after a failure too";
    EXPECT_EQ(monster.SkillLevel(kUnknown), 20);
  }
}

}  // namespace
}  // namespace fight_tests
