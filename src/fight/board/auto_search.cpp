// The grid search of the fighters the client commands itself: block and move
// maps over the battle grid, path tracing, the target choice and the search
// for the cell to attack from, the preset skill and the target tests.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/grid/area_shapes.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/scenes/fight_entry_table.h"
#include "gamedb/table_files/table_format.h"
#include "platform/system/random.h"
#include "widgets/boxes/notice_box.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

constexpr int32_t kAutoSearchRT = 2, kAutoSearchRB = 4, kAutoSearchLB = 6, kAutoSearchLT = 8;
constexpr int32_t kAutoSearchWallKind = 122;
constexpr uint16_t kBasicSkill = 10001;
constexpr int32_t kSupporterReach = 10;
constexpr uint8_t kAnySide = 4;
constexpr int32_t kRefusalMs = 1200;
constexpr int32_t kLoseCondition = 3;
constexpr uint8_t kShapeRB = 3, kShapeLT = 2;

TPoint AutoSearchStep(TPoint c, int32_t direction, int32_t n) { return StepCell(c, direction, n); }

// There is no bounds test in either form, so the cell must have passed InFightGridPt first.
uint8_t& At(TGridMap<uint8_t>& map, TPoint c) { return map[c.X][c.Y]; }
uint8_t At(const TGridMap<uint8_t>& map, TPoint c) { return map[c.X][c.Y]; }

// The footprint of an odd size from its right-bottom row up, each row's cell
// then its RT and LB neighbours outwards; an even size covers its cell.
template <class Fn>
bool AutoSearchEachFootprintCell(int32_t size, TPoint c, Fn fn) {
  // A true from fn ends the walk and is passed on. Size 3 takes three rows of three cells centred
  // on c; size 2 or 4 takes the single cell c.
  if (size <= 1 || size % 2 == 0) return fn(c);
  const int32_t r = (size - 1) / 2;
  TPoint row = AutoSearchStep(c, kAutoSearchRB, r);
  for (int32_t t = 0; t < size; ++t) {
    if (fn(row)) return true;
    for (int32_t k = 1; k <= r; ++k)
      if (fn(AutoSearchStep(row, kAutoSearchRT, k)) || fn(AutoSearchStep(row, kAutoSearchLB, k))) return true;
    row = AutoSearchStep(row, kAutoSearchLT, 1);
  }
  return false;
}

bool NotForStructures(uint16_t skillId) {
  const gamedb::TGameTables* t = actors::Tables();
  return t && t->Skill.IsSkill10008OrUntargetedByte52(skillId);
}

}  // namespace

// The fighter's agility word is its attribute 30 and its tired flag its robot
// form: the search plans with the budget the fighter's own range check keeps.
int32_t TFightField::MoveBudget(int32_t slot) const {
  const TFightHum* f = slot >= 0 && slot < kFighterSlots ? Fighter(slot) : nullptr;
  return f ? f->MoveBudget() : 2;
}

int32_t TFightField::SweepCount(int32_t slot) const {
  const TFightHum* f = slot >= 0 && slot < kFighterSlots ? Fighter(slot) : nullptr;
  return f ? f->MoveRings() : 2;
}

