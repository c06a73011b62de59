#pragma once
// The house's furniture placement grid (TWY_FurnitureMng): a diamond grid of
// 60 x 30 cells with five layers, the table of up to 130 placed pieces, one
// occupancy map per house zone, and the questions placing, moving, removing
// and walking ask of it. Answers are result codes; it shows nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "base/types.h"
#include "housing/furniture/diamond_geometry.h"
#include "housing/furniture/furniture_record.h"

namespace gamedb {
class TFItem;
}

namespace housing {

inline constexpr int32_t kMaxFurniture = 130;
inline constexpr uint8_t kPillarCode = 201;
inline constexpr uint8_t kOutsideCode = 255;
// A zone cell (x, y) is kept at (x - 26, y - 14) of its map.
inline constexpr int32_t kHouseOffsetX = 26, kHouseOffsetY = 14;
inline constexpr int32_t kHouseMapColumns = 18, kHouseMapRows = 36, kHouseLayers = 5;

// The fixed rectangle of a zone kind 1..7 (edges included); zero otherwise.
TRect FurnitureZoneRect(int32_t kind);
// The kind a cell of a zone needs; 0 for none.
int32_t ZoneKindOfCell(int32_t x, int32_t y, int32_t zone);
// The map index of house zone 0, 1, 5, 6; -1 for any other.
int32_t HouseZoneMap(int32_t zone);

// What the grid reads of an item record.
struct TFurnitureItem {
  bool Known = false;
  uint8_t Rows = 0, Columns = 0, Layers = 0;  // FootRows, FootCols, height
  bool Turnable = false;                      // ScenePic2 nonzero
  uint8_t PlaceFlags = 0;                     // 1 carries, 2 needs a carrier, 4 hangs on a wall
  uint8_t WallLayer = 0;
  bool GridFree = false;
};

class TWY_FurnitureMng {
 public:
  // Where the grid meets the rest of the program: the zone kinds the event
  // manager keeps and the local player's zone and map point (the wall rule).
  struct Neighbours {
    std::function<uint8_t(int32_t zone)> ZoneKind;
    std::function<int32_t()> PlayerZone;
    std::function<TPoint()> PlayerMapPoint;
  };

  TWY_FurnitureMng();
  explicit TWY_FurnitureMng(Neighbours neighbours);

  // ---- set-up
  bool InitGrid(int32_t cellWidth, int32_t cellHeight, int32_t areaWidth, int32_t areaHeight);
  void SetCellSize(int32_t cellWidth, int32_t cellHeight) { Geometry.SetCellSize(cellWidth, cellHeight); }
  void SetGridSize(int32_t columns, int32_t rows, int32_t layers);
  void SetOrigin(int32_t x, int32_t y) { Geometry.SetOrigin(x, y); }
  void SetZoneRect(TRect rect, int32_t zone);
  void SetMode(uint8_t mode) { Mode = mode; }
  void SetItemTable(const gamedb::TFItem* items) { items_ = items; }

  // ---- geometry
  TPoint CellToScreen(RecFurnitureCell cell) const { return Geometry.CellToScreen(cell.X, cell.Y, cell.Z); }
  RecFurnitureCell ScreenToCell(TPoint mapPoint) const;
  RecFurnitureCell PointToCell(TPoint point, int32_t layer = 1) const;
  void TrackMouse(int32_t x, int32_t y) { HoverCell = PointToCell({x - Geometry.Origin.X, y - Geometry.Origin.Y}); }
  bool CellInZone(RecFurnitureCell cell, int32_t zone) const;
  TRect ZoneRect(int32_t zone) const;
  uint8_t ZoneKind(int32_t zone) const;

  // ---- occupancy
  uint8_t OccupantAtMapCell(int32_t x, int32_t y, int32_t z, int32_t zone) const;
  uint8_t FurnitureAtPoint(RecFurnitureCell cell, int32_t zone) const {
    return OccupantAtMapCell(cell.X - kHouseOffsetX, cell.Y - kHouseOffsetY, cell.Z, zone);
  }
  bool SetOccupantAtCell(RecFurnitureCell cell, uint8_t value, int32_t zone);
  bool MarkFootprint(const RecFurniture& record, uint8_t value, int32_t zone);
  bool CellBlocked(RecFurnitureCell cell, int32_t self, int32_t zone) const;
  bool FootprintBlocked(RecFurnitureCell cell, const RecFurniture& record, int32_t self) const;

  // ---- records
  int32_t FindFreeSlot() const;
  uint8_t AddFurniture(int32_t slot, const RecFurniture& record, bool wallCheck);
  bool RemoveFurniture(int32_t slot);
  uint8_t CheckPlacement(const RecFurniture& record, int32_t slot, bool wallCheck) const;
  uint8_t CheckMove(int32_t slot, const RecFurniture& record) const;
  uint8_t HasItemOnTop(int32_t slot) const;
  uint8_t CanRemove(int32_t slot) const;
  int32_t AttachChild(int32_t child, int32_t parent);
  int32_t FindFurniture(uint16_t itemId, int32_t zone, bool skipStored) const;
  int32_t FindFurnitureNear(int32_t slot, uint16_t itemId, int32_t distance) const;
  void ClearAll();
  // The record of slot 1..130; nullptr outside.
  const RecFurniture* Record(int32_t slot) const;
  // Replaces a slot's bytes without touching the cells (the server's word).
  bool StoreRecord(int32_t slot, const RecFurniture& record);

  TFurnitureItem ItemOf(uint16_t itemId) const;
  const gamedb::TFItem* Items() const { return items_; }
  // Called after a piece of the home-effect group is added or removed.
  std::function<void()> OnHomeEffectPiece;

  // ---- path search on this grid (grid_path.cpp): from and to relative to
  // the origin, the area in map pixels with its edges; the count of cells.
  int32_t FindPath(TPoint from, TPoint to, int32_t directions, TRect area, std::span<TPoint> waypoints, int32_t zone,
                   uint16_t usingSlot) const;
  void CellsToScreen(std::span<TPoint> waypoints) const;

  TDiamondGeometry Geometry;
  int32_t Layers = 5;
  uint16_t Count = 0;
  std::array<RecFurniture, kMaxFurniture + 1> Records{};
  RecFurnitureCell HoverCell;
  uint8_t Mode = 0;
  std::array<TRect, 7> ZoneRects{};
  // [zone map][x' 0..18][y' 0..36][z 0..5]
  std::array<std::array<std::array<std::array<uint8_t, kHouseLayers + 1>, kHouseMapRows + 1>, kHouseMapColumns + 1>, 4>
      Occupancy{};

 private:
  bool WallRuleHolds(const RecFurniture& record, const TFurnitureItem& item, bool onMove) const;
  TRect WallReferenceRect(int32_t zone) const;

  Neighbours neighbours_;
  const gamedb::TFItem* items_ = nullptr;
};

}  // namespace housing
