/*
 * Holds the static layout of the skill trees and answers questions about it for a given player.
 * One set of functions finds a record by index or skill id; the other turns a skill id into a
 * level, a maximum or a name through the skill tables. The prerequisite tests join the two, taking
 * ids from a record and levels from the player. Nothing here keeps changing state, so the results
 * depend only on the arguments and the loaded tables.
 */
#include "fight/skill_trees/skill_tree_table.h"

#include "fight/field/table_bytes.h"
#include "gamedb/table_files/table_format.h"
#include "player/player.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

// Skill, row, column, page, element, prerequisite, then the view's row,
// column, page and tab, and the range picture.
constexpr TSkillTreeRecord Rec(uint16_t skill, uint16_t row, uint16_t col, uint16_t page, uint16_t element,
                               uint16_t prereq, uint16_t viewRow, uint16_t viewCol, uint16_t viewPage, uint16_t viewTab,
                               uint16_t range) {
  // Sets the reserved words and the second prerequisite to 0, so a record made this way has at
  // most one prerequisite.
  return {0, skill, row, col, page, element, 0, prereq, 0, viewRow, viewCol, viewPage, viewTab, range};
}

}  // namespace

// Index 0 is left empty so that 0 can mean no record. Skill 13501 shows the two placements: row 5,
// column 3 puts it at x = 2 * 40 + 36 = 116, y = 4 * 34 + 73 = 209 on the full page, while view
// row 1 on tab 3 puts it at y = 73. Prerequisites are skill ids, not indexes, so they survive
// reordering.
const std::array<TSkillTreeRecord, kSkillTreeRecords + 1> SkillTreeTable = {{
    {},
    // Fire: six rows of three, each skill needing the one to its left, and one
    // skill on page 2.
    Rec(13103, 1, 1, 1, 3, 0, 1, 1, 1, 2, 105),
    Rec(13104, 1, 3, 1, 3, 13103, 1, 3, 1, 2, 105),
    Rec(13105, 1, 5, 1, 3, 13104, 1, 5, 1, 2, 105),
    Rec(13400, 3, 1, 1, 3, 0, 3, 1, 1, 2, 102),
    Rec(13401, 3, 3, 1, 3, 13400, 3, 3, 1, 2, 102),
    Rec(13402, 3, 5, 1, 3, 13401, 3, 5, 1, 2, 102),
    Rec(13500, 5, 1, 1, 3, 0, 1, 1, 1, 3, 101),
    Rec(13501, 5, 3, 1, 3, 13500, 1, 3, 1, 3, 101),
    Rec(13502, 5, 5, 1, 3, 13501, 1, 5, 1, 3, 101),
    Rec(13506, 7, 1, 1, 3, 0, 3, 1, 1, 3, 107),
    Rec(13507, 7, 3, 1, 3, 13506, 3, 3, 1, 3, 107),
    Rec(13508, 7, 5, 1, 3, 13507, 3, 5, 1, 3, 107),
    Rec(13600, 9, 1, 1, 3, 0, 1, 1, 1, 4, 104),
    Rec(13601, 9, 3, 1, 3, 13600, 1, 3, 1, 4, 104),
    Rec(13602, 9, 5, 1, 3, 13601, 1, 5, 1, 4, 104),
    Rec(13509, 11, 1, 1, 3, 0, 3, 1, 1, 4, 106),
    Rec(13510, 11, 3, 1, 3, 13509, 3, 3, 1, 4, 106),
    Rec(13511, 11, 5, 1, 3, 13510, 3, 5, 1, 4, 106),
    Rec(13708, 1, 1, 2, 3, 0, 1, 1, 2, 5, 0),
    // Water, laid out the same way.
    Rec(12103, 1, 1, 1, 2, 0, 1, 1, 1, 2, 105),
    Rec(12104, 1, 3, 1, 2, 12103, 1, 3, 1, 2, 105),
    Rec(12105, 1, 5, 1, 2, 12104, 1, 5, 1, 2, 105),
    Rec(12400, 3, 1, 1, 2, 0, 3, 1, 1, 2, 102),
    Rec(12401, 3, 3, 1, 2, 12400, 3, 3, 1, 2, 102),
    Rec(12402, 3, 5, 1, 2, 12401, 3, 5, 1, 2, 102),
    Rec(12500, 5, 1, 1, 2, 0, 1, 1, 1, 3, 100),
    Rec(12501, 5, 3, 1, 2, 12500, 1, 3, 1, 3, 100),
    Rec(12502, 5, 5, 1, 2, 12501, 1, 5, 1, 3, 100),
    Rec(12506, 7, 1, 1, 2, 0, 3, 1, 1, 3, 107),
    Rec(12507, 7, 3, 1, 2, 12506, 3, 3, 1, 3, 107),
    Rec(12508, 7, 5, 1, 2, 12507, 3, 5, 1, 3, 107),
    Rec(12600, 9, 1, 1, 2, 0, 1, 1, 1, 4, 104),
    Rec(12601, 9, 3, 1, 2, 12600, 1, 3, 1, 4, 104),
    Rec(12602, 9, 5, 1, 2, 12601, 1, 5, 1, 4, 104),
    Rec(12509, 11, 1, 1, 2, 0, 3, 1, 1, 4, 106),
    Rec(12510, 11, 3, 1, 2, 12509, 3, 3, 1, 4, 106),
    Rec(12511, 11, 5, 1, 2, 12510, 3, 5, 1, 4, 106),
    Rec(12710, 1, 1, 2, 2, 0, 1, 1, 2, 5, 0),
}};