// The map starts as a copy of the base walk map and only gains walls: structures the fighter
// cannot tread, living enemies and safe zones. BuildMoveMap then writes costs into the same map,
// so it has to be rebuilt before each new search.
void TFightField::BuildAutoBlockMap(int32_t slot, TGridMap<uint8_t>& map) {
  const TFightHum* f = Fighter(slot);
  if (!f) return;
  map = Grid.BaseWalkMap;
  TreadList = {};
  const int32_t count = std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1);
  for (int32_t i = 1; i <= count; ++i) {
    const world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(i)];
    // Walls of kind 122 add nothing here; the base map decides about their cells, and TRelaxer
    // sets their cost for side 2.
    if (s.Destroyed || s.BuildingId == kAutoSearchWallKind) continue;
    const bool ownTread = StructureSlots.IsTreadStructure(i) && s.Side == f->Side;
    for (int32_t k = 1; k <= std::min<int32_t>(s.CellCount, world::kMaxElementCells); ++k) {
      const world::TElementCell& c = s.GridCells[static_cast<size_t>(k)];
      if (!world::InFightGrid(c.Column, c.Row)) continue;
      if (!ownTread) {
        map[c.Column][c.Row] = kMoveWall;
      } else if (TreadList.Slots[TreadList.Length] != i && TreadList.Length < kMaxTreads) {
        // The cells of one structure come in a row, so comparing with the last entry is enough to
        // list it once. Entries start at 1, as Length is raised first.
        TreadList.Slots[++TreadList.Length] = static_cast<uint8_t>(i);
      }
    }
  }
  for (int32_t e = 1; e < kFighterSlots; ++e) {
    const TFightHum& enemy = *Fighters[static_cast<size_t>(e)];
    // Fallen enemies and the fighter's own side leave the map open; where friends stand is tested
    // later by FootprintFits with checkOccupants.
    if (enemy.Id == 0 || enemy.Side == f->Side || enemy.Hp < 1) continue;
    AutoSearchEachFootprintCell(enemy.BodySize, {enemy.CellX, enemy.CellY}, [&](TPoint c) {
      if (world::InFightGridPt(c)) At(map, c) = kMoveWall;
      return false;
    });
  }
  const gamedb::rFightEnterInfo* entry = manager_.EntryRecord();
  if (!TBattleGrid::HasSafeZones(EntryId) || !entry) return;
  if (Grid.IsSafeZoneCell(entry, EntryId, f->CellX, f->CellY)) return;
  const uint32_t zones = std::min<uint32_t>(entry->CellCount, gamedb::rFightEnterInfo::kMaxCells);
  for (uint32_t z = 1; z <= zones; ++z) {
    const gamedb::TFightCell& zone = entry->Cells[z];
    const TPoint cell{zone.Column, zone.Row};
    if (world::InFightGridPt(cell)) At(map, cell) = kMoveWall;
    // A zone of kind 3 also reaches two cells to RB and one of kind 2 two cells to LT. The nearer
    // cell is blocked outright, the farther only when IsNearSafeZone agrees for this side.
    const int32_t d = zone.Kind == kShapeRB ? kAutoSearchRB : zone.Kind == kShapeLT ? kAutoSearchLT : 0;
    if (d == 0) continue;
    const TPoint one = AutoSearchStep(cell, d, 1), two = AutoSearchStep(cell, d, 2);
    if (world::InFightGridPt(one)) At(map, one) = kMoveWall;
    if (world::InFightGridPt(two) && Grid.IsNearSafeZone(entry, EntryId, two.X, two.Y, f->Side))
      At(map, two) = kMoveWall;
  }
}

// The walk reports the first cell that does not fit, hence the negation. The whole body must be on
// the grid, so a fighter of size 3 is refused as soon as one of its nine cells falls outside. Its
// own slot on a cell is no obstacle.
bool TFightField::FootprintFits(int32_t slot, int32_t col, bool checkOccupants, const TGridMap<uint8_t>& map,
                                int32_t row) const {
  const TFightHum* f = Fighter(slot);
  if (!f) return false;
  return !AutoSearchEachFootprintCell(f->BodySize, {col, row}, [&](TPoint c) {
    if (!world::InFightGridPt(c) || At(map, c) == kMoveWall) return true;
    if (!checkOccupants) return false;
    const uint8_t occupant = FighterAtCell(c.X, c.Y);
    return occupant != 0 && occupant != slot;
  });
}

namespace {

// What a relaxation needs of its fighter, read once per move map rather than
// once per cell.
struct TRelaxer {
  TFightField& field;
  int32_t slot;
  bool oneCell;
  bool crossesWalls;

  // For side 2 each Relax reads StructureMap, so the map is built here, before the first of them.
  TRelaxer(TFightField& f, const TFightHum& who, int32_t s)
      : field(f), slot(s), oneCell(who.BodySize <= 1 || who.BodySize % 2 == 0), crossesWalls(who.Side == 2) {
    if (crossesWalls) field.BuildStructureMap();
  }

  void Relax(TGridMap<uint8_t>& map, int32_t col, int32_t row, int32_t height) const {
    for (int32_t d : {kAutoSearchRT, kAutoSearchRB, kAutoSearchLT, kAutoSearchLB}) {
      const TPoint n = AutoSearchStep({col, row}, d, 1);
      if (!world::InFightGridPt(n)) continue;
      // A one-cell fighter needs only the wall mark; a larger one has its whole footprint tested
      // at the new centre. Occupants are ignored here and tested where a path ends.
      if (oneCell ? At(map, n) == kMoveWall : !field.FootprintFits(slot, n.X, false, map, n.Y)) continue;
      const TBattleCell& cell = field.Grid.Cells[n.X][n.Y];
      int32_t step = cell.MoveCost;
      // Side 2 walks over a standing wall of kind 122 at cost 1.
      if (crossesWalls && cell.Kind != kCellNone) {
        const world::TSetSceElement* s = field.StructureSlots.Structure(field.StructureMap[n.X][n.Y]);
        if (s && !s->Destroyed && s->BuildingId == kAutoSearchWallKind) step = 1;
      }
      const int32_t climb = std::abs(cell.Height - height);
      // A step of more than one height level, up or down, is barred; a single level costs 1 extra.
      if (climb > 1) continue;
      // From a cell of cost 3 to a neighbour one level higher with MoveCost 2 this gives 1 + 3 + 2
      // = 6. That replaces 0, an unreached cell, or a dearer cost such as 8, but not an equal or
      // cheaper one.
      const int32_t candidate = climb + map[col][row] + step;
      const uint8_t now = At(map, n);
      if (now == kMoveWall || (now != 0 && candidate >= now)) continue;
      // Too dear to store: the rest waits for a later sweep.
      if (candidate >= 256) return;
      At(map, n) = static_cast<uint8_t>(candidate);
    }
  }
};

}  // namespace

