// The owner's pillar editing: the pillar under the pointer, pressed to
// delete or drag it, dropped on another cell, added by a left release, and
// the ghost of move mode at the pointer's cell.
#include <array>

#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "housing/furniture/pillar_manage.h"
#include "housing/housing_owner.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/input_device.h"

namespace housing {
namespace {

constexpr uint8_t kPillarEditMoveMode = 3, kDeleteMode = 2, kAddMode = 1;

bool InRange(int32_t row, int32_t col) { return row >= 1 && row <= kPillarRows && col >= 1 && col <= kPillarCols; }

}  // namespace

void TPillarWidget::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_GrBasic::MouseDown(shift, x, y);
  owner_.PressPillar(x, y);
}

// Goes from the cell to its edge item, then to the item's table row and its picture. A missing
// table, item or row gives -1, which callers take as nothing to hit or draw.
int32_t TPillarManage::EdgePictureAt(int32_t zone, int32_t row, int32_t col) const {
  const uint16_t item = EdgeItemOf(zone, row, col);
  const gamedb::TFItem* items = owner_.Items();
  const uint16_t index = items && item ? items->IndexOf(item) : 0;
  return index ? owner_.Utensils.PictureOf(items->Rows().U16(index, gamedb::ItemOffset::MakingWord1)) : -1;
}

// Refreshes HoverCell and the highlighted pillar from the pointer. Add mode needs just the cell,
// so it stops before the search for a pillar.
void TPillarManage::TrackMouse() {
  const uint8_t zone = owner_.HomeZone();
  auto clearHover = [&] {
    PillarHovered = false;
    for (int32_t row = 1; row <= kPillarRows; ++row)
      for (int32_t col = 1; col <= kPillarCols; ++col)
        if (THomePillar* p = Pillar(zone, row, col)) p->Hovered = false;
  };
  // Comes before the early returns, so a highlight left from a finished edit is dropped on the
  // next call.
  if (EditMode == 0 && PillarHovered) clearHover();
  if (EditMode == 0 || !owner_.OnHouseFloor()) return;
  // In a fight the house takes no pointer.
  if (const player::TPlayer* me = owner_.Player(); me && me->FightState != 0) return;
  TWY_FurnitureMng* grid = owner_.Furniture();
  widgets::TQo_HInputDevice* device = owner_.Device();
  if (!grid || !device) return;
  if (EditMode != kAddMode) {
    // A hovered utensil takes the pointer ahead of the pillars. HoverCell then keeps its former
    // value.
    for (const TGdUtensil& u : owner_.Utensils.Utensils)
      if (u.ItemId != 0 && u.Hovered) return clearHover();
  }
  const TPoint view = owner_.ViewOrigin();
  const TPoint pointer = device->GetMousePos();
  const RecFurnitureCell cell = grid->ScreenToCell({pointer.X + view.X, pointer.Y + view.Y});
  // Taking off the house offset gives map rows and columns that start at 1. The pointer may be off
  // the map, so the range is tested where HoverCell is used.
  HoverCell = {cell.X - kHouseOffsetX, cell.Y - kHouseOffsetY, 1};
  if (EditMode == kAddMode) return;
  bool found = false;
  PillarHovered = false;
  // From the far corner: the pillar nearest the viewer wins.
  for (int32_t col = kPillarCols; col >= 1; --col)
    for (int32_t row = kPillarRows; row >= 1; --row) {
      // The loops stay within the bounds that Pillar checks, so it is not null as long as the zone
      // is at most 6.
      THomePillar& p = *Pillar(zone, row, col);
      if (!p.Placed) continue;
      // The loop goes on after a hit so that the remaining pillars lose their old highlight.
      p.Hovered = false;
      if (!found && PillarFramePass(zone, row, col)) found = PillarHovered = true;
    }
}

