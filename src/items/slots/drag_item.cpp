#include "items/slots/drag_item.h"

#include "base/service.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_fields.h"
#include "items/slots/item_image.h"
#include "media/pictures/database/picture_database.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/housing_room.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"
#include "world/world_objects.h"

namespace items {
namespace {

namespace ItemOff = gamedb::ItemOffset;

constexpr uint8_t kCarriesOthers = 1;  // placement byte bit 0
constexpr uint8_t kStackable = 2;      // bit 1
constexpr uint8_t kWallPiece = 4;      // bit 2
constexpr int32_t kSliceHeight = 300;
constexpr int32_t kSliceCentre = 120;
constexpr int32_t kHalfSlice = 30;
constexpr int32_t kTopLayer = 5;
constexpr int32_t kLastFurniture = 130;

uint8_t Placement(uint16_t id) { return ItemByte(id, ItemOff::GradeMode); }

bool IsFurniture(int32_t occupant) { return occupant >= 1 && occupant <= kLastFurniture; }

bool Supports(seams::HouseRoom& room, int32_t occupant) {
  if (!IsFurniture(occupant)) return false;
  const auto record = room.FurnitureRecord(occupant);
  return record && (Placement(record->ItemId) & kCarriesOthers) != 0;
}

}  // namespace

TSlice FurnitureSlice(int32_t itemId, int32_t column, int32_t row) {
  if (itemId == 37202 && column == 1 && row == 3) return {kSliceCentre - 3 * kHalfSlice, 2 * kHalfSlice};
  if (column == row) return {kSliceCentre, column == 1 ? 2 * kHalfSlice : kHalfSlice};
  if (column > row) return {kSliceCentre + (column - row + 1) * kHalfSlice, kHalfSlice};
  return {kSliceCentre - (row - column) * kHalfSlice, kHalfSlice};
}

TQo_DragItem::TQo_DragItem(widgets::TQo_HInputDevice* device) : device_(device) {
  OverlayPic = -1;
  OrigPic = -1;
  OverlayMode = 0;
  Visible = 0;
}

void TQo_DragItem::Cancel() {
  OnDrop = nullptr;
  PicIndex = -1;
  ItemId = 0;
  OverlayPic = -1;
  CarryA = CarryB = CarryC = CarryD = 0;
  OnClickTag = nullptr;
  Tag = -1;
  Hide();
}

bool TQo_DragItem::SourceIsSceneObject() const {
  if (!Source) return false;
  switch (Source->GroundKind()) {
    case widgets::TGroundKind::HousePillar:
    case widgets::TGroundKind::GroundUtensil:
    case widgets::TGroundKind::CityBuilding:
      return true;
    default:
      return false;
  }
}

bool TQo_DragItem::SourceIsSlotWidget() const { return dynamic_cast<const TQo_ItemImage*>(Source) != nullptr; }

void TQo_DragItem::DrawOverlay() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || OverlayPic == -1) return;
  const int32_t top = SrcY + 2 * SrcH;
  db->DrawClipped(OverlayPic, X, Y, TRect{SrcX, top, SrcX + SrcW, top + SrcH}, 1, 0);
}

void TQo_DragItem::DrawDragged(int32_t column, int32_t row) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (OverlayMode == 1) DrawOverlay();
  IsWallItem = 0;
  if (db && PicIndex != -1) {
    TRect src{SrcX, SrcY, SrcX + SrcW, SrcY + SrcH};
    int32_t x = X;
    if (column != 0 && row != 0) {
      const TSlice s = FurnitureSlice(ItemId, column, row);
      src = {s.Left, 0, s.Left + s.Width, kSliceHeight};
      x += s.Left;
    }
    const uint16_t id = static_cast<uint16_t>(ItemId);
    const bool utensil = Source && Source->GroundKind() == widgets::TGroundKind::GroundUtensil;
    if ((utensil || SourceIsSlotWidget()) && (Placement(id) & kWallPiece) != 0) IsWallItem = 1;
    db->DrawClipped(PicIndex, x, Y, src, 1, 0);
    if (ItemWord(id, ItemOff::Word429) != 0) db->Draw(db->GetPicIndex("Icon_Question"), X, Y, 1, 0);
  }
  if (OverlayMode == 2) DrawOverlay();
}

void TQo_DragItem::SnapToHouseCell() {
  uint16_t id = 0;
  if (Source && Source->GroundKind() == widgets::TGroundKind::GroundUtensil) {
    id = Source->GroundUtensilId();
  } else if (SourceIsSlotWidget()) {
    id = static_cast<uint16_t>(ItemId);
  } else {
    return;
  }
  seams::HouseRoom& room = base::Service<seams::HouseRoom>();
  const TPoint scroll = world::CurrentViewOrigin();
  const TPoint at = room.ScreenToCell(X + scroll.X + W / 2, Y + scroll.Y + H / 2, 1);
  RecFurnitureCell cell{at.X, at.Y, 1};
  const player::TPlayer* me = player::LocalPlayer();
  const uint8_t zone = me ? me->RoomByte : 0;
  const bool inRoom = cell.X - 27 + 1 < 19 && cell.Y - 15 + 1 < 37;
  if ((Placement(id) & kStackable) != 0 && inRoom) {
    const int32_t columns = ItemByte(id, ItemOff::MakingByte2), rows = ItemByte(id, ItemOff::MakingByte1);
    auto everyCell = [&](int32_t layer, auto&& test) {
      for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
          if (!test(room.FurnitureAt(cell.X + c, cell.Y + r, layer, zone))) return false;
      return true;
    };
    for (int32_t layer = 1; layer <= kTopLayer; ++layer) {
      const int32_t occupant = room.FurnitureAt(cell.X, cell.Y, layer, zone);
      if (IsFurniture(occupant)) {
        if (!Supports(room, occupant) || !everyCell(layer, [&](int32_t o) { return Supports(room, o); })) break;
        continue;
      }
      if (occupant == 0 && everyCell(layer, [](int32_t o) { return o == 0; })) cell.Layer = layer;
      break;
    }
  }
  TargetCell = cell;
}

void TQo_DragItem::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  if (Dragging && HitTest(device.MouseX, device.MouseY)) device.DragObject = this;
  if (!SourceIsSceneObject()) DrawDragged(0, 0);
}

void TQo_DragItem::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_GrBasic::MouseUp(shift, x, y);
  Dragging = 0;
  if (OnDrop) {
    // A handler may start another drag; the one being ended is a copy.
    const TDropEvent drop = OnDrop;
    drop(*this, device_ ? device_->FStopObject : nullptr);
  }
  Cancel();
}

void TQo_DragItem::MouseMove(uint8_t, int32_t x, int32_t y) {
  if (Source && dynamic_cast<TQo_itemObject*>(Source)) Source->Hide();
  X = x - GrabX;
  Y = y - GrabY;
  Show();
}

}  // namespace items
