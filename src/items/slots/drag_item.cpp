/*
 * Carries one item picture with the pointer and, in a house, works out where a piece of furniture
 * would stand or hang. TrackWallPillars finds the wall pillar under the pointer, SnapToHouseCell
 * turns that or the picture's centre into TargetCell and WallFace, and DrawDragged shows the
 * result; each relies on what the step before it stored. MouseMove moves the item, and MouseUp
 * hands it to the OnDrop handler and then clears it through Cancel.
 */
#include "items/slots/drag_item.h"

#include <string>
#include <utility>

#include "base/service.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_fields.h"
#include "items/item_state.h"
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
// The wall pictures a dragged wall piece is tested against, 300 px square.
constexpr uint16_t kWallPictureItem = 39041;
constexpr int32_t kWallSquare = 300;

uint8_t Placement(uint16_t id) { return ItemByte(id, ItemOff::GradeMode); }

// SnapToHouseCell reads an occupant of 0 as an empty cell. A value above 130 is neither empty nor
// furniture, so it ends the search for a layer there.
bool IsFurniture(int32_t occupant) { return occupant >= 1 && occupant <= kLastFurniture; }

bool Supports(seams::HouseRoom& room, int32_t occupant) {
  if (!IsFurniture(occupant)) return false;
  const auto record = room.FurnitureRecord(occupant);
  return record && (Placement(record->ItemId) & kCarriesOthers) != 0;
}

}  // namespace

// The strip depends only on column minus row: columns step to the right of the centre, rows to the
// left. Cell 1,1 takes 120..179, so column 2 of row 1 starts at 180, while row 2 of column 1
// starts at 90. Item 37202 takes 30..89 at column 1, row 3, a double strip where the general rule
// gives 60..89.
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

// Pictures use -1 for none, which the drawing code tests for, while the item id uses 0.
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

// A null Source gives false, since dynamic_cast of a null pointer yields null.
bool TQo_DragItem::SourceIsSlotWidget() const { return dynamic_cast<const TQo_ItemImage*>(Source) != nullptr; }

void TQo_DragItem::DrawOverlay() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || OverlayPic == -1) return;
  // The overlay is the third frame down in its picture: with SrcY 0 and SrcH 40 it takes rows 80
  // to 119.
  const int32_t top = SrcY + 2 * SrcH;
  db->DrawClipped(OverlayPic, X, Y, TRect{SrcX, top, SrcX + SrcW, top + SrcH}, 1, 0);
}

// With column and row both non-zero only that strip of the picture is drawn; 0, 0 draws the source
// rectangle whole. Overlay mode 1 goes beneath the picture and mode 2 on top, hence the two
// separate calls.
void TQo_DragItem::DrawDragged(int32_t column, int32_t row) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (OverlayMode == 1) DrawOverlay();
  IsWallItem = 0;
  if (db && PicIndex != -1) {
    TRect src{SrcX, SrcY, SrcX + SrcW, SrcY + SrcH};
    int32_t sliceLeft = 0;
    if (column != 0 && row != 0) {
      const TSlice s = FurnitureSlice(ItemId, column, row);
      src = {s.Left, 0, s.Left + s.Width, kSliceHeight};
      sliceLeft = s.Left;
    }
    const uint16_t id = static_cast<uint16_t>(ItemId);
    const bool wall = (Placement(id) & kWallPiece) != 0;
    const bool utensil = Source && Source->GroundKind() == widgets::TGroundKind::GroundUtensil;
    const player::TPlayer* me = player::LocalPlayer();
    // A slot item counts as furniture only for a wall piece, in a home scene and with the player's
    // room byte passing the mode test; otherwise it is drawn plainly at the pointer.
    const bool houseSlot = SourceIsSlotWidget() && gamedb::IsHomeScene(player::LocalPlayerScene()) && me &&
                           gamedb::IsPlayerModeFree(me->RoomByte);
    const bool furniture = utensil || (houseSlot && wall);
    if (furniture && wall) IsWallItem = 1;
    int32_t pic = PicIndex, x = X + sliceLeft, y = Y;
    if (furniture) {
      // Hung on the other wall line, a wall piece shows its mirrored picture.
      const bool pillarArea = TargetCell.X - 27 + 1 < 19 && TargetCell.Y - 15 + 1 < 37;
      if (wall && pillarArea && WallFace == 1)
        pic = db->GetPicIndex(std::to_string(ItemWord(id, ItemOff::MakingWord2)));
      const TPoint at = base::Service<seams::HouseRoom>().CellToScreen(TargetCell.X, TargetCell.Y, TargetCell.Layer);
      TargetPoint = {at.X, at.Y, TargetCell.Layer};
      // Only a utensil is moved to its cell: the scene point less the view origin, less half the
      // picture. With at.X 900, scroll.X 500 and W 300 that is 250, plus sliceLeft so that the
      // strips join up. A wall piece from a slot keeps X and Y, though TargetPoint follows the
      // cell.
      if (utensil) {
        const TPoint scroll = world::CurrentViewOrigin();
        x = at.X - scroll.X - W / 2 + sliceLeft;
        y = at.Y - scroll.Y - H / 2 + 15;
      }
    }
    db->DrawClipped(pic, x, y, src, 1, 0);
    if (ItemWord(id, ItemOff::Word429) != 0) db->Draw(db->GetPicIndex("Icon_Question"), X, Y, 1, 0);
  }
  if (OverlayMode == 2) DrawOverlay();
}

