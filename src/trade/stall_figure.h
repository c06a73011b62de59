#pragma once
// The partner figures the trade and stall windows stand inside themselves
// (TstallPet), and the pose that draws one for a frame.
#include <cstdint>

#include "actors/persons/follow_npc.h"

namespace actors {
class THuman;
}

namespace trade {

class TstallPet : public actors::TFollowNpc {
 public:
  TstallPet() : actors::TFollowNpc(-2, -2) {}
  // The own stall: the partner row offered, 0 empty. A purchase window: the
  // seller's partner byte of the goods record.
  int32_t PartnerRow = 0;
  uint8_t Marked = 0;
  int32_t Price = 0;
};

// Stands the figure at a screen point for this frame and draws it. The map
// position follows the screen one, since a figure at map (0, 0) is skipped
// outside a fight; kinds 11 and 12 draw from the shared shape of their look
// plus 2000. Action 0 means 13.
void PoseFigure(actors::THuman& figure, int32_t x, int32_t y, uint8_t action);

}  // namespace trade
