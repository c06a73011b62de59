// The attack and skill area shapes on the battle grid: the range shapes as
// one table of walks, the effect shapes, the chip marking and the display of
// a chosen skill's range and effect areas.
#include "fight/grid/area_shapes.h"

#include <array>
#include <cstdlib>

#include "actors/sprite_world.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "world/grid_geometry.h"
#include "world/scene_element.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

// Directions run clockwise from the top. In half-cell offsets an even one moves both axes by 1 and
// an odd one moves a single axis by 2: RB is (1, 1), R is (2, 0) and T is (0, -2).
constexpr int32_t kT = 1, kRT = 2, kR = 3, kRB = 4, kB = 5, kLB = 6, kL = 7, kLT = 8;

TPoint Step(TPoint c, int32_t direction, int32_t n) { return StepCell(c, direction, n); }

// ---- the range walks, one per range kind; true when the visitor stopped

bool Walk0(const TFightField&, TPoint c, int32_t n, int32_t, const TRangeVisit& v) {
  // Each round takes the four diagonal cells at i and fills outwards from two of them, so every
  // cell with both offsets within n comes once and the centre never. For n = 2 the first round
  // gives 4 + 4 cells and the second 4, in all 12.
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t d : {kRT, kLB, kRB, kLT})
      if (v(Step(c, d, i))) return true;
    const TPoint rt = Step(c, kRT, i), lb = Step(c, kLB, i);
    for (int32_t j = 1; j <= n - i; ++j) {
      for (TPoint from : {rt, lb}) {
        if (v(Step(from, kLT, j)) || v(Step(from, kRB, j))) return true;
      }
    }
  }
  return false;
}

bool Walk1(const TFightField&, TPoint c, int32_t n, int32_t, const TRangeVisit& v) {
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t d : {kRB, kRT, kLB, kLT})
      if (v(Step(c, d, i))) return true;
  return false;
}

// The ring |dx| + |dy| = 2i from its top corner, single steps.
bool DiamondRing(TPoint c, int32_t i, const TRangeVisit& v) {
  TPoint p = Step(c, kT, i);
  for (int32_t d : {kRB, kLB, kLT, kRT}) {
    // Each side visits its starting corner and stops one short of the next, so no corner comes
    // twice: ring 1 has 8 cells, ring 2 has 16.
    for (int32_t s = 0; s < 2 * i; ++s) {
      if (v(p)) return true;
      p = Step(p, d, 1);
    }
  }
  return false;
}

bool Walk2(const TFightField&, TPoint c, int32_t n, int32_t, const TRangeVisit& v) {
  for (int32_t i = 1; i <= n; ++i)
    if (DiamondRing(c, i, v)) return true;
  return false;
}

bool Walk3(const TFightField&, TPoint c, int32_t n, int32_t, const TRangeVisit& v) {
  for (int32_t i = 1; i <= n; ++i) {
    // The square rings begin at 3, which leaves a hole around the centre. For n = 1 only ring 3 is
    // walked, four sides of 3 steps, 12 cells.
    const int32_t k = i + 2;
    TPoint p = Step(c, kLT, k);
    for (int32_t d : {kR, kB, kL, kT}) {
      for (int32_t s = 0; s < k; ++s) {
        if (v(p)) return true;
        p = Step(p, d, 1);
      }
    }
  }
  return false;
}

bool Walk4(const TFightField&, TPoint c, int32_t n, int32_t, const TRangeVisit& v) {
  // Starting at ring 2 leaves out the 8 cells next to the centre, and going to n + 1 keeps the
  // number of rings at n.
  for (int32_t i = 2; i <= n + 1; ++i)
    if (DiamondRing(c, i, v)) return true;
  return false;
}

bool Walk5(const TFightField&, TPoint c, int32_t n, int32_t, const TRangeVisit& v) {
  // Six directions are walked; R and L are left out, as RangeShapeHolds also does for kind 5.
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t d : {kLT, kT, kRT, kRB, kB, kLB})
      if (v(Step(c, d, i))) return true;
  return false;
}

