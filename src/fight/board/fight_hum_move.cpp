// A fighter's move range on the battle grid, the legal destinations and the
// path traced back from one. The range is a sweep of growing boxes around
// the fighter's cell, relaxing diagonal neighbours, not a shortest-path
// search: what it reaches is what the player is offered.
#include <cstdlib>
#include <limits>

#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "gamedb/characters/formula_table.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

// A move map holds one byte per cell: 0 is not reached, 1 the fighter's own cell, 255 blocked, and
// a value between is the cost of getting there plus one. So a cell holding 7 costs 6, which is why
// budget tests compare v - 1.
constexpr uint8_t kOwnCell = 1;
constexpr uint8_t kBlocked = 255;
constexpr uint8_t kMoveAttr = 30;
constexpr uint8_t kFightHumMoveHpAttr = 25;

// Cells lie column after column. There is no bounds check here, so callers test a point against
// the grid first.
uint8_t MapAt(const TFightHum::TMoveMap& map, int32_t col, int32_t row) {
  return map[static_cast<size_t>(col * kGridRows + row)];
}
uint8_t& MapAt(TFightHum::TMoveMap& map, int32_t col, int32_t row) {
  return map[static_cast<size_t>(col * kGridRows + row)];
}

// The diagonal neighbours in the order the relaxation visits them, and in
// the order the trace-back tries them.
TPoint RelaxStep(int32_t i, TPoint c) {
  switch (i) {
    case 0:
      return world::GridStepRT(c, 1);
    case 1:
      return world::GridStepRB(c, 1);
    case 2:
      return world::GridStepLB(c, 1);
    default:
      return world::GridStepLT(c, 1);
  }
}
TPoint TraceNeighbour(int32_t i, TPoint c) {
  switch (i) {
    case 0:
      return world::GridStepRT(c, 1);
    case 1:
      return world::GridStepLT(c, 1);
    case 2:
      return world::GridStepRB(c, 1);
    default:
      return world::GridStepLB(c, 1);
  }
}

// The box of ring k around a cell: columns and rows between its left-top and
// right-bottom corners, visited column by column, each from the top.
template <class Fn>
void EachBoxCell(TPoint centre, int32_t k, Fn fn) {
  // The corners may lie off the grid and are not clipped, so fn must test each cell itself before
  // using it as an index.
  const TPoint a = world::GridStepLT(centre, k), b = world::GridStepRB(centre, k);
  const int32_t c1 = std::min(a.X, b.X), c2 = std::max(a.X, b.X), r1 = std::min(a.Y, b.Y), r2 = std::max(a.Y, b.Y);
  for (int32_t col = c1; col <= c2; ++col)
    for (int32_t row = r1; row <= r2; ++row) fn(col, row);
}

}  // namespace

// ---- the field's share: the base map, the body test, one relaxation and
// one trace-back step

bool TFightField::CoveredByStructure(int32_t col, int32_t row) const {
  // Slots and their cells count from 1, and both counts are capped at what their arrays hold. A
  // destroyed or removed element no longer covers its cells.
  for (int32_t i = 1; i <= std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1); ++i) {
    const world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(i)];
    if (s.Destroyed || s.Removed) continue;
    const int32_t count = std::min<int32_t>(s.CellCount, world::kMaxElementCells);
    for (int32_t c = 1; c <= count; ++c)
      if (s.GridCells[static_cast<size_t>(c)].Column == col && s.GridCells[static_cast<size_t>(c)].Row == row)
        return true;
  }
  return false;
}

// Rewrites the whole map to 0 or 255, so the own cell and a marked target must be set after this
// call. An unknown slot leaves the map as it was; BuildMoveRange has filled it with 255 by then,
// so nothing is reachable.
void TFightField::InitMoveMap(int32_t slot, TFightHum::TMoveMap& map) const {
  const TFightHum* self = Fighter(slot);
  if (!self || slot > 100) return;
  for (int32_t col = 0; col < kGridColumns; ++col)
    for (int32_t row = 0; row < kGridRows; ++row)
      MapAt(map, col, row) = Grid.BaseWalkMap[col][row] == kWalkFree && !CoveredByStructure(col, row) ? 0 : kBlocked;
  for (int32_t s = 1; s < kFighterSlots; ++s) {
    const TFightHum& f = *Fighters[s];
    // Only living fighters of the other side block, with every cell of their body. Those of the
    // own side can be walked through; CanMoveTo refuses to stop on them.
    if (s == slot || !f.Used || f.Side == self->Side || f.GetAttr(kFightHumMoveHpAttr) < 1) continue;
    TBattleGrid::EachBodyCell(f.BodySize, f.CellX, f.CellY, [&](TPoint p) {
      if (world::InFightGridPt(p)) MapAt(map, p.X, p.Y) = kBlocked;
    });
  }
  const gamedb::rFightEnterInfo* entry = manager_.EntryRecord();
  // A fighter standing outside the safe zone may not enter it, while one already inside is not
  // restricted by it.
  if (entry && TBattleGrid::HasSafeZones(EntryId) && !Grid.IsSafeZoneCell(entry, EntryId, self->CellX, self->CellY))
    for (int32_t col = 0; col < kGridColumns; ++col)
      for (int32_t row = 0; row < kGridRows; ++row)
        if (Grid.IsSafeZoneCell(entry, EntryId, col, row)) MapAt(map, col, row) = kBlocked;
}

