#pragma once
// A person of the town who keeps to his spot and answers a click.
#include <cstdint>

#include "base/types.h"
#include "testkit/eve_writer.h"

namespace mkdata {

// Adds the NPC of this index, standing at `at` facing down-left, with the
// click event of his own index. He keeps to his spot as a patrol of one point:
// a standing NPC would take a random first frame, and every later draw of the
// demo would shift.
void AddStandingKeeper(testkit::EveMember& scene, uint16_t index, uint16_t npcId, TPoint at);

}  // namespace mkdata