bool Walk6(const TFightField&, TPoint c, int32_t n, int32_t, const TRangeVisit& v) {
  for (int32_t i = 1; i <= n; ++i) {
    TPoint p = Step(c, kT, i);
    for (int32_t d : {kRB, kLB, kLT, kRT}) {
      // The sides move two steps at a time, so a ring has 4i cells and only cells with both
      // offsets even are met: ring 1 is T, R, B and L.
      for (int32_t s = 0; s < i; ++s) {
        if (v(p)) return true;
        p = Step(p, d, 2);
      }
    }
  }
  return false;
}

// The middle three cells of each side of ring i, from the corners T, R, B, L.
bool SideMiddles(TPoint c, int32_t i, const TRangeVisit& v) {
  static constexpr std::array<std::array<int32_t, 2>, 4> kSides = {{{kT, kRB}, {kR, kLB}, {kB, kLT}, {kL, kRT}}};
  for (const auto& [corner, d] : kSides) {
    // From the corner, i - 1 steps lead to the cell before the side's middle. In ring 2 the side
    // from T gives offsets (1, -3), (2, -2) and (3, -1).
    TPoint p = Step(Step(c, corner, i), d, i - 1);
    for (int32_t t = 0; t < 3; ++t) {
      if (v(p)) return true;
      p = Step(p, d, 1);
    }
  }
  return false;
}

bool Walk7(const TFightField&, TPoint c, int32_t n, int32_t, const TRangeVisit& v) {
  for (int32_t i = 2; i <= n + 1; ++i)
    if (SideMiddles(c, i, v)) return true;
  return false;
}

// Ring 1 has sides of three cells including both corners, so each of its corners is visited twice;
// a visitor must bear the repeat.
bool Walk8(const TFightField&, TPoint c, int32_t n, int32_t, const TRangeVisit& v) {
  for (int32_t i = 1; i <= n; ++i)
    if (SideMiddles(c, i, v)) return true;
  return false;
}

// One wedge: starts c, start^1, start^2, ... while a field cell, each walked
// along `walk` while the cells are field cells; c itself is not taken.
bool Wedge(const TFightField& f, TPoint c, int32_t start, int32_t walk, const TRangeVisit& v) {
  // The loop has no count of its own and ends when the starting cell leaves the field. A gap in
  // the field cuts off what lies behind it in the same row; if c itself is no field cell, nothing
  // is visited.
  for (int32_t k = 0;; ++k) {
    const TPoint s = Step(c, start, k);
    if (!f.Grid.IsFieldCell(s.X, s.Y)) return false;
    for (TPoint p = s; f.Grid.IsFieldCell(p.X, p.Y); p = Step(p, walk, 1))
      if (p != c && v(p)) return true;
  }
}

// The first wedge opens to the left and the second to the right, both up to the edge of the field
// whatever the range is.
bool Walk9(const TFightField& f, TPoint c, int32_t, int32_t, const TRangeVisit& v) {
  return Wedge(f, c, kLT, kLB, v) || Wedge(f, c, kRT, kRB, v);
}

// A rhombus of (n + 1) x (n + 1) cells: starts along `start`, rows along `walk`.
bool Rhombus(TPoint c, int32_t n, int32_t start, int32_t walk, const TRangeVisit& v) {
  for (int32_t k = 1; k <= n + 1; ++k) {
    TPoint p = Step(c, start, k - 1);
    for (int32_t t = 0; t <= n; ++t) {
      // The centre is the first cell of the first row and is passed over, so n = 2 gives 9 - 1 = 8
      // cells.
      if (p != c && v(p)) return true;
      p = Step(p, walk, 1);
    }
  }
  return false;
}

bool Walk10(const TFightField&, TPoint c, int32_t n, int32_t, const TRangeVisit& v) {
  return Rhombus(c, n, kLT, kLB, v) || Rhombus(c, n, kRT, kRB, v);
}

