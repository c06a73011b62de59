#pragma once
// Look-ups of the game tables that no part answers yet: each gives its empty
// answer ("none") until the part named at it fills it in.
#include <cstdint>
#include <optional>
#include <string>

namespace gamedb {

// The hand item is a gathering tool for that gathering NPC: false until the
// gathering rules are built.
bool IsGatheringTool(uint16_t ItemId, uint16_t NpcId);

}  // namespace gamedb
