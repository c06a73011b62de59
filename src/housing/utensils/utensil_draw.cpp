// The utensils in the frame: which one lies under the pointer, and each one
// drawn at its turn of the house-room walk.
#include <string>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "housing/utensils/utensil_manage.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "player/player.h"
#include "widgets/input_device.h"

namespace housing {
namespace {

// A wrap width no one-line text reaches: the text stays on its line.
constexpr int32_t kUtensilDrawOneLine = 800;

namespace ItemOff = gamedb::ItemOffset;

constexpr int32_t kUtensilDrawSlots = 130;
constexpr uint8_t kUtensilDrawHoverLevel = 15, kUtensilDrawGhostLevel = 20;
constexpr uint8_t kSeeThroughAlpha = 150;
constexpr TColor kUtensilDrawLabelColour = 65280;

// The widget's place: its picture centred on the foot, 15 pixels lower.
TRect WidgetRect(const TGdUtensil& u) {
  const int32_t left = u.ScreenX - u.Width / 2, top = u.ScreenY - u.Height / 2 + 15;
  return {left, top, left + u.Width, top + u.Height};
}

bool Hits(media::TQo_CachePicDB* pictures, const TGdUtensil& u, TPoint at) {
  const TRect r = WidgetRect(u);
  if (u.Picture < 0 || at.X < r.Left || at.X >= r.Right || at.Y < r.Top || at.Y >= r.Bottom) return false;
  return !pictures || pictures->IsOpaqueAt(u.Picture, at.X - r.Left, at.Y - r.Top, 0);
}

}  // namespace

bool TUtensilManage::Drawn(int32_t slot) const {
  return slot >= 1 && slot <= kUtensilDrawSlots && DrawnMarks[static_cast<size_t>(slot)] != 0;
}

void TUtensilManage::MarkDrawn(int32_t slot) {
  if (slot >= 1 && slot <= kUtensilDrawSlots) DrawnMarks[static_cast<size_t>(slot)] = 1;
}

bool TUtensilManage::FrameUtensil(TGdUtensil& u, widgets::TQo_HInputDevice* device) {
  if (!u.Shown) return false;
  const TPoint view = owner_.ViewOrigin();
  u.ScreenX = u.WorldX - view.X;
  u.ScreenY = u.WorldY - view.Y;
  u.X = u.ScreenX - u.Width / 2;
  u.Y = u.ScreenY - u.Height / 2 + 15;
  const TPoint pointer = device ? device->GetMousePos() : TPoint{-1, -1};
  // A utensil is not hovered through the ghost it leaves while its drag
  // shows (from the first move on), so a click without a move reaches it.
  const items::TQo_DragItem* drag = items::DragItem();
  const bool dragged = drag && drag->Visible && drag->Source == &u;
  u.Hovered = !dragged && Hits(owner_.Pictures(), u, pointer);
  u.MouseOver = u.Hovered ? 1 : 0;
  if (u.Hovered && device) device->FStopObject = &u;
  if (device) u.Focused = device->FFocusedObject == &u ? 1 : 0;
  return u.Hovered;
}

void TUtensilManage::HoverPass() {
  DrawnMarks.fill(0);
  VisitedMarks.fill(0);
  if (!owner_.OnHouseFloor()) return;
  // In a fight the house takes no pointer.
  if (const player::TPlayer* me = owner_.Player(); me && me->FightState != 0) return;
  TWY_FurnitureMng* grid = owner_.Furniture();
  if (!grid) return;
  widgets::TQo_HInputDevice* device = owner_.Device();
  bool hit = owner_.Pillars.PillarHovered;
  auto frame = [&](TGdUtensil& u) {
    if (FrameUtensil(u, device)) hit = true;
  };
  const uint8_t zone = owner_.HomeZone();
  // From the second room the lamps on its wall with the first are in reach:
  // they stand in the first room's row 39 and take no hit from what follows.
  if (zone == 6 && grid->Count != 0)
    for (int32_t z = 5; z >= 1; --z)
      for (int32_t x = 42; x >= 31; --x) {
        const uint8_t o = grid->FurnitureAtPoint({x, 39, z}, 5);
        const uint8_t slot = o >= 1 && o <= kUtensilDrawSlots ? SlotOfId[o] : 0;
        if (slot == 0) continue;
        TGdUtensil& u = Utensils[slot];
        if (u.Shown && owner_.Items() && owner_.Items()->IsId39031Group(static_cast<uint16_t>(u.ItemId)))
          FrameUtensil(u, device);
      }
  const TRect r = grid->ZoneRect(zone);
  int32_t counted = 0;
  if (grid->Count != 0)
    for (int32_t z = 5; z >= 1; --z)
      for (int32_t y = r.Bottom; y >= r.Top; --y)
        for (int32_t x = r.Right; x >= r.Left; --x) {
          const uint8_t o = grid->FurnitureAtPoint({x, y, z}, zone);
          if (o < 1 || o > kUtensilDrawSlots || VisitedMarks[o]) continue;
          VisitedMarks[o] = 1;
          ++counted;
          if (const uint8_t slot = SlotOfId[o]) {
            TGdUtensil& u = Utensils[slot];
            // A good on a stand is met before its stand.
            if (hit) {
              u.Hovered = false;
              FrameGoodsOf(u, nullptr);
            } else if (FrameGoodsOf(u, device)) {
              hit = true;
              u.Hovered = false;
            } else {
              frame(u);
            }
          }
          // The rest of the row holds nothing new once every record was met.
          if (counted >= grid->Count) break;
        }
  if (actors::THumManage* people = actors::HumManage())
    for (size_t k = 1; k < people->House.FloorUtensils.size(); ++k) {
      const uint16_t slot = people->House.FloorUtensils[k];
      if (slot < 1 || slot > kUtensilDrawSlots) continue;
      TGdUtensil& u = Utensils[slot];
      const RecFurniture* record = grid->Record(u.UtensilId);
      if (!record || record->Zone() != zone || hit)
        u.Hovered = false;
      else
        frame(u);
    }
}

void TUtensilManage::DrawUtensil(int32_t slot, int32_t from, int32_t to) {
  if (slot < 1 || slot > kUtensilDrawSlots) return;
  TGdUtensil& u = Utensils[static_cast<size_t>(slot)];
  TWY_FurnitureMng* grid = owner_.Furniture();
  media::TQo_CachePicDB* pictures = owner_.Pictures();
  if (u.Shown != 1 || u.ItemId == 0 || !grid || !pictures || u.Picture < 0) return;
  const RecFurniture* record = grid->Record(u.UtensilId);
  if (!record || record->AttachedTo() != 0) return;
  const TPoint view = owner_.ViewOrigin();
  u.ScreenX = u.WorldX - view.X;
  u.ScreenY = u.WorldY - view.Y;
  if (u.ItemId == 39226) u.ScreenY += record->Turned() ? 7 : -7;
  TRect source{0, 0, u.Width, u.Height};
  int32_t x = u.ScreenX - u.Width / 2;
  const int32_t y = u.ScreenY - u.Height / 2 + 15;
  if (from != 0 && to != 0 && u.Working == 0) {
    int32_t width = from == 1 && to == 1 ? 60 : 30;
    int32_t left = 120;
    if (from < to) {
      left = 120 - 30 * (to - from);
      if (u.ItemId == 37202 && from == 1 && to == 3) left = 30, width = 60;
    } else if (from > to) {
      left = 120 + 30 * (from - to + 1);
    }
    source = {left, 0, left + width, 300};
    x += left;
  }
  const gamedb::TFItem* items = owner_.Items();
  const uint16_t row = items ? items->IndexOf(static_cast<uint16_t>(u.ItemId)) : 0;
  bool seeThrough = false;
  if (row && items->Rows().U8(row, ItemOff::MakingByte3) > 2)
    if (const actors::THuman* p = owner_.LocalPlayer(); p && p->UtensilNo == 0) {
      const TPoint at{p->ScreenX, p->ScreenY};
      seeThrough =
          Hits(pictures, u, at) || Hits(pictures, u, {at.X - 14, at.Y}) || Hits(pictures, u, {at.X + 14, at.Y});
    }
  // The work frame stands in for the picture while a job runs at it.
  const int32_t picture = owner_.Jobs.WorkPicture(u);
  // Dragged, it is only a faint ghost at its old place, as house objects are
  // (read so over "once more additively", which would keep it solid).
  if (const items::TQo_DragItem* drag = items::DragItem(); drag && drag->Visible && drag->Source == &u) {
    pictures->DrawRectAdditive(picture, x, y, kUtensilDrawGhostLevel, source);
    return;
  }
  if (u.Working == 1)
    pictures->DrawClipped(picture, x, y, source, 1, 0);
  else if (seeThrough)
    pictures->DrawRectAlpha(picture, x, y, kSeeThroughAlpha, source);
  else
    pictures->DrawClipped(picture, x, y, source, 1, 0);
  if (u.Hovered) pictures->DrawRectAdditive(picture, x, y, kUtensilDrawHoverLevel, source);
  DrawGoodsOf(u);
  if (u.ItemId == kWorkbenchItem && IsOwner() && owner_.Jobs.CurrentJobAt(kWorkbenchItem))
    owner_.Jobs.DrawProgressIcons(u, u.ScreenX, u.ScreenY);
  if (u.ItemId == kDisplayPlatform || u.ItemId == kTrainingMachine) {
    Exhibit().DrawX = u.ScreenX, Exhibit().DrawY = u.ScreenY;
    Exhibit().Mode = u.ItemId == kDisplayPlatform ? 1 : 2;
    Exhibit().Draw(u.UtensilId);
  }
}

void TUtensilManage::DrawUtensilLabel(int32_t slot) {
  if (slot < 1 || slot > kUtensilDrawSlots) return;
  const TGdUtensil& u = Utensils[static_cast<size_t>(slot)];
  TWY_FurnitureMng* grid = owner_.Furniture();
  const gamedb::TFItem* items = owner_.Items();
  if (!u.Hovered || u.ItemId == 0 || !grid || !items) return;
  const RecFurniture* record = grid->Record(u.UtensilId);
  if (!record) return;
  const uint16_t id = static_cast<uint16_t>(u.ItemId);
  const TFurnitureItem item = grid->ItemOf(id);
  int32_t ex = item.Columns, ey = item.Rows;
  if (record->Turned() != 0) std::swap(ex, ey);
  std::string name = items->NameOf(id);
  const TPoint view = owner_.ViewOrigin();
  int32_t x = u.WorldX - 30 * ex + ((ex + ey) * 30 - 8 * static_cast<int32_t>(name.size())) / 2 - view.X;
  int32_t y = u.WorldY - view.Y - 30 * item.Layers + (id == 37202 ? 24 : -16);
  if (id == 37202) x -= 20;
  if (id == 39074 || id == 39097) {
    const uint16_t uses = items->Rows().U16(items->IndexOf(id), ItemOff::Duration);
    // A word above 250 leaves no whole step: the count is left off.
    if (uses != 0 && 250 / uses != 0)
      name += base::Big5Text("(有效次數:") + std::to_string((250 - record->UseCount()) / (250 / uses)) +
              base::Big5Text("次)");
  }
  media::TextWriter.TextOut(x, y, 1, kUtensilDrawLabelColour, 0, kUtensilDrawOneLine, 16, name, nullptr, 0, 0);
}

}  // namespace housing
