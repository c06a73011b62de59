// Structures standing on the battle grid: the lazily built map of the cells
// they cover, setting them from the server, the picture variants walls and
// gates take from their neighbours, and the treads.
#include "fight/grid/field_structures.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "fight/field/fight_field.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"
#include "world/swm_data.h"

namespace fight {

namespace {

// These values are compared with a structure's BuildingId, which element swaps preserve, so a wall
// or gate is still recognised after its picture number has changed.
constexpr int32_t kTreadKind = 117, kGateKind = 120, kFieldStructuresWallKind = 122;
// Direction codes as GridStepDir takes them. The neighbour sets use the position in kJoinDirs
// instead, so LT is bit 0 although its code is 8.
constexpr int32_t kFieldStructuresLT = 8, kFieldStructuresLB = 6, kFieldStructuresRT = 2, kFieldStructuresRB = 4;
// The neighbours the joining looks at, in its order 1..4.
constexpr std::array<int32_t, 4> kJoinDirs = {kFieldStructuresLT, kFieldStructuresLB, kFieldStructuresRT,
                                              kFieldStructuresRB};
// Picked for three or four wall neighbours, and also the mark by which the second pass of
// JoinKind122 finds walls that stand next to a crossing.
constexpr int32_t kWallCross = 20300;
// JoinKind120 wants more than two treads within this reach, so all three cells in a row must be
// treads.
constexpr int32_t kTowerReach = 3;

// Direction comes before distance here, while GridStepDir takes the distance first.
TPoint FieldStructuresStep(TPoint c, int32_t direction, int32_t n) {
  return world::GridStepDir(c.X, c.Y, n, direction);
}

// The corner wall for the set of wall neighbours (bit 0 LT, 1 LB, 2 RT, 3 RB).
int32_t CornerWall(uint8_t set) {
  // Three or four neighbours give the cross whichever they are, so the switch only has to tell
  // apart empty sets, singles and pairs. LT with RB sets bits 0 and 3, makes 9 and gives 20240.
  const int bits = __builtin_popcount(set);
  if (bits >= 3) return kWallCross;
  switch (set) {
    case 0:
      return 20241;
    case 1:
      return 20281;
    case 8:
      return 20270;
    case 2:
      return 20271;
    case 4:
      return 20280;
    case 1 | 8:
      return 20240;
    case 2 | 4:
      return 20241;
    case 8 | 4:
      return 20290;
    case 8 | 2:
      return 20292;
    case 2 | 1:
      return 20291;
    case 1 | 4:
      return 20293;
    // No set built from the four bits gets here. The 0 would mean no replacement to JoinKind122.
    default:
      return 0;
  }
}

}  // namespace

// Writes slot numbers into the cells. Slots count from 1 because 0 in the map means no structure,
// and where two structures share a cell the higher slot wins. With no structures yet the built
// flag stays unset, so a later query tries again.
void TFightField::BuildStructureMap() {
  if (StructureSlots.StructureCount == 0 || StructureSlots.StructureMapBuilt) return;
  const int32_t count = std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1);
  for (int32_t i = 1; i <= count; ++i) {
    const world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(i)];
    const int32_t cells = std::min<int32_t>(s.CellCount, world::kMaxElementCells);
    for (int32_t k = 1; k <= cells; ++k) {
      const world::TElementCell& c = s.GridCells[static_cast<size_t>(k)];
      // Parts of a shape may lie outside the grid; without this test they would write past the
      // map.
      if (world::InFightGrid(c.Column, c.Row)) StructureMap[c.Column][c.Row] = static_cast<uint8_t>(i);
    }
  }
  StructureSlots.StructureMapBuilt = 1;
}

// Cells outside the field answer 0 before the map is indexed, so callers may step over the edge
// freely.
uint8_t TFightField::StructureMapSlot(int32_t col, int32_t row) const {
  if (!Grid.IsFieldCell(col, row)) return 0;
  // The map is a cache filled by the first query, so this const method can write to the field.
  const_cast<TFightField*>(this)->BuildStructureMap();
  return StructureMap[col][row];
}

// Destroyed structures stay in the map but are filtered out here, so they count as neither
// neighbours nor hover targets. With skipFull, a structure whose Value has reached MaxValue while
// a hit is pending is passed over too, even before Destroyed is set.
uint8_t TFightField::StructureAtCell(int32_t col, int32_t row, bool skipFull) const {
  const uint8_t slot = StructureMapSlot(col, row);
  const world::TSetSceElement* s = StructureSlots.Structure(slot);
  if (!s || s->Destroyed) return 0;
  if (skipFull && s->HitPending && s->Value >= s->MaxValue) return 0;
  return slot;
}

