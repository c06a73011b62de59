#pragma once
// The walks of the attack and skill area shapes, cell by cell in the order
// the shapes are defined in: the range shapes by range kind 0..11 (one table)
// and the effect shapes by effect kind. The field marks, tests and searches
// with them; a visitor returning true ends the walk.
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "base/types.h"

namespace fight {

class TFightField;

// The pictures the areas on the grid are marked with, as the fight field
// keeps them: the odd rows' cell chips of the shapes, and the flag of the
// win conditions' target zones (area_displays.cpp).
struct TAreaPictures {
  std::array<int32_t, 3> OddRowChips{-1, -1, -1};  // "MeEnter_2", "EnemyEnter_2", "Escape_2"
  int32_t WinTargetPic = -2;                       // -2 not looked up yet
};

// A borrowed callable bool(TPoint) or bool(TPoint, bool filtered).
template <class... Args>
class TCellVisit {
 public:
  // Borrowed for the call it is passed to.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TCellVisit>>>
  TCellVisit(F&& f)  // NOLINT(google-explicit-constructor)
      : object_(const_cast<void*>(static_cast<const void*>(&f))), call_([](void* o, Args... a) {
          return static_cast<bool>((*static_cast<std::remove_reference_t<F>*>(o))(a...));
        }) {}
  bool operator()(Args... a) const { return call_(object_, a...); }

 private:
  void* object_;
  bool (*call_)(void*, Args...);
};
using TRangeVisit = TCellVisit<TPoint>;
using TEffectVisit = TCellVisit<TPoint, bool>;

// Range kinds 0..11 around the centre with size n; kind 9 walks the field's
// cells, kind 11 takes cells from minRange out, kind 1 of a fighter of size 2
// or more walks as kind 7. True when the visitor ended the walk.
bool WalkRangeShape(const TFightField& field, uint8_t kind, TPoint centre, int32_t n, int32_t minRange, int32_t size,
                    TRangeVisit visit);

// Whether a half-cell offset from the centre is a cell of range kind 0..8,
// 10 or 11 (kind 9 depends on the field's cells: false). The same cells the
// walks take, answered without walking.
bool RangeShapeHolds(uint8_t kind, TPoint offset, int32_t n, int32_t minRange, int32_t size);

// How an effect shape is walked: for marking (11.122's shapes) or for the
// area search, which differs for effect kinds 2 and 3.
struct TEffectWalk {
  uint8_t EffectKind = 0;
  uint8_t RangeKind = 0;
  TPoint User, Target;
  int32_t Radius = 1;  // the effect radius e, or the range for the wider shapes
  int32_t Size = 1;    // the fighter's size
  bool Search = false;
};
bool WalkEffectShape(const TFightField& field, const TEffectWalk& walk, TEffectVisit visit);

// The half-cell offset of a cell from a centre (dx + dy is even), and back.
// Inline, as the searches step every cell they relax.
inline TPoint HalfCellOffset(TPoint centre, TPoint cell) {
  return {2 * (cell.X - centre.X) + ((cell.Y & 1) - (centre.Y & 1)), cell.Y - centre.Y};
}
inline TPoint CellAtOffset(TPoint centre, TPoint offset) {
  const int32_t row = centre.Y + offset.Y;
  return {centre.X + (offset.X - ((row & 1) - (centre.Y & 1))) / 2, row};
}
// n steps in direction 1..8 in one jump (the same cell as n single steps);
// another direction leaves the cell.
inline TPoint StepCell(TPoint cell, int32_t direction, int32_t n) {
  // Half-cell offsets of one step T, RT, R, RB, B, LB, L, LT.
  static constexpr int8_t kUnitX[9] = {0, 0, 1, 2, 1, 0, -1, -2, -1};
  static constexpr int8_t kUnitY[9] = {0, -2, -1, 0, 1, 2, 1, 0, -1};
  if (direction < 1 || direction > 8 || n <= 0) return cell;
  return CellAtOffset(cell, {kUnitX[direction] * n, kUnitY[direction] * n});
}

// The bytes of a skill record the shapes read; all 0 for an unknown skill.
struct TSkillShape {
  bool Known = false;
  uint8_t TargetKind = 0, RangeKind = 0, EffectKind = 0, MinRange = 0;
};
TSkillShape ShapeOfSkill(uint16_t skillId);
// SkillTargetInArea for a skill's shape read once.
bool ShapeTargetInArea(const TFightField& field, const TSkillShape& shape, int32_t size, TPoint user, int32_t range,
                       TPoint target);

}  // namespace fight
