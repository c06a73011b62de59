/*
 * Joins a scene's row to the mark row it points at, and turns limits and times into Big5 text for
 * display.
 */
#include "missions/dup_scene_values.h"

#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"

namespace missions {

TDupSceneValues DupSceneValues(const gamedb::TGameTables* tables, uint16_t scene) {
  TDupSceneValues values;
  if (!tables) return values;
  const uint16_t index = tables->SceneData.IndexOf(scene);
  // Index 0 means no record: Found stays false and the other values keep their defaults.
  if (index == 0) return values;
  const gamedb::TTableFile& rows = tables->SceneData.Rows();
  values.Found = true;
  values.MemberLimit = rows.U8(index, kSceneMemberLimit);
  values.LevelLimit = rows.U16(index, kSceneLevelLimit);
  values.TimeLimit = rows.U16(index, kSceneTimeLimit);
  const uint16_t titleMark = rows.U16(index, kSceneTitleMark);
  // The field holds the mark's id plus 1, so 8 looks up mark 7. Zero is tested first, since 0 - 1
  // would become 65535 in the cast.
  const uint16_t markIndex = titleMark != 0 ? tables->Mark.IndexOf(static_cast<uint16_t>(titleMark - 1)) : 0;
  if (markIndex != 0) {
    values.Title = tables->Mark.Rows().Text(markIndex, gamedb::MarkOffset::Name);
    values.Description = tables->Mark.Rows().Text(markIndex, gamedb::MarkOffset::SecondText);
  } else {
    // Without a mark row the scene's own name fills both texts.
    values.Title = values.Description = rows.Text(index, gamedb::SceneOffset::Name);
  }
  return values;
}

std::string FormatDupTime(int32_t minutes) {
  if (minutes / 60 > 0)
    return std::to_string(minutes / 60) + base::Big5Text("小時") + std::to_string(minutes % 60) +
           base::Big5Text("分鐘");
  return std::to_string(minutes) + base::Big5Text("分鐘");
}

std::string LimitText(uint32_t value) { return value == 0 ? base::Big5Text("無") : std::to_string(value); }

}  // namespace missions
