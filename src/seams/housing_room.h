#pragma once
// What the house-room drawing reads and calls of the shown house: the local
// player's furniture grid, the utensil manager and the pillar manager.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace seams {

class HouseRoom {
 public:
  static constexpr std::string_view kOwner = "housing";
  virtual ~HouseRoom() = default;

  // ---- the furniture grid (TWY_FurnitureMng) of the local player
  struct Furniture {
    uint16_t ItemId = 0;
    int32_t X = 0, Y = 0;  // origin cell
    uint8_t Layer = 1;
    bool Turned = false;
    uint8_t Room = 0;
  };
  // A furniture record 1..130; none when free.
  virtual std::optional<Furniture> FurnitureRecord(int32_t /*index*/) { return std::nullopt; }
  // FurnitureAtPoint in a room: 0 nothing, 1..130 furniture, 201 a wall.
  virtual int32_t FurnitureAt(int32_t /*x*/, int32_t /*y*/, int32_t /*z*/, uint8_t /*room*/) { return 0; }
  virtual TPoint ScreenToCell(int32_t /*mapX*/, int32_t /*mapY*/, int32_t /*layer*/) { return {}; }
  virtual TPoint CellToScreen(int32_t /*x*/, int32_t /*y*/, int32_t /*layer*/) { return {}; }
  // The house cell under the local player (PlayerHouseCell).
  virtual TPoint LocalHouseCell() { return {}; }
  // The grid's zone rectangle of a room byte (right and bottom outside) and
  // SetZoneRect; the fixed rectangles FurnitureZoneRect and the zone of a cell
  // (FurnitureZoneOfCell) for a room byte.
  virtual TRect RoomRect(uint8_t /*room*/) { return {}; }
  virtual void SetRoomRect(uint8_t /*room*/, TRect /*rect*/) {}
  virtual TRect ZoneRect(int32_t /*zone*/) { return {}; }
  virtual int32_t ZoneOfCell(uint8_t /*room*/, TPoint /*cell*/) { return 0; }

  // ---- placed utensils (TUtensilManage, TGdUtensil) by utensil slot
  // The room byte of the utensil's furniture record; none for a free slot.
  virtual std::optional<uint8_t> UtensilRoom(int32_t /*slot*/) { return std::nullopt; }
  virtual bool UtensilDrawn(int32_t /*slot*/) { return false; }
  virtual void MarkUtensilDrawn(int32_t /*slot*/) {}
  // TGdUtensil.DrawPart: (0, 0) the whole piece, else part (i, j).
  virtual void DrawUtensilPart(int32_t /*slot*/, int32_t /*i*/, int32_t /*j*/) {}
  virtual TPoint UtensilMapPoint(int32_t /*slot*/) { return {}; }
  // A source rectangle of the utensil's second picture at a screen point.
  virtual void DrawUtensilSecondPicture(int32_t /*slot*/, int32_t /*x*/, int32_t /*y*/, TRect /*source*/) {}
  // The wall items A..E of the house, and the two wall pictures the next
  // wall draws (picture numbers, named by their digits).
  virtual std::array<uint16_t, 5> WallItems() { return {}; }
  virtual void SetWallPictures(int32_t /*first*/, int32_t /*second*/) {}
  // TExhibitFurItem.DrawAt, centred at the screen point.
  virtual void DrawExhibit(int32_t /*x*/, int32_t /*y*/, uint8_t /*percent*/) {}
  // Before the room is walked: the floor and wall coverings drawn, the drawn
  // marks cleared and the one utensil under the pointer found (HoverPass);
  // after it: the hovered one's name (DrawUtensilLabel).
  virtual void UpdateRoomUtensils() {}
  virtual void DrawHoverInfo() {}

  // ---- pillars and walls (TPillarManage, THomePillar), grid 0..18 x 0..36 per room
  virtual bool PillarPresent(uint8_t /*room*/, int32_t /*px*/, int32_t /*py*/) { return false; }
  // The manager's see-through flag cleared.
  virtual void ClearSeeThrough() {}
  // The pillar's widget placed for the view origin; its hit test of a screen point.
  virtual void PlacePillar(uint8_t /*room*/, int32_t /*px*/, int32_t /*py*/, TPoint /*viewOrigin*/) {}
  virtual bool PillarHit(uint8_t /*room*/, int32_t /*px*/, int32_t /*py*/, TPoint /*point*/) { return false; }
  // The pillar cell's mouse-over flag, which the pass of a dragged wall piece
  // sets on the wall lines too.
  virtual bool PillarHovered(uint8_t /*room*/, int32_t /*px*/, int32_t /*py*/) { return false; }
  virtual void SetPillarHovered(uint8_t /*room*/, int32_t /*px*/, int32_t /*py*/, bool /*on*/) {}
  // THomePillar.FramePass: a placed pillar hit-tests the pointer, a hit makes
  // it the device's hovered widget; answers its mouse-over flag.
  virtual bool PillarFramePass(uint8_t /*room*/, int32_t /*px*/, int32_t /*py*/) { return false; }
  // On: the pillar's see-through mark and the manager's flag set and the mark
  // spread to the connected wall (SpreadPillarSeeThrough); off: both cleared.
  virtual void SetSeeThrough(uint8_t /*room*/, int32_t /*px*/, int32_t /*py*/, bool /*on*/) {}
  virtual void DrawPillar(uint8_t /*room*/, int32_t /*px*/, int32_t /*py*/) {}
  // Some cell of columns 31..42 of the wall row in front of the local
  // player (row 38 in zone 4, 26 in zone 5) is not a wall.
  virtual bool HasWallOpening(int32_t /*zone*/) { return false; }
  // The placing preview's house cell (column + 26, row + 14, layer); none
  // without a preview.
  virtual std::optional<std::array<int32_t, 3>> PlacingPreviewCell() { return std::nullopt; }
  virtual void DrawPlacingPreview() {}
  // The placed utensil being dragged: its furniture record and the house
  // cell its preview stands on; none while no placed utensil is dragged.
  struct DraggedUtensil {
    int32_t Furniture = 0;
    int32_t X = 0, Y = 0, Layer = 0;
  };
  virtual std::optional<DraggedUtensil> DraggedUtensilCell() { return std::nullopt; }
  // TQo_DragItem.DrawDragged: part (i, j) of the dragged piece at its cell.
  virtual void DrawDraggedPart(int32_t /*i*/, int32_t /*j*/) {}
};

using HouseRoomSeams = base::ServiceList<HouseRoom>;

}  // namespace seams
