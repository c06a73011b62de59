#pragma once
// The skill, NPC and item record bytes the fight reads by offset; 0 for an
// id without a row or before the tables are loaded.
#include <cstdint>

#include "actors/sprite_world.h"
#include "gamedb/game_tables.h"
#include "widgets/widget_state.h"

namespace fight {

using actors::Tables;

inline uint16_t SkillRow(uint16_t skill) {
  const gamedb::TGameTables* t = Tables();
  return t ? t->Skill.IndexOf(skill) : 0;
}
inline uint8_t SkillByte(uint16_t skill, uint16_t offset) {
  const uint16_t row = SkillRow(skill);
  return row ? Tables()->Skill.Rows().U8(row, offset) : 0;
}
inline uint16_t SkillWord(uint16_t skill, uint16_t offset) {
  const uint16_t row = SkillRow(skill);
  return row ? Tables()->Skill.Rows().U16(row, offset) : 0;
}

inline uint16_t NpcRow(int32_t id) {
  const gamedb::TGameTables* t = Tables();
  return t ? t->Npc.IndexOf(id) : 0;
}
inline uint8_t NpcByte(int32_t id, uint16_t offset) {
  const uint16_t row = NpcRow(id);
  return row ? Tables()->Npc.Rows().U8(row, offset) : 0;
}

inline uint16_t ItemRow(uint16_t id) {
  const gamedb::TGameTables* t = Tables();
  return t ? t->Item.IndexOf(id) : 0;
}
inline bool ItemKnown(uint16_t id) { return ItemRow(id) != 0; }
inline uint8_t ItemByte(uint16_t id, uint16_t offset) {
  const uint16_t row = ItemRow(id);
  return row ? Tables()->Item.Rows().U8(row, offset) : 0;
}
// The icon of an item with a row (the "1000" picture when the archives lack
// its own); -1 for any other id, or before the pictures are set.
inline int32_t ItemIcon(uint16_t id) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return db && ItemKnown(id) ? Tables()->Item.IconOf(id, *db) : -1;
}

}  // namespace fight
