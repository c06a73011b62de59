/*
 * Reads single fields of an item by its id, through the table pointer shared in item_state. The
 * raw reads first turn the id into a row index, where 0 means that the table lacks the id. A
 * missing table, id or database ends in a default value, so callers need no test of their own.
 */
#include "items/item_fields.h"

#include "gamedb/items/item_table.h"
#include "gamedb/screen/draw_helpers.h"
#include "items/item_state.h"
#include "media/pictures/database/picture_database.h"
#include "widgets/widget_state.h"

namespace items {

bool ItemKnown(uint16_t id) {
  const gamedb::TFItem* t = ItemTable();
  return t && t->IndexOf(id) != 0;
}

// A stored 0 and an unknown id give the same answer; ItemKnown tells them apart.
uint8_t ItemByte(uint16_t id, uint16_t offset) {
  const gamedb::TFItem* t = ItemTable();
  const uint16_t i = t ? t->IndexOf(id) : 0;
  return i == 0 ? 0 : t->Rows().U8(i, offset);
}

uint16_t ItemWord(uint16_t id, uint16_t offset) {
  const gamedb::TFItem* t = ItemTable();
  const uint16_t i = t ? t->IndexOf(id) : 0;
  return i == 0 ? 0 : t->Rows().U16(i, offset);
}

std::string ItemName(uint16_t id) {
  const gamedb::TFItem* t = ItemTable();
  return t ? t->NameOf(id) : std::string();
}

int32_t ItemIcon(uint16_t id) {
  const gamedb::TFItem* t = ItemTable();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return t && db ? t->IconOf(id, *db) : -1;
}

// Has no fallback picture, unlike ItemIcon: number 1234 is looked up as the name "1234" and
// nothing else.
int32_t ItemPicture(uint16_t id) {
  const gamedb::TFItem* t = ItemTable();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const uint16_t i = t ? t->IndexOf(id) : 0;
  return i != 0 && db ? db->GetPicIndex(std::to_string(gamedb::ItemPicNo(*t, i, 0))) : -1;
}

}  // namespace items
