#pragma once
// What the server says about players' and map NPCs' looks and marks: NPC
// emotions and actions (22/7, 22/8), look parts (23/53, 23/103), fireworks
// (23/54), star levels (23/235) and human tags (25/15).
#include <cstdint>

namespace net {
class TFConnect;
}

namespace actors {

void RegisterPlayerUpdates(net::TFConnect& connect);

// The rows an action uses: 8 for the eight-facing actions, 2 for the paired
// ones, 1 for the others.
uint8_t ActionRowCount(uint8_t action);

}  // namespace actors
