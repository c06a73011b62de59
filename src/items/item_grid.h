#pragma once
// TWY_ItemGrid: the cell grid of a bag, 5 columns, cells numbered row by row
// from 1 (50 cells for the carried bag, 25 for a 5 x 5 window). An item of
// several cells covers a rectangle whose top-left cell is its owner.
#include <array>
#include <cstdint>

#include "items/item_catalog.h"

namespace items {

class TWY_ItemGrid {
 public:
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kMaxCells = 50;
  struct TCell {
    uint8_t Owner = 0;  // top-left cell of the item covering this one; 0 free
    uint16_t ItemId = 0;
    uint8_t Count = 0;
  };

  explicit TWY_ItemGrid(int32_t capacity = kMaxCells) : capacity_(capacity) {}

  int32_t Capacity() const { return capacity_; }
  void Clear();
  const TCell& Cell(int32_t cell) const;  // outside 1..capacity: an empty cell
  TCellSize ItemSize(uint16_t itemId, const TItemCatalog& catalog) const { return catalog.CellSize(itemId); }
  // The first top-left cell where the item fits on free cells; 0 when none.
  int32_t FindFreeCell(uint16_t itemId, const TItemCatalog& catalog) const;
  // The count placed at `cell` (0 finds a free place first, written back).
  int32_t AddItem(uint16_t itemId, int32_t count, int32_t& cell, const TItemCatalog& catalog);
  // Lowers the owner's count; at 0 the covered cells become free.
  void TakeItem(int32_t cell, int32_t count, const TItemCatalog& catalog);
  // How many of `count` fit at `cell`: all on cells free or owned by
  // `ownCell`, what the stack there has room for when it holds the same
  // stackable id, else 0.
  int32_t CanPlace(int32_t cell, uint16_t itemId, int32_t ownCell, int32_t count, const TItemCatalog& catalog) const;

 private:
  bool InGrid(int32_t cell) const { return cell >= 1 && cell <= capacity_; }
  // The covered cells of an item of that size at `cell`; false when it leaves the grid.
  bool Covers(int32_t cell, TCellSize size, std::array<int32_t, kMaxCells>& out, int32_t& n) const;
  void Mark(int32_t cell, TCellSize size, uint8_t owner);

  int32_t capacity_;
  std::array<TCell, kMaxCells + 1> cells_{};
};

}  // namespace items
