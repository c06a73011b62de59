// The battle line-up's settings file from untrusted bytes: only its first 70
// bytes are read, and a file too short for a part leaves that part empty.
#include <cstdint>
#include <span>

#include "fight/windows/battle_organ.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const fight::TOrganFile file = fight::ReadOrganFile(bytes);
  if (file.HasSupports != (size >= 30) || file.HasPartners != (size >= fight::kOrganFileBytes)) __builtin_trap();
  if (file.HasPartners) {
    // Bytes past the 70th never matter.
    const fight::TOrganFile cut = fight::ReadOrganFile(bytes.first(fight::kOrganFileBytes));
    for (std::size_t i = 0; i < file.Partners.size(); ++i)
      if (cut.Partners[i].Id != file.Partners[i].Id || cut.Partners[i].Auto != file.Partners[i].Auto) __builtin_trap();
  }
  return 0;
}