void TFightField::RelaxNeighbours(TGridMap<uint8_t>& map, int32_t col, int32_t row, int32_t height, int32_t slot) {
  const TFightHum* f = Fighter(slot);
  if (!f || !world::InFightGrid(col, row)) return;
  TRelaxer(*this, *f, slot).Relax(map, col, row, height);
}

// The map must already carry the walls from BuildAutoBlockMap, since the sweeps only read them to
// keep clear.
void TFightField::BuildMoveMap(int32_t slot, TPoint start, bool always20, TGridMap<uint8_t>& map) {
  const TFightHum* f = Fighter(slot);
  if (!f || !world::InFightGridPt(start)) return;
  const TRelaxer relaxer(*this, *f, slot);
  At(map, start) = kMoveStart;
  relaxer.Relax(map, start.X, start.Y, Grid.Cells[start.X][start.Y].Height);
  const bool commanded = f->Kind == 2 || f->Kind == 4 || f->Kind == 24;
  // Kinds 2, 4 and 24 sweep only as far as their own move rings unless always20 is set; the path
  // searches set it and so plan beyond one move.
  const int32_t sweeps = always20 || !commanded ? kSearchReach : SweepCount(slot);
  // Each sweep covers a box one step larger and improves costs in place, so a route that leaves an
  // earlier box and comes back is picked up by a later one. The number of sweeps is fixed; the
  // loop does not wait until the costs settle.
  for (int32_t k = 1; k <= sweeps; ++k) {
    const TPoint a = AutoSearchStep(start, kAutoSearchLT, k), b = AutoSearchStep(start, kAutoSearchRB, k);
    for (int32_t col = std::max(a.X, 0); col <= std::min(b.X, kGridColumns - 1); ++col) {
      for (int32_t row = std::max(a.Y, 0); row <= std::min(b.Y, kGridRows - 1); ++row) {
        const uint8_t v = map[col][row];
        if (v != kMoveUnreached && v != kMoveWall) relaxer.Relax(map, col, row, Grid.Cells[col][row].Height);
      }
    }
  }
}

// One call goes at most one cell back towards the start. Path runs from the goal to the fighter,
// and the caller counts value down.
void TFightField::TraceStep(int32_t slot, TPoint& current, int32_t value, TFighterSearch& path,
                            const TGridMap<uint8_t>& map) {
  const TFightHum* f = Fighter(slot);
  if (!f || !world::InFightGridPt(current)) return;
  const uint8_t here = At(map, current);
  // A cell cheaper than value waits until the count has come down to it. The test is not for
  // equality because a height step adds 1: from cost 6 with MoveCost 2 the count 6 seeks 4, and a
  // lower or higher neighbour of cost 3 is found at count 5.
  if (here == kMoveStart || here < value) return;
  if (path.PathCount < kMaxPathPoints) ++path.PathCount;
  int32_t step = Grid.Cells[current.X][current.Y].MoveCost;
  const world::TSetSceElement* s = StructureSlots.Structure(StructureAtCell(current.X, current.Y, false));
  if (s && s->BuildingId == kAutoSearchWallKind && f->Side == 2) step = 1;
  for (int32_t d : {kAutoSearchRT, kAutoSearchLT, kAutoSearchRB, kAutoSearchLB}) {
    const TPoint n = AutoSearchStep(current, d, 1);
    if (!world::InFightGridPt(n) || At(map, n) != value - step) continue;
    path.Path[static_cast<size_t>(path.PathCount)] = n;
    current = n;
    return;
  }
  path.PathCount = std::max(path.PathCount - 1, 0);
}