bool Walk11(const TFightField& f, TPoint c, int32_t n, int32_t minRange, const TRangeVisit& v) {
  const int32_t from = std::max(minRange, 1);
  // Walk0 supplies the cells and this filter drops the ones nearer than the minimum range; a
  // minimum of 0 counts as 1.
  auto within = [&](TPoint p) { return world::GridDistance(c.X, c.Y, p.X, p.Y) >= from && v(p); };
  return Walk0(f, c, n, minRange, TRangeVisit(within));
}

using TRangeWalk = bool (*)(const TFightField&, TPoint, int32_t, int32_t, const TRangeVisit&);
// The index is the range kind from the skill table, so the order must not change. The walks share
// one signature for this, though few of them use the field or the minimum range.
constexpr std::array<TRangeWalk, 12> kRangeWalks = {Walk0, Walk1, Walk2, Walk3, Walk4,  Walk5,
                                                    Walk6, Walk7, Walk8, Walk9, Walk10, Walk11};

// ---- effect shapes

bool EvenDirection(int32_t d) { return d == kRT || d == kRB || d == kLB || d == kLT; }

// The beam of effect kind 2 with range kind 1: cells from s steps out, with
// side cells for a large fighter.
bool Beam(const TEffectWalk& w, const TEffectVisit& v) {
  // The first step clears the fighter's own body: size 1 starts at 1, size 3 at 2 with one cell on
  // either side, a beam three cells wide.
  const int32_t s = w.Size / 2 + 1;
  const int32_t d = s == 1 ? world::GridLineDirTo(w.User.X, w.User.Y, w.Target.X, w.Target.Y, w.Radius)
                           : world::GridDiagonalDirTo(w.User.X, w.User.Y, w.Target.X, w.Target.Y);
  if (!EvenDirection(d)) return false;
  const bool across = d == kRT || d == kLB;
  const int32_t sideA = across ? kLT : kRT, sideB = across ? kRB : kLB;
  for (int32_t k = 0; k < w.Radius; ++k) {
    const TPoint cell = Step(w.User, d, s + k);
    if (v(cell, false)) return true;
    if (w.Size == 1) continue;
    for (int32_t m = 1; m <= s / 2; ++m)
      if (v(Step(cell, sideA, m), false) || v(Step(cell, sideB, m), false)) return true;
  }
  return false;
}

bool Line(const TEffectWalk& w, int32_t d, bool inGridOnly, const TEffectVisit& v) {
  for (int32_t k = 1; k <= w.Radius; ++k) {
    const TPoint cell = Step(w.User, d, k);
    if (inGridOnly && !world::InFightGridPt(cell)) continue;
    if (v(cell, false)) return true;
  }
  return false;
}

bool Kind2(const TEffectWalk& w, const TEffectVisit& v) {
  const int32_t d = world::GridLineDirTo(w.User.X, w.User.Y, w.Target.X, w.Target.Y, w.Radius);
  if (!w.Search) {
    if (w.RangeKind == 1) return Beam(w, v);
    return w.RangeKind == 5 && d >= 1 && d <= 8 && Line(w, d, false, v);
  }
  // For a large fighter the wide beam is tried first; if no cell of it stops the walk, the single
  // line from the fighter's centre follows.
  if (w.Size > 1 && w.RangeKind == 1 && Beam(w, v)) return true;
  if (w.RangeKind == 1 && !EvenDirection(d)) return false;
  if (w.RangeKind == 5 && (d == 0 || d == kR || d == kL)) return false;
  return Line(w, d, true, v);
}

