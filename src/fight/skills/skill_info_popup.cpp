/*
 * Follows a tree tag to its skill, the skill's table row and the player's entry, then turns the
 * proficiency still missing into text. The call can write to the player: a stored proficiency
 * below its level's floor is raised first.
 */
#include "fight/skills/skill_info_popup.h"

#include <string>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "fight/field/table_bytes.h"
#include "fight/skill_trees/skill_tree_table.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "player/player.h"

namespace fight {

namespace SkillOff = gamedb::SkillOffset;

std::vector<std::string> TreeSkillInfoLines(player::TPlayer& p, int32_t tag) {
  const gamedb::TGameTables* t = Tables();
  if (!t || tag < 1 || tag > kSkillTreeRecords) return {};
  const uint16_t skill = SkillTreeTable[static_cast<size_t>(tag)].SkillId;
  const uint16_t row = skill != 0 ? t->Skill.IndexOf(skill) : 0;
  if (row == 0) return {};
  const uint16_t key = t->Skill.Rows().U16(row, SkillOff::Key);
  // A key of 0 or past the player's list leaves no entry, which counts as level 0 with no
  // proficiency.
  player::TSkillRecord* entry = key >= 1 && key < p.Skills.size() ? &p.Skills[key] : nullptr;
  const uint8_t level = entry ? entry->Level : 0;
  int64_t have = entry ? entry->Proficiency : 0;
  const int32_t step = t->Skill.Rows().I32(row, SkillOff::Int128);
  int64_t need = 0;
  if (step != 0) {
    // With step 100, level 3 and 250 stored, the entry is raised to 300 and the need becomes 400 -
    // 300 = 100.
    if (entry && have < int64_t{step} * level) entry->Proficiency = static_cast<int32_t>(have = int64_t{step} * level);
    need = static_cast<int32_t>(static_cast<uint32_t>(int64_t{step} * (level + 1))) - have;
  } else {
    need = gamedb::TCalculator::TotalSkillExp(static_cast<uint8_t>(level + 1)) - have;
    if (t->Skill.Rows().U8(row, SkillOff::Byte48) == 0 && level == 0) need += 20;
  }
  std::vector<std::string> lines{"[ " + base::CutForDisplay(t->Skill.NameOf(skill), 44) + " ]",
                                 base::Big5Text("等級:") + std::to_string(level)};
  // The need is shown just below the level cap in the table row.
  if (level < t->Skill.Rows().U8(row, SkillOff::Byte105)) {
    lines.push_back(base::Big5Text("下一階等級:") + std::to_string(level + 1));
    lines.push_back(base::Big5Text("所需熟練度:") + std::to_string(need));
  } else {
    lines.push_back(base::Big5Text("技能等級已達上限"));
  }
  return lines;
}

}  // namespace fight
