/*
 * Stores a table of text cells under a row limit and shows it through a scrolling view. Rows
 * pushed or inserted are first fitted to the column count, then the store is trimmed to capacity.
 * The view only reads the store, through a plain pointer that may be null, and looks at its size
 * afresh on each paint and click. Paint and RowAt must use the same mapping: a line within the
 * fixed rows shows the row of that number, a later line adds TopRow.
 */
#include "widgets/plain/string_grid.h"

#include <algorithm>

#include "widgets/plain/plain_draw.h"

namespace widgets {

// The capacity is raised to at least one row more than the fixed ones, so trimming has a row it
// may drop: one fixed row and capacity 0 give 2. The store also starts with at least one row.
TGridRows::TGridRows(std::size_t Columns, std::size_t Rows, std::size_t FixedRows, std::size_t Capacity)
    : columns_(Columns ? Columns : 1),
      fixed_(FixedRows),
      capacity_(std::max<std::size_t>(Capacity, std::max<std::size_t>(FixedRows + 1, 1))) {
  rows_.assign(std::max<std::size_t>(std::min(Rows, capacity_), 1), TRow(columns_));
}

TGridRows::TRow TGridRows::Fitted(TRow Row) const {
  Row.resize(columns_);
  for (std::string& cell : Row) cell = PrintableLine(std::move(cell));
  return Row;
}

// Erases at index fixed_, just after the fixed rows. With one fixed row and capacity 3, a fourth
// row pushed drops row 1 and leaves the header in place.
void TGridRows::KeepCapacity() {
  while (rows_.size() > capacity_) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(fixed_));
}

void TGridRows::push_back(TRow Row) {
  rows_.push_back(Fitted(std::move(Row)));
  KeepCapacity();
}

void TGridRows::Insert(std::size_t At, TRow Row) {
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(std::min(At, rows_.size())), Fitted(std::move(Row)));
  KeepCapacity();
}

void TGridRows::Delete(std::size_t Row) {
  if (Row < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(Row));
  // Deleting the last row leaves a blank one, so the store keeps at least one row, as SetRowCount
  // does too.
  if (rows_.empty()) rows_.emplace_back(columns_);
}

void TGridRows::SetRowCount(std::size_t Count) {
  rows_.resize(std::clamp<std::size_t>(Count, 1, capacity_), TRow(columns_));
}

// An unknown column or a From past the end gives npos. To look for the next match, pass the last
// hit plus one.
std::size_t TGridRows::Find(std::size_t Column, std::string_view Text, std::size_t From) const {
  if (Column >= columns_) return npos;
  for (std::size_t row = From; row < rows_.size(); ++row)
    if (rows_[row][Column] == Text) return row;
  return npos;
}

TQo_StringGrid::TQo_StringGrid(TQo_GrBasic* AParent, const TGridRows* ASource, std::vector<int32_t> ColumnWidths,
                               int32_t AX, int32_t AY, int32_t AW, int32_t AH)
    : TQo_Component(AParent), Widths(std::move(ColumnWidths)), source_(ASource) {
  Name = "TQo_StringGrid";
  SetPos(AX, AY);
  SetSize(AW, AH);
  PressSound = 255;
}

bool TQo_StringGrid::HitTest(int32_t PX, int32_t PY) {
  const TRect r = GetScreenRect();
  return PX >= r.Left && PX < r.Right && PY >= r.Top && PY < r.Bottom;
}

void TQo_StringGrid::ClampTop() {
  if (!source_) return;
  const std::size_t fixed = std::min(source_->FixedRows(), source_->size());
  // At least one line counts as room, even when the fixed rows fill the view. With 100 rows, one
  // fixed and 10 visible, room is 9 and TopRow stops at 90, which puts row 99 on the last line.
  const std::size_t room = static_cast<std::size_t>(std::max<int32_t>(VisibleRows() - static_cast<int32_t>(fixed), 1));
  const std::size_t body = source_->size() - fixed;
  TopRow = std::min(TopRow, body > room ? body - room : 0);
}

std::size_t TQo_StringGrid::RowAt(int32_t ScreenY) const {
  if (!source_ || RowHeight <= 0) return TGridRows::npos;
  const int32_t offset = ScreenY - GetScreenPos().Y;
  if (offset < 0) return TGridRows::npos;
  const std::size_t line = static_cast<std::size_t>(offset / RowHeight);
  const std::size_t fixed = std::min(source_->FixedRows(), source_->size());
  const std::size_t row = line < fixed ? line : line + TopRow;
  // The line test rejects the strip under the last full row: at height 100 and row height 16, six
  // rows are visible and pixels 96 to 99 give npos.
  return row < source_->size() && line < static_cast<std::size_t>(std::max(VisibleRows(), 0)) ? row : TGridRows::npos;
}

void TQo_StringGrid::Paint() {
  ClampTop();
  const TPoint s = GetScreenPos();
  FillBox(s.X, s.Y, W, H, Background);
  FrameBox(s.X, s.Y, W, H, LineColour);
  if (!source_) return;
  const std::size_t fixed = std::min(source_->FixedRows(), source_->size());
  const int32_t rows = VisibleRows();
  for (int32_t line = 0; line < rows; ++line) {
    const std::size_t row = static_cast<std::size_t>(line) < fixed ? static_cast<std::size_t>(line)
                                                                   : static_cast<std::size_t>(line) + TopRow;
    if (row >= source_->size()) break;
    const int32_t y = s.Y + line * RowHeight;
    // Tested before the selection, so a fixed row keeps its own colour even when selected.
    if (row < fixed) {
      FillBox(s.X + 1, y + 1, W - 2, RowHeight - 1, FixedColour);
    } else if (row == SelectedRow) {
      FillBox(s.X + 1, y + 1, W - 2, RowHeight - 1, SelectColour);
    }
    int32_t x = s.X;
    for (std::size_t column = 0; column < source_->Columns(); ++column) {
      const int32_t width = column < Widths.size() ? Widths[column] : 64;
      // The last column that fits is cut at the view's right edge, and columns beyond it are
      // skipped.
      const int32_t room = std::min(width, s.X + W - x);
      if (room <= 0) break;
      PlainText(x + 2, y, (*source_)[row][column], Color, (room - 4) / 8);
      x += width;
      if (x < s.X + W) FillBox(x - 1, y, 1, RowHeight, LineColour);
    }
  }
}

void TQo_StringGrid::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_Component::MouseDown(Shift, AX, AY);
  if (!EventsLive() || !Enabled) return;
  const std::size_t row = RowAt(AY);
  if (row == TGridRows::npos) return;
  SelectedRow = row;
  if (OnSelectCell) OnSelectCell(row, Shift);
}

void TQo_StringGrid::MouseWheelDown(uint8_t, TPoint, bool& Handled) {
  TopRow += 3;
  ClampTop();
  Handled = true;
}

void TQo_StringGrid::MouseWheelUp(uint8_t, TPoint, bool& Handled) {
  // TopRow is unsigned, so it is compared before subtracting: 2 goes to 0 instead of wrapping to a
  // huge row.
  TopRow = TopRow > 3 ? TopRow - 3 : 0;
  Handled = true;
}

}  // namespace widgets