bool Kind3(const TFightField& f, const TEffectWalk& w, const TEffectVisit& v) {
  // In display this kind has no cells of its own: ShowSkillAreas colours the range shape as the
  // effect instead.
  if (!w.Search) return false;
  for (int32_t slot = 0; slot < kFighterSlots; ++slot) {
    const TFightHum* h = f.Fighter(slot);
    if (!h || !h->Used) continue;
    const TPoint cell{h->CellX, h->CellY};
    // A body of size 3 is walked as three rows of three from the RB side to the LT side, so one
    // fighter can be handed over up to nine times.
    if (h->BodySize >= 3 && h->BodySize % 2 == 1) {
      const int32_t r = (h->BodySize - 1) / 2;
      TPoint row = Step(cell, kRB, r);
      for (int32_t t = 0; t < h->BodySize; ++t) {
        if (v(row, true)) return true;
        for (int32_t m = 1; m <= r; ++m)
          if (v(Step(row, kRT, m), true) || v(Step(row, kLB, m), true)) return true;
        row = Step(row, kLT, 1);
      }
    } else if (v(cell, true)) {
      return true;
    }
  }
  for (int32_t i = 1; i <= std::min<int32_t>(f.StructureSlots.StructureCount, kStructureSlots - 1); ++i) {
    const world::TSetSceElement* s = f.StructureSlots.Structure(i);
    if (!s || s->Destroyed) continue;
    for (int32_t k = 1; k <= std::min<int32_t>(s->CellCount, world::kMaxElementCells); ++k) {
      const world::TElementCell& c = s->GridCells[static_cast<size_t>(k)];
      if (v({c.Column, c.Row}, true)) return true;
    }
  }
  return false;
}

bool Kind7(const TFightField& f, const TEffectWalk& w, const TEffectVisit& v) {
  const int32_t side = world::GridSideConeDir(w.User.X, w.User.Y, w.Target.X, w.Target.Y);
  // The area opens towards the side the target is on; a target in neither side cone gives no area.
  // Range kind 9 runs to the edge of the field, kind 10 uses the radius.
  if (side != kR && side != kL) return false;
  const int32_t start = side == kR ? kRT : kLT, walk = side == kR ? kRB : kLB;
  auto filtered = [&](TPoint p) { return v(p, true); };
  if (w.RangeKind == 9) return Wedge(f, w.User, start, walk, TRangeVisit(filtered));
  if (w.RangeKind == 10) return Rhombus(w.User, w.Radius, start, walk, TRangeVisit(filtered));
  return false;
}

bool Kind99(const TEffectWalk& w, const TEffectVisit& v) {
  const TPoint off = HalfCellOffset(w.User, w.Target);
  int32_t a = kRT, b = kLT;  // upper
  // The longer axis picks the pair of diagonals on the target's side, and a tie goes to the
  // vertical one: offset (3, -1) gives RT and RB, offset (2, 2) gives RB and LB.
  if (std::abs(off.Y) >= std::abs(off.X)) {
    if (off.Y > 0) a = kRB, b = kLB;
  } else if (off.X > 0) {
    a = kRT, b = kRB;
  } else {
    a = kLB, b = kLT;
  }
  for (int32_t d : {a, b})
    for (int32_t i = 1; i <= w.Radius; ++i)
      if (v(Step(w.User, d, i), false)) return true;
  return false;
}

}  // namespace

