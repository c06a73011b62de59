/*
 * Finds how far to shift an equipment layer drawn with a mecha item. The two items' kinds and
 * style bytes select one of seven tables, then row and column select the cell. X and Y go through
 * the same lookup, and a pair or position without a cell shifts by 0.
 */
#include "gamedb/figures/equip_layer_offsets.h"

#include "gamedb/items/item_table.h"

namespace gamedb {
namespace {

using EquipLayerOffsetsTRow = std::array<TLayerOffset, kEquipLayerColumns>;

// Only the rows the shipped mecha figures are known to need are filled; every
// other cell shifts nothing until the figures ask for more.
constexpr TEquipLayerTable MakeTable0() {
  TEquipLayerTable table{};
  table[0] = EquipLayerOffsetsTRow{{{-3, -3}, {4, 2}, {-3, -3}, {-3, -3}}};
  table[1] = EquipLayerOffsetsTRow{{{-8, -8}, {-16, -6}, {-9, 3}, {1, -2}}};
  table[2] = EquipLayerOffsetsTRow{{{-6, -4}, {-20, 2}, {4, 0}, {-4, -7}}};
  table[3] = EquipLayerOffsetsTRow{{{-8, -3}, {-19, -1}, {-3, -7}, {-9, -8}}};
  table[4] = EquipLayerOffsetsTRow{{{-3, -3}, {-7, -1}, {-2, -1}, {-11, 3}}};
  // Rows 5..7 face the other way: rows 3, 2 and 1 with x negated.
  for (std::size_t row = 5; row <= 7; ++row)
    for (std::size_t column = 0; column < kEquipLayerColumns; ++column) {
      // Reads rows 3, 2 and 1, which must be filled before this loop. Row 3, column 1 holds {-19,
      // -1}, so row 5 gets {19, -1}.
      const TLayerOffset mirrored = table[8 - row][column];
      table[row][column] = {-mirrored.X, mirrored.Y};
    }
  table[12] = EquipLayerOffsetsTRow{{{-4, -2}, {-4, -2}, {-4, -2}, {-4, -2}}};
  table[13] = EquipLayerOffsetsTRow{{{7, 3}, {7, 3}, {7, 3}, {7, 3}}};
  return table;
}

// The table a mecha item and an equipment item select, or -1.
int TableOf(const TFItem& items, uint16_t mecha, uint16_t equip) {
  if (mecha == 0 || equip == 0 || mecha == equip) return -1;
  const uint8_t kind = items.KindOf(equip);
  // Holding kind to 13..16 here is what lets the last choice below, table 6, stand for kind 16
  // alone.
  if (items.KindOf(mecha) != 18 || kind < 13 || kind > 16) return -1;
  const uint8_t mechaStyle = items.EquipByte418Of(mecha), equipStyle = items.EquipByte418Of(equip);
  // Only opposite styles select a table. In this direction kind 16 has none.
  if (mechaStyle == 1 && equipStyle == 0) return kind == 13 ? 1 : kind == 14 ? 2 : kind == 15 ? 0 : -1;
  if (mechaStyle == 0 && equipStyle == 1) return kind == 13 ? 5 : kind == 14 ? 4 : kind == 15 ? 3 : 6;
  return -1;
}

const TLayerOffset* CellOf(const TFItem& items, uint16_t mecha, uint16_t equip, uint8_t row, uint8_t column) {
  // Both limits are checked before the tables are indexed. The pointer returned refers to the
  // constant table, so it stays valid after the call.
  if (row >= kEquipLayerRows || column >= kEquipLayerColumns) return nullptr;
  const int table = TableOf(items, mecha, equip);
  return table < 0 ? nullptr : &EquipLayerOffsets[static_cast<std::size_t>(table)][row][column];
}

}  // namespace

// Tables 1..6 hold zeros, so only table 0, chosen for kind 15 with mecha style 1 and equipment
// style 0, moves anything.
const std::array<TEquipLayerTable, 7> EquipLayerOffsets{MakeTable0(), {}, {}, {}, {}, {}, {}};

int32_t EquipLayerOffsetX(const TFItem& Items, uint16_t MechaItem, uint16_t EquipItem, uint8_t Row, uint8_t Column) {
  const TLayerOffset* cell = CellOf(Items, MechaItem, EquipItem, Row, Column);
  return cell ? cell->X : 0;
}

int32_t EquipLayerOffsetY(const TFItem& Items, uint16_t MechaItem, uint16_t EquipItem, uint8_t Row, uint8_t Column) {
  const TLayerOffset* cell = CellOf(Items, MechaItem, EquipItem, Row, Column);
  return cell ? cell->Y : 0;
}

}  // namespace gamedb
