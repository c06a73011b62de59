#pragma once
// The projection both placement grids share: a diamond of cells whose top
// corner is cell (1, 1), computed in exact integer arithmetic.
#include <cstdint>

#include "base/types.h"

namespace housing {

class TDiamondGeometry {
 public:
  // The grid set-up: the diamond through the corners of the area rounded up
  // to whole cells; the origin becomes the left corner's x and the top's y.
  void InitGrid(int32_t cellWidth, int32_t cellHeight, int32_t areaWidth, int32_t areaHeight);
  void SetCellSize(int32_t cellWidth, int32_t cellHeight);
  void SetGridSize(int32_t columns, int32_t rows);
  void SetOrigin(int32_t x, int32_t y) { Origin = {x, y}; }

  // The map pixel of a cell's top corner, lifted 30 pixels a layer; (-1, -1)
  // for a coordinate outside 0..1000.
  TPoint CellToScreen(int32_t col, int32_t row, int32_t layer) const;
  // The cell under a point given relative to the origin; a boundary point
  // belongs to the cell right or below it.
  TPoint PointToCell(int32_t px, int32_t py) const;

  int32_t Columns = 0, Rows = 0;
  int32_t CellWidth = 0, CellHeight = 0;
  int32_t HalfW = 0, HalfH = 0;
  TPoint Origin;
  TPoint Top, Right, Bottom, Left;
  double SlopeTopRight = 0, SlopeRightBottom = 0, SlopeBottomLeft = 0, SlopeLeftTop = 0;
};

}  // namespace housing
