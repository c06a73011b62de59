// The partners' skill memory file from untrusted bytes: whatever its length,
// at most ten records are kept, each of a known partner or empty, holding
// only known skills.
#include <cstdint>
#include <span>

#include "fight/skills/skill_record_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::array<fight::NpcSkillMemRecord, 11> records{};
  // Odd ids are the known ones.
  const auto known = [](uint16_t id) { return (id & 1) != 0; };
  fight::ReadSkillMemFile(std::span<const uint8_t>(data, size), records, known, known);
  for (size_t r = 0; r < records.size(); ++r) {
    const fight::NpcSkillMemRecord& m = records[r];
    if (r == 0 && !(m == fight::NpcSkillMemRecord{})) __builtin_trap();
    if (m.NpcId != 0 && !known(m.NpcId)) __builtin_trap();
    if (m.Reserved != 0) __builtin_trap();
    for (size_t k = 1; k <= 5; ++k)
      if (m.Skills[k] != 0 && !known(m.Skills[k])) __builtin_trap();
  }
  const auto saved = fight::EncodeSkillMemFile(records);
  if (saved.size() != fight::kSkillMemFileBytes) __builtin_trap();
  return 0;
}
