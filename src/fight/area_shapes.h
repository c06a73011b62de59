#pragma once
// The walks of the attack and skill area shapes, cell by cell in the order
// the shapes are defined in: the range shapes by range kind 0..11 (one table)
// and the effect shapes by effect kind. The field marks, tests and searches
// with them; a visitor returning true ends the walk.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "base/types.h"

namespace fight {

class TFightField;

// A borrowed callable bool(TPoint) or bool(TPoint, bool filtered).
template <class... Args>
class TCellVisit {
 public:
  // Borrowed for the call it is passed to.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TCellVisit>>>
  TCellVisit(F&& f)  // NOLINT(google-explicit-constructor)
      : object_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* o, Args... a) { return static_cast<bool>((*static_cast<std::remove_reference_t<F>*>(o))(a...)); }) {}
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

// The half-cell offset of a cell from a centre (dx + dy is even).
TPoint HalfCellOffset(TPoint centre, TPoint cell);

}  // namespace fight
