#pragma once
// The city's building placement grid (TArchitectureMng): a diamond grid of
// 100 x 50 cells without layers, the table of up to 100 building records,
// one occupancy map and the zone rectangles. Answers are result codes.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "base/types.h"
#include "housing/furniture/diamond_geometry.h"

namespace housing {

inline constexpr int32_t kMaxBuildings = 100;
inline constexpr int32_t kCityOffsetX = 20, kCityOffsetY = 24;
inline constexpr int32_t kCityMapColumns = 34, kCityMapRows = 22;
inline constexpr uint16_t kGateKind = 117, kRoadKind = 122, kHandcartKind = 99;

// The 41-byte city building record as this grid reads it; the other bytes
// belong to the city manager and are carried unchanged.
class RecBuilding {
 public:
  static constexpr size_t kSize = 41;
  uint16_t Kind() const { return static_cast<uint16_t>(Bytes[0] | (Bytes[1] << 8)); }
  int32_t X() const { return Bytes[2]; }
  int32_t Y() const { return Bytes[3]; }
  uint8_t Level() const { return Bytes[4]; }
  uint8_t Orientation() const { return Bytes[5]; }
  uint8_t State() const { return Bytes[6]; }
  uint16_t HitPoints() const { return static_cast<uint16_t>(Bytes[7] | (Bytes[8] << 8)); }
  void SetKind(uint16_t v) {
    Bytes[0] = static_cast<uint8_t>(v);
    Bytes[1] = static_cast<uint8_t>(v >> 8);
  }
  void SetCell(uint8_t x, uint8_t y) {
    Bytes[2] = x;
    Bytes[3] = y;
  }
  void SetLevel(uint8_t v) { Bytes[4] = v; }
  void SetOrientation(uint8_t v) { Bytes[5] = v; }
  void SetState(uint8_t v) { Bytes[6] = v; }
  void SetHitPoints(uint16_t v) {
    Bytes[7] = static_cast<uint8_t>(v);
    Bytes[8] = static_cast<uint8_t>(v >> 8);
  }
  std::array<uint8_t, kSize> Bytes{};
};

TRect BuildingZoneRect(int32_t kind);

class TArchitectureMng {
 public:
  struct Footprint {
    int32_t Columns = 0, Rows = 0;
  };
  // A building's footprint from its kind, level and orientation: the
  // building table's element number and that scene element's check record;
  // none when any of them is missing.
  using FootprintSource = std::function<std::optional<Footprint>(uint16_t kind, uint8_t level, uint8_t orientation)>;

  // ---- set-up
  void InitGrid(int32_t cellWidth, int32_t cellHeight, int32_t areaWidth, int32_t areaHeight) {
    Geometry.InitGrid(cellWidth, cellHeight, areaWidth, areaHeight);
  }
  void SetOrigin(int32_t x, int32_t y) { Geometry.SetOrigin(x, y); }
  void SetZoneRect(TRect rect, int32_t zone);
  void SetMode(uint8_t mode) { Mode = mode; }
  // Stands in for the item table: without it adding, removing and the
  // footprint test refuse.
  void SetFootprintSource(FootprintSource source) { footprints_ = std::move(source); }

  // ---- geometry
  TPoint CellToScreen(int32_t col, int32_t row) const { return Geometry.CellToScreen(col, row, 1); }
  TPoint ScreenToCell(TPoint mapPoint) const {
    return Geometry.PointToCell(mapPoint.X - Geometry.Origin.X, mapPoint.Y - Geometry.Origin.Y);
  }
  TPoint PointToCell(TPoint point) const { return Geometry.PointToCell(point.X, point.Y); }
  bool CellInZone(TPoint cell, int32_t zone) const;
  bool CellInZoneMargin(uint16_t kind, int32_t x, int32_t zone, int32_t y) const;
  TRect ZoneRect(int32_t zone) const;
  // The line walk's limit: the two cells project more than 700 pixels
  // apart across or 600 down.
  bool CellsFarApart(TPoint a, TPoint b) const;

  // ---- occupancy
  uint8_t GetCellOccupant(TPoint mapCell, bool walking) const;
  uint8_t BuildingAtPoint(TPoint cell, bool walking) const {
    return GetCellOccupant({cell.X - kCityOffsetX, cell.Y - kCityOffsetY}, walking);
  }
  bool SetOccupantAtCell(TPoint cell, uint8_t value);
  uint8_t MarkFootprint(const RecBuilding& record, uint8_t value);
  bool CellBlocked(TPoint cell, int32_t self, int32_t zone) const;
  bool FootprintBlocked(const RecBuilding& record, int32_t self, int32_t zone) const;

  // ---- records
  int32_t FindFreeSlot() const;
  uint8_t CheckPlacement(const RecBuilding& record, int32_t number, int32_t zone) const;
  uint8_t CheckPlacementAt(const RecBuilding& record, int32_t zone) const;
  uint8_t AddBuilding(int32_t number, const RecBuilding& record, int32_t zone);
  bool RemoveBuilding(int32_t number);
  void SetBuildingState(uint16_t kind, int32_t number, uint8_t state, uint16_t hitPoints, uint8_t level);
  void ClearGrid();
  const RecBuilding* Record(int32_t number) const;

  // ---- path search on this grid (grid_path.cpp)
  int32_t FindPath(TPoint from, TPoint to, int32_t directions, TRect area, std::span<TPoint> waypoints,
                   int32_t zone) const;
  void CellsToScreen(std::span<TPoint> waypoints) const;

  TDiamondGeometry Geometry;
  uint16_t Count = 0;
  std::array<RecBuilding, kMaxBuildings + 1> Records{};
  uint8_t Mode = 0;
  std::array<std::array<uint8_t, kCityMapRows + 1>, kCityMapColumns + 1> Occupancy{};
  std::array<TRect, 4> ZoneRects{};
  // The city's zone kind (1..3), which is the zone its walks keep to.
  int32_t WalkZone = 1;

  // The record's footprint from the source; none without one.
  std::optional<Footprint> FootprintOf(const RecBuilding& record) const;

 private:
  uint8_t CheckFrom(const RecBuilding& record, const Footprint& f, int32_t zone) const;

  FootprintSource footprints_;
};

}  // namespace housing
