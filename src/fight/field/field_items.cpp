#include "fight/field/field_items.h"

#include <algorithm>

#include "actors/sprite_world.h"
#include "fight/field/fight_field.h"
#include "gamedb/game_tables.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/messages/fight/fight_messages.h"
#include "platform/system/log.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

constexpr int32_t kIconShift = 50;
constexpr uint8_t kAddItems = 1, kTakeItem = 2;

bool StructureCovers(const world::TSetSceElement& s, int32_t column, int32_t row) {
  for (int32_t i = 1; i <= world::kMaxElementCells; ++i) {
    const world::TElementCell& c = s.GridCells[static_cast<size_t>(i)];
    if (c.Column == 0 && c.Row == 0) return false;
    if (c.Column == column && c.Row == row) return true;
  }
  return false;
}

}  // namespace

TbattleFieldItemManager::TbattleFieldItemManager(TFightField& field) : field_(field) {}

int32_t TbattleFieldItemManager::AddItem(uint16_t itemId, int32_t column, int32_t row) {
  // A cell outside the grid would place an icon nobody can reach.
  if (!world::InFightGrid(column, row)) return 0;
  int32_t place = 1;
  while (place <= kPlaces && places_[static_cast<size_t>(place)].ItemId != 0) ++place;
  if (place > kPlaces) return 0;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (itemId == 0 || !tables || tables->Item.IndexOf(itemId) == 0) return 0;
  TFieldItem& item = places_[static_cast<size_t>(place)];
  item.Pic = actors::SpriteWorld().ItemIcon(itemId);
  item.CellX = static_cast<uint8_t>(column);
  item.CellY = static_cast<uint8_t>(row);
  const TPoint point = world::GridCellToScreen(column, row);
  item.IconX = static_cast<uint16_t>(point.X);
  item.IconY = static_cast<uint16_t>(point.Y);
  item.ItemId = itemId;
  return place;
}

void TbattleFieldItemManager::RevAddItems(const net::BodyReader& body) {
  const net::FieldItems items = net::FieldItems::Decode(body);
  if (items.Kind != kAddItems) return;
  for (const auto& record : items.Added) {
    const uint16_t id = static_cast<uint16_t>(record[0] | (record[1] << 8));
    if (const int32_t place = AddItem(id, record[2], record[3]); place > 0)
      places_[static_cast<size_t>(place)].IconX =
          static_cast<uint16_t>(places_[static_cast<size_t>(place)].IconX + kIconShift);
  }
  if (items.Truncated) platform::LogWarning("fight items: 11/13 announced more items than its body holds");
}

int32_t TbattleFieldItemManager::FindItemAt(int32_t column, int32_t row) const {
  for (int32_t place = 1; place <= kPlaces; ++place) {
    const TFieldItem& item = places_[static_cast<size_t>(place)];
    if (item.ItemId == 0) continue;
    if (const int32_t structure = field_.StructureMapSlot(item.CellX, item.CellY)) {
      if (StructureCovers(*field_.StructureSlots.Structures[static_cast<size_t>(structure)], column, row)) return place;
    } else if (item.CellX == column && item.CellY == row) {
      return place;
    }
  }
  return -1;
}

void TbattleFieldItemManager::RevTakeItem(const net::BodyReader& body) {
  const net::FieldItems items = net::FieldItems::Decode(body);
  if (items.Kind != kTakeItem) return;
  const int32_t place = FindItemAt(items.TakeA, items.TakeB);
  if (place < 0) return;
  places_[static_cast<size_t>(place)].Taken = 1;
  if (field_.WideField)
    if (items::TItems* all = items::CurrentItems()) all->Things.ShowGainedItems();
}

void TbattleFieldItemManager::DrawItem(int32_t x, int32_t y, int32_t place) const {
  if (place < 1 || place > kPlaces) return;
  const TFieldItem& item = places_[static_cast<size_t>(place)];
  media::TQo_CachePicDB* pictures = field_.Context().Pictures;
  if (item.Shown == 1 && pictures && item.Pic >= 0) pictures->Draw(item.Pic, x, y, 1, 0);
}

bool TbattleFieldItemManager::CoveredByStructure(int32_t column, int32_t row) const {
  return field_.StructureMapSlot(column, row) != 0;
}

void TbattleFieldItemManager::ClearTaken() {
  for (TFieldItem& item : places_)
    if (item.Taken == 1) item = TFieldItem{};
}

}  // namespace fight
