#pragma once
// Laying out a fight from the static tables: the fight-entry record (scene,
// zones where the sides stand and leave) and the fight-scene record (ground
// pictures or map, the cells of the field with kind, cost, height and links).
// TFightManage.LoadFightScene runs this between its own steps.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gamedb {
struct TGameTables;
struct rFightEnterInfo;
}  // namespace gamedb

namespace fight {

class TBattleGrid;
class KP_TBattleGround;
struct TGroundNames;

inline constexpr int32_t kEntryBase = 59000;       // entry 59000 + the scene byte
inline constexpr int32_t kFallbackEntry = 59001;   // when the entry is not in the table
inline constexpr uint16_t kFallbackScene = 59081;  // when the scene is not in the scene table

// What the scene load writes on the field besides the grid.
struct TFightEntry {
  int32_t EntryIndex = 0;              // the fight-entry row in use; 0 none
  uint32_t EntryId = 0;                // the body's entry id (also known as SceneNumber)
  std::array<int32_t, 4> ExitCells{};  // x, y of side 1, then of side 2
};

// Scene byte, entry id and entry-choice byte of the fight-start body. Answers
// the fight-scene row laid out, 0 when none (the caller's camera frame mode
// and ground objects come from it). The pictures loaded are added to
// groundNames.
int32_t LoadFightScene(const gamedb::TGameTables& tables, uint8_t sceneByte, uint32_t entryId, uint8_t useSceneByte,
                       bool fixedLayout, TBattleGrid& grid, TFightEntry& entry, KP_TBattleGround* ground,
                       TGroundNames& groundNames);

// The exit cells from the entry's zones; a side without its zone keeps its cells.
void SetExitCells(const gamedb::rFightEnterInfo& record, std::array<int32_t, 4>& exits);

// The fight music of SetFightKind: music n gives "Sound\BGMnnnn.wav", else a
// siege fight "Sound\BGM0046.wav", else the current name stays.
std::string FightMusicFile(const std::string& programDir, uint16_t music, bool siegeFight, const std::string& current);

}  // namespace fight
