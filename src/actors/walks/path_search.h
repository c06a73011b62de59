#pragma once
// What the walk orders share with the path searches.
#include <cstdint>

namespace actors {

class THuman;

// The walker rules of a person on a grid byte: blocked when it shares a bit
// with the mask, or, for a water vehicle, when it is 0.
struct TWalkRule {
  uint8_t Mask = 0;
  bool ZeroBlocked = false;
  bool Blocks(uint8_t g) const { return (g & Mask) != 0 || (ZeroBlocked && g == 0); }
};
// Worked out once per search: riding, swimming in a listed scene or on foot.
TWalkRule WalkRuleOf(const THuman& p);
// The blocking mask of a vehicle's travel kind 0..3: 23, 31, 21, 20.
uint8_t WalkMask(uint8_t travelKind);

// Ids of class 105..107 walk as on a flying vehicle.
bool WalksAsStaff(const THuman& p);
// The listed-scene swimming condition: scene 58002 or 60016 usable and the
// person swims.
bool SwimsHere(const THuman& p);
// The four unsticking tests on a start cell's walk-grid byte; with
// staffExempt the on-foot test leaves staff out.
bool StuckOnCell(const THuman& p, uint8_t g, bool staffExempt);

}  // namespace actors
