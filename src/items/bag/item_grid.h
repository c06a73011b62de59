#pragma once
// TWY_ItemGrid: the cell grid of a bag, 5 columns, cells numbered row by row
// from 1 (50 cells for the carried bag, 25 for a 5 x 5 window). An item of
// several cells covers a rectangle whose top-left cell is its owner; every
// cell of it repeats the owner, the id and the stack's count. The grid holds
// no items, only where they lie.
#include <array>
#include <cstdint>

#include "items/item_catalog.h"

namespace gamedb {
class TFItem;
}

namespace items {

class TWY_ItemGrid {
 public:
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kMaxCells = 50;

  struct GridCell {
    uint8_t Owner = 0;  // the owner cell of the item covering this one; 0 free
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    bool operator==(const GridCell&) const = default;
  };
  // Columns 1..5 and rows from 0, both ends included.
  struct TGridRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };

  // Create: capacity 50, 25 or 10 (other values keep ten rows). No table
  // reads the program's item table (SetItemTable of item_state.h).
  explicit TWY_ItemGrid(uint8_t capacity = kMaxCells, uint8_t maxStack = 50, const gamedb::TFItem* itemTable = nullptr);

  void Clear();  // all 51 cells
  bool SetItemTable(const gamedb::TFItem* itemTable);
  // Width and height in cells; 1 x 1 for an unknown id. No table: the grid's.
  TCellSize ItemSize(uint16_t itemId, const gamedb::TFItem* itemTable = nullptr) const;
  TGridRect CellRect(uint8_t cell, TCellSize size) const;
  // Every cell of the rectangle, column by column; the rectangle must lie
  // inside the grid (the callers check first). True.
  bool FillRect(const TGridRect& rect, uint8_t owner, uint16_t itemId, uint8_t count);
  bool IsStackable(uint16_t itemId) const;
  // Units of the item that can go at the cell: a stack joins only at the
  // owner cell of the same item; cells owned by Own (not 0) count as free,
  // so a move inside the grid may overlap itself. 0 when it does not fit.
  uint8_t RoomFor(uint8_t cell, uint16_t itemId, uint8_t units, uint8_t own) const;
  // The first cell from Start (kept inside 1..Capacity) where all units fit.
  uint8_t FindCellFor(uint16_t itemId, uint8_t units, uint8_t start) const;
  // The first cell whose whole rectangle is inside and free; 0 if none.
  uint8_t FindFreeCell(uint16_t itemId) const;
  // The units placed (0..units); Cell 0 looks for one and is written back.
  uint8_t AddItem(uint16_t itemId, uint8_t units, uint8_t& cell);
  // 1 when Cell is an owner cell and units were taken (all of them empties
  // the rectangle), else 0 with nothing changed.
  uint8_t TakeItem(uint8_t cell, uint8_t units);
  // Cells 1..Capacity into the other grid; false when there is none.
  bool CopyTo(TWY_ItemGrid* other) const;

  // A cell 0..50; the cell 0 stands for any number outside them.
  const GridCell& Cell(int32_t cell) const;

  uint8_t Capacity = kMaxCells;
  std::array<GridCell, kMaxCells + 1> Cells{};
  const gamedb::TFItem* ItemTable = nullptr;
  uint8_t MaxStack = 50;
  uint8_t FirstColumn = 1;
  uint8_t Columns = kColumns;
  uint8_t FirstRow = 0;
  uint8_t LastRow = 9;

 private:
  TItemCatalog Catalog(const gamedb::TFItem* itemTable = nullptr) const;
  bool Inside(const TGridRect& rect) const;
};

}  // namespace items
