/*
 * Keeps track of which item covers which cells of a bag and how many pieces each stack holds.
 * Every covered cell stores the number of the item's top-left cell as Owner, while the item id and
 * the count are kept in that top-left cell alone. Covers turns a cell and a size into the list of
 * covered cells, and searching, testing, marking and freeing all build on it. CanPlace and
 * FindFreeCell change nothing; AddItem and TakeItem do.
 */
#include "items/item_grid.h"

#include <algorithm>

namespace items {

constexpr int32_t kStack = 50;  // a stack's limit

void TWY_ItemGrid::Clear() { cells_ = {}; }

const TWY_ItemGrid::TCell& TWY_ItemGrid::Cell(int32_t cell) const {
  static const TCell kEmpty{};
  return InGrid(cell) ? cells_[cell] : kEmpty;
}

// Cells count from 1, hence the shifts by one. A 2 x 2 item at cell 7 has column 1 and row 1 and
// covers 7, 8, 12 and 13. On false, n may already count some cells, so the list must not be used.
bool TWY_ItemGrid::Covers(int32_t cell, TCellSize size, std::array<int32_t, kMaxCells>& out, int32_t& n) const {
  n = 0;
  if (!InGrid(cell)) return false;
  const int32_t column = (cell - 1) % kColumns, row = (cell - 1) / kColumns;
  // Without the column test an item 2 wide at cell 5 would run on into cell 6 of the next row. The
  // area test keeps the writes inside the output array.
  if (column + size.W > kColumns || size.W * size.H > kMaxCells) return false;
  for (int32_t r = 0; r < size.H; ++r) {
    for (int32_t c = 0; c < size.W; ++c) {
      const int32_t covered = (row + r) * kColumns + column + c + 1;
      if (!InGrid(covered)) return false;
      out[n++] = covered;
    }
  }
  return true;
}

void TWY_ItemGrid::Mark(int32_t cell, TCellSize size, uint8_t owner) {
  std::array<int32_t, kMaxCells> covered{};
  int32_t n = 0;
  if (!Covers(cell, size, covered, n)) return;
  for (int32_t i = 0; i < n; ++i) cells_[covered[i]].Owner = owner;
}

int32_t TWY_ItemGrid::FindFreeCell(uint16_t itemId, const TItemCatalog& catalog) const {
  const TCellSize size = catalog.CellSize(itemId);
  std::array<int32_t, kMaxCells> covered{};
  int32_t n = 0;
  for (int32_t cell = 1; cell <= capacity_; ++cell) {
    if (!Covers(cell, size, covered, n)) continue;
    if (std::all_of(covered.begin(), covered.begin() + n, [this](int32_t c) { return cells_[c].Owner == 0; }))
      return cell;
  }
  return 0;
}

int32_t TWY_ItemGrid::CanPlace(int32_t cell, uint16_t itemId, int32_t ownCell, int32_t count,
                               const TItemCatalog& catalog) const {
  if (!InGrid(cell) || count <= 0) return 0;
  const TCell& target = cells_[cell];
  // Cells owned by ownCell count as free, so an item can be moved to a place overlapping its
  // present one. With ownCell 0 no occupied cell is exempt.
  if (target.Owner != 0 && target.Owner != ownCell) {
    const TCell& owner = cells_[target.Owner];
    // Stacking works only on the top-left cell of the item there. With 45 pieces lying there and
    // 10 offered, 5 fit.
    if (target.Owner != cell || owner.ItemId != itemId || !catalog.Stackable(itemId)) return 0;
    return std::min(count, std::max(0, kStack - owner.Count));
  }
  std::array<int32_t, kMaxCells> covered{};
  int32_t n = 0;
  if (!Covers(cell, catalog.CellSize(itemId), covered, n)) return 0;
  for (int32_t i = 0; i < n; ++i)
    if (cells_[covered[i]].Owner != 0 && cells_[covered[i]].Owner != ownCell) return 0;
  return count;
}

int32_t TWY_ItemGrid::AddItem(uint16_t itemId, int32_t count, int32_t& cell, const TItemCatalog& catalog) {
  if (itemId == 0 || count <= 0) return 0;
  // The cell found is written back to the caller; a 0 from a full grid fails the next test.
  if (cell == 0) cell = FindFreeCell(itemId, catalog);
  if (!InGrid(cell)) return 0;
  TCell& owner = cells_[cell];
  if (owner.Owner == cell && owner.ItemId == itemId) {
    const int32_t added = std::min(count, std::max(0, kStack - owner.Count));
    owner.Count = static_cast<uint8_t>(owner.Count + added);
    return added;
  }
  if (owner.Owner != 0) return 0;
  Mark(cell, catalog.CellSize(itemId), static_cast<uint8_t>(cell));
  // Mark changes nothing when the item does not fit, so the cell's owner shows whether it worked.
  if (owner.Owner != cell) return 0;  // the item leaves the grid there
  owner.ItemId = itemId;
  owner.Count = static_cast<uint8_t>(std::min(count, kStack));
  return owner.Count;
}

void TWY_ItemGrid::TakeItem(int32_t cell, int32_t count, const TItemCatalog& catalog) {
  if (!InGrid(cell) || cells_[cell].Owner != cell) return;
  TCell& owner = cells_[cell];
  if (count < owner.Count) {
    owner.Count = static_cast<uint8_t>(owner.Count - std::max(0, count));
    return;
  }
  // The id must be read before it is cleared, because the size of the area to free comes from it.
  const uint16_t id = owner.ItemId;
  Mark(cell, catalog.CellSize(id), 0);
  owner.ItemId = 0;
  owner.Count = 0;
}

}  // namespace items