// Fills a slot from the element table and places it on the grid. An invalid slot, a missing table
// or an unknown element number leaves the slot untouched.
void TFightField::SetStructure(int32_t slot, int32_t elementNumber, uint16_t unitId, int32_t posX, int32_t posY,
                               int32_t value, uint8_t side, uint16_t maxValue, int32_t buildingKind) {
  world::TSetSceElement* s = StructureSlots.Structure(slot);
  const world::TSwmData* elements = context_.Elements;
  if (!s || !elements) return;
  const int32_t index = elements->IndexOfNumber(elementNumber);
  if (index <= 0 || index > world::TSwmData::kSlots) return;
  s->Assign(*elements->Elements[static_cast<size_t>(index)]);
  s->Name = std::to_string(elementNumber);
  // Runs after Assign, so the passed id only fills in when the slot holds none at this point.
  if (s->UnitId == 0) s->UnitId = unitId;
  s->MaxValue = maxValue;
  // Clamping precedes the narrowing to 16 bits: -5 becomes 0 instead of wrapping to a large
  // number, and 70 with a maximum of 50 becomes 50.
  const uint16_t v = static_cast<uint16_t>(std::clamp<int32_t>(value, 0, maxValue));
  s->Value = s->ShownValue = v;
  s->PosX = static_cast<int16_t>(posX);
  s->PosY = static_cast<int16_t>(posY);
  s->Side = side;
  s->CellCol = s->PosX;
  s->CellRow = s->PosY;
  s->ComputeGridCells();
  s->BuildingId = buildingKind;
  s->Reach = s->FootH;
  // Value counts up towards destruction: 50 of 50 arrives already destroyed, and so does anything
  // with a maximum of 0.
  if (s->Value >= s->MaxValue) {
    s->Destroyed = 1;
    s->ShownValue = s->Value;
  }
}

// Swaps the picture and shape of a slot while its fight state stays. Number 0 or one absent from
// the table changes nothing, so callers may ask for variants that do not exist.
void TFightField::ReplaceStructureElement(int32_t slot, int32_t elementNumber) {
  world::TSetSceElement* s = StructureSlots.Structure(slot);
  const world::TSwmData* elements = context_.Elements;
  if (!s || !elements || elementNumber == 0) return;
  const int32_t index = elements->IndexOfNumber(elementNumber);
  if (index <= 0 || index > world::TSwmData::kSlots) return;
  const world::TSceElement& next = *elements->Elements[static_cast<size_t>(index)];
  // What the swap keeps.
  const uint8_t destroyed = s->Destroyed;
  const uint16_t value = s->Value, shown = s->ShownValue, maxValue = s->MaxValue;
  const int32_t kind = s->BuildingId;
  const uint8_t side = s->Side;
  const std::string name = s->Name;
  // Copied by value before Assign, which replaces the old shape.
  const world::TElementCell oldFirst = s->Cells[1], newFirst = next.Cells[1];
  s->Assign(next);
  s->Destroyed = destroyed;
  s->Value = value;
  s->ShownValue = shown;
  s->MaxValue = maxValue;
  s->BuildingId = kind;
  s->Side = side;
  s->Name = name;
  // Shifts the position so that the first cell stays on the same grid cell. At PosX 10 with an old
  // first column of 3 and a new one of 1, PosX becomes 12, and both sums are 13.
  if (oldFirst.Column != newFirst.Column || oldFirst.Row != newFirst.Row) {
    s->PosX = static_cast<int16_t>(s->PosX + oldFirst.Column - newFirst.Column);
    s->PosY = static_cast<int16_t>(s->PosY + oldFirst.Row - newFirst.Row);
  }
  s->CellCol = s->PosX;
  s->CellRow = s->PosY;
  s->ComputeGridCells();
  // A variant covers other cells: the map is made again on the next query.
  StructureSlots.StructureMapBuilt = 0;
  // Rebuilding only writes covered cells, so cells the old shape has left would otherwise keep
  // this slot number.
  for (auto& column : StructureMap) column.fill(0);
}