// Tells which side of the current wall pillar can take a piece: 1 when the next row is free, 2
// when the next column is, 0 for neither. The two wall lines lie just outside the room and offer
// one side each; their shared corner gives 0.
uint8_t TQo_DragItem::WallFaceCode(uint8_t zone, int32_t level) {
  seams::HouseRoom& room = base::Service<seams::HouseRoom>();
  const TRect z = room.RoomRect(zone);
  const int32_t px = WallPillarX, py = WallPillarY;
  const int32_t lineX = z.Left - 27, lineY = z.Top - 15;
  auto free = [&](int32_t x, int32_t y) { return !room.PillarPresent(zone, x, y); };
  if (px == lineX && py > lineY) return free(px + 1, py) ? 2 : 0;
  if (py == lineY && px > lineX) return free(px, py + 1) ? 1 : 0;
  if (px <= lineX || py <= lineY) return 0;
  // Adds up the free sides, so 3 means both and needs the pointer to decide, while 0, 1 and 2 are
  // already the answer.
  uint8_t face = 0;
  if (py + 14 < z.Bottom && free(px, py + 1)) face += 1;
  if (px + 26 < z.Right && free(px + 1, py)) face += 2;
  if (face != 3) return face;
  // Both sides free: the pointer's side of the pillar picks.
  const int32_t mouseX = (device_ ? device_->MouseX : 0) + world::CurrentViewOrigin().X;
  return mouseX >= room.CellToScreen(px + 26, py + 14, level).X ? 2 : 1;
}

// Starts from the cell under the picture's centre on layer 1. A source that is neither a utensil
// nor a slot widget leaves TargetCell unchanged, as does a wall piece whose level is 0.
void TQo_DragItem::SnapToHouseCell() {
  uint16_t id = 0;
  int32_t own = 0;  // the dragged utensil's own furniture record
  if (Source && Source->GroundKind() == widgets::TGroundKind::GroundUtensil) {
    id = static_cast<uint16_t>(ItemId);
    own = Source->GroundUtensilId();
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
  if ((Placement(id) & kWallPiece) != 0 && cell.X - 27 + 1 <= 18 && cell.Y - 15 + 1 <= 36) {
    const gamedb::TFItem* table = ItemTable();
    const int32_t level = table ? table->ReverseGradeOf(id) : 0;
    if (level == 0) return;
    // Pillar and cell numbers differ by a fixed offset: pillar 5,7 gives cell 31,22 for code 1 and
    // 32,21 for code 2. Without a usable side the floor cell stays.
    switch (WallFaceCode(zone, level)) {
      case 1:
        WallFace = 0;
        cell = {WallPillarX + 26, WallPillarY + 15, level};
        break;
      case 2:
        WallFace = 1;
        cell = {WallPillarX + 27, WallPillarY + 14, level};
        break;
      default:
        WallFace = 0;
        break;
    }
  }
  const bool inRoom = cell.X - 27 + 1 < 19 && cell.Y - 15 + 1 < 37;
  if ((Placement(id) & kStackable) != 0 && inRoom) {
    // A turned piece covers its footprint with columns and rows exchanged; only a piece already
    // standing in the house has a record that can say so.
    int32_t columns = ItemByte(id, ItemOff::MakingByte2), rows = ItemByte(id, ItemOff::MakingByte1);
    if (const auto record = own ? room.FurnitureRecord(own) : std::nullopt; record && record->Turned)
      std::swap(columns, rows);
    auto everyCell = [&](int32_t layer, auto&& test) {
      for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
          if (!test(room.FurnitureAt(cell.X + c, cell.Y + r, layer, zone))) return false;
      return true;
    };
    // Climbs from layer 1 while other furniture that can carry things lies under the whole
    // footprint. Over such a table with nothing on it the result is layer 2. If the climb ends
    // without a fully empty layer the cell keeps layer 1, so layer 1 alone does not prove that the
    // place is free.
    for (int32_t layer = 1; layer <= kTopLayer; ++layer) {
      const int32_t occupant = room.FurnitureAt(cell.X, cell.Y, layer, zone);
      if (IsFurniture(occupant) && occupant != own) {
        if (!Supports(room, occupant) || !everyCell(layer, [&](int32_t o) { return Supports(room, o); })) break;
        continue;
      }
      if (occupant == 0 && everyCell(layer, [](int32_t o) { return o == 0; })) cell.Layer = layer;
      break;
    }
  }
  TargetCell = cell;
}

// The pointer must be inside the 300 px square around the pillar's point and on an opaque pixel,
// so the clear parts of a wall picture do not count. With at.X 400 the square spans 250 to 549, in
// scene coordinates.
bool TQo_DragItem::HitWallPiece(int32_t column, int32_t row, bool leftLine) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t pic = wallPics_[leftLine ? 0 : 1];
  if (!db || pic < 0) return false;
  seams::HouseRoom& room = base::Service<seams::HouseRoom>();
  const TPoint at =
      leftLine ? room.CellToScreen(column + 27, row + 14, 1) : room.CellToScreen(column + 26, row + 15, 1);
  const TPoint scroll = world::CurrentViewOrigin();
  const int32_t mx = (device_ ? device_->MouseX : 0) + scroll.X, my = (device_ ? device_->MouseY : 0) + scroll.Y;
  const int32_t left = at.X - kWallSquare / 2, top = at.Y - kWallSquare / 2 + 15;
  if (mx < left || mx >= left + kWallSquare || my < top || my >= top + kWallSquare) return false;
  return db->IsOpaqueAt(pic, mx - left, my - top, 0);
}