bool TFightField::IsValidTarget(int32_t slot, int32_t index, bool isFighter) const {
  const TFightHum* f = Fighter(slot);
  if (!f) return false;
  if (!isFighter) {
    const world::TSetSceElement* s = StructureSlots.Structure(index);
    return s && !s->Destroyed && s->Side != f->Side;
  }
  if (index < 1 || index >= kFighterSlots) return false;
  const TFightHum& t = *Fighters[static_cast<size_t>(index)];
  // A fighter waiting for the round is untargetable until the next one.
  if (t.Id == 0 || t.Hp < 1 || t.WaitingForRound || t.Side == f->Side || t.Status53) return false;
  // A fighter on a structure a lose condition protects is no target.
  const world::TSetSceElement* under = StructureSlots.Structure(StructureAtCell(t.CellX, t.CellY, false));
  if (!under) return true;
  // The structure's Name is read as its number; a name that is no number cannot be tied to a
  // condition, and the fighter stays a target.
  const int32_t id = base::StrToIntDef(under->Name, -1);
  if (id < 0) return true;
  for (size_t c = 1; c < Conditions.size(); ++c)
    if (Conditions[c].Kind == kLoseCondition && Conditions[c].ObjectId == id) return false;
  return true;
}

bool TFightField::IsSurrounded(int32_t slot) const {
  const TFightHum* f = Fighter(slot);
  if (!f) return false;
  for (int32_t d : {kAutoSearchLT, kAutoSearchLB, kAutoSearchRT, kAutoSearchRB}) {
    const TPoint n = AutoSearchStep({f->CellX, f->CellY}, d, 1);
    // A neighbour off the grid ends the test with false, as does a free cell or one held only by
    // the fighter's own side; foes, structures and cells of no kind block.
    if (!world::InFightGridPt(n)) return false;
    const TBattleCell& cell = Grid.Cells[n.X][n.Y];
    const TFightHum* occupant = cell.OccupantSlot ? Fighter(cell.OccupantSlot) : nullptr;
    const bool blocked =
        cell.Kind == kCellNone || (occupant && occupant->Side != f->Side) || StructureAtCell(n.X, n.Y, false) != 0;
    if (!blocked) return false;
  }
  return true;
}

// A reachable preset ends the choice. Otherwise the present target is kept if the skill still
// reaches it, and failing that a new one is sought among the candidates. The structure target is
// chosen separately at the end, so a fighter can hold both.
void TFightField::ChooseTarget(int32_t slot, uint16_t skillId) {
  TFightHum* f = Fighter(slot);
  if (!f || slot == 0) return;
  TFighterSearch& me = Search[static_cast<size_t>(slot)];
  std::vector<int32_t> candidates;
  for (int32_t i = 1; i < kFighterSlots; ++i)
    if (IsValidTarget(slot, i, true)) candidates.push_back(i);
  // Higher on the screen first; equal rows keep slot order.
  std::stable_sort(candidates.begin(), candidates.end(), [this](int32_t a, int32_t b) {
    return CellScreenPoint(Fighters[a]->CellX, Fighters[a]->CellY).Y <
           CellScreenPoint(Fighters[b]->CellX, Fighters[b]->CellY).Y;
  });
  const TPresetRow row = PresetRow(slot);
  if (row.State) {
    // A locked preset is not tested again here; the targets stored when it was locked stay.
    if (me.PresetLocked) return;
    me.PresetKind = row.TargetKind;
    if (row.TargetKind == 1) me.TargetFighter = row.TargetIndex;
    if (row.TargetKind == 2) me.TargetStructure = row.TargetIndex;
    if (PresetTarget(slot, skillId)) {
      me.PresetLocked = 1;
      return;
    }
    // The preset target was written before the test, so a failed one must be taken back, or the
    // choice below would treat it as the present target.
    if (row.TargetKind == 1) me.TargetFighter = 0;
    if (row.TargetKind == 2) me.TargetStructure = 0;
    me.PresetKind = 0;
  }
  const bool spreading = TargetSpreading && candidates.size() > 1;
  // Another of the player's fighters aims at it already.
  auto remembered = [&](int32_t target) {
    for (size_t r = 0; r < TargetMemory.size(); ++r)
      if (r != me.RecordNumber && TargetMemory[r] == target) return true;
    return false;
  };
  auto take = [&](int32_t target) {
    me.TargetFighter = target;
    if (me.RecordNumber < TargetMemory.size()) TargetMemory[me.RecordNumber] = target;
  };
  const TPoint cell{f->CellX, f->CellY};
  const int32_t range = SkillRange(slot, skillId);
  bool kept = false;
  if (const TFightHum* t = me.TargetFighter ? Fighter(me.TargetFighter) : nullptr) {
    kept = SkillTargetInArea(f->BodySize, cell, range, skillId, {t->CellX, t->CellY}) &&
           !(spreading && remembered(me.TargetFighter));
  }
  if (!kept) {
    int32_t taken = 0, takenDistance = 0, aside = 0;
    for (int32_t c : candidates) {
      if (!IsValidTarget(slot, c, true)) continue;
      const TFightHum& t = *Fighters[static_cast<size_t>(c)];
      const int32_t d = world::GridDistance(t.CellX, t.CellY, cell.X, cell.Y);
      // Without WideField the nearest candidate wins and equal distances keep the one higher on
      // the screen: distances 5, 3, 3 pick the second. With WideField the first one taken ends the
      // search.
      if (taken == 0) {
        // A candidate another fighter aims at is put aside while nothing is taken; the first of
        // them is used only if no other turns up and the fighter has no target yet.
        if (spreading && remembered(c)) {
          if (aside == 0) aside = c;
          continue;
        }
        taken = c;
        takenDistance = d;
      } else if (WideField) {
        break;
      } else if (d < takenDistance) {
        taken = c;
        takenDistance = d;
      }
    }
    if (taken != 0)
      take(taken);
    else if (me.TargetFighter == 0 && aside != 0)
      take(aside);
  }
  ChooseStructureTarget(slot, skillId);
}

