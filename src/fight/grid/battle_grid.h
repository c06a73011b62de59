#pragma once
// The battle grid a fight is played on: 51 columns by 101 rows of diamond
// cells, the per-cell record and the whole-grid maps kept beside it. The fight
// field holds one TBattleGrid; no query reads outside the grid. The queries
// of the grid's own cells and maps answer 0 or false for a cell outside it;
// the zone tests may answer true there (below).
#include <array>
#include <cstdint>

#include "base/types.h"
#include "world/grid_geometry.h"

namespace gamedb {
struct rFightEnterInfo;
struct rFightSceInfo;
}  // namespace gamedb

namespace fight {

inline constexpr int32_t kGridColumns = 51;
inline constexpr int32_t kGridRows = 101;

// Cell overlay kinds of the fight scene's cell list.
enum TCellKind : uint8_t {
  kCellNone = 0,
  kCellMove = 1,
  kCellMeEnter = 2,
  kCellEnemyEnter = 3,
  kCellCenterEnter = 4,
  kCellEscape = 5,
  kCellRiver = 6,
};

inline constexpr uint8_t kWalkFree = 0;
inline constexpr uint8_t kWalkBlocked = 255;

// One cell, the 25-byte record (fields in record order; not packed in memory).
// Also known as the Grid entry.
struct TBattleCell {
  int32_t ScreenX = 0;  // cell centre in field pixels
  int32_t ScreenY = 0;
  int32_t OccupantId = 0;    // fighter standing on or covering the cell; 0 none
  uint8_t OccupantSlot = 0;  // its slot 1..100; 0 none
  uint8_t Shared = 0;        // a second fighter was placed on an occupied cell
  uint8_t Kind = 0;          // TCellKind; 0 = not part of the field
  uint8_t MoveCost = 0;      // twice the scene's cost byte
  int32_t LinkCol = 0;       // the cell this one leads to; meaningful in the grid
  int32_t LinkRow = 0;
  uint8_t Height = 0;  // drawn 50 pixels higher per level
  friend bool operator==(const TBattleCell&, const TBattleCell&) = default;
};

// A (column, row) byte pair of LinkSources; (0, 0) = none.
struct TCellPair {
  uint8_t Col = 0;
  uint8_t Row = 0;
  friend bool operator==(const TCellPair&, const TCellPair&) = default;
};

template <class T>
using TGridMap = std::array<std::array<T, kGridRows>, kGridColumns>;  // [column][row]

class TBattleGrid {
 public:
  // Scene numbers (the field's EntryId) whose zone entries are safe zones.
  static bool HasSafeZones(uint32_t entryId);

  // Everything back to zero, as at field creation.
  void Clear();

  // RangeFault outside the grid.
  TBattleCell& Cell(int32_t col, int32_t row);
  const TBattleCell& Cell(int32_t col, int32_t row) const;
  TBattleCell& Cell(TPoint cell) { return Cell(cell.X, cell.Y); }

  // ---- fight scene load
  // Kind, cost, height and links of every listed cell in the grid;
  // BaseWalkMap blocked everywhere but on listed cells of walkable kinds;
  // LinkSources at the targets of the links of cells with a kind.
  void LoadSceneCells(const gamedb::rFightSceInfo& scene);

  // ---- queries
  uint8_t OccupantSlotAt(int32_t col, int32_t row) const;
  int32_t OccupantIdAt(int32_t col, int32_t row) const;
  int32_t CellHeightOffset(int32_t col, int32_t row) const;  // Height x -50
  bool IsRiverCell(int32_t col, int32_t row) const;
  bool IsFieldCell(int32_t col, int32_t row) const;
  // The cell that links to this one; else the cell itself when keepSelf,
  // else (0, 0).
  TPoint LinkSourceOf(int32_t col, int32_t row, bool keepSelf) const;

  // ---- occupancy
  // A fighter of odd size s >= 3 also covers the s x s diamond around its cell.
  void PlaceFighter(int32_t id, uint8_t slot, int32_t size, int32_t col, int32_t row);
  void RemoveFighter(int32_t size, int32_t col, int32_t row);

  // ---- zones of the fight entry record (nullptr: no record)
  // They read no grid cell: entries outside the grid are skipped, but the cells
  // stepped from the others are compared wherever they lie, so a cell just
  // outside the grid answers true when it neighbours an entry on the edge.
  bool IsSafeZoneCell(const gamedb::rFightEnterInfo* entry, uint32_t entryId, int32_t col, int32_t row) const;
  bool IsZoneEntryCell(const gamedb::rFightEnterInfo* entry, int32_t col, int32_t row) const;
  bool IsNearSafeZone(const gamedb::rFightEnterInfo* entry, uint32_t entryId, int32_t col, int32_t row,
                      int32_t side) const;

  // Every cell a fighter of the size covers on the cell: the cell itself and,
  // for an odd size of 3 or more, the diamond around it (cells may lie off
  // the grid).
  template <class Fn>
  static void EachBodyCell(int32_t size, int32_t col, int32_t row, Fn fn) {
    fn(TPoint{col, row});
    EachFootprintCell(size, col, row, fn);
  }

  TGridMap<TBattleCell> Cells;  // also known as Grid
  TGridMap<TCellPair> LinkSources;
  TGridMap<uint8_t> BaseWalkMap;  // kWalkFree / kWalkBlocked

 private:
  template <class Fn>
  static void EachFootprintCell(int32_t size, int32_t col, int32_t row, Fn fn) {
    if (size < 3 || size % 2 == 0) return;
    const int32_t k = size / 2;
    TPoint line = world::GridStepRB({col, row}, k);
    for (int32_t i = 0; i < size; ++i) {
      fn(line);
      for (int32_t m = 1; m <= k; ++m) {
        fn(world::GridStepRT(line, m));
        fn(world::GridStepLB(line, m));
      }
      line = world::GridStepLT(line, 1);
    }
  }
};

}  // namespace fight