// Tests the pointer against one pillar, first its rectangle and then the picture's pixels. On a
// hit the single Widget takes on this pillar's cell and bounds and becomes the device's stop
// object, so a press on Widget acts on this pillar.
bool TPillarManage::PillarFramePass(int32_t zone, int32_t row, int32_t col) {
  THomePillar* p = Pillar(zone, row, col);
  if (!p || !p->Placed) return false;
  p->Hovered = false;
  media::TQo_CachePicDB* pictures = owner_.Pictures();
  widgets::TQo_HInputDevice* device = owner_.Device();
  const int32_t pic = EdgePictureAt(zone, row, col);
  if (!pictures || !device || pic < 0) return false;
  const TPoint view = owner_.ViewOrigin();
  const TPoint pointer = device->GetMousePos();
  const int32_t w = pictures->GetPicWidth(pic), h = pictures->GetPicHeight(pic);
  p->Draw = {p->Screen.X - view.X, p->Screen.Y - view.Y};
  // Centred on the pillar's point and lowered by 15, as DrawPillar does; the two must agree or
  // clicks miss the drawn shape. With Draw (200, 150), w 40 and h 100, left is 180 and top 150 -
  // 50 + 15 = 115.
  const int32_t left = p->Draw.X - w / 2, top = p->Draw.Y - h / 2 + 15;
  // The right and bottom edges are excluded, so the pixel asked for stays within 0..w-1 and
  // 0..h-1.
  if (pointer.X < left || pointer.X >= left + w || pointer.Y < top || pointer.Y >= top + h ||
      !pictures->IsOpaqueAt(pic, pointer.X - left, pointer.Y - top, 0))
    return false;
  p->Hovered = true;
  Widget.Zone = zone, Widget.Row = row, Widget.Col = col;
  Widget.X = left, Widget.Y = top, Widget.W = w, Widget.H = h;
  Widget.PicIndex = pic;
  device->FStopObject = &Widget;
  return true;
}

// Acts on the pillar that the last hit test left in Widget, looking it up again in case it is
// gone. Delete mode removes it at once; move mode just fills in the drag, and the map stays
// unchanged until the drop.
void TPillarManage::PressPillar(int32_t x, int32_t y) {
  if (!owner_.OnHouseFloor() || !owner_.Utensils.IsOwner()) return;
  THomePillar* p = Pillar(Widget.Zone, Widget.Row, Widget.Col);
  if (!p || !p->Placed) return;
  if (EditMode == kDeleteMode) {
    RemovePillar(Widget.Row, Widget.Col, Widget.Zone);
    return;
  }
  items::TQo_DragItem* drag = items::DragItem();
  if (EditMode != kPillarEditMoveMode || !drag) return;
  drag->Source = &Widget;
  drag->PicIndex = Widget.PicIndex;
  drag->ItemId = static_cast<int32_t>(p->ItemId);
  // The origin travels as a cell number because Widget can switch to another pillar while the drag
  // is under way.
  drag->Tag = CellNumber(Widget.Row, Widget.Col);
  drag->X = Widget.X, drag->Y = Widget.Y, drag->W = Widget.W, drag->H = Widget.H;
  drag->SrcX = 0, drag->SrcY = 0, drag->SrcW = Widget.W, drag->SrcH = Widget.H;
  drag->GrabX = x - Widget.X, drag->GrabY = y - Widget.Y;
  drag->Dragging = 1;
  drag->OnDrop = [this](items::TQo_DragItem& sender, widgets::TQo_GrBasic* target) { PillarClicked(sender, target); };
  drag->Hide();  // shown from the pointer's first move
  if (widgets::TQo_HInputDevice* device = owner_.Device()) device->DragObject = drag;
}