void TFightField::ChooseStructureTarget(int32_t slot, uint16_t /*skillId*/) {
  const TFightHum* f = Fighter(slot);
  if (!f) return;
  int32_t best = 0, bestDistance = kNoCandidate;
  for (int32_t i = 1; i <= std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1); ++i) {
    if (!IsValidTarget(slot, i, false)) continue;
    const world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(i)];
    // The first valid structure of side 0 ends the scan, so nothing behind it is compared.
    if (s.Side == 0) break;
    const int32_t d = world::GridDistance(f->CellX, f->CellY, s.GridCells[1].Column, s.GridCells[1].Row);
    // Distance is measured to the structure's first cell. A tie is settled by a random draw, so of
    // equally near structures it need not be the first that is kept.
    if (best == 0 || d < bestDistance || (d == bestDistance && platform::Random(100) + 1 > 50)) {
      best = i;
      bestDistance = d;
    }
  }
  Search[static_cast<size_t>(slot)].TargetStructure = best;
}

bool TFightField::PresetTarget(int32_t slot, uint16_t skillId) {
  if (slot < 1 || slot >= kFighterSlots) return false;
  const TPresetRow row = PresetRow(slot);
  if (!row.State) return false;
  // The fighter code's reachability tests move the search's targets and the
  // fighter's approach mode; the target choice keeps its own.
  auto reachable = [&](int32_t index, bool isFighter) {
    if (PresetReachable) return PresetReachable(slot, index, isFighter);
    TFightHum* f = Fighter(slot);
    TFighterSearch& me = Search[static_cast<size_t>(slot)];
    const int32_t fighter = me.TargetFighter, structure = me.TargetStructure;
    const uint8_t approach = f->AutoApproach;
    const bool answer =
        isFighter ? AutoCanHitFighter(slot, skillId, false, index) : AutoCanHitObject(slot, skillId, false, index);
    me.TargetFighter = fighter;
    me.TargetStructure = structure;
    f->AutoApproach = approach;
    return answer;
  };
  if (row.TargetKind == 1 && IsValidTarget(slot, row.TargetIndex, true)) return reachable(row.TargetIndex, true);
  if (row.TargetKind == 2 && IsValidTarget(slot, row.TargetIndex, false)) return reachable(row.TargetIndex, false);
  return false;
}

namespace {

// TargetCellInArea with the skill's shape and the fighter's range read once.
bool CellInArea(TFightField& field, int32_t slot, TPoint cell, int32_t target, bool givenTarget,
                const TSkillShape& shape, int32_t range, TPoint& out) {
  out = {0, 0};
  const TFightHum* f = slot > 0 ? field.Fighter(slot) : nullptr;
  if (!f) return false;
  const TFighterSearch& me = field.Search[static_cast<size_t>(slot)];
  // A given target of 0 falls back to the stored one; SearchApproachCell relies on this when it
  // passes 0 in fighter mode.
  const int32_t aimed = givenTarget && target != 0 ? target : me.TargetFighter;
  const TFightHum* t = aimed >= 1 ? field.Fighter(aimed) : nullptr;
  const world::TSetSceElement* structure = nullptr;
  // A given fighter standing on a structure is reached through the cells of that structure, any of
  // which will do. Without a given target the stored structure goes before the stored fighter.
  if (givenTarget && t) structure = field.StructureSlots.Structure(field.StructureAtCell(t->CellX, t->CellY, false));
  if (!givenTarget && me.TargetStructure != 0) structure = field.StructureSlots.Structure(me.TargetStructure);
  auto tryCell = [&](TPoint c) {
    if (!ShapeTargetInArea(field, shape, f->BodySize, cell, range, c)) return false;
    out = c;
    return true;
  };
  if (structure) {
    for (int32_t k = 1; k <= std::min<int32_t>(structure->CellCount, world::kMaxElementCells); ++k)
      if (tryCell(
              {structure->GridCells[static_cast<size_t>(k)].Column, structure->GridCells[static_cast<size_t>(k)].Row}))
        return true;
    return false;
  }
  if (!t) return false;
  return AutoSearchEachFootprintCell(t->BodySize, {t->CellX, t->CellY}, tryCell);
}

}  // namespace

