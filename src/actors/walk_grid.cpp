/*
 * Reads and changes the cell bytes of the current map and converts between map pixels and path
 * cells. Without a manager or a map, reads answer kObstacle, writes do nothing, offsets count as 0
 * and the screen as 800 by 600.
 */
#include "actors/walk_grid.h"

#include "actors/hum_manage.h"
#include "world/map_object.h"

namespace actors {
namespace {

// The upper bound is inclusive, so a column of Grid must hold kGridCells + 1 entries.
bool OnGrid(int32_t i, int32_t j) {
  return i >= 0 && i <= world::kGridCells && j >= 0 && j <= world::kGridCells;
}

}  // namespace

TWalkGrid TWalkGrid::Current() {
  THumManage* manager = HumManage();
  return TWalkGrid(manager ? manager->Map() : nullptr);
}

uint8_t TWalkGrid::At(int32_t i, int32_t j) const {
  if (!map_ || !OnGrid(i, j) || map_->Grid.size() <= static_cast<size_t>(i)) return world::kObstacle;
  return map_->Grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

void TWalkGrid::SetBits(int32_t i, int32_t j, uint8_t bits) {
  if (!map_ || !OnGrid(i, j) || map_->Grid.size() <= static_cast<size_t>(i)) return;
  map_->Grid[static_cast<size_t>(i)][static_cast<size_t>(j)] |= bits;
}

void TWalkGrid::ClearBits(int32_t i, int32_t j, uint8_t bits) {
  if (!map_ || !OnGrid(i, j) || map_->Grid.size() <= static_cast<size_t>(i)) return;
  map_->Grid[static_cast<size_t>(i)][static_cast<size_t>(j)] &= static_cast<uint8_t>(~bits);
}

// Division truncates towards zero, so a point less than one cell left of or above the map offset
// still falls in cell 0.
TPoint TWalkGrid::PathCell(int32_t x, int32_t y) const {
  const int32_t ox = map_ ? map_->OffsetX : 0, oy = map_ ? map_->OffsetY : 0;
  return {(x - ox) / kPathCellPixels, (y - oy) / kPathCellPixels};
}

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