// Tests the whole body as if it stood at the cell, on a map InitMoveMap has prepared. Relaxation
// passes checkOccupant as false, so a route may cross fighters of the own side; the destination
// test passes true, and there the fighter's own slot does not count as an obstacle.
bool TFightField::BodyFits(int32_t slot, int32_t col, int32_t row, bool checkOccupant,
                           const TFightHum::TMoveMap& map) const {
  const TFightHum* self = Fighter(slot);
  if (!self) return false;
  bool fits = true;
  TBattleGrid::EachBodyCell(self->BodySize, col, row, [&](TPoint p) {
    // EachBodyCell is not stopped early, so the remaining cells are skipped here once one has
    // failed.
    if (!fits) return;
    if (!world::InFightGridPt(p) || MapAt(map, p.X, p.Y) == kBlocked)
      fits = false;
    else if (checkOccupant && Grid.Cells[p.X][p.Y].OccupantSlot != 0 && Grid.Cells[p.X][p.Y].OccupantSlot != slot)
      fits = false;
  });
  return fits;
}

// Offers each diagonal neighbour a route through this cell and keeps the cheaper value. Entering
// costs the neighbour's MoveCost plus the height difference, up or down: from value 3 to a cell of
// cost 2 one level higher gives 6. A difference above 1 cannot be crossed.
void TFightField::RelaxNeighbours(TFightHum::TMoveMap& map, int32_t col, int32_t row, int32_t slot) const {
  const int32_t value = MapAt(map, col, row);
  const int32_t height = Grid.Cells[col][row].Height;
  for (int32_t i = 0; i < 4; ++i) {
    const TPoint n = RelaxStep(i, {col, row});
    if (!world::InFightGridPt(n)) continue;
    uint8_t& held = MapAt(map, n.X, n.Y);
    const TBattleCell& cell = Grid.Cells[n.X][n.Y];
    const int32_t climb = std::abs(cell.Height - height);
    if (held == kBlocked || climb > 1 || !BodyFits(slot, n.X, n.Y, false, map)) continue;
    const int32_t next = value + cell.MoveCost + climb;
    // An unreached cell holds 0, which no cost undercuts, so it needs its own test to take a first
    // value.
    if (next < 256 && (held == 0 || held > next)) held = static_cast<uint8_t>(next);
  }
}

void TFightField::TraceBackStep(TFightHum& fighter) const {
  TraceBackStep(fighter.MoveRange, fighter.PathCells, fighter.PathCount);
}

// Appends the cell from which the last one in the list was entered. Cells are kept from index 1,
// and count is the index of the last. Reaching the own cell ends the trace with no change.
void TFightField::TraceBackStep(const TFightHum::TMoveMap& map, std::array<TPoint, kLongestPath + 1>& cells,
                                int32_t& count) const {
  if (count < 1 || count > kLongestPath) return;
  const TPoint at = cells[static_cast<size_t>(count)];
  if (!world::InFightGridPt(at)) return;
  const int32_t value = MapAt(map, at.X, at.Y);
  if (value == kOwnCell) return;
  if (count < kLongestPath) ++count;
  // Going back takes off the cost of entering this cell: at value 7 with MoveCost 2, a neighbour
  // holding 5 is wanted. If several match, the order of TraceNeighbour decides.
  const int32_t wanted = value - Grid.Cells[at.X][at.Y].MoveCost;
  for (int32_t i = 0; i < 4; ++i) {
    const TPoint n = TraceNeighbour(i, at);
    if (world::InFightGridPt(n) && MapAt(map, n.X, n.Y) == wanted) {
      cells[static_cast<size_t>(count)] = n;
      return;
    }
  }
  // No neighbour matched, so the place just opened for it is given back.
  --count;
}

// ---- the fighter's share

int32_t TFightHum::MoveRings() const { return 2 * gamedb::TCalculator::RootValuePlus3(GetAttr(kMoveAttr)); }

// Robot form takes one step off, but at least one remains. With 4 steps the budget is 8, or 6 in
// robot form; MoveRings makes no such deduction, so the sweep may cover more than the budget pays
// for.
int32_t TFightHum::MoveBudget() const {
  const int32_t steps = gamedb::TCalculator::RootValuePlus3(GetAttr(kMoveAttr));
  return 2 * std::max(1, RobotForm ? steps - 1 : steps);
}

void TFightHum::ClearMoveState() {
  PathCount = 0;
  MovePoints = 0;
  StepsTaken = 0;
  MoveRangeShown = 0;
  // Everything starts blocked, so a fighter without a range is offered no destination.
  MoveRange.fill(kBlocked);
  PathCells.fill({});
}