bool TFightField::TargetCellInArea(int32_t slot, TPoint cell, int32_t target, bool givenTarget, uint16_t skillId,
                                   TPoint& out) {
  const TSkillShape shape = ShapeOfSkill(skillId);
  return CellInArea(*this, slot, cell, target, givenTarget, shape, SkillRange(slot, skillId), out);
}

// The search looks for the cheapest cell within this move from which the skill reaches the target,
// and where there is none, for a cell on the way to it. The fighter's own cell is the answer when
// neither is found.
void TFightField::SearchApproachCell(int32_t slot, TPoint goal, uint16_t skillId, bool fighterMode, bool preset,
                                     bool goalFlag, TPoint& out) {
  TFightHum* f = Fighter(slot);
  if (!f) return;
  TFighterSearch& me = Search[static_cast<size_t>(slot)];
  const TPoint own{f->CellX, f->CellY};
  out = own;
  me.PathCount = 0;
  me.Path = {};
  if (!world::InFightGridPt(own)) return;
  BuildAutoBlockMap(slot, me.MoveMap);
  BuildMoveMap(slot, own, true, me.MoveMap);
  const int32_t budget = MoveBudget(slot);
  TPoint aim = own;
  bool mode = fighterMode;
  int32_t target = 0;
  if (goalFlag) {
    // A given goal replaces both stored targets by what stands on it, a fighter before a
    // structure. On an empty goal the target stays 0, and in fighter mode the aim then stays on
    // the fighter's own cell.
    me.TargetFighter = me.TargetStructure = 0;
    if (world::InFightGridPt(goal)) {
      if (const uint8_t tag = Grid.OccupantSlotAt(goal.X, goal.Y)) {
        me.TargetFighter = target = tag;
        mode = true;
      } else if (const uint8_t s = StructureAtCell(goal.X, goal.Y, false)) {
        me.TargetStructure = target = s;
        mode = false;
      }
    }
  } else if (preset) {
    const TPresetRow row = PresetRow(slot);
    if (row.TargetKind == 1 || row.TargetKind == 2) target = row.TargetIndex;
  } else {
    target = mode ? me.TargetFighter : me.TargetStructure;
  }
  const TFightHum* aimed = mode && target >= 1 ? Fighter(target) : nullptr;
  const world::TSetSceElement* structure = mode ? nullptr : StructureSlots.Structure(target);
  if (aimed) aim = {aimed->CellX, aimed->CellY};
  if (structure) aim = {structure->GridCells[1].Column, structure->GridCells[1].Row};
  if (aimed || structure) {
    // Living fighters near the target, of its side or of side 4, are gathered for the count below,
    // up to kMaxSupporters; the target itself is not left out.
    std::vector<int32_t> supporters;
    if (aimed && !goalFlag) {
      for (int32_t i = 1; i < kFighterSlots && supporters.size() < kMaxSupporters; ++i) {
        const TFightHum& s = *Fighters[static_cast<size_t>(i)];
        if (!s.Used || s.Hp < 1 || world::GridDistance(s.CellX, s.CellY, aim.X, aim.Y) > kSupporterReach) continue;
        if (s.Side == aimed->Side || s.Side == kAnySide) supporters.push_back(i);
      }
    }
    const gamedb::TGameTables* tables = actors::Tables();
    const bool flagged = !goalFlag && tables && gamedb::IsFlaggedSkill(tables->Skill, skillId);
    const TSkillShape shape = ShapeOfSkill(skillId);
    const int32_t range = SkillRange(slot, skillId);
    int32_t best = kNoCandidate, bestCount = 0;
    const TPoint a = AutoSearchStep(own, kAutoSearchLT, kSearchReach),
                 b = AutoSearchStep(own, kAutoSearchRB, kSearchReach);
    for (int32_t col = a.X; col <= b.X; ++col) {
      for (int32_t row = a.Y; row <= b.Y; ++row) {
        const TPoint cell{col, row};
        if (!world::InFightGridPt(cell) || cell == own) continue;
        const int32_t v = At(me.MoveMap, cell);
        if (v == kMoveUnreached || v == kMoveWall || v > budget) continue;
        // Only a strictly cheaper cell goes on, so of equal costs the first one accepted stays.
        // The footprint is tested with occupants here, since the fighter would have to stand on
        // the cell.
        if (!FootprintFits(slot, col, true, me.MoveMap, row) || v >= best) continue;
        TPoint hit;
        if (!CellInArea(*this, slot, cell, 0, mode, shape, range, hit) || !world::InFightGridPt(hit)) continue;
        if (flagged) {
          int32_t count = 0;
          for (int32_t s : supporters) count += mode && CellInArea(*this, slot, cell, s, true, shape, range, hit);
          // For a flagged skill a cheaper cell must also reach at least as many supporters as the
          // best so far. With 2 counted, a cell with 1 is dropped, one with 3 is taken and another
          // with 2 is left to the random draw.
          if (count < bestCount || (count == bestCount && platform::Random(100) < 50)) continue;
          bestCount = count;
        }
        best = v;
        aim = cell;
      }
    }
  }
  // The map built above still holds, so no rebuild is asked for. If no cell was found the aim is
  // still the target's cell, and the path towards it is cut to the budget.
  TrimPathToRange(slot, aim, out, false);
}

