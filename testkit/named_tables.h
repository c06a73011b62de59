#pragma once
// The game tables of a test whose code reads item and NPC names (and the
// values of those items' rows, or skills' numbers) from the loaded tables, as the folders above
// the actors read them (actors::Tables()): written by the test kit, loaded,
// and installed as the sprite world's tables while the fixture lives.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "testkit/item_rows.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace testkit {

struct NamedRow {
  uint16_t Id = 0;
  std::string NameUtf8;  // none when empty
};

class NamedTables final : public actors::TSpriteWorld {
 public:
  NamedTables(const std::vector<NamedRow>& items, const std::vector<NamedRow>& npcs) {
    std::vector<ItemSpec> itemRows;
    for (const NamedRow& r : items) itemRows.push_back({.Id = r.Id, .NameUtf8 = r.NameUtf8});
    roots_.Write(gamedb::kItemFormat.Path, ItemTableFile(itemRows));
    std::vector<TableRow> npcRows;
    for (const NamedRow& r : npcs) {
      TableRow row(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, r.Id}});
      if (!r.NameUtf8.empty()) row.Text(gamedb::NpcOffset::Name, base::Big5Text(r.NameUtf8));
      npcRows.push_back(row);
    }
    roots_.Write(gamedb::kNpcFormat.Path, TableFile(gamedb::kNpcFormat, npcRows));
    tables_.Item.LoadFromFile(roots_.Files());
    tables_.Npc.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(this);
  }
  ~NamedTables() override { actors::SetSpriteWorld(nullptr); }
  NamedTables(const NamedTables&) = delete;
  NamedTables& operator=(const NamedTables&) = delete;

  const gamedb::TGameTables* Tables() override { return &tables_; }

  // Skills by id and by number, the key the learned-skill table is kept by.
  void LoadSkills(const std::vector<std::pair<uint16_t, uint16_t>>& idAndKey) {
    std::vector<TableRow> rows;
    for (const auto& [id, key] : idAndKey)
      rows.push_back(TableRow(gamedb::kSkillFormat, {{gamedb::SkillOffset::Id, id}, {gamedb::SkillOffset::Key, key}}));
    roots_.Write(gamedb::kSkillFormat.Path, TableFile(gamedb::kSkillFormat, rows));
    tables_.Skill.LoadFromFile(roots_.Files());
  }

 private:
  TempRoots roots_;
  gamedb::TGameTables tables_;
};

}  // namespace testkit
