/*
 * Builds both the scene's standing people and their NPC table rows from kServiceRow, so the ids in
 * the two agree.
 */
#include "sample_service_row.h"

#include "sample_keepers.h"
#include "sample_tables.h"

namespace mkdata {

void AddServiceRow(testkit::EveMember& scene) {
  for (const ServiceKeeper& k : kServiceRow) AddStandingKeeper(scene, k.Index, k.NpcId, k.At);
}

std::vector<testkit::TableRow> ServiceRowNpcRows() {
  // Shared by all eight rows, which differ only in id and name.
  constexpr uint16_t kPerson = 1002;
  std::vector<testkit::TableRow> rows;
  for (const ServiceKeeper& k : kServiceRow) rows.push_back(SampleNpcRow(k.NpcId, kPerson, k.NameUtf8));
  return rows;
}

}  // namespace mkdata