// Prepares the map, seeds it with the own cell and spreads costs outward ring by ring. Column and
// row name a target: markTarget opens that cell, and a fighter under NoCommand gets the reached
// cell nearest to it.
void TFightHum::BuildMoveRange(uint8_t markTarget, uint8_t column, uint8_t row, uint8_t showRange) {
  const int32_t rings = MoveRings(), budget = MoveBudget();
  ClearMoveState();
  TFightField* field = Field();
  if (!field || !world::InFightGrid(CellX, CellY)) return;
  field->InitMoveMap(Slot, MoveRange);
  // Must follow InitMoveMap, which may have blocked the cell because an enemy or a structure is on
  // it.
  if (markTarget && world::InFightGrid(column, row)) RangeAt(column, row) = 0;
  if (showRange) MoveRangeShown = 1;
  StepFromX = CellX, StepFromY = CellY;
  StepFromHeight = field->Grid.Cells[CellX][CellY].Height;
  RangeAt(CellX, CellY) = kOwnCell;
  field->RelaxNeighbours(MoveRange, CellX, CellY, Slot);
  const TPoint own{CellX, CellY};
  // Each box takes in the inner cells again, not just its rim, so a cost lowered in one pass can
  // spread further in the next.
  for (int32_t k = 1; k <= rings; ++k)
    EachBoxCell(own, k, [&](int32_t col, int32_t r) {
      if (!world::InFightGrid(col, r)) return;
      const int32_t v = RangeAt(col, r);
      // Only cells within the budget pass their cost on, yet their neighbours may receive a value
      // beyond it. With a budget of 6, a cell at 7 still spreads and can leave a 9 behind, which
      // CanMoveTo then refuses.
      if (v != 0 && v != kBlocked && v - 1 <= budget) field->RelaxNeighbours(MoveRange, col, r, Slot);
    });
  if (!NoCommand) return;
  // The walk-out's nearest reachable cell: only reached cells (1..254) count,
  // a blocked one never; the first found keeps a tie.
  auto reached = [this](int32_t col, int32_t r) {
    if (!world::InFightGrid(col, r)) return false;
    const uint8_t v = RangeAt(col, r);
    return v != 0 && v != kBlocked;
  };
  if (reached(column, row)) {
    NearestCellX = column, NearestCellY = row;
    return;
  }
  // Squared distances are enough for comparing. The own cell holds 1 and so counts as reached,
  // leaving the fighter where it is if nothing lies nearer.
  int64_t best = std::numeric_limits<int64_t>::max();
  EachBoxCell(own, rings, [&](int32_t col, int32_t r) {
    if (!reached(col, r)) return;
    const int64_t dx = col - column, dy = r - row;
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      NearestCellX = col, NearestCellY = r;
    }
  });
}

// Answers from the range BuildMoveRange left in MoveRange, so that must have been built from the
// fighter's present cell. Staying put is not a move.
bool TFightHum::CanMoveTo(TPoint cell) const {
  const TFightField* field = Field();
  if (!field || !world::InFightGridPt(cell)) return false;
  if (field->CoveredByStructure(cell.X, cell.Y)) return false;
  const uint8_t occupant = field->FighterAtCell(cell.X, cell.Y);
  if (occupant != 0 && occupant != Slot) return false;
  if (cell.X == CellX && cell.Y == CellY) return false;
  const uint8_t v = RangeAt(cell.X, cell.Y);
  if (v == 0 || v == kBlocked) return false;
  if (v - 1 > MoveBudget()) return false;
  return field->BodyFits(Slot, cell.X, cell.Y, true, MoveRange);
}

// The path is stored backwards: index 1 is the destination, and later entries lead towards the
// fighter. An unreached or blocked cell gives a path of that one cell, so callers should ask
// CanMoveTo first.
void TFightHum::BuildPathTo(TPoint cell) {
  PathCount = 1;
  PathCells[1] = cell;
  TFightField* field = Field();
  // A blocked cell (255) is traced no more than an unreached one: its
  // blocked neighbours would lead the walk through walls.
  if (field && world::InFightGridPt(cell) && RangeAt(cell.X, cell.Y) != kBlocked) {
    // The cell's value serves as the limit on steps: where each step back lowers it by at least 1,
    // the trace reaches the own cell's 1 within that many.
    const int32_t steps = RangeAt(cell.X, cell.Y);
    for (int32_t i = 0; i < steps && PathCount >= 1; ++i) field->TraceBackStep(*this);
  }
  MovePoints = PathCount;
  Walking = 1;
  if (field)
    for (int32_t i = 1; i <= std::min(PathCount, TFightField::kLongestPath); ++i)
      field->StepOnTreads(PathCells[static_cast<size_t>(i)].X, PathCells[static_cast<size_t>(i)].Y);
}

}  // namespace fight
