// The floor and wall coverings of the zone the player stands in, drawn
// under everything the room walk puts on them.
#include <string>
#include <utility>

#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "housing/utensils/utensil_manage.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "items/slots/item_image.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/log.h"

namespace housing {
namespace {

constexpr uint8_t kWallLightLevel = 20;

namespace ItemOff = gamedb::ItemOffset;

// The default floor is left undrawn in zones 0 and 1 but is the fallback for a cabin room without
// a floor item.
constexpr uint16_t kDefaultFloorItem = 39062, kNoWallItem = 39299;

// Entry indexes FloorItems and WallItems; Rect is the room in grid cells, both edges included.
struct CabinRoom {
  size_t Entry;
  TRect Rect;
};
constexpr CabinRoom kCabinRooms[] = {
    {1, {31, 39, 42, 50}}, {2, {31, 27, 42, 38}}, {3, {31, 15, 42, 26}}, {4, {27, 23, 38, 34}}};

}  // namespace

// Zones 0 and 1 have one covering for the whole zone, held in entry 0; other zones go through the
// cabin rooms, each with its own entry. The floor and wall lambdas read FloorPic, LeftWallPic and
// RightWallPic from the object, so these must be set for a room before its lambdas run. The floor
// goes first so that the walls lie over it.
void TUtensilManage::DrawCoverings() {
  TWY_FurnitureMng* grid = owner_.Furniture();
  media::TQo_CachePicDB* pictures = owner_.Pictures();
  const gamedb::TFItem* items = owner_.Items();
  const uint8_t zone = owner_.HomeZone();
  if (!grid || !pictures || !items || HouseZoneMap(zone) < 0) return;
  const TPoint view = owner_.ViewOrigin();
  auto word = [&](uint16_t item, uint16_t offset) -> uint16_t {
    // Row 0 means the item is not in the table, so item 0 and unknown items read as 0.
    const uint16_t row = item ? items->IndexOf(item) : 0;
    return row ? items->Rows().U16(row, offset) : 0;
  };
  auto byte = [&](uint16_t item, uint16_t offset) -> uint8_t {
    const uint16_t row = item ? items->IndexOf(item) : 0;
    return row ? items->Rows().U8(row, offset) : 0;
  };
  // A pillar-grid cell's picture point: its map point less the view, the
  // picture centred, lowered 15 (floors of zones 0 and 1: 25). A right-wall
  // tile is centred by the left wall's size.
  auto draw = [&](int32_t pic, int32_t px, int32_t py, int32_t lower, int32_t sizePic) {
    if (pic < 0) return;
    const TPoint at = grid->CellToScreen({px + kHouseOffsetX, py + kHouseOffsetY, 1});
    const int32_t w = pictures->GetPicWidth(sizePic), h = pictures->GetPicHeight(sizePic);
    pictures->Draw(pic, at.X - view.X - w / 2, at.Y - view.Y - h / 2 + lower, 1, 0);
  };
  auto floor = [&](const TRect& r, uint16_t item, int32_t lower) {
    const int32_t fc = byte(item, ItemOff::MakingByte2), fr = byte(item, ItemOff::MakingByte1);
    if (fc == 0 || fr == 0) {
      // A tile without an extent would divide by zero: it draws nothing.
      static bool logged = false;
      // The flag is static, so the warning appears once per run and names just the first such
      // item.
      if (!logged) platform::LogWarning("covering " + std::to_string(item) + " has no extent; not drawn");
      logged = true;
      return;
    }
    // Moves the rectangle to pillar-grid coordinates, where the room's first cell is base + 1. A
    // room with Left 31 and Top 39 gets base (4, 24), so its first tile lies at (5, 25).
    const int32_t baseX = r.Left - 27, baseY = r.Top - 15;
    const int32_t width = r.Right - r.Left + 1, height = r.Bottom - r.Top + 1;
    for (int32_t i = 1; i <= width / fc; ++i) {
      for (int32_t j = 1; j <= height / fr; ++j)
        draw(FloorPic, baseX + 1 + (i - 1) * fc, baseY + 1 + (j - 1) * fr, lower, FloorPic);
      // When the tile does not divide the height, one more tile is set flush with the far edge,
      // overlapping the last. With Top 39, Bottom 50 and fr 5, full tiles start at 25 and 30 and
      // the extra one at 50 - 13 - 5 = 32, reaching the last row, 36.
      if (height % fr != 0) draw(FloorPic, baseX + 1 + (i - 1) * fc, r.Bottom - 13 - fr, lower, FloorPic);
    }
  };
  // The wall line a dragged wall piece would hang on lights up under it.
  const items::TQo_DragItem* drag = items::DragItem();
  auto lit = [&](int32_t pic, int32_t px, int32_t py) {
    if (pic < 0) return;
    const TPoint at = grid->CellToScreen({px + kHouseOffsetX, py + kHouseOffsetY, 1});
    // Size and lowering match those of the wall tile drawn just before, so the light falls exactly
    // on it. The right wall uses the left one's size here too.
    const int32_t w = pictures->GetPicWidth(LeftWallPic), h = pictures->GetPicHeight(LeftWallPic);
    pictures->DrawRectAdditive(pic, at.X - view.X - w / 2, at.Y - view.Y - h / 2 + 15, kWallLightLevel, {0, 0, w, h});
  };
  auto walls = [&](const TRect& r, bool cabin) {
    const int32_t baseX = r.Left - 27, baseY = r.Top - 15;
    const int32_t width = r.Right - r.Left + 1, height = r.Bottom - r.Top + 1;
    const int32_t tx = drag ? drag->WallPillarX : 0, ty = drag ? drag->WallPillarY : 0;
    // The dragged piece must be on one of this room's two wall lines: x equal to baseX or y equal
    // to baseY. The corner where both are equal belongs to neither.
    const bool on = drag && drag->IsWallItem && ((tx == baseX && ty > baseY) || (tx > baseX && ty == baseY));
    int32_t fc = 0, fr = 0;
    // For any other drag source fc and fr stay 0, which makes the ranges below empty and lights
    // nothing.
    if (on && drag->Source &&
        (drag->Source->GroundKind() == widgets::TGroundKind::GroundUtensil ||
         dynamic_cast<const items::TQo_ItemImage*>(drag->Source))) {
      const uint16_t item = static_cast<uint16_t>(drag->ItemId);
      fc = byte(item, ItemOff::MakingByte2), fr = byte(item, ItemOff::MakingByte1);
      // The item's extents are stored for one wall direction; on face 1 they change places.
      if (drag->WallFace == 1) std::swap(fc, fr);
    }
    for (int32_t i = 1; i <= width; ++i) {
      // Cabin rooms with Top 27 or 39 have no wall along x: their top edge touches the room before
      // them, as 39 follows that room's Bottom of 38.
      if (cabin && (baseY + 1 == 13 || baseY + 1 == 25)) continue;
      draw(LeftWallPic, baseX + i, baseY + 1, 15, LeftWallPic);
      if (on && baseX + i >= tx && baseX + i < tx + fc) lit(LeftWallPic, baseX + i, baseY + 1);
    }
    for (int32_t j = 1; j <= height; ++j) {
      draw(RightWallPic, baseX + 1, baseY + j, 15, LeftWallPic);
      // A piece on the x line has ty equal to baseY, so with fr 1 the test needs j < 1 and this
      // wall stays dark.
      if (on && baseY + j >= ty && baseY + j < ty + fr) lit(RightWallPic, baseX + 1, baseY + j);
    }
  };
  auto pictureOf = [&](uint16_t item, uint16_t offset) { return PictureOf(word(item, offset)); };

  if (zone == 0 || zone == 1) {
    const TRect r = grid->ZoneRect(zone);
    const uint16_t f = FloorItems[0];
    FloorPic = f == 0 || f == kDefaultFloorItem ? -1 : pictureOf(f, ItemOff::MakingWord1);
    if (FloorPic >= 0) floor(r, f, 25);
    const uint16_t v = WallItems[0];
    LeftWallPic = v == 0 || v == kNoWallItem ? -1 : pictureOf(v, ItemOff::MakingWord1);
    RightWallPic = v == 0 || v == kNoWallItem ? -1 : pictureOf(v, ItemOff::MakingWord2);
    // Walls need both pictures; with one missing neither side is drawn.
    if (v != 0 && LeftWallPic >= 0 && RightWallPic >= 0) walls(r, false);
    return;
  }
  const int32_t background = owner_.BackgroundPicture();
  auto shows = [&](const char* name) { return background >= 0 && pictures->IndexOfJpg(name) == background; };
  for (const CabinRoom& room : kCabinRooms) {
    // The background picture decides which rooms exist. Entry 4 overlaps the area of entry 2, so
    // the background that shows 4 leaves out 2.
    if (room.Entry == 2 && (shows("10191") || shows("10003"))) continue;
    if (room.Entry == 3 && !shows("10196")) continue;
    if (room.Entry == 4 && !shows("10003")) continue;
    // Unlike zones 0 and 1, a cabin room without a floor item still gets the default floor.
    const uint16_t f = FloorItems[room.Entry] != 0 ? FloorItems[room.Entry] : kDefaultFloorItem;
    const uint16_t v = WallItems[room.Entry];
    FloorPic = pictureOf(f, ItemOff::MakingWord1);
    LeftWallPic = pictureOf(v, ItemOff::MakingWord1);
    RightWallPic = pictureOf(v, ItemOff::MakingWord2);
    if (FloorPic >= 0) floor(room.Rect, f, 15);
    if (v != 0 && LeftWallPic >= 0 && RightWallPic >= 0) walls(room.Rect, true);
  }
}

}  // namespace housing
