#pragma once
// The demo fight's last round (round 4, after the counter round) and the
// player's leave at its end: the
// player walks two cells and picks up 30 HP on the way, shows emotion 2,
// and monster 1 escapes, walking off the field; after the result panel
// the player leaves the field (11/1 on his cell) and the map returns.
#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"

namespace testkit {

inline constexpr uint16_t kDemoPickupHp = 30;
inline constexpr uint8_t kDemoEmotion = 2;
// Where the player's walk of round three ends (two cells up and right).
inline constexpr TPoint kDemoWalkTarget{6, 38};
// Round three plays this long after the fight clock's reset; the player's
// leave comes this long after the end (the result panel has gone by then).
inline constexpr uint32_t kDemoRoundThreeMs = 1000;
inline constexpr uint32_t kDemoLeaveAfterEndMs = 6000;

// The pickup (50/8), the walk (53/12), the emotion (32/1) and the escape
// (11/1 on monster 1).
std::vector<std::string> DemoRoundThreeBodies(uint32_t ownId);
// 11/1 on the player's cell after his walk.
std::string DemoPlayerLeaveBody();

}  // namespace testkit
