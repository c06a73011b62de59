#pragma once
// Skill records of Data\Skill.Dat, partner NPC records with their six skill
// words, and the partners' skill memory file (user\<id>NpcSkillMem.Dat) for
// the skill window tests, the fuzz corpus and the sample data.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/table_writer.h"

namespace testkit {

struct SkillSpec {
  uint16_t Id = 0;
  std::string NameUtf8{};
  uint8_t Kind = 0;     // the kind byte (offset 29)
  uint16_t Family = 0;  // the learned-skill key (offset 97)
  uint16_t Icon = 0;    // "Icon_sk<n>s"
  uint16_t Cost = 0;    // fixed SP cost
  uint8_t Percent = 0;  // cost percent of the maximum SP
  uint8_t MaxLevel = 10;
  uint16_t Energy = 0;  // energy requirement (the hot-key hint's Pow)
  uint8_t Class = 1;    // 1..7 player skill kinds
  uint8_t Target = 0;   // target-side code
  std::string DescriptionUtf8{};
  // What the skill pop-ups read besides: the first-level byte, the two
  // prerequisite skills and the proficiency step (0: the skill-experience curve).
  uint8_t FirstLevel = 0;
  uint16_t Prerequisite1 = 0, Prerequisite2 = 0;
  int32_t Step = 0;
};
TableRow SkillRow(const SkillSpec& spec);
std::vector<uint8_t> SkillTableFile(const std::vector<SkillSpec>& specs);

// An NPC record with up to six skill words.
TableRow PartnerNpcRow(uint16_t id, const std::string& nameUtf8, std::array<uint16_t, 6> skills, uint8_t kind = 4);

// One record of the memory file: the partner's NPC id and five skills, in
// the file's order. Holes are zeros; a fifth skill is kept as given.
struct SkillMemRecord {
  uint16_t NpcId = 0;
  std::array<uint16_t, 5> Skills{};
  uint16_t Reserved = 0;
};
// Ten records of 14 bytes (missing ones empty), cut to `bytes` when smaller
// or padded with 0xEE beyond 140 when larger.
std::vector<uint8_t> NpcSkillMemFile(const std::vector<SkillMemRecord>& records, size_t bytes = 140);

}  // namespace testkit
