#pragma once
// The sizes of the fight field's slot tables, which the field's parts keep
// their per-slot state by.
#include <cstdint>

namespace fight {

inline constexpr int32_t kFighterSlots = 101;      // 0..100; 0 is the spare
inline constexpr int32_t kStructureSlots = 201;    // 0..200
inline constexpr int32_t kGroundObjectSlots = 51;  // 0..50; 0 holds none

}  // namespace fight