void TFightField::TrimPathToRange(int32_t slot, TPoint goal, TPoint& out, bool rebuild) {
  TFightHum* f = Fighter(slot);
  if (!f) return;
  TFighterSearch& me = Search[static_cast<size_t>(slot)];
  const TPoint own{f->CellX, f->CellY};
  out = own;
  if (!world::InFightGridPt(own)) return;
  if (rebuild) {
    BuildAutoBlockMap(slot, me.MoveMap);
    BuildMoveMap(slot, own, true, me.MoveMap);
  }
  const int32_t budget = MoveBudget(slot);
  me.PathCount = 1;
  me.Path[1] = goal;
  const int32_t v = world::InFightGridPt(goal) ? At(me.MoveMap, goal) : 0;
  TPoint current = goal;
  for (int32_t value = v; value >= 1; --value) TraceStep(slot, current, value, me, me.MoveMap);
  auto within = [&](TPoint p) {
    if (!world::InFightGridPt(p)) return false;
    const int32_t m = At(me.MoveMap, p);
    return m != kMoveWall && m >= 1 && m <= budget;
  };
  TPoint result = goal;
  // Going from the goal inwards, the first cell that is within the budget and has room for the
  // body is the farthest one the fighter can stand on along this path. With budget 4 and costs 7,
  // 5, 3 the cell of cost 3 is taken.
  for (int32_t i = 1; i <= me.PathCount; ++i) {
    const TPoint p = me.Path[static_cast<size_t>(i)];
    if (within(p) && FootprintFits(slot, p.X, true, me.MoveMap, p.Y)) {
      result = p;
      break;
    }
  }
  // If not even this holds, out keeps the fighter's own cell; the same happens if another fighter
  // stands on the result.
  if (!within(result)) return;
  const uint8_t tag = Grid.OccupantSlotAt(result.X, result.Y);
  if (tag == 0 || tag == slot) out = result;
}

void TFightField::NearestReachableCell(int32_t slot, TPoint goal, TPoint& out) {
  const TFightHum* f = Fighter(slot);
  SearchApproachCell(slot, goal, f ? f->ChosenSkill : kBasicSkill, true, false, true, out);
}

uint16_t TFightField::PickPresetSkill(int32_t slot) {
  if (slot < 1 || slot >= kFighterSlots) return kBasicSkill;
  const gamedb::TGameTables* tables = actors::Tables();
  for (int32_t preset = 1; preset <= 5; ++preset) {
    const uint16_t skill =
        PresetSkillOf ? PresetSkillOf(slot, preset) : manager_.RoundWindows.RecentSkillOf(slot, preset);
    uint16_t checked = skill;
    if ((SkillChoiceCheck ? SkillChoiceCheck(slot, skill) : ValidateSkillChoice(checked, false)) != 0) continue;
    // The first preset that passes decides: if its id has no table row the basic skill is returned
    // and later presets are not tried.
    return tables && tables->Skill.IndexOf(skill) != 0 ? skill : kBasicSkill;
  }
  return kBasicSkill;
}

