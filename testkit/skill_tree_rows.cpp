/*
 * Adds the tree fields to a plain skill row and spells out the bodies for the learning windows
 * byte by byte, so the count can disagree with the list.
 */
#include "testkit/skill_tree_rows.h"

#include "gamedb/table_files/table_format.h"

namespace testkit {

TableRow TreeSkillRow(const TreeSkillSpec& spec) {
  namespace SkillOff = gamedb::SkillOffset;
  TableRow row = SkillRow(spec.Skill);
  row.Set(SkillOff::Word54, spec.Prereq1).Set(SkillOff::Word124, spec.Prereq2).Set(SkillOff::Word120, spec.GreyIcon);
  row.Set(SkillOff::Byte48, spec.StudyClass);
  return row;
}

std::string SkillTreeOpenBody() { return std::string{char(23), char(244)}; }

std::string OfferedSkillsBody(uint8_t sub, const std::vector<uint16_t>& skills, std::optional<uint8_t> count,
                              std::optional<uint8_t> strayByte) {
  // Three skills without a given count write 3; a list of 256 would wrap to 0.
  std::string body{char(23), char(sub), char(count.value_or(static_cast<uint8_t>(skills.size())))};
  for (uint16_t skill : skills) {
    // Low byte first: skill 0x1234 becomes 34 12.
    body += char(skill & 0xFF);
    body += char(skill >> 8);
  }
  if (strayByte) body += char(*strayByte);
  return body;
}

}  // namespace testkit
