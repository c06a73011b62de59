/*
 * Draws the placement overlays as pen lines straight into a 16-bit frame buffer. Frame passes the
 * view and target to Show, which keeps both and runs the overlays whose flags are on. The overlays
 * turn cells into target pixels through P and draw through Line, so both depend on the view and
 * target kept last. Without a grid Show draws nothing, and a target it refuses does not replace
 * the kept one.
 */
#include "housing/furniture/furniture_drawing.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "gamedb/items/item_table.h"
#include "housing/furniture/furniture_grid.h"
#include "media/raster/fills.h"
#include "platform/system/log.h"

namespace housing {
namespace {

// With blue in the high byte, 0x00339922 is blue 33, green 99, red 22 in hex.
constexpr TColor kZoneColour = 0, kFullColour = 0x00339922, kBoxColour = 0x00FF11EE;  // BGR

}  // namespace

// The grid answers in map pixels, and taking off the view's corner gives target pixels: map point
// (500, 300) under view (420, 260) lands on (80, 40).
TPoint TWY_DrawFurniture::P(int32_t col, int32_t row, int32_t layer) const {
  const TPoint p = grid_->CellToScreen({col, row, layer});
  return {p.X - view_.X, p.Y - view_.Y};
}

void TWY_DrawFurniture::Line(TPoint from, TPoint to, TColor colour, int32_t width) {
  media::DrawPenLine16(target_.Width, target_.Height, target_.Pixels, from.X, from.Y, to.X, to.Y, colour, width);
}

// One flag serves all overlays: after the first fault of any of them, later faults are swallowed
// without a log line. Only exceptions derived from std::exception are caught.
template <class F>
void TWY_DrawFurniture::Guarded(const char* what, F draw) {
  try {
    draw();
  } catch (const std::exception& e) {
    if (!faultLogged_) platform::LogWarning(std::string("furniture overlay ") + what + ": " + e.what());
    faultLogged_ = true;
  }
}

void TWY_DrawFurniture::Show(TPoint view, const media::TDrawTarget& target) {
  if (!grid_) return;
  view_ = view;
  // The lines index the buffer by its width: only a packed buffer is drawn on.
  if (target.Usable() && target.Pitch == target.Width * 2) target_ = target;
  if (!target_.Usable()) return;
  if (ZoneGrid) Guarded("zone grid", [this] { DrawZoneGrid(); });
  if (Boxes) Guarded("boxes", [this] { DrawFurnitureBoxes(); });
  if (gridPicture_ && FullGrid) Guarded("full grid", [this] { DrawFullGrid(); });
}

void TWY_DrawFurniture::Frame(TPoint view, const media::TDrawTarget& target) {
  Show(view, target);
  // Show returns before keeping the view when there is no grid, so the view is stored here for
  // that case too.
  SetView(view.X, view.Y);
  if (grid_ && FullGrid && target_.Usable()) Guarded("full grid", [this] { DrawFullGrid(); });
}

void TWY_DrawFurniture::DrawZoneGrid() {
  const TRect r = grid_->ZoneRect(0);
  // The rectangle's edges are cells that belong to it, so one more line closes the last cell:
  // columns 29..44 are 16 cells and take 17 lines, 29 to 45.
  for (int32_t row = r.Top; row <= r.Bottom + 1; ++row) Line(P(r.Left, row), P(r.Right + 1, row), kZoneColour, 1);
  for (int32_t col = r.Left; col <= r.Right + 1; ++col) {
    const TPoint a = P(col, r.Top), b = P(col, r.Bottom + 1);
    Line({a.X - 1, a.Y}, {b.X, b.Y - 1}, kZoneColour, 1);
  }
}

void TWY_DrawFurniture::DrawFullGrid() {
  const int32_t cols = grid_->Geometry.Columns, rows = grid_->Geometry.Rows;
  for (int32_t row = 0; row <= rows; ++row) Line(P(0, row), P(cols + 1, row), kFullColour, 1);
  for (int32_t col = 0; col <= cols; ++col) {
    const TPoint a = P(col, 0), b = P(col, rows + 1);
    Line({a.X - 1, a.Y}, {b.X, b.Y - 1}, kFullColour, 1);
  }
}

void TWY_DrawFurniture::DrawFurnitureBoxes() {
  if (grid_->Count == 0 || !BoxEdges) return;
  std::vector<const RecFurniture*> records;
  // The scan ends once Count records are found, so Count must equal the number of filled slots or
  // the pieces in the highest slots get no box.
  for (int32_t slot = 1; slot <= kMaxFurniture && records.size() < grid_->Count; ++slot)
    if (const RecFurniture* r = grid_->Record(slot); r && r->ItemId() != 0) records.push_back(r);
  std::stable_sort(records.begin(), records.end(), [](const RecFurniture* a, const RecFurniture* b) {
    return a->Y() != b->Y() ? a->Y() < b->Y() : a->X() < b->X();
  });
  for (const RecFurniture* r : records) {
    // An id missing from the item table has no size to draw, so its piece is passed over.
    if (!items_ || items_->IndexOf(r->ItemId()) == 0) continue;
    const TFurnitureItem item = grid_->ItemOf(r->ItemId());
    int32_t w = item.Columns, d = item.Rows;
    if (r->Turned() != 0) std::swap(w, d);
    // Far edges are exclusive: a piece two layers high standing on layer 1 has its top drawn at
    // layer 3.
    const int32_t x = r->X(), y = r->Y(), z = r->Z(), top = z + item.Layers;
    const TPoint a = P(x, y, z), b = P(x, y + d, z), c = P(x + w, y + d, z), dd = P(x + w, y, z);
    // The base: the two edges meeting at the back corner A are thin.
    Line(a, b, kBoxColour, 1);
    Line(b, c, kBoxColour, 2);
    Line(c, dd, kBoxColour, 2);
    Line(dd, a, kBoxColour, 1);
    Line(a, P(x, y, top), kBoxColour, 1);
    const TPoint ta = P(x, y, top), tb = P(x, y + d, top), tc = P(x + w, y + d, top), td = P(x + w, y, top);
    Line(ta, tb, kBoxColour, 2);
    Line(tb, tc, kBoxColour, 2);
    Line(tc, td, kBoxColour, 2);
    Line(td, ta, kBoxColour, 2);
    Line(b, tb, kBoxColour, 2);
    Line(c, tc, kBoxColour, 2);
    Line(dd, td, kBoxColour, 2);
  }
}

}  // namespace housing
