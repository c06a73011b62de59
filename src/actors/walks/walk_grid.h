#pragma once
// The walk grid of the map the persons stand on, as the path searches and the
// map NPCs read and mark it by walk-grid index (path cell + 1). An index
// outside 0..900, or no map, reads as an obstacle and is never written: server
// positions and click goals are not capped, and an NPC at the edge marks
// cells beyond it.
#include <cstddef>
#include <cstdint>

#include "base/types.h"

namespace world {
class TMap;
}

namespace actors {

inline constexpr int32_t kPathCellPixels = 20;

class TWalkGrid {
 public:
  // The map's grid as world::TMap lays it out: columns of 901 bytes.
  static constexpr int32_t kLastIndex = 900;
  static constexpr uint8_t kOffGrid = 1;  // reads as an obstacle

  explicit TWalkGrid(world::TMap* map);
  // The grid of the actor manager's map.
  static TWalkGrid Current();

  // Inline: the fills read every cell of their window.
  uint8_t At(int32_t i, int32_t j) const { return Holds(i, j) ? cells_[Index(i, j)] : kOffGrid; }
  // Column i's 901 bytes, or null off the grid.
  const uint8_t* Column(int32_t i) const {
    return static_cast<uint32_t>(i) < columns_ ? cells_ + Index(i, 0) : nullptr;
  }
  void SetBits(int32_t i, int32_t j, uint8_t bits);
  void ClearBits(int32_t i, int32_t j, uint8_t bits);

  // (pixel - centring offset) div 20 on each axis.
  TPoint PathCell(int32_t x, int32_t y) const;
  // The waypoint pixel of a path cell: 2 right and 15 down in the cell.
  TPoint WaypointPixel(TPoint cell) const;
  TPoint View() const;
  // The path cells on screen: view div 20 .. (view + surface size) div 20.
  TRect ScreenCells() const;
  world::TMap* Map() const { return map_; }

 private:
  bool Holds(int32_t i, int32_t j) const {
    return static_cast<uint32_t>(i) < columns_ && static_cast<uint32_t>(j) <= kLastIndex;
  }
  static size_t Index(int32_t i, int32_t j) {
    return static_cast<size_t>(i) * (kLastIndex + 1) + static_cast<size_t>(j);
  }

  world::TMap* map_;
  uint8_t* cells_ = nullptr;
  uint32_t columns_ = 0;
};

}  // namespace actors
