/*
 * Reads and marks one map's obstacle grid through a raw pointer to its first cell, and turns
 * pixels into path cells and back with the map's centring offsets. Without a map, or with an empty
 * grid, the pointer stays null and the column count zero, so the bounds test fails before a cell
 * is touched.
 */
#include "actors/walks/walk_grid.h"

#include <algorithm>

#include "actors/hum_manage.h"
#include "world/map_object.h"

namespace actors {

// The header repeats these two values without including the map's own header; a change on either
// side stops the build here.
static_assert(TWalkGrid::kLastIndex == world::kGridCells);
static_assert(TWalkGrid::kOffGrid == world::kObstacle);

TWalkGrid::TWalkGrid(world::TMap* map) : map_(map) {
  if (!map_ || map_->Grid.empty()) return;
  cells_ = map_->Grid.front().data();
  columns_ = static_cast<uint32_t>(std::min<size_t>(map_->Grid.size(), kLastIndex + 1));
}

TWalkGrid TWalkGrid::Current() {
  THumManage* manager = HumManage();
  return TWalkGrid(manager ? manager->Map() : nullptr);
}

void TWalkGrid::SetBits(int32_t i, int32_t j, uint8_t bits) {
  if (Holds(i, j)) cells_[Index(i, j)] |= bits;
}

void TWalkGrid::ClearBits(int32_t i, int32_t j, uint8_t bits) {
  if (Holds(i, j)) cells_[Index(i, j)] &= static_cast<uint8_t>(~bits);
}

TPoint TWalkGrid::PathCell(int32_t x, int32_t y) const {
  const int32_t ox = map_ ? map_->OffsetX : 0, oy = map_ ? map_->OffsetY : 0;
  return {(x - ox) / kPathCellPixels, (y - oy) / kPathCellPixels};
}

// With no offset, cell (3, 2) gives pixel (62, 55), which PathCell divides back to (3, 2).
TPoint TWalkGrid::WaypointPixel(TPoint cell) const {
  const int32_t ox = map_ ? map_->OffsetX : 0, oy = map_ ? map_->OffsetY : 0;
  return {cell.X * kPathCellPixels + 2 + ox, cell.Y * kPathCellPixels + 15 + oy};
}

TPoint TWalkGrid::View() const { return map_ ? TPoint{map_->ViewX, map_->ViewY} : TPoint{}; }

TRect TWalkGrid::ScreenCells() const {
  const TPoint view = View();
  const int32_t w = map_ ? map_->ScreenWidth() : 800, h = map_ ? map_->ScreenHeight() : 600;
  return {view.X / kPathCellPixels, view.Y / kPathCellPixels, (view.X + w) / kPathCellPixels,
          (view.Y + h) / kPathCellPixels};
}

}  // namespace actors
