#pragma once
// An event NPC's one jump on the server's request (20/46).
#include <cstdint>

namespace events {

struct THop {
  uint8_t HopState = 0;  // 0 idle, 1 hopping (also known as the timed wait)
  uint8_t HopCount = 0;  // frames since the start
  uint16_t HopNpc = 0;   // map NPC index
};

// The NPC's vertical draw offset at a hop frame 1..8 given the offset of the
// frame before: -10 per frame up to -50, then down to 0 at frame 8.
int32_t HopOffsetAt(uint8_t count, int32_t previous);

}  // namespace events