// This answers by arithmetic what the walks enumerate, so a changed walk needs the same change
// here. Kind 9 has no formula and gets false; InSideWedges decides it.
bool RangeShapeHolds(uint8_t kind, TPoint o, int32_t n, int32_t minRange, int32_t size) {
  const int32_t ax = std::abs(o.X), ay = std::abs(o.Y);
  const int32_t most = std::max(ax, ay), sum = ax + ay;
  // Offsets between cells have an even sum in half cells, so an odd sum is no cell; the centre
  // belongs to no shape.
  if (sum == 0 || sum % 2 != 0) return false;
  // The middles of the sides of rings from..to: within one step of (±i, ±i).
  auto sideMiddle = [&](int32_t from, int32_t to) {
    const int32_t i = sum / 2;
    return i >= from && i <= to && std::abs(ax - i) <= 1;
  };
  switch (kind) {
    case 0:
      return most <= n;
    case 1:
      // From size 2 on, range kind 1 becomes kind 7, as in WalkRangeShape.
      return size >= 2 ? sideMiddle(2, n + 1) : ax == ay && ax <= n;
    case 2:
      return sum <= 2 * n;
    case 3:
      return most >= 3 && most <= n + 2;
    case 4:
      return sum >= 4 && sum <= 2 * n + 2;
    case 5:
      return (ax == 0 && ay <= 2 * n) || (ax == ay && ax <= n);
    case 6:
      return o.X % 2 == 0 && o.Y % 2 == 0 && sum <= 2 * n;
    case 7:
      return sideMiddle(2, n + 1);
    case 8:
      return sideMiddle(1, n);
    case 10: {
      // a steps LT (RT) then b steps LB (RB), a and b in 0..n.
      const int32_t b2 = ax + o.Y, a2 = ax - o.Y;
      // The sums undo the steps: one LT and two LB give offset (-3, 1), hence 2 for LT and 4 for
      // LB, twice the step counts. A value below 0 lies outside the side cones.
      return b2 >= 0 && a2 >= 0 && b2 <= 2 * n && a2 <= 2 * n;
    }
    case 11:
      return most >= std::max(minRange, 1) && most <= n;
    default:
      return false;
  }
}

bool WalkRangeShape(const TFightField& field, uint8_t kind, TPoint centre, int32_t n, int32_t minRange, int32_t size,
                    TRangeVisit visit) {
  if (kind >= kRangeWalks.size()) return false;
  if (kind == 1 && size >= 2) kind = 7;
  return kRangeWalks[kind](field, centre, n, minRange, visit);
}

// The visitor's flag tells whether the cell must also lie in the skill's range from the user; the
// result is true when the visitor stopped the walk.
bool WalkEffectShape(const TFightField& f, const TEffectWalk& w, TEffectVisit v) {
  const TPoint t = w.Target, u = w.User;
  switch (w.EffectKind) {
    case 0:
      return v(t, false);
    case 1:
    case 9:
      // The target's own cell comes unfiltered and the arms filtered; radius 2 gives 1 + 8 cells.
      if (v(t, false)) return true;
      for (int32_t i = 1; i <= w.Radius; ++i)
        for (int32_t d : {kRT, kRB, kLT, kLB})
          if (v(Step(t, d, i), true)) return true;
      return false;
    case 2:
      return Kind2(w, v);
    case 3:
      return Kind3(f, w, v);
    case 4:
      if (v(t, true)) return true;
      for (int32_t i = 1; i <= w.Radius; ++i)
        for (int32_t d : {kT, kRT, kR, kRB, kB, kLB, kL, kLT})
          if (v(Step(t, d, i), true)) return true;
      return false;
    case 5: {
      if (v(t, false)) return true;
      auto filtered = [&](TPoint p) { return v(p, true); };
      // The radius in the walk is not used for this kind: the area is always the target and the 12
      // cells Walk0 finds for n = 2.
      return Walk0(f, t, 2, 0, TRangeVisit(filtered));
    }
    case 6: {
      // The area lies across the direction to the target and runs through the user: towards RT or
      // LB it extends to LT and RB, otherwise to RT and LB.
      const int32_t d = world::GridDiagonalDirTo(u.X, u.Y, t.X, t.Y);
      const bool across = d == kRT || d == kLB;
      for (int32_t i = 1; i <= w.Radius; ++i)
        if (v(Step(u, across ? kRT : kLT, i), true) || v(Step(u, across ? kLB : kRB, i), true)) return true;
      return false;
    }
    case 7:
      return Kind7(f, w, v);
    case 8: {
      const int32_t d = world::GridDiagonalDirTo(u.X, u.Y, t.X, t.Y);
      const bool across = d == kRT || d == kLB;
      for (int32_t i = 1; i <= w.Radius; ++i) {
        const TPoint cell = Step(u, d, i);
        if (v(cell, true) || v(Step(cell, across ? kLT : kRT, 1), true) || v(Step(cell, across ? kRB : kLB, 1), true))
          return true;
      }
      return false;
    }
    case 99:
      return Kind99(w, v);
    default:
      return false;
  }
}

