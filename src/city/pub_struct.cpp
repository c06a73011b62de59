/*
 * Puts the city's public building on the grid and draws it. Place picks a free cell, makes the
 * scene element and marks the ground it covers; it needs the city's grid and the game tables, and
 * without them nothing is placed. GetPoint and DrawLayer both ask Present first, so a placed
 * building can still be hidden.
 */
#include "city/pub_struct.h"

#include "actors/sprite_world.h"
#include "city/struct_manage.h"
#include "gamedb/game_tables.h"
#include "housing/architecture_grid.h"
#include "widgets/widget_state.h"

namespace city {

TPubStruct::TPubStruct(TStructManage& city) : city_(city) {}

void TPubStruct::Place() {
  Placed = false;
  housing::TArchitectureMng* grid = city_.Grid();
  const gamedb::TGameTables* tables = actors::Tables();
  if (!grid || !tables) return;
  const auto record = [](TPoint cell) {
    housing::RecBuilding rec;
    rec.SetKind(kKind);
    rec.SetCell(static_cast<uint8_t>(cell.X), static_cast<uint8_t>(cell.Y));
    return rec;
  };
  Cell = {21, 32};
  if (grid->FootprintBlocked(record(Cell), 0, city_.ZoneKind)) Cell = {21, 33};
  const housing::RecBuilding rec = record(Cell);
  if (grid->FootprintBlocked(rec, 0, city_.ZoneKind)) return;
  const int32_t number = tables->Building.IndexOf(kKind) ? TStructManage::ElementNumber(kKind, 0, 0) : 0;
  const world::TSceElement* source = number > 0 ? SceneElement(number) : nullptr;
  // A number with no source element still passes when ElementExists accepts it; the element is
  // then made without Assign.
  if (number <= 0 || (!source && !(ElementExists && ElementExists(number)))) return;
  Element = std::make_unique<world::TSetSceElement>(widgets::PictureDatabase());
  if (source) Element->Assign(*source);
  Element->BuildingId = kKind;
  Element->Damage = Element->ShownDamage = 0;
  grid->MarkFootprint(rec, kOccupant);
  Placed = true;
}

bool TPubStruct::Present() const {
  const housing::TArchitectureMng* grid = city_.Grid();
  if (!Placed || !grid) return false;
  // The records are read on every call, so the building goes out of sight with the last finished
  // fortress without another Place.
  for (int32_t r = 1; r <= kMaxSlots; ++r) {
    const housing::RecBuilding& rec = grid->Records[static_cast<size_t>(r)];
    if (rec.Kind() == kFortress && rec.State() != kStateBuilding) return true;
  }
  return false;
}

std::optional<TPoint> TPubStruct::GetPoint() const {
  const housing::TArchitectureMng* grid = city_.Grid();
  if (!Present() || !grid || !Element) return std::nullopt;
  return SpanPoint(*grid, Cell, *Element);
}

void TPubStruct::DrawLayer(uint8_t layer, TPoint screen) {
  if (!Present() || !Element) return;
  if (layer != 0) return Element->DrawSlice(screen.X, screen.Y, layer);
  // Layer 0 means the whole building: with a SliceCount of 3 it draws slices 1, 2 and 3 in turn.
  for (uint8_t q = 1; q <= Element->SliceCount; ++q) Element->DrawSlice(screen.X, screen.Y, q);
}

}  // namespace city
