/*
 * Stands the matchmaker in a scene and supplies his NPC table row, both under the same id.
 */
#include "sample_wedding.h"

#include "sample_keepers.h"
#include "sample_tables.h"

namespace mkdata {

void AddMatchmaker(testkit::EveMember& scene) {
  AddStandingKeeper(scene, kMatchmakerIndex, kMatchmakerId, kMatchmakerAt);
}

std::vector<testkit::TableRow> MatchmakerNpcRows() {
  constexpr uint16_t kPerson = 1002;
  return {SampleNpcRow(kMatchmakerId, kPerson, "月老")};
}

}  // namespace mkdata