// ---- the field's marking and tests

namespace {

const gamedb::TFSkill* SkillTable() {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  return tables ? &tables->Skill : nullptr;
}

}  // namespace

// Without tables or with an unknown id the shape stays not Known, and ShapeTargetInArea refuses
// each target for it.
TSkillShape ShapeOfSkill(uint16_t skillId) {
  TSkillShape shape;
  const gamedb::TFSkill* skills = SkillTable();
  const uint16_t row = skills ? skills->IndexOf(skillId) : 0;
  if (row == 0) return shape;
  namespace SkillOff = gamedb::SkillOffset;
  const gamedb::TTableFile& rows = skills->Rows();
  shape.Known = true;
  shape.TargetKind = rows.U8(row, SkillOff::TargetKind);
  shape.RangeKind = rows.U8(row, SkillOff::Byte114);
  shape.EffectKind = rows.U8(row, SkillOff::Byte116);
  shape.MinRange = rows.U8(row, SkillOff::Byte110);
  return shape;
}

namespace {

TSkillShape ShapeOf(uint16_t skillId) { return ShapeOfSkill(skillId); }

}  // namespace

void TFightField::LookUpOddRowChips() {
  OddRowChips = {world::ResolvePicture(context_.Pictures, "MeEnter_2"),
                 world::ResolvePicture(context_.Pictures, "EnemyEnter_2"),
                 world::ResolvePicture(context_.Pictures, "Escape_2")};
}

void TFightField::MarkCell(int32_t col, int32_t row, uint8_t chip) {
  if (!world::InFightGrid(col, row)) return;
  const TBattleCell& cell = Grid.Cells[col][row];
  if (cell.Kind == kCellNone || !Chips) return;
  // A range chip on an occupied cell also clears that fighter's RangeMark, so drawing changes the
  // search state.
  if (chip == kChipRange && cell.OccupantSlot != 0) {
    if (const TFightHum* f = Fighter(cell.OccupantSlot); f && f->Id != 0) Search[f->Slot].RangeMark = 0;
  }
  const TPoint p = world::GridCellToScreen(col, row);
  const int32_t y = p.Y - 50 * cell.Height;
  if (row % 2 != 0 && (chip == kChipMove || chip == kChipEffect || chip == kChipRange)) {
    Chips->DrawPic(p.X, y,
                   OddRowChips[chip == kChipMove     ? 0
                               : chip == kChipEffect ? 1
                                                     : 2],
                   View.CameraX, View.CameraY);
    return;
  }
  Chips->DrawKind(p.X, y, chip, View.CameraX, View.CameraY);
}

void TFightField::MarkCellPicture(int32_t col, int32_t row, int32_t picture) {
  if (!Grid.IsFieldCell(col, row) || !Chips) return;
  const TPoint p = world::GridCellToScreen(col, row);
  Chips->DrawPic(p.X, p.Y + CellHeightOffset(col, row), picture, View.CameraX, View.CameraY);
}

bool TFightField::RangeShape(uint8_t kind, uint8_t mode, TPoint centre, int32_t n, TPoint target, uint8_t chip,
                             int32_t minRange, int32_t size) {
  // Mode 1 draws nothing and stops at the target, its answer being whether the shape holds it; any
  // other mode marks the whole shape and returns false.
  if (mode == 1) {
    auto hit = [target](TPoint p) { return p == target; };
    return WalkRangeShape(*this, kind, centre, n, minRange, size, hit);
  }
  auto mark = [this, chip](TPoint p) {
    MarkCell(p.X, p.Y, chip);
    return false;
  };
  WalkRangeShape(*this, kind, centre, n, minRange, size, mark);
  return false;
}

bool TFightField::InSideWedges(TPoint centre, TPoint target) const {
  if (centre == target) return false;
  const int32_t side = world::GridSideConeDir(centre.X, centre.Y, target.X, target.Y);
  return side == kR || side == kL;
}

