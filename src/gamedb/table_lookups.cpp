/*
 * Answers lookups by id from the scene, NPC, talk and item tables, which it holds by reference, so
 * they must outlive it. Several methods first turn the id into a row index, where 0 means no row,
 * and then read fields at the offsets of table_format.h.
 */
#include "gamedb/table_lookups.h"

#include <cstdint>
#include <string>

#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "gamedb/texts/talk_table.h"
#include "widgets/widget_state.h"

namespace gamedb {

// The qualifier picks the free function; without it the method would call itself.
bool TGameTableLookups::IsHomeScene(uint16_t Scene) { return gamedb::IsHomeScene(Scene); }

uint8_t TGameTableLookups::SceneWeather(uint16_t Scene) { return scenes_.WeatherOf(Scene); }

uint8_t TGameTableLookups::SceneMusicFlag(uint16_t Scene) { return scenes_.FlagByte23Of(Scene); }

seams::TNpcTalkLook TGameTableLookups::NpcTalkLook(uint16_t NpcId) {
  const uint16_t index = npcs_.IndexOf(NpcId);
  if (index == 0) return {};
  const TTableFile& rows = npcs_.Rows();
  return {rows.U16(index, NpcOffset::Word94) != 0, rows.U8(index, NpcOffset::Byte92), rows.U8(index, NpcOffset::Byte93),
          rows.U16(index, NpcOffset::Figure)};
}

int32_t TGameTableLookups::NpcEntryKey(uint16_t NpcId) {
  const uint16_t index = npcs_.IndexOf(NpcId);
  if (index == 0) return 0;
  const uint16_t key = npcs_.Rows().U16(index, NpcOffset::Key);
  return key != 0 ? key : npcs_.Rows().U16(index, NpcOffset::Id);
}

std::string TGameTableLookups::TalkText(uint16_t TalkId) {
  const uint16_t index = talks_.IndexOf(TalkId);
  // A missing talk and a row with an empty text look the same to the caller.
  return index == 0 ? std::string() : talks_.Rows().Text(index, TalkOffset::Text);
}

std::string TGameTableLookups::ItemName(uint16_t ItemId) { return items_.NameOf(ItemId); }
std::string TGameTableLookups::NpcName(uint16_t NpcId) { return npcs_.NameOf(NpcId); }

bool TGameTableLookups::ItemPicture(uint32_t ItemId, std::string& PictureName, TRect& IconRect) {
  // Checked before the narrowing, or id 65537 would find item 1. Both false returns leave the
  // outputs untouched.
  if (ItemId > UINT16_MAX) return false;
  const uint16_t id = static_cast<uint16_t>(ItemId), row = items_.IndexOf(id);
  if (row == 0) return false;
  PictureName = std::to_string(items_.Rows().U16(row, ItemOffset::Picture));
  IconRect = {0, 0, 32, 32};
  TRect icon{};
  media::TQo_CachePicDB* pictures = widgets::PictureDatabase();
  // The routine fills a separate rectangle, so a failed call keeps the 32 x 32 default. The null
  // test must come before the dereference.
  if (items_.IsMultiCell(id) && pictures && TDrawHelpers(*pictures).ItemIconRect(items_, id, icon, -1)) IconRect = icon;
  return true;
}

}  // namespace gamedb