void TFightField::JoinKind122() {
  const int32_t count = std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1);
  auto isWall = [this](TPoint cell) {
    const world::TSetSceElement* n = StructureSlots.Structure(StructureAtCell(cell.X, cell.Y, false));
    return n && n->BuildingId == kFieldStructuresWallKind;
  };
  // Corners first, for every wall; the variants they pick are settled
  // before any end is chosen.
  std::array<int32_t, kStructureSlots> corner{};
  // Only collects the choices. Swapping here would change shapes and drop the map while later
  // walls are still reading their neighbours. Entries of slots that are not walls stay 0 and are
  // skipped below.
  for (int32_t i = 1; i <= count; ++i) {
    const world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(i)];
    if (s.BuildingId != kFieldStructuresWallKind || s.CellCount == 0) continue;
    const TPoint first{s.GridCells[1].Column, s.GridCells[1].Row};
    uint8_t set = 0;
    for (size_t d = 0; d < kJoinDirs.size(); ++d)
      if (isWall(FieldStructuresStep(first, kJoinDirs[d], 1))) set = static_cast<uint8_t>(set | (1u << d));
    corner[static_cast<size_t>(i)] = CornerWall(set);
  }
  for (int32_t i = 1; i <= count; ++i) {
    if (corner[static_cast<size_t>(i)] != 0 && context_.Elements &&
        context_.Elements->IndexOfNumber(corner[static_cast<size_t>(i)]) != 0)
      ReplaceStructureElement(i, corner[static_cast<size_t>(i)]);
  }
  if (!context_.Elements || context_.Elements->IndexOfNumber(kWallCross) == 0) return;
  for (int32_t i = 1; i <= count; ++i) {
    const world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(i)];
    if (s.BuildingId != kFieldStructuresWallKind || s.CellCount == 0) continue;
    bool settled = false;
    // Walls that already turn a corner or cross keep that picture; only straight and single pieces
    // can become ends.
    for (int32_t e : {20300, 20290, 20291, 20293, 20292}) settled = settled || StructureSlots.StructureHasElement(i, e);
    if (settled) continue;
    const TPoint first{s.GridCells[1].Column, s.GridCells[1].Row};
    int32_t n = 0, m = 0, crossDir = 0;
    for (int32_t d : kJoinDirs) {
      const TPoint cell = FieldStructuresStep(first, d, 1);
      const uint8_t other = StructureAtCell(cell.X, cell.Y, false);
      if (!isWall(cell)) continue;
      ++n;
      if (StructureSlots.StructureHasElement(other, kWallCross)) ++m, crossDir = d;
    }
    // An end piece faces exactly one cross, so crossDir is unambiguous from here on. A wall with
    // none, or one between two crosses, keeps its first-pass picture.
    if (m != 1) continue;
    int32_t element = 0;
    if (n >= 3)
      element = kWallCross;
    else if (crossDir == kFieldStructuresRB)
      element = 20261;
    else if (crossDir == kFieldStructuresLB)
      element = 20260;
    else if (crossDir == kFieldStructuresRT)
      element = 20251;
    else
      element = 20250;
    ReplaceStructureElement(i, element);
  }
}

// Picks each gate's picture, tower variants first and joins with other gates second. Swaps happen
// inside the loop, but BuildingId survives them, so later gates still see earlier ones as gates.
void TFightField::JoinKind120() {
  const int32_t count = std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1);
  auto kindAt = [this](TPoint cell) {
    const world::TSetSceElement* n = StructureSlots.Structure(StructureAtCell(cell.X, cell.Y, false));
    return n ? n->BuildingId : 0;
  };
  for (int32_t i = 1; i <= count; ++i) {
    const world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(i)];
    if (s.BuildingId != kGateKind || s.CellCount == 0) continue;
    const TPoint first{s.GridCells[1].Column, s.GridCells[1].Row};
    // Towers: more than two treads along one direction (f1 LT, f2 LB, f3 RT, f4 RB).
    std::array<bool, 5> tower{};
    for (size_t d = 0; d < kJoinDirs.size(); ++d) {
      int32_t treads = 0;
      for (int32_t k = 1; k <= kTowerReach; ++k)
        treads += kindAt(FieldStructuresStep(first, kJoinDirs[d], k)) == kTreadKind;
      tower[d + 1] = treads > 2;
    }
    int32_t element = 0;
    // When several directions qualify, the order RT, LB, RB, LT decides.
    if (tower[3])
      element = 20191;
    else if (tower[2])
      element = 20180;
    else if (tower[4])
      element = 20181;
    else if (tower[1])
      element = 20190;
    // Without a tower, LT and RB form one axis (20200) and LB and RT the other (20201). Two gates
    // on the same axis keep the straight picture, while a pair across axes, such as LT with LB,
    // gives 20210. A lone gate takes 20201.
    if (element == 0) {
      std::array<bool, 5> gate{};
      int32_t n = 0;
      for (size_t d = 0; d < kJoinDirs.size(); ++d)
        n += gate[d + 1] = kindAt(FieldStructuresStep(first, kJoinDirs[d], 1)) == kGateKind;
      if (n == 0)
        element = 20201;
      else if (n >= 3)
        element = 20210;
      else if (n == 1)
        element = gate[1] || gate[4] ? 20200 : 20201;
      else if (gate[1] && gate[4])
        element = 20200;
      else if (gate[2] && gate[3])
        element = 20201;
      else
        element = 20210;
    }
    ReplaceStructureElement(i, element);
  }
}

