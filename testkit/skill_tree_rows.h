#pragma once
// Skill records of the learnable skill trees (their prerequisites and their
// grey tree and study icons) and the server's bodies that open the skill tree
// and study windows, well-formed or not.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testkit/skill_rows.h"

namespace testkit {

struct TreeSkillSpec {
  SkillSpec Skill;
  uint16_t Prereq1 = 0, Prereq2 = 0;  // offsets 54 and 124
  uint16_t GreyIcon = 0;              // "con_sk<n>_g" (offset 120)
  uint8_t StudyClass = 0;             // offset 48: 0 and 2 carry a partner's chain on
};
TableRow TreeSkillRow(const TreeSkillSpec& spec);

// 23/244: the learning window opens.
std::string SkillTreeOpenBody();
// 23/251 (the player's) or 23/252 (a partner's): the count byte as given
// (the count of skills when none is given), the skills, then one stray byte
// when asked for.
std::string OfferedSkillsBody(uint8_t sub, const std::vector<uint16_t>& skills, std::optional<uint8_t> count = {},
                              std::optional<uint8_t> strayByte = {});

}  // namespace testkit
