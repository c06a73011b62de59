#pragma once
// The first scene's matchmaker, west of the table-game corner: a click on him
// brings the second player's proposal, spoken by him.
#include <cstdint>
#include <vector>

#include "base/types.h"
#include "testkit/eve_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kMatchmakerId = 20225;
// Apart from the town's indexes, after the table-game corner's.
inline constexpr uint16_t kMatchmakerIndex = 44;
inline constexpr TPoint kMatchmakerAt{800, 1060};
// The slot the client gives him (his place among the scene's NPCs, after the
// lotto's host), which the demo's answers name and the proposal's officiant
// number is.
inline constexpr uint16_t kMatchmakerSlot = 10;

void AddMatchmaker(testkit::EveMember& scene);
std::vector<testkit::TableRow> MatchmakerNpcRows();

}  // namespace mkdata
