/*
 * Turns short specs into rows of the skill and NPC tables, and writes a separate binary file of
 * skill records. The row functions set fields by offset and convert UTF-8 texts to Big5; the skill
 * table is made by building one row per spec, in order, and handing them to TableFile. The record
 * file is laid out byte by byte without the table code.
 */
#include "testkit/skill_rows.h"

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"

namespace testkit {

TableRow SkillRow(const SkillSpec& s) {
  namespace Off = gamedb::SkillOffset;
  // MaxLevel goes into two fields, Byte105 and Byte115, so they start out equal.
  TableRow row(gamedb::kSkillFormat, {{Off::Id, s.Id},
                                      {Off::Category, s.Kind},
                                      {Off::Key, s.Family},
                                      {Off::Word100, s.Icon},
                                      {Off::FixedCost, s.Cost},
                                      {Off::CostPercent, s.Percent},
                                      {Off::Byte105, s.MaxLevel},
                                      {Off::Byte115, s.MaxLevel},
                                      {Off::Word122, s.Energy},
                                      {Off::Byte21, s.Class},
                                      {Off::TargetKind, s.Target},
                                      {Off::Byte48, s.FirstLevel},
                                      {Off::Word54, s.Prerequisite1},
                                      {Off::Word124, s.Prerequisite2},
                                      {Off::Int128, s.Step}});
  if (!s.NameUtf8.empty()) row.Text(Off::Name, base::Big5Text(s.NameUtf8));
  if (!s.DescriptionUtf8.empty()) row.Text(Off::SecondText, base::Big5Text(s.DescriptionUtf8));
  return row;
}

std::vector<uint8_t> SkillTableFile(const std::vector<SkillSpec>& specs) {
  std::vector<TableRow> rows;
  for (const SkillSpec& s : specs) rows.push_back(SkillRow(s));
  return TableFile(gamedb::kSkillFormat, rows);
}

TableRow PartnerNpcRow(uint16_t id, const std::string& nameUtf8, std::array<uint16_t, 6> skills, uint8_t kind) {
  namespace Off = gamedb::NpcOffset;
  TableRow row(gamedb::kNpcFormat, {{Off::Id, id}, {Off::Kind, kind}});
  if (!nameUtf8.empty()) row.Text(Off::Name, base::Big5Text(nameUtf8));
  // Each skill takes two bytes, so skills[3] lies 6 bytes past Off::Skills.
  for (size_t k = 0; k < skills.size(); ++k) row.Set(static_cast<uint16_t>(Off::Skills + 2 * k), skills[k]);
  return row;
}

// Room for ten records of 14 bytes: NPC id, reserved word and five skills. Records past the tenth
// are dropped, and unused places stay zero.
std::vector<uint8_t> NpcSkillMemFile(const std::vector<SkillMemRecord>& records, size_t bytes) {
  std::vector<uint8_t> file(140, 0);
  for (size_t r = 0; r < records.size() && r < 10; ++r) {
    uint8_t* at = file.data() + 14 * r;
    auto put = [&at](size_t offset, uint16_t v) {
      // Low byte first: 0x1234 is stored as 34 12.
      at[offset] = static_cast<uint8_t>(v & 0xFF);
      at[offset + 1] = static_cast<uint8_t>(v >> 8);
    };
    put(0, records[r].NpcId);
    put(2, records[r].Reserved);
    for (size_t k = 0; k < 5; ++k) put(4 + 2 * k, records[r].Skills[k]);
  }
  // A size under 140 cuts records off the end; a larger one pads with 0xEE, so 150 adds ten such
  // bytes. This has to follow the loop, which writes into the full 140 bytes.
  file.resize(bytes, 0xEE);
  return file;
}

}  // namespace testkit
