#pragma once
// The staff windows' tables: rows of text cells in a bounded store that the
// server's answers write whether the window is shown or not (rows appended,
// inserted, deleted with the rows below moving up, a row found by a cell),
// and the view that draws the rows it has room for and reports the row a
// click lands on.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/component.h"

namespace widgets {

class TGridRows {
 public:
  using TRow = std::vector<std::string>;
  static constexpr std::size_t kDefaultCapacity = 10000;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Rows empty rows of Columns cells; FixedRows of them (a header) are never
  // the ones the capacity drops.
  explicit TGridRows(std::size_t Columns, std::size_t Rows = 1, std::size_t FixedRows = 0,
                     std::size_t Capacity = kDefaultCapacity);

  std::size_t Columns() const { return columns_; }
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  TRow& operator[](std::size_t Row) { return rows_.at(Row); }
  const TRow& operator[](std::size_t Row) const { return rows_.at(Row); }
  TRow& back() { return rows_.back(); }
  const TRow& back() const { return rows_.back(); }
  std::deque<TRow>::const_iterator begin() const { return rows_.begin(); }
  std::deque<TRow>::const_iterator end() const { return rows_.end(); }

  // Cells past the column count are dropped, missing ones empty; control
  // bytes become blanks. Past the capacity the oldest row after the fixed
  // ones goes.
  void push_back(TRow Row);
  void Insert(std::size_t At, TRow Row);
  // The rows below move up one; a row past the end changes nothing.
  void Delete(std::size_t Row);
  // Empty rows added at the end, or the last ones removed (never below one).
  void SetRowCount(std::size_t Count);
  // The first row from From whose cell in Column reads Text.
  std::size_t Find(std::size_t Column, std::string_view Text, std::size_t From = 0) const;
  std::size_t FixedRows() const { return fixed_; }

 private:
  TRow Fitted(TRow Row) const;
  void KeepCapacity();
  std::deque<TRow> rows_;
  std::size_t columns_, fixed_, capacity_;
};

class TQo_StringGrid : public TQo_Component {
 public:
  TQo_StringGrid(TQo_GrBasic* AParent, const TGridRows* ASource, std::vector<int32_t> ColumnWidths, int32_t AX,
                 int32_t AY, int32_t AW, int32_t AH);

  void Paint() override;
  bool HitTest(int32_t PX, int32_t PY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseWheelDown(uint8_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint8_t Shift, TPoint MousePos, bool& Handled) override;

  void SetSource(const TGridRows* ASource) { source_ = ASource; }
  int32_t VisibleRows() const { return RowHeight > 0 ? H / RowHeight : 0; }
  // The row under a screen point, npos off the rows.
  std::size_t RowAt(int32_t ScreenY) const;
  // The row drawn first below the fixed rows.
  std::size_t TopRow = 0;
  std::size_t SelectedRow = TGridRows::npos;
  int32_t RowHeight = 16;
  std::vector<int32_t> Widths;
  TColor Background = 0x000000, FixedColour = 0x404040, LineColour = 0x606060, SelectColour = 0x804000;
  // A left press on a row, with the keys held (platform::kCtrlDown ...).
  std::function<void(std::size_t Row, uint8_t Shift)> OnSelectCell;

 private:
  void ClampTop();
  const TGridRows* source_;
};

}  // namespace widgets
