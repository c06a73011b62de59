#pragma once
// What the dungeon windows read of a dungeon scene's record: the member limit
// (the byte that marks a template), the title mark, the level limit and the
// time limit, with the title and description the title mark names.
#include <cstdint>
#include <string>

namespace gamedb {
struct TGameTables;
}

namespace missions {

// Where the scene record keeps the dungeon values: the member limit is the
// dungeon mark byte; the title mark (mark id + 1, 0 none), the level limit and
// the time limit in minutes are the first three of the five words that
// instance scenes copy from their template.
inline constexpr uint16_t kSceneMemberLimit = 96;
inline constexpr uint16_t kSceneTitleMark = 101, kSceneLevelLimit = 103, kSceneTimeLimit = 105;

struct TDupSceneValues {
  bool Found = false;  // the scene has a record
  uint8_t MemberLimit = 0;
  uint16_t LevelLimit = 0;
  uint16_t TimeLimit = 0;          // minutes
  std::string Title, Description;  // Big5
};

// Nothing found for a scene without a record or without tables.
TDupSceneValues DupSceneValues(const gamedb::TGameTables* tables, uint16_t scene);

// "1小時5分鐘" from an hour on, else "59分鐘" (Big5).
std::string FormatDupTime(int32_t minutes);
// The number in decimal, "無" for 0 (Big5).
std::string LimitText(uint32_t value);

}  // namespace missions
