/*
 * Keeps the state of the battle cells in one array of records plus two maps of the same shape, and
 * answers questions about them. LoadSceneCells writes kinds, costs and links for the listed cells
 * but resets just the walk map, so what an earlier scene left in other cells stays unless Clear
 * runs first. PlaceFighter and RemoveFighter then mark and free occupants over a body's footprint,
 * and the queries read the result behind a bounds test. The zone tests use none of this state and
 * work from the entry record passed in.
 */
#include "fight/grid/battle_grid.h"

#include <algorithm>
#include <string>

#include "base/fault.h"
#include "gamedb/scenes/fight_entry_table.h"
#include "world/grid_geometry.h"

namespace fight {
namespace {

constexpr uint8_t kBattleGridShapeRB = 3;  // a zone entry that also covers its RB neighbour
constexpr uint8_t kBattleGridShapeLT = 2;  // ... its LT neighbour

bool Walkable(uint8_t kind) {
  return kind == kCellMove || kind == kCellEscape || kind == kCellRiver || kind == kCellMeEnter ||
         kind == kCellEnemyEnter;
}

// Zone entries 1..CellCount of the record that lie in the grid.
template <class Fn>
bool AnyZoneEntry(const gamedb::rFightEnterInfo& entry, Fn fn) {
  // Entries are numbered from 1, so the count is also the last index read; the clamp holds it at
  // kMaxCells whatever the record says.
  const uint32_t count = std::min<uint32_t>(entry.CellCount, gamedb::rFightEnterInfo::kMaxCells);
  for (uint32_t i = 1; i <= count; ++i) {
    const gamedb::TFightCell& zone = entry.Cells[i];
    if (world::InFightGrid(zone.Column, zone.Row) && fn(zone)) return true;
  }
  return false;
}

}  // namespace

bool TBattleGrid::HasSafeZones(uint32_t entryId) { return entryId >= 59250 && entryId <= 59252; }

void TBattleGrid::Clear() {
  for (auto& column : Cells) column.fill(TBattleCell{});
  for (auto& column : LinkSources) column.fill(TCellPair{});
  // A cleared grid is free to walk everywhere; the blocking comes with LoadSceneCells.
  for (auto& column : BaseWalkMap) column.fill(kWalkFree);
}

TBattleCell& TBattleGrid::Cell(int32_t col, int32_t row) {
  if (!world::InFightGrid(col, row))
    throw RangeFault("battle cell outside the grid: " + std::to_string(col) + "," + std::to_string(row));
  return Cells[col][row];
}

const TBattleCell& TBattleGrid::Cell(int32_t col, int32_t row) const {
  // The cast lets both overloads share one bounds check; the other overload writes nothing itself,
  // and the result goes out as const.
  return const_cast<TBattleGrid*>(this)->Cell(col, row);
}

void TBattleGrid::LoadSceneCells(const gamedb::rFightSceInfo& scene) {
  for (auto& column : BaseWalkMap) column.fill(kWalkBlocked);
  // Entry 0 is not used, so the last index is size - 1. The empty test keeps that subtraction from
  // wrapping round to a huge count.
  const std::size_t count = std::min<std::size_t>(scene.CellCount, scene.Cells.empty() ? 0 : scene.Cells.size() - 1);
  for (std::size_t i = 1; i <= count; ++i) {
    const gamedb::TChipCell& entry = scene.Cells[i];
    const int32_t col = entry.Bytes[0], row = entry.Bytes[1];
    if (!world::InFightGrid(col, row)) continue;
    TBattleCell& cell = Cells[col][row];
    cell.Kind = entry.Bytes[2];
    // The cost byte is stored doubled; a cost above 127 keeps the highest step cost.
    cell.MoveCost = static_cast<uint8_t>(std::min(entry.Bytes[3] * 2, 255));
    cell.Height = entry.Byte12;
    cell.LinkCol = entry.Link1;
    cell.LinkRow = entry.Link2;
    BaseWalkMap[col][row] = Walkable(cell.Kind) ? kWalkFree : kWalkBlocked;
    // When two listed cells link to the same target, the later one in the list is kept as its
    // source.
    if (cell.Kind != kCellNone && world::InFightGrid(cell.LinkCol, cell.LinkRow))
      LinkSources[cell.LinkCol][cell.LinkRow] = {static_cast<uint8_t>(col), static_cast<uint8_t>(row)};
  }
}

uint8_t TBattleGrid::OccupantSlotAt(int32_t col, int32_t row) const {
  return world::InFightGrid(col, row) ? Cells[col][row].OccupantSlot : 0;
}

int32_t TBattleGrid::OccupantIdAt(int32_t col, int32_t row) const {
  return world::InFightGrid(col, row) ? Cells[col][row].OccupantId : 0;
}

int32_t TBattleGrid::CellHeightOffset(int32_t col, int32_t row) const {
  return world::InFightGrid(col, row) ? Cells[col][row].Height * -50 : 0;
}

bool TBattleGrid::IsRiverCell(int32_t col, int32_t row) const {
  return world::InFightGrid(col, row) && Cells[col][row].Kind == kCellRiver;
}

bool TBattleGrid::IsFieldCell(int32_t col, int32_t row) const {
  return world::InFightGrid(col, row) && Cells[col][row].Kind != kCellNone;
}

TPoint TBattleGrid::LinkSourceOf(int32_t col, int32_t row, bool keepSelf) const {
  if (world::InFightGrid(col, row)) {
    const TCellPair source = LinkSources[col][row];
    if (source != TCellPair{}) return {source.Col, source.Row};
  }
  return keepSelf ? TPoint{col, row} : TPoint{};
}

void TBattleGrid::PlaceFighter(int32_t id, uint8_t slot, int32_t size, int32_t col, int32_t row) {
  TBattleCell& own = Cell(col, row);
  // Tested before the writes below, after which the cell holds this id and a taken cell could not
  // be told from an empty one. Shared is a flag and no count: a third fighter leaves it at 1.
  if (own.OccupantId != 0) own.Shared = 1;
  EachFootprintCell(size, col, row, [&](TPoint p) {
    if (!world::InFightGridPt(p)) return;
    TBattleCell& cell = Cells[p.X][p.Y];
    cell.OccupantId = id;
    cell.OccupantSlot = slot;
  });
  // Needed for small or even sizes, for which the footprint visits no cell at all.
  own.OccupantId = id;
  own.OccupantSlot = slot;
}

void TBattleGrid::RemoveFighter(int32_t size, int32_t col, int32_t row) {
  TBattleCell& own = Cell(col, row);
  // On a shared cell the first removal just lowers the flag and leaves the occupant written last;
  // the next removal empties the cells.
  if (own.Shared) {
    own.Shared = 0;
    return;
  }
  // Copied because own refers into the grid and the loop may zero it, after which the remaining
  // cells would be compared with 0.
  const int32_t id = own.OccupantId;
  const uint8_t slot = own.OccupantSlot;
  EachFootprintCell(size, col, row, [&](TPoint p) {
    if (!world::InFightGridPt(p)) return;
    TBattleCell& cell = Cells[p.X][p.Y];
    // Cells that a fighter with another id and slot has since written over keep their occupant.
    if (cell.OccupantId == id || cell.OccupantSlot == slot) {
      cell.OccupantId = 0;
      cell.OccupantSlot = 0;
    }
  });
  own.OccupantId = 0;
  own.OccupantSlot = 0;
  own.Shared = 0;
}

bool TBattleGrid::IsSafeZoneCell(const gamedb::rFightEnterInfo* entry, uint32_t entryId, int32_t col,
                                 int32_t row) const {
  if (!entry || !HasSafeZones(entryId)) return false;
  const TPoint cell{col, row};
  return AnyZoneEntry(*entry, [&](const gamedb::TFightCell& zone) {
    const TPoint at{zone.Column, zone.Row};
    if (at == cell) return true;
    if (zone.Kind == kBattleGridShapeRB) return world::GridStepRB(at, 1) == cell;
    if (zone.Kind == kBattleGridShapeLT) return world::GridStepLT(at, 1) == cell;
    return false;
  });
}

// The entry id and the zone's shape play no part here: just the listed cell itself matches, in any
// scene.
bool TBattleGrid::IsZoneEntryCell(const gamedb::rFightEnterInfo* entry, int32_t col, int32_t row) const {
  if (!entry) return false;
  return AnyZoneEntry(*entry, [&](const gamedb::TFightCell& zone) { return zone.Column == col && zone.Row == row; });
}

bool TBattleGrid::IsNearSafeZone(const gamedb::rFightEnterInfo* entry, uint32_t entryId, int32_t col, int32_t row,
                                 int32_t side) const {
  if (!entry || !HasSafeZones(entryId)) return false;
  const TPoint cell{col, row};
  return AnyZoneEntry(*entry, [&](const gamedb::TFightCell& zone) {
    // Side 2 passes over the RB-shaped entries and side 1 the LT-shaped ones; for other sides all
    // entries count.
    if ((side == 2 && zone.Kind == kBattleGridShapeRB) || (side == 1 && zone.Kind == kBattleGridShapeLT)) return false;
    const TPoint at{zone.Column, zone.Row};
    // Exactly two steps in one of the four directions match, so an entry's own cell and the cell
    // one step off are not near to that entry.
    return world::GridStepRT(at, 2) == cell || world::GridStepLB(at, 2) == cell || world::GridStepRB(at, 2) == cell ||
           world::GridStepLT(at, 2) == cell;
  });
}

}  // namespace fight