bool ShapeTargetInArea(const TFightField& field, const TSkillShape& shape, int32_t size, TPoint user, int32_t range,
                       TPoint target) {
  if (!shape.Known) return false;
  // The shapes leave out the centre, so skills that may be used on the fighter's own cell are let
  // through before the shape is asked.
  if (user == target && (shape.TargetKind == 1 || shape.TargetKind == 3 || shape.EffectKind == 3)) return true;
  if (shape.RangeKind == 9) return field.InSideWedges(user, target);
  if (shape.RangeKind == 11 && user == target) return shape.MinRange == 0;
  return RangeShapeHolds(shape.RangeKind, HalfCellOffset(user, target), range, shape.MinRange, size);
}

bool TFightField::SkillTargetInArea(int32_t size, TPoint user, int32_t range, uint16_t skillId, TPoint target) const {
  return ShapeTargetInArea(*this, ShapeOf(skillId), size, user, range, target);
}

int32_t TFightField::SkillRange(int32_t slot, uint16_t skillId) const {
  const TFightHum* f = Fighter(slot);
  return f ? f->SkillLevel(skillId) : 1;
}

int32_t TFightField::EffectRadius(int32_t slot) const {
  const TFightHum* f = Fighter(slot);
  return f && ShapeOf(f->ChosenSkill).EffectKind == 9 ? 2 : 1;
}

void TFightField::ShowSkillAreas(int32_t slot, uint16_t skillId, TPoint pointed) {
  const TFightHum* f = Fighter(slot);
  const TSkillShape shape = ShapeOf(skillId);
  if (!f || !shape.Known) return;
  TPoint p = pointed;
  // In a fixed layout the pointer is ignored and the fighter in PendingSlot is the target; with
  // none chosen nothing is marked.
  if (FixedLayout) {
    const TFightHum* selected = Fighter(manager_.PendingSlot);
    if (!selected || !selected->Used || manager_.PendingSlot < 1) return;
    p = {selected->CellX, selected->CellY};
  }
  const TPoint u{f->CellX, f->CellY};
  const int32_t r = SkillRange(slot, skillId);
  const bool inRange = SkillTargetInArea(f->BodySize, u, r, skillId, p);
  uint8_t chip = kChipRange;
  if (shape.TargetKind == 1 || shape.TargetKind == 3 || shape.EffectKind == 3) MarkCell(u.X, u.Y, kChipRange);
  if (shape.EffectKind == 3 && inRange) {
    MarkCell(u.X, u.Y, kChipEffect);
    chip = kChipEffect;
  }
  RangeShape(shape.RangeKind, 0, u, r, {}, chip, shape.MinRange, f->BodySize);
  // These kinds have a fixed reach around the target, 2 for kind 9 and 1 for the rest; the others
  // spread over the full range.
  const bool small = shape.EffectKind <= 1 || shape.EffectKind == 4 || shape.EffectKind == 5 || shape.EffectKind == 9;
  MarkEffectArea(slot, skillId, p, inRange, u, small ? (shape.EffectKind == 9 ? 2 : 1) : r, shape.EffectKind);
}

void TFightField::MarkEffectArea(int32_t slot, uint16_t skillId, TPoint target, bool inRange, TPoint user,
                                 int32_t radius, uint8_t effectKind) {
  // Kind 99 takes only a direction from the target, so it is shown even when the target is out of
  // range.
  if (!inRange && effectKind != 99) return;
  const TFightHum* f = Fighter(slot);
  if (!f) return;
  const TSkillShape shape = ShapeOf(skillId);
  const int32_t r = SkillRange(slot, skillId);
  TEffectWalk walk{effectKind, shape.RangeKind, user, target, radius, f->BodySize, false};
  auto mark = [&](TPoint p, bool filtered) {
    if (!filtered || SkillTargetInArea(f->BodySize, user, r, skillId, p)) MarkCell(p.X, p.Y, kChipEffect);
    return false;
  };
  WalkEffectShape(*this, walk, mark);
}

}  // namespace fight