// The range test also covers a tag of 0, which the tree view gives to its unused icons.
const TSkillTreeRecord* SkillTreeRecord(int32_t k) {
  return k >= 1 && k <= kSkillTreeRecords ? &SkillTreeTable[static_cast<size_t>(k)] : nullptr;
}

// The search starts at 1, past the empty record, which keeps 0 free as the answer for no match.
int32_t TreeIndexOf(uint16_t skill) {
  for (int32_t k = 1; k <= kSkillTreeRecords; ++k)
    if (SkillTreeTable[static_cast<size_t>(k)].SkillId == skill) return k;
  return 0;
}

uint16_t RangePicOf(uint16_t skill) {
  const int32_t k = TreeIndexOf(skill);
  return k != 0 ? SkillTreeTable[static_cast<size_t>(k)].RangePic : 0;
}

// Levels are stored by skill family, not by skill id: the skill leads to its row, the row's key
// gives the family, and the family indexes the player's table. A family above the last entry
// counts as level 0.
uint8_t PlayerSkillLevel(const player::TPlayer& p, uint16_t skill) {
  const uint16_t row = SkillRow(skill);
  if (row == 0) return 0;
  const uint16_t family = Tables()->Skill.Rows().U16(row, SkillOff::Key);
  return family <= player::kSkillEntries ? p.Skills[family].Level : 0;
}

uint8_t SkillMaxLevel(uint16_t skill) { return SkillByte(skill, SkillOff::Byte105); }

// A skill with maximum 0 counts as maxed even at level 0, as 0 >= 0.
bool SkillMaxed(const player::TPlayer& p, uint16_t skill) { return PlayerSkillLevel(p, skill) >= SkillMaxLevel(skill); }

// A prerequisite of 0 is skipped, so a record without any passes. For 13104 this asks for 13103 at
// its maximum level, while PrereqsLearned is content with level 1.
bool PrereqsMet(const player::TPlayer& p, const TSkillTreeRecord& r) {
  for (uint16_t prereq : {r.Prereq1, r.Prereq2})
    if (prereq != 0 && !SkillMaxed(p, prereq)) return false;
  return true;
}

bool PrereqsLearned(const player::TPlayer& p, const TSkillTreeRecord& r) {
  for (uint16_t prereq : {r.Prereq1, r.Prereq2})
    if (prereq != 0 && PlayerSkillLevel(p, prereq) == 0) return false;
  return true;
}

uint8_t PlayerElement(const player::TPlayer& p) { return p.Attr24; }

bool PlayerInFight(const player::TPlayer& p) { return p.FightState != 0; }

std::string TreeSkillName(uint16_t skill) {
  const gamedb::TGameTables* t = Tables();
  return t && SkillRow(skill) != 0 ? t->Skill.NameOf(skill) : std::string();
}

}  // namespace fight