void TFightField::TargetRefusal(int32_t slot, int32_t target, bool isFighter) {
  const TFightHum* f = slot > 0 ? Fighter(slot) : nullptr;
  if (!f) return;
  // An index that is out of range or names no structure ends here without a message, so the
  // Structure call below is sure to find an object.
  if (isFighter ? target > 100 : (target > 200 || (target != 0 && !StructureSlots.Structure(target)))) return;
  widgets::TNoticeBoxes& notices = widgets::NoticeBoxes();
  auto show = [&notices](const char* text) { notices.ShowText(base::Big5Text(text), kRefusalMs); };
  const gamedb::TGameTables* tables = actors::Tables();
  const uint16_t skill = f->ChosenSkill;
  const uint8_t kind = tables ? tables->Skill.TargetKindOf(skill) : 0;
  if (target <= 0) {
    show("沒有可使用的目標");
    return;
  }
  if (!isFighter) {
    const world::TSetSceElement& s = *StructureSlots.Structure(target);
    if (kind != 0) {
      show("不可對建築物施展");
      return;
    }
    if (s.Side == f->Side) show("不可對我方進行攻擊");
    if (NotForStructures(skill)) show("無法對該目標使用");
    return;
  }
  const TFightHum* t = Fighter(target);
  if (!t) return;
  const bool own = t->Side == f->Side;
  // The target kind says who may be aimed at: 0 the other side, 1 the own side, 3 the fighter
  // itself, 5 the own side without itself. Kind 2 gives no message here.
  switch (kind) {
    case 0: {
      if (own) {
        const uint16_t row = tables ? tables->Skill.IndexOf(skill) : 0;
        const uint8_t effect = row ? tables->Skill.Rows().U8(row, gamedb::SkillOffset::Byte116) : 0;
        show(effect == 3 ? "沒有可使用的目標" : "不可對我方進行攻擊");
      } else if (t->Status53) {
        show("沒有可使用的目標");
      }
      return;
    }
    case 1:
      if (!own) show("不可對敵方施展");
      return;
    case 2:
      return;
    case 3:
      if (t != f) show("該技能只能對自己使用");
      return;
    case 5:
      if (!own || t == f) show("無法對該目標使用");
      return;
    default:
      show("沒有可使用的目標");
  }
}

// skillIndex is a table row, not an id, and is turned into the id first; a row out of range gives
// id 0. Mode 0 is for another side's structures, mode 1 for the own side's, and there only for
// skill 20065.
bool TFightField::StructureTargetCheck(uint8_t mode, int32_t slot, uint16_t skillIndex, int32_t row,
                                       int32_t col) const {
  const TFightHum* f = Fighter(slot);
  const world::TSetSceElement* s = StructureSlots.Structure(StructureAtCell(col, row, false));
  if (!f || !s) return false;
  const gamedb::TGameTables* tables = actors::Tables();
  const uint16_t id =
      tables && skillIndex != 0 && skillIndex <= tables->Skill.Count() ? tables->Skill.Rows().IdOf(skillIndex) : 0;
  if (mode == 1) return s->Side == f->Side && id == 20065;
  if (mode == 0) return s->Side != f->Side && !NotForStructures(id);
  return false;
}

// The mode says whose fighter may be hit: 0 another side's, 1 the own side's, 3 the fighter
// itself, 5 the own side's without itself; other values accept nobody. The cell is given as row,
// then column.
bool TFightField::FighterTargetCheck(uint8_t mode, uint8_t targetKind, int32_t row, int32_t col, int32_t slot) const {
  const TFightHum* f = Fighter(slot);
  const uint8_t occupant = FighterAtCell(col, row);
  const TFightHum* t = occupant ? Fighter(occupant) : nullptr;
  if (!f || !t || t->WaitingForRound) return false;
  // Kind 8 needs a fallen target, kind 13 takes it in either state and the others need at least 1
  // Hp.
  if (targetKind == 8 ? t->Hp > 0 : targetKind != 13 && t->Hp < 1) return false;
  const gamedb::rFightEnterInfo* entry = manager_.EntryRecord();
  // A fighter in a safe zone is refused in each mode, for its own side as well.
  if (entry && Grid.IsSafeZoneCell(entry, EntryId, t->CellX, t->CellY)) return false;
  switch (mode) {
    case 0:
      return t->Side != f->Side;
    case 1:
      return t->Side == f->Side;
    case 3:
      return occupant == slot;
    case 5:
      return t->Side == f->Side && occupant != slot;
    default:
      return false;
  }
}

}  // namespace fight
