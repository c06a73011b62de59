// The mission flow chart's files from untrusted bytes: never more entries
// than the table holds, every entry read within its field limits, and the
// same bytes read the same way twice.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "missions/mission_list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  for (uint32_t max : {missions::kStoryListEntries, missions::kMissionListEntries}) {
    const missions::TMissionList list = missions::ReadMissionList(bytes, max);
    if (list.Count > max || list.Entries.size() != list.Count + 1) std::abort();
    for (const missions::TMissionEntry& e : list.Entries)
      if (e.Column > 9) std::abort();
    const missions::TMissionList again = missions::ReadMissionList(bytes, max);
    for (uint32_t n = 1; n <= list.Count; ++n)
      if (again.Entries[n].MarkId != list.Entries[n].MarkId || again.Entries[n].Link != list.Entries[n].Link)
        std::abort();
  }
  return 0;
}
