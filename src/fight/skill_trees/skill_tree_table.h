#pragma once
// SkillTreeTable: the learnable skill trees of the water and fire elements,
// 38 records that place each skill in the learning window (row, column,
// page), name its prerequisites, and place it again on the tabs 2..5 of the
// tree view. The learning window, the tree view and the study windows read
// it, with the player's levels from his learned-skill table.
#include <array>
#include <cstdint>
#include <string>

namespace player {
class TPlayer;
}

namespace fight {

// Fourteen 16-bit words; words 0 and 6 are reserved.
struct TSkillTreeRecord {
  uint16_t Reserved0 = 0;
  uint16_t SkillId = 0;
  uint16_t Row = 0;  // learning window and view tab 1: y = (Row - 1) * 34 + 73
  uint16_t Col = 0;  // x = (Col - 1) * 40 + 36
  uint16_t Page = 0;
  uint16_t Element = 0;  // of the players who see it: 2 water, 3 fire
  uint16_t Reserved6 = 0;
  uint16_t Prereq1 = 0, Prereq2 = 0;                             // skill ids, 0 none
  uint16_t ViewRow = 0, ViewCol = 0, ViewPage = 0, ViewTab = 0;  // view tabs 2..5
  uint16_t RangePic = 0;                                         // "SkRange" + n + "-1" and "-2"; 0 none
  bool operator==(const TSkillTreeRecord&) const = default;
};

inline constexpr int32_t kSkillTreeRecords = 38;
// Records 1..38; record 0 is empty.
extern const std::array<TSkillTreeRecord, kSkillTreeRecords + 1> SkillTreeTable;

// The tree record k, or none outside 1..38.
const TSkillTreeRecord* SkillTreeRecord(int32_t k);
// Index 1..38 of the first record of the skill; 0 when none.
int32_t TreeIndexOf(uint16_t skill);
// RangePic of the first record of the skill; 0 when none (also known as
// RangeCodeOf).
uint16_t RangePicOf(uint16_t skill);
// Where a layout row and column put an icon.
inline int32_t TreeIconX(uint16_t col) { return (static_cast<int32_t>(col) - 1) * 40 + 36; }
inline int32_t TreeIconY(uint16_t row) { return (static_cast<int32_t>(row) - 1) * 34 + 73; }

// ---- the skills as the tree windows see them, from Skill.Dat and the
// player's learned-skill table
// The player's level of the skill's family (entry 0 for family 0); 0 for a
// skill the table does not hold.
uint8_t PlayerSkillLevel(const player::TPlayer& p, uint16_t skill);
// The record's maximum level (offset 105); 0 for an unknown skill.
uint8_t SkillMaxLevel(uint16_t skill);
// The player's level reaches the skill's maximum level.
bool SkillMaxed(const player::TPlayer& p, uint16_t skill);
// Every non-zero prerequisite of the record is maxed (met) or has a level
// (learned).
bool PrereqsMet(const player::TPlayer& p, const TSkillTreeRecord& r);
bool PrereqsLearned(const player::TPlayer& p, const TSkillTreeRecord& r);
// The player's element (1 earth, 2 water, 3 fire, 4 wind), attribute 24.
uint8_t PlayerElement(const player::TPlayer& p);
// The player is in a fight (his fight state byte is not 0).
bool PlayerInFight(const player::TPlayer& p);
// The skill window and the pop-ups name a skill by its record; empty when unknown.
std::string TreeSkillName(uint16_t skill);

}  // namespace fight