// Advances a tread in state 1 to state 2 when the given cell belongs to it, and marks one in state
// 3 as trodden.
void TFightField::StepOnTreads(int32_t col, int32_t row) {
  const int32_t count = std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1);
  for (int32_t i = 1; i <= count; ++i) {
    if (!StructureSlots.IsTreadStructure(i)) continue;
    world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(i)];
    // Cleared on every tread, not just the one stepped on, so after several calls only the last
    // cell counts.
    s.Trodden = 0;
    const int32_t cells = std::min<int32_t>(s.CellCount, world::kMaxElementCells);
    for (int32_t k = 1; k <= cells; ++k) {
      if (s.GridCells[static_cast<size_t>(k)].Column != col || s.GridCells[static_cast<size_t>(k)].Row != row) continue;
      if (s.TreadState == 1)
        s.TreadState = 2;
      else if (s.TreadState == 3)
        s.Trodden = 1;
      break;
    }
  }
}

// Compares against the treads' own cells instead of the map, so a destroyed tread, or one
// overlapped by a higher slot, still counts.
bool TFightField::IsTreadCell(int32_t col, int32_t row) const {
  for (int32_t t = 1; t <= std::min<int32_t>(TreadList.Length, kMaxTreads); ++t) {
    const world::TSetSceElement* s = StructureSlots.Structure(TreadList.Slots[static_cast<size_t>(t)]);
    if (!s) continue;
    const int32_t cells = std::min<int32_t>(s->CellCount, world::kMaxElementCells);
    for (int32_t k = 1; k <= cells; ++k)
      if (s->GridCells[static_cast<size_t>(k)].Column == col && s->GridCells[static_cast<size_t>(k)].Row == row)
        return true;
  }
  return false;
}

// Moves treads from state 3 to 4 when nothing stands on them. It relies on Trodden as the latest
// StepOnTreads left it, so that call has to come first.
void TFightField::ReleaseUntrodden() {
  for (int32_t t = 1; t <= std::min<int32_t>(TreadList.Length, kMaxTreads); ++t) {
    world::TSetSceElement* s = StructureSlots.Structure(TreadList.Slots[static_cast<size_t>(t)]);
    if (s && s->TreadState == 3 && s->Trodden == 0) s->TreadState = 4;
  }
}

void TFightField::MarkHoveredStructure(TPoint pointerCell) {
  const int32_t count = std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1);
  // Old marks go before the field test, so moving the pointer off the field also removes the
  // highlight.
  for (int32_t i = 1; i <= count; ++i) StructureSlots.Structures[static_cast<size_t>(i)]->Hovered = 0;
  if (!Grid.IsFieldCell(pointerCell.X, pointerCell.Y)) return;
  world::TSetSceElement* s = StructureSlots.Structure(StructureAtCell(pointerCell.X, pointerCell.Y, false));
  if (s && s->BuildingId != kFieldStructuresWallKind) s->Hovered = 1;
}

void TFightField::ClearStructureMarks() {
  const int32_t count = std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1);
  for (int32_t i = 1; i <= count; ++i) {
    world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(i)];
    s.Hovered = s.Covering = 0;
  }
}

// Only adds marks; those from an earlier pointer cell stay until ClearStructureMarks runs.
void TFightField::MarkPointerStructure() {
  const TPoint cell = PointerCell();
  MarkCoveringStructures(cell, kCoverReach);
  if (!world::InFightGrid(cell.X, cell.Y)) return;
  world::TSetSceElement* s = StructureSlots.Structure(StructureAtCell(cell.X, cell.Y, false));
  if (s && !s->Destroyed && s->BuildingId != kFieldStructuresWallKind) s->Hovered = 1;
}

// Walks from the cell in direction 5, looking for structures tall enough to reach back over it.
// Both ends count, so a depth of 3 looks at four cells.
void TFightField::MarkCoveringStructures(TPoint cell, int32_t depth) {
  for (int32_t i = 0; i <= depth; ++i) {
    const TPoint below = world::GridStepDir(cell.X, cell.Y, i, 5);
    world::TSetSceElement* s = StructureSlots.Structure(StructureAtCell(below.X, below.Y, false));
    // A structure with Reach 2 is marked at steps 0 to 2 but not at step 3.
    if (s && !s->Destroyed && s->Reach >= i && s->BuildingId != kFieldStructuresWallKind) s->Covering = 1;
  }
}

}  // namespace fight
