#pragma once
// A fight with the skill and NPC tables a fighter reads, a recording local
// player (learned levels, equipment grants, partner levels, mounts), the
// developer switches and a picture database for the fighter's lights.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "actors/sprite_world.h"
#include "fight_fixture.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "seams/shell_developer.h"
#include "tables_world.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace fight_tests {

struct FakeSwitches final : seams::DeveloperSwitches {
  bool Checked(Box box) override { return box == Box::CheckBox1 && Lifted; }
  bool Lifted = false;
};

// The fighters read their NPC records from the world too.
class FighterTablesWorld final : public TablesWorld {
 public:
  std::span<const uint8_t> NpcRecord(int32_t npcId) override {
    const uint16_t row = npcId > 0 && npcId <= 65535 ? tables.Npc.IndexOf(static_cast<uint16_t>(npcId)) : 0;
    return row != 0 ? tables.Npc.Rows().Record(row) : std::span<const uint8_t>();
  }
};

// A skill record's level bytes.
struct LevelRow {
  uint16_t Id = 0;
  uint8_t Max = 0, Min = 0, Cap = 0;
  uint16_t Family = 0;
  uint8_t Area = 0;
};
// An NPC record: its id, kind, skill-level mode and row style byte.
struct NpcRow {
  uint16_t Id = 0;
  uint8_t Kind = 0, LevelMode = 0, Style = 0;
};

class FighterFixture : public FightFixture {
 protected:
  void TFightContextOverride(fight::TFightContext& c) override {
    FightFixture::TFightContextOverride(c);
    c.FieldContext = [this] {
      fight::TFieldContext field;
      field.Pictures = &pictures;
      return field;
    };
  }
  void SetUp() override {
    actors::SetSpriteWorld(&world);
    FightFixture::SetUp();
    Start(StartBody());
  }
  void TearDown() override { actors::SetSpriteWorld(nullptr); }

  void LoadSkills(const std::vector<LevelRow>& skills) {
    namespace Off = gamedb::SkillOffset;
    std::vector<testkit::TableRow> rows;
    for (const LevelRow& s : skills)
      rows.push_back(testkit::TableRow(gamedb::kSkillFormat, {{Off::Id, s.Id},
                                                              {Off::Byte105, s.Max},
                                                              {Off::Byte110, s.Min},
                                                              {Off::Byte115, s.Cap},
                                                              {Off::Key, s.Family},
                                                              {Off::Byte116, s.Area}}));
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
  }
  void LoadNpcs(const std::vector<NpcRow>& npcs) {
    namespace Off = gamedb::NpcOffset;
    std::vector<testkit::TableRow> rows;
    for (const NpcRow& n : npcs)
      rows.push_back(testkit::TableRow(
          gamedb::kNpcFormat,
          {{Off::Id, n.Id}, {Off::Kind, n.Kind}, {Off::Byte111, n.LevelMode}, {Off::Byte89, n.Style}}));
    roots.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, rows));
    world.tables.Npc.LoadFromFile(roots.Files());
  }
  // A fighter of the kind on the cell, side 2 unless said.
  fight::TFightHum& Add(uint32_t id, uint8_t kind, uint8_t col, uint8_t row, uint8_t side = 2, uint16_t hp = 100) {
    fight::TFighterBlock block;
    block.Side = side;
    block.Hp = hp;
    block.MaxHp = hp;
    uint8_t state = 1;
    const uint8_t slot = Field().AddFighterById(id, col, row, 0, false, kind, block, state);
    EXPECT_NE(slot, fight::kFieldFull);
    return *Field().Fighter(slot);
  }

  testkit::TempRoots roots;
  FighterTablesWorld world;
  media::TQo_CachePicDB pictures{roots.Files()};
  FakeSwitches switches;
  base::ScopedService<seams::DeveloperSwitches> switches_{switches};
};

}  // namespace fight_tests
