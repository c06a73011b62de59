/*
 * Keeps track of which bag cells are covered, by which owner cell and with what count. Sizes and
 * stacking come from the item table through Catalog, CellRect turns a cell and a size into a
 * rectangle, and RoomFor decides how many units may go there. AddItem builds on these and writes
 * the result with FillRect; TakeItem finds the covered cells by their owner. What does not fit is
 * refused by returning 0, not by a fault.
 */
#include "items/bag/item_grid.h"

#include "items/item_state.h"

namespace items {

TWY_ItemGrid::TWY_ItemGrid(uint8_t capacity, uint8_t maxStack, const gamedb::TFItem* itemTable)
    : Capacity(capacity), ItemTable(itemTable), MaxStack(maxStack) {
  // The last row, counted from 0: 25 cells make rows 0..4, 10 make 0..1, and other capacities get
  // 0..9.
  LastRow = capacity == 25 ? 4 : capacity == 10 ? 1 : 9;
}

void TWY_ItemGrid::Clear() { Cells = {}; }

bool TWY_ItemGrid::SetItemTable(const gamedb::TFItem* itemTable) {
  ItemTable = itemTable;
  return true;
}

TItemCatalog TWY_ItemGrid::Catalog(const gamedb::TFItem* itemTable) const {
  // The argument wins over the grid's own table, and that over the program's table.
  if (!itemTable) itemTable = ItemTable ? ItemTable : items::ItemTable();
  return TItemCatalog(itemTable, nullptr);
}

TCellSize TWY_ItemGrid::ItemSize(uint16_t itemId, const gamedb::TFItem* itemTable) const {
  return Catalog(itemTable).CellSize(itemId);
}

TWY_ItemGrid::TGridRect TWY_ItemGrid::CellRect(uint8_t cell, TCellSize size) const {
  TGridRect r;
  // Cell 7 gives row 1 and column 2; a 2 x 2 item there runs to column 3 and row 2.
  r.Top = (cell - 1) / kColumns;
  r.Left = cell - kColumns * r.Top;
  r.Right = r.Left + size.W - 1;
  r.Bottom = r.Top + size.H - 1;
  return r;
}

bool TWY_ItemGrid::Inside(const TGridRect& rect) const {
  // The column test keeps an item from wrapping: two wide at cell 5 would end in column 6.
  return rect.Left >= FirstColumn && rect.Right <= Columns && rect.Top >= FirstRow && rect.Bottom <= LastRow &&
         kColumns * rect.Bottom + rect.Right <= kMaxCells;
}

bool TWY_ItemGrid::FillRect(const TGridRect& rect, uint8_t owner, uint16_t itemId, uint8_t count) {
  if (!Inside(rect)) return false;
  for (int32_t column = rect.Left; column <= rect.Right; ++column)
    for (int32_t row = rect.Top; row <= rect.Bottom; ++row)
      Cells[static_cast<size_t>(kColumns * row + column)] = {owner, itemId, count};
  return true;
}

bool TWY_ItemGrid::IsStackable(uint16_t itemId) const { return Catalog().Stackable(itemId); }

uint8_t TWY_ItemGrid::RoomFor(uint8_t cell, uint16_t itemId, uint8_t units, uint8_t own) const {
  const TItemCatalog catalog = Catalog();
  if (!catalog.Known(itemId)) return 0;
  const TGridRect rect = CellRect(cell, catalog.CellSize(itemId));
  const bool stacks = catalog.Stackable(itemId);
  int32_t held = 0;  // what the stack at the cell holds already
  for (int32_t column = rect.Left; column <= rect.Right; ++column) {
    for (int32_t row = rect.Top; row <= rect.Bottom; ++row) {
      if (column < FirstColumn || column > Columns || row < FirstRow || row > LastRow) return 0;
      const GridCell& c = Cells[static_cast<size_t>(kColumns * row + column)];
      const bool free = c.Owner == 0 || (own != 0 && c.Owner == own);
      if (free) continue;
      // A stack joins only at its own owner cell: a cell covered by another
      // placement of the same item would get a second owner.
      if (!stacks || c.ItemId != itemId || c.Owner != cell) return 0;
      if (c.Count >= MaxStack) return 0;
      // Every cell of a stack repeats its count, so this is the whole stack's count and not a sum.
      held = c.Count;
    }
  }
  if (!stacks) return 1;
  // With MaxStack 50 and 45 held, a request for 10 returns 5.
  return held + units <= MaxStack ? units : static_cast<uint8_t>(MaxStack - held);
}

uint8_t TWY_ItemGrid::FindCellFor(uint16_t itemId, uint8_t units, uint8_t start) const {
  if (start < 1) start = 1;
  if (start > Capacity) start = Capacity;
  const TCellSize size = ItemSize(itemId);
  for (int32_t i = start; i <= Capacity; ++i) {
    const TGridRect rect = CellRect(static_cast<uint8_t>(i), size);
    if (rect.Right > Columns || rect.Bottom > LastRow) continue;
    // Room for part of the units is not enough. An item that does not stack gives at most 1, so a
    // request for 2 of it finds no cell.
    if (RoomFor(static_cast<uint8_t>(i), itemId, units, 0) == units) return static_cast<uint8_t>(i);
  }
  return 0;
}

// Unlike FindCellFor, this never joins an existing stack.
uint8_t TWY_ItemGrid::FindFreeCell(uint16_t itemId) const {
  const TItemCatalog catalog = Catalog();
  if (!catalog.Known(itemId)) return 0;
  const TCellSize size = catalog.CellSize(itemId);
  for (int32_t i = 1; i <= Capacity; ++i) {
    const TGridRect rect = CellRect(static_cast<uint8_t>(i), size);
    if (!Inside(rect)) continue;
    bool free = true;
    for (int32_t row = rect.Top; row <= rect.Bottom && free; ++row)
      for (int32_t column = rect.Left; column <= rect.Right && free; ++column)
        free = Cells[static_cast<size_t>(kColumns * row + column)].Owner == 0;
    if (free) return static_cast<uint8_t>(i);
  }
  return 0;
}

uint8_t TWY_ItemGrid::AddItem(uint16_t itemId, uint8_t units, uint8_t& cell) {
  if (cell == 0) cell = FindCellFor(itemId, units, 1);
  if (cell == 0 || itemId == 0 || units == 0) return 0;
  // A cell named by the caller may take only part of the units. More than 0 also means the
  // rectangle is inside the grid, so Cells[cell] below is in range.
  const uint8_t k = RoomFor(cell, itemId, units, 0);
  if (k == 0) return 0;
  const uint8_t count = static_cast<uint8_t>(Cells[cell].Count + k);
  FillRect(CellRect(cell, ItemSize(itemId)), cell, itemId, count);
  return k;
}

uint8_t TWY_ItemGrid::TakeItem(uint8_t cell, uint8_t units) {
  if (cell < 1 || cell > kMaxCells) return 0;
  const GridCell owner = Cells[cell];
  if (owner.ItemId == 0 || owner.Owner != cell) return 0;
  // Every cell the owner holds: the rectangle, even when the table changed
  // the item's size since it was placed.
  const GridCell left =
      owner.Count > units ? GridCell{cell, owner.ItemId, static_cast<uint8_t>(owner.Count - units)} : GridCell{};
  // Taking 3 of 10 leaves 7 in every covered cell; taking 10 or more frees them.
  for (int32_t i = 1; i <= kMaxCells; ++i)
    if (Cells[static_cast<size_t>(i)].Owner == cell) Cells[static_cast<size_t>(i)] = left;
  return 1;
}

bool TWY_ItemGrid::CopyTo(TWY_ItemGrid* other) const {
  if (!other) return false;
  // The other grid's cells above this capacity keep their contents.
  for (int32_t i = 1; i <= Capacity && i <= kMaxCells; ++i)
    other->Cells[static_cast<size_t>(i)] = Cells[static_cast<size_t>(i)];
  return true;
}

const TWY_ItemGrid::GridCell& TWY_ItemGrid::Cell(int32_t cell) const {
  // Static, because the caller receives a reference to it.
  static const GridCell kNone{};
  return cell >= 1 && cell <= kMaxCells ? Cells[static_cast<size_t>(cell)] : kNone;
}

}  // namespace items
