#pragma once
// The inn of the first scene: two keepers near the house door, one who
// lodges partners and one who lets the role rest, and a partner the inn
// keeps for the role.
#include <cstdint>

#include "base/types.h"

namespace mkdata {

// NPC table ids, the keepers' event NPC indexes and their home points.
inline constexpr uint16_t kInnKeeperId = 20205, kRestKeeperId = 20206, kLodgedFoxId = 20207;
inline constexpr uint16_t kInnKeeperIndex = 4, kRestKeeperIndex = 5;
inline constexpr TPoint kInnKeeperAt{1180, 360}, kRestKeeperAt{1240, 380};
// The night's price.
inline constexpr int32_t kInnRestPrice = 100;
// The bed the resting role lies on: two bag cells wide, so the rest shows
// its icon's footprint of its picture.
inline constexpr uint16_t kInnBedId = 39011, kInnBedPicture = 30190;

}  // namespace mkdata
