#pragma once
// The town's people as the scenes' event members hold them.
#include <cstdint>
#include <vector>

#include "base/types.h"
#include "testkit/eve_writer.h"

namespace mkdata {

// The NPC of this index and record at `at`, listing these events.
testkit::EveNpc SceneNpc(uint16_t index, uint16_t npcId, TPoint at, std::vector<uint8_t> events, uint8_t facing);

// The event of this index with these flags (1: a click).
testkit::EveEvent SceneEvent(uint16_t index, uint8_t flags);

// Keeps the NPC to its spot as a patrol of one point: a standing NPC would
// take a random first frame, and every later draw of the demo would shift.
void KeepToSpot(testkit::EveNpc& npc, TPoint at);

// Adds the NPC of this index, kept to his spot at `at` facing down-left, with
// the click event of his own index.
void AddStandingKeeper(testkit::EveMember& scene, uint16_t index, uint16_t npcId, TPoint at);

}  // namespace mkdata