// Finishes a drag: decodes the origin from Tag, finds the cell under the dropped picture and moves
// the pillar there. Drags from another source, or drops while the player's walk is locked, change
// nothing.
void TPillarManage::PillarClicked(items::TQo_DragItem& drag, widgets::TQo_GrBasic* target) {
  const bool mine = drag.Source == &Widget;
  const TPoint from = CellOfNumber(drag.Tag);
  // Cleared before the early returns, since DrawPillar takes a drag with this source as a pillar
  // still being moved.
  drag.Source = nullptr;
  const player::TPlayer* me = player::LocalPlayer();
  TWY_FurnitureMng* grid = owner_.Furniture();
  if (!mine || !grid || (me && me->WalkLocked != 0)) return;
  const TPoint view = owner_.ViewOrigin();
  // The centre of the dragged picture picks the cell, not the pointer.
  const RecFurnitureCell at = grid->ScreenToCell({drag.X + drag.W / 2 + view.X, drag.Y + drag.H / 2 + view.Y});
  const int32_t row = at.X - kHouseOffsetX, col = at.Y - kHouseOffsetY;
  if (IsPillar(target) && Widget.Row == row && Widget.Col == col) return;
  const uint8_t zone = owner_.HomeZone();
  RecFurniture record;
  record.SetItemId(static_cast<uint16_t>(drag.ItemId));
  record.SetCell({at.X, at.Y, 1});
  record.SetZone(zone);
  // Has to come before MovePillar, which empties the old cell first.
  if (grid->FootprintBlocked(record.Cell(), record, 0)) return;
  MovePillar(from.X, from.Y, zone, row, col);
}

void TPillarManage::WorldLeftUp(int32_t x, int32_t y) {
  TWY_FurnitureMng* grid = owner_.Furniture();
  if (EditMode != kAddMode || !grid) return;
  const TPoint view = owner_.ViewOrigin();
  const RecFurnitureCell at = grid->ScreenToCell({x + view.X, y + view.Y});
  const int32_t row = at.X - kHouseOffsetX, col = at.Y - kHouseOffsetY;
  const uint8_t zone = owner_.HomeZone();
  const THomePillar* p = Pillar(zone, row, col);
  // Off the map or on an existing pillar the release is ignored and add mode stays on.
  if (!InRange(row, col) || !p || p->ItemId != 0) return;
  PlacePillar(row, col, zone);
  // Runs whether or not PlacePillar accepted the cell, so one release on an empty cell ends add
  // mode.
  SetEditMode(kPillarEditMoveMode);
}

// Gives a cell in move mode alone, and none while the pointer is on a pillar or off the map. The
// offset goes back on because HoverCell holds map rows and columns.
std::optional<RecFurnitureCell> TPillarManage::GhostCell() const {
  const widgets::TQo_HInputDevice* device = owner_.Device();
  if (EditMode != kPillarEditMoveMode || (device && device->FStopObject == &Widget)) return std::nullopt;
  if (!InRange(HoverCell[0], HoverCell[1])) return std::nullopt;
  return RecFurnitureCell{HoverCell[0] + kHouseOffsetX, HoverCell[1] + kHouseOffsetY, HoverCell[2]};
}

void TPillarManage::DrawGhost() {
  const std::optional<RecFurnitureCell> cell = GhostCell();
  TWY_FurnitureMng* grid = owner_.Furniture();
  media::TQo_CachePicDB* pictures = owner_.Pictures();
  if (!cell || !grid || !pictures) return;
  const int32_t pic = EdgePictureAt(owner_.HomeZone(), HoverCell[0], HoverCell[1]);
  if (pic < 0) return;
  // EdgePic is shared with DrawPillar, so pillars drawn later use this picture until it is set
  // again.
  owner_.Utensils.EdgePic = pic;
  const int32_t w = pictures->GetPicWidth(pic), h = pictures->GetPicHeight(pic);
  const TPoint at = grid->CellToScreen({cell->X, cell->Y, 1});
  const TPoint view = owner_.ViewOrigin();
  pictures->DrawClipped(pic, at.X - w / 2 - view.X, at.Y - h / 2 - view.Y + 15, TRect{0, 0, w, h}, 1, 0);
}

}  // namespace housing
