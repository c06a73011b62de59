/*
 * Chooses the table records a fight is laid out from and fills the battle grid, the ground and the
 * two exit cells from them. The entry record is found first, and it names the scene whose row
 * loads the cells. Missing records fall back to fixed ids, so a bad id still gives a field if the
 * fallback is in the table. The music name is worked out apart from this.
 */
#include "fight/field/fight_entry.h"

#include <cstdio>

#include "base/big5_text.h"
#include "base/service.h"
#include "fight/grid/battle_grid.h"
#include "fight/presentation/battle_ground.h"
#include "gamedb/game_tables.h"
#include "platform/system/log.h"
#include "widgets/boxes/notice_box.h"

namespace fight {
namespace {

constexpr uint8_t kSide1Zone = 2, kSide2Zone = 3;

// Zone n (1..count) of the record as x, y; false for a zone outside the list.
bool ZoneCell(const gamedb::rFightEnterInfo& record, uint32_t n, int32_t& x, int32_t& y) {
  // Cells count from 1, and both the record's count and the array's limit are respected.
  if (n < 1 || n > record.CellCount || n > gamedb::rFightEnterInfo::kMaxCells) return false;
  x = record.Cells[n].Column;
  y = record.Cells[n].Row;
  return true;
}

uint32_t LastZoneOf(const gamedb::rFightEnterInfo& record, uint8_t kind) {
  uint32_t last = 0;
  for (uint32_t i = 1; i <= record.CellCount && i <= gamedb::rFightEnterInfo::kMaxCells; ++i)
    if (record.Cells[i].Kind == kind) last = i;
  return last;
}

uint32_t HalfUp(uint32_t n) { return (n + 1) / 2; }

}  // namespace

// A list of 10 cells that starts with side 2's zone gives that side cell 3 (10 to 5 to 3); one
// that starts with side 1's gives side 1 cell 5. The other side takes its last cell.
void SetExitCells(const gamedb::rFightEnterInfo& record, std::array<int32_t, 4>& exits) {
  const uint32_t count = record.CellCount;
  if (count == 0) return;
  const uint8_t first = record.Cells[1].Kind;
  const uint32_t side2 = first == kSide2Zone ? HalfUp(HalfUp(count)) : LastZoneOf(record, kSide2Zone);
  const uint32_t side1 = first == kSide1Zone ? HalfUp(count) : LastZoneOf(record, kSide1Zone);
  ZoneCell(record, side2, exits[2], exits[3]);
  ZoneCell(record, side1, exits[0], exits[1]);
}

int32_t LoadFightScene(const gamedb::TGameTables& tables, uint8_t sceneByte, uint32_t entryId, uint8_t useSceneByte,
                       bool fixedLayout, TBattleGrid& grid, TFightEntry& entry, KP_TBattleGround* ground,
                       TGroundNames& groundNames) {
  entry.EntryId = entryId;
  const bool byId = fixedLayout || (entryId != 0 && useSceneByte == 0);
  // Entry id 0 with scene byte 12 asks for entry 59012.
  const int32_t wanted = byId ? static_cast<int32_t>(entryId) : kEntryBase + sceneByte;
  // Id 0 would match the first empty row past the table's records.
  int32_t index = wanted != 0 ? tables.FightEntries.IndexOf(wanted) : 0;
  if (index == 0) {
    if (entryId != 0) widgets::NoticeBoxes().ShowText(base::Big5Text("資料檔有誤"), 2000);
    platform::LogWarning("fight entry " + std::to_string(wanted) + " not in the table");
    index = tables.FightEntries.IndexOf(kFallbackEntry);
    if (index == 0) return 0;
  }
  entry.EntryIndex = index;
  const gamedb::rFightEnterInfo& record = tables.FightEntries.Row(static_cast<uint32_t>(index));
  uint16_t scene = record.SceneId;
  if (tables.SceneData.IndexOf(scene) == 0) scene = kFallbackScene;
  const int32_t row = tables.FightScenes.FindByScene(scene);
  if (row != 0) {
    const gamedb::rFightSceInfo& sceneRecord = tables.FightScenes.Row(static_cast<uint32_t>(row));
    if (ground) ground->LoadScene(sceneRecord, groundNames);
    // The grid is loaded even when no ground is passed.
    grid.LoadSceneCells(sceneRecord);
  } else {
    platform::LogWarning("fight scene " + std::to_string(scene) + " not in Chip.dat");
  }
  SetExitCells(record, entry.ExitCells);
  return row;
}

std::string FightMusicFile(const std::string& programDir, uint16_t music, bool siegeFight, const std::string& current) {
  if (music != 0) {
    char name[32];
    // Music 14 gives "Sound\BGM0014.wav".
    std::snprintf(name, sizeof name, "Sound\\BGM%.4u.wav", static_cast<unsigned>(music));
    return programDir + name;
  }
  if (siegeFight) return programDir + "Sound\\BGM0046.wav";
  return current;
}

}  // namespace fight
