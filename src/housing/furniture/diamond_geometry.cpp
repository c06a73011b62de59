/*
 * Converts between diamond cells and map pixels for the placement grids. InitGrid sets the cell
 * size, then derives the origin and the grid size from the area to cover; CellToScreen and
 * PointToCell then work from the half cell sizes, Rows and, for the former, Origin. Products are
 * taken in 64 bits, and the slopes are the only floating-point values.
 */
#include "housing/furniture/diamond_geometry.h"

#include <cstdlib>

namespace housing {
namespace {

// Ceil of n / d for d > 0, in 64 bits.
int64_t CeilDiv(int64_t n, int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

// The integer part, less one below zero, of n / d (d > 0).
int32_t FloorPart(int64_t n, int64_t d) { return static_cast<int32_t>(n >= 0 ? n / d : n / d - 1); }

}  // namespace

void TDiamondGeometry::SetCellSize(int32_t cellWidth, int32_t cellHeight) {
  CellWidth = cellWidth;
  CellHeight = cellHeight;
  HalfW = cellWidth / 2;
  HalfH = cellHeight / 2;
  const double slope = HalfW != 0 ? static_cast<double>(HalfH) / HalfW : 0.0;
  SlopeTopRight = slope;
  SlopeRightBottom = -slope;
  SlopeBottomLeft = slope;
  SlopeLeftTop = -slope;
}

// The corners are relative to the origin and use HalfW and HalfH, so the cell size has to be set
// before.
void TDiamondGeometry::SetGridSize(int32_t columns, int32_t rows) {
  Columns = columns;
  Rows = rows;
  Top = {HalfW * rows, 0};
  Right = {HalfW * (columns + rows), HalfH * columns};
  Bottom = {HalfW * columns, HalfH * (columns + rows)};
  Left = {0, HalfH * rows};
}

// With 64 by 32 cells and a 640 by 320 area, the top is (320, -160), the right corner's x 960 and
// the left corner (-320, 160). That gives 640 / 32 = 20 columns, 320 / 16 = 20 rows and origin
// (-320, -160).
void TDiamondGeometry::InitGrid(int32_t cellWidth, int32_t cellHeight, int32_t areaWidth, int32_t areaHeight) {
  SetCellSize(cellWidth, cellHeight);
  // A cell under 2 pixels either way has a zero half, which would be a divisor below; the grid
  // becomes empty instead.
  if (HalfW <= 0 || HalfH <= 0) return SetGridSize(0, 0);
  const int64_t w = HalfW, h = HalfH;
  const int64_t nW = CeilDiv(areaWidth, cellWidth) * cellWidth;
  const int64_t mH = CeilDiv(areaHeight, cellHeight) * cellHeight;
  // Top: slope -h/w through (0, 0) meets slope +h/w through (nW, 0).
  const int64_t topX = CeilDiv(nW, 2), topY = CeilDiv(-h * nW, 2 * w);
  // Right: the latter meets slope -h/w through (nW, mH).
  const int64_t rightX = CeilDiv(2 * h * nW + mH * w, 2 * h);
  // Left: slope -h/w through (0, 0) meets slope +h/w through (0, mH).
  const int64_t leftX = CeilDiv(-mH * w, 2 * h), leftY = CeilDiv(mH, 2);
  const int64_t columns = CeilDiv(std::llabs(rightX - topX), w);
  const int64_t rows = CeilDiv(std::llabs(leftY - topY), h);
  Origin = {static_cast<int32_t>(leftX), static_cast<int32_t>(topY)};
  SetGridSize(static_cast<int32_t>(columns), static_cast<int32_t>(rows));
}

TPoint TDiamondGeometry::CellToScreen(int32_t col, int32_t row, int32_t layer) const {
  auto out = [](int32_t v) { return v < 0 || v > 1000; };
  if (out(col) || out(row) || out(layer)) return {-1, -1};
  const int64_t x = int64_t{Rows} * HalfW + int64_t{HalfW} * (col - row) + Origin.X;
  const int64_t y = int64_t{col + row - 2} * HalfH + Origin.Y - int64_t{layer - 1} * 30;
  return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

TPoint TDiamondGeometry::PointToCell(int32_t px, int32_t py) const {
  const int64_t w = HalfW, h = HalfH;
  if (w <= 0 || h <= 0) return {};
  const int64_t d = 2 * w * h;
  const int64_t across = h * (int64_t{px} - w * Rows);
  const int64_t down = w * int64_t{py};
  // Adding d makes numbering start at 1. With halves 32 and 16 and 20 rows, d is 1024: point (672,
  // 16) gives across 512 and down 512, so column 2048 / 1024 = 2 and row 1024 / 1024 = 1. Points
  // outside the diamond are not clamped.
  return {FloorPart(across + down + d, d), FloorPart(down - across + d, d)};
}

}  // namespace housing
