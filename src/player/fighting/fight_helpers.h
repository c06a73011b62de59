#pragma once
// The local player's partner, fight and capture helpers (TPlayer's,
// fight_helpers.cpp) and their handlers: 87/11 (the NPC that may be
// captured), 25/8 and 25/14 (partner figures) and 23/231 (the snapshot).
#include <cstdint>

namespace net {
class TFConnect;
}
namespace actors {
class THuman;
}

namespace player {

// THuman.NpcLevelStats: an NPC's five attributes at a level, each at most 602;
// nothing for player kinds, level 0 or a person without an NPC record.
void NpcLevelStats(actors::THuman& person, int32_t level);
// Kind 1: v - 5, at least 1; kind 3: v + 5, at most 100; else v.
int32_t AdjustStatValue(uint8_t kind, int32_t value);

void RegisterFightHelperMessages(net::TFConnect& connect);

}  // namespace player
