/*
 * Puts one extra building of a fixed kind on the city's grid, then draws it, names it and lets the
 * pointer find it. Place has to succeed first: it builds the scene element and sets Placed, and
 * the other methods stay idle until then and while Present finds no standing fortress. DrawLayer
 * stores the screen position that FramePass uses for its hit test. FramePass in turn sets the
 * hover flag that DrawLayer and DrawName read, so a hover shows in the next drawing.
 */
#include "city/structures/pub_struct.h"

#include <algorithm>

#include "actors/sprite_world.h"
#include "city/town_record/town_record_form.h"
#include "gamedb/game_tables.h"
#include "housing/furniture/architecture_grid.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "player/local_player_seam.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

constexpr TColor kNameColour = 65280;
constexpr uint8_t kSeeThroughLevel = 130;

}  // namespace

TPubStruct::TPubStruct(TStructManage& city) : city_(city) {
  Name = "TPubStruct";
  Manager = &city;
}

void TPubStruct::Place() {
  // Reset ahead of the early returns, so a call that gives up leaves the structure absent even if
  // an earlier one had placed it.
  Placed = false;
  Kind = 0;
  Hover = false;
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
  // A number with no loaded source still passes when ElementExists confirms it; the element then
  // stays as constructed, since there is nothing to assign from.
  if (number <= 0 || (!source && !(ElementExists && ElementExists(number)))) return;
  Element = std::make_unique<world::TSetSceElement>(widgets::PictureDatabase());
  if (source) Element->Assign(*source);
  Element->BuildingId = kKind;
  Element->Damage = Element->ShownDamage = 0;
  Element->MaxValue = static_cast<uint16_t>(std::clamp(tables->Building.ValueAtLevel(kKind, 1), 0, 65535));
  PicIndex = Element->PicIndex;
  SetSize(Element->Width, Element->Height);
  Kind = kKind;
  // Marking waits until the element exists, so a failed placement leaves no cells occupied.
  grid->MarkFootprint(rec, kOccupant);
  Placed = true;
}

bool TPubStruct::Present() const {
  const housing::TArchitectureMng* grid = city_.Grid();
  if (!Placed || !grid) return false;
  // Looked up afresh on each call: losing the fortress hides the structure at once, and Placed
  // stays set for when one stands again.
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
  DrawX = screen.X, DrawY = screen.Y;
  // Hovered it shows through, like the buildings near the people.
  Element->Translucent = Hover ? 1 : 0;
  if (!Hover) Element->Hovered = 0;
  const auto draw = [&](uint8_t q) {
    Hover ? Element->DrawTranslucent(screen.X, screen.Y, q, kSeeThroughLevel)
          : Element->DrawSlice(screen.X, screen.Y, q);
  };
  // Layer 0 draws the whole element, slices 1 to SliceCount in order; another value draws just
  // that slice.
  if (layer != 0) return draw(layer);
  for (uint8_t q = 1; q <= Element->SliceCount; ++q) draw(q);
}

void TPubStruct::DrawName(TPoint screen) {
  if (!Present() || !Hover || Kind == 0 || !Element) return;
  const std::string name = KindName(static_cast<uint16_t>(Kind));
  // Eight pixels per byte: a 6-byte name is 48 wide and starts 26 pixels into an element 100 wide.
  const int32_t width = static_cast<int32_t>(name.size()) * 8;
  const int32_t x = screen.X + (Element->Width - width) / 2;
  // Wrapped at its own width: on one line.
  media::TextWriter.TextOut(x, screen.Y, 1, kNameColour, 0, width, 16, name, nullptr, 0, 0);
}

void TPubStruct::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Present() || !Element || player::LocalPlayerFightState() != 0) {
    // Hover is dropped here because no hit test follows that could clear it.
    Hover = false;
    MouseOver = 0;
    return;
  }
  SetPos(DrawX, DrawY);
  PicIndex = Element->PicIndex;
  const bool hit = PicIndex >= 0 && HitTest(device.MouseX, device.MouseY);
  if (hit) device.FStopObject = this;
  Hover = hit;
  MouseOver = hit ? 1 : 0;
  Element->Hovered = hit ? 1 : 0;
  Focused = device.FFocusedObject == this ? 1 : 0;
}

void TPubStruct::MouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {
  if (!Present() || Kind != kKind) return;
  if (TTownRecordForm* town = TownRecordForm()) town->OpenFromBuilding();
}

}  // namespace city