void TQo_DragItem::TrackWallPillars() {
  WallPillarX = WallPillarY = 0;
  bool found = false;
  seams::HouseRoom& room = base::Service<seams::HouseRoom>();
  const player::TPlayer* me = player::LocalPlayer();
  const uint8_t zone = me ? me->RoomByte : 0;
  TRect z = room.RoomRect(zone);
  // Room bytes 5 and 6 take their rectangle from the zones instead: for 5, the one of zones 4 to 6
  // that holds the local house cell, edges included; for 6, zone 7.
  if (zone == 5) {
    z = {};
    const TPoint own = room.LocalHouseCell();
    for (int32_t kind = 4; kind <= 6; ++kind) {
      const TRect r = room.ZoneRect(kind);
      if (own.X >= r.Left && own.X <= r.Right && own.Y >= r.Top && own.Y <= r.Bottom) {
        z = r;
        break;
      }
    }
  } else if (zone == 6) {
    z = room.ZoneRect(7);
  }
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  auto wallPicture = [&](uint16_t offset) {
    const uint16_t number = ItemWord(kWallPictureItem, offset);
    return db && number != 0 ? db->GetPicIndex(std::to_string(number)) : -1;
  };
  wallPics_[0] = wallPicture(ItemOff::MakingWord1);
  wallPics_[1] = wallPicture(ItemOff::MakingWord2);
  const int32_t lineX = z.Left - 27, lineY = z.Top - 15;
  // Runs from the highest row and column downwards, so where pictures overlap the pillar with the
  // higher row wins. The scan goes on after a hit because every other pillar must have its hovered
  // flag cleared.
  for (int32_t py = z.Bottom - 14; py >= lineY; --py)
    for (int32_t px = z.Right - 26; px >= lineX; --px) {
      if (px == lineX && py == lineY) continue;
      bool on = false;
      if (px == lineX || py == lineY)
        on = !found && HitWallPiece(px, py, px == lineX);
      else if (!found && room.PillarPresent(zone, px, py))
        on = room.PillarFramePass(zone, px, py);
      room.SetPillarHovered(zone, px, py, on);
      if (on && !found) {
        found = true;
        WallPillarX = px, WallPillarY = py;
      }
    }
}

void TQo_DragItem::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  if (Dragging && HitTest(device.MouseX, device.MouseY)) device.DragObject = this;
  if (!SourceIsSceneObject()) DrawDragged(0, 0);
}

// The handler runs before Cancel so that it can still read the item and its source. Its target is
// the device's FStopObject, or null without a device.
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

// Taking off the grab offset keeps the grabbed point under the pointer: grabbed at 12,8 with the
// pointer at 200,100, the item lies at 188,92.
void TQo_DragItem::MouseMove(uint8_t, int32_t x, int32_t y) {
  if (Source && dynamic_cast<TQo_itemObject*>(Source)) Source->Hide();
  X = x - GrabX;
  Y = y - GrabY;
  Show();
}

}  // namespace items
