/*
 * Holds small game rules that keep no state of their own: steps in a cell grid, drawing offsets,
 * an NPC test, skills lost when abilities fall, map object states and searches among known
 * players. Fixed facts sit in constant tables, and table rows come in as parameters. Live data,
 * such as learned skills, map NPCs, events and the community window, is reached through
 * base::Service, so those services must be available before the functions that use them are
 * called. The skill loss rule uses two tables in turn: one finds the skill whose needs are no
 * longer met, the other lists what goes with it.
 */
#include "gamedb/rules/game_utils.h"

#include <string>

#include "base/fault.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/skills/skill_table.h"
#include "gamedb/table_files/table_format.h"
#include "seams/actors_people.h"
#include "seams/community_window.h"
#include "seams/events.h"
#include "seams/player_skills.h"

namespace gamedb {
namespace {

// Per class 1..4, 18 rows: the skill and five minimum ability values (0 = none).
constexpr uint16_t kClassSkillNeeds[4][18][6] = {
    {
        {15085, 0, 0, 0, 0, 0},
        {11017, 16, 0, 0, 0, 0},
        {11087, 28, 0, 0, 0, 0},
        {15083, 44, 0, 0, 2, 0},
        {15049, 60, 5, 0, 0, 0},
        {15146, 80, 0, 0, 0, 4},
        {12006, 0, 0, 0, 0, 0},
        {15056, 0, 0, 16, 0, 0},
        {11019, 0, 0, 28, 0, 0},
        {11031, 0, 0, 46, 0, 0},
        {15086, 0, 0, 67, 0, 0},
        {11107, 0, 0, 90, 3, 0},
        {11057, 0, 0, 0, 0, 0},
        {12043, 0, 0, 0, 11, 0},
        {12048, 0, 0, 0, 18, 0},
        {11055, 0, 0, 0, 29, 0},
        {15070, 0, 4, 0, 38, 0},
        {15035, 0, 0, 4, 48, 0},
    },
    {
        {15091, 0, 0, 0, 0, 0},
        {11001, 13, 0, 0, 0, 0},
        {11044, 19, 0, 1, 0, 0},
        {15019, 27, 0, 2, 0, 0},
        {12007, 35, 0, 3, 0, 0},
        {15156, 58, 0, 4, 0, 0},
        {15097, 0, 0, 0, 0, 0},
        {11040, 0, 0, 16, 0, 0},
        {11110, 0, 0, 28, 0, 0},
        {11113, 0, 0, 46, 0, 0},
        {11024, 0, 0, 65, 2, 0},
        {15158, 0, 0, 85, 6, 0},
        {15100, 0, 0, 0, 0, 0},
        {11042, 0, 0, 0, 13, 0},
        {15075, 0, 0, 0, 19, 0},
        {11080, 0, 0, 0, 25, 0},
        {11051, 0, 0, 1, 30, 0},
        {11043, 0, 0, 0, 36, 0},
    },
    {
        {11016, 0, 0, 0, 0, 0},
        {15101, 16, 0, 0, 0, 0},
        {11114, 28, 0, 0, 0, 0},
        {12039, 46, 0, 0, 0, 0},
        {15102, 65, 0, 0, 2, 0},
        {15044, 85, 0, 0, 0, 4},
        {11166, 0, 0, 0, 0, 0},
        {11005, 0, 0, 15, 2, 0},
        {11034, 0, 0, 27, 0, 0},
        {15109, 0, 0, 45, 0, 0},
        {15111, 0, 0, 66, 0, 0},
        {11035, 0, 0, 86, 6, 0},
        {11056, 0, 0, 0, 0, 0},
        {11002, 0, 0, 0, 11, 0},
        {11072, 0, 0, 0, 18, 0},
        {12045, 0, 0, 0, 29, 0},
        {11003, 0, 0, 0, 42, 0},
        {15171, 0, 0, 1, 55, 0},
    },
    {
        {11007, 0, 0, 0, 0, 0},
        {15079, 5, 0, 0, 0, 10},
        {15117, 10, 0, 0, 0, 17},
        {15002, 0, 0, 0, 0, 35},
        {11046, 20, 0, 0, 0, 46},
        {15114, 35, 0, 0, 0, 55},
        {30002, 0, 0, 0, 0, 0},
        {11015, 0, 0, 15, 0, 0},
        {15123, 0, 0, 23, 5, 0},
        {15125, 0, 0, 41, 0, 0},
        {15048, 0, 0, 62, 0, 0},
        {15161, 0, 0, 86, 0, 0},
        {11052, 0, 0, 0, 0, 0},
        {11073, 0, 0, 0, 11, 0},
        {12046, 0, 0, 0, 18, 0},
        {15032, 0, 0, 4, 25, 0},
        {15036, 0, 0, 0, 38, 0},
        {11026, 0, 0, 7, 49, 0},
    },
};
// Per class and group 1..3, up to ten rows: a skill and the skills lost with it.
constexpr uint16_t kClassSkillChains[4][3][10][5] = {
    {
        {{15085, 11085, 15074},
         {11017, 11086, 11065},
         {11087, 11071, 11088},
         {15083, 12025, 15084},
         {15049, 15020, 15043},
         {15146, 15144, 15147}},
        {{12006, 21301, 15094},
         {15056, 11090, 11091},
         {11019, 11093, 11092},
         {11031, 11094, 11105},
         {15086, 15087, 15088},
         {11107, 15152, 15153},
         {12018, 11061, 15154}},
        {{11057}, {12043}, {12048}, {11055}, {15070}, {15035}, {15066}},
    },
    {
        {{15091, 15092, 15093},
         {11001, 15062, 15063},
         {11044, 11004, 11096},
         {15019, 15059, 15073},
         {12007, 11010, 21201},
         {15156, 15155, 15157}},
        {{15097, 15096, 15095},
         {11040, 11022, 11100},
         {11110, 15098, 15099},
         {11113, 12002, 11058},
         {11024, 15010, 15011},
         {15158, 15159, 15160}},
        {{15100}, {11042}, {15075}, {11080}, {11051}, {11043}, {12042}, {12041}, {11053}, {15042}},
    },
    {
        {{11016, 11029, 11025},
         {15101, 20003, 15089},
         {11114, 11115, 12022},
         {12039, 12034, 12038},
         {15102, 15015, 15103},
         {15044, 15017, 15045}},
        {{11166, 15104, 15105},
         {11005, 30000, 15110},
         {11034, 11117, 15106},
         {15109, 15107, 15108},
         {15111, 12021, 12024},
         {11035, 15112, 11059}},
        {{11056}, {11002}, {11072}, {12045}, {11003}, {15171}},
    },
    {
        {{11007, 11014, 15113},
         {15079, 15080, 15081},
         {15117, 12009, 15129},
         {15002, 11045, 15061},
         {11046, 11098, 12032},
         {15114, 15115, 15116},
         {15128, 15130, 15131},
         {15120, 15121, 11012},
         {21401, 11023, 20001}},
        {{30002, 15122, 11050},
         {11015, 15009, 15018},
         {15123, 15000, 15124},
         {15125, 15126, 15127},
         {15048, 15050, 15051},
         {15161, 15162, 15163}},
        {{11052}, {11073}, {12046}, {15032}, {15036}, {11026}},
    },
};

// The player's skills are asked by the key in the skill row's Word97, not by the skill id. An id
// of 0, an id without a row and a key of 0 all count as not learned, which lets callers pass the
// zero padding of the tables above.
bool IsLearnedSkill(const TFSkill& Skills, uint16_t SkillId) {
  if (SkillId == 0 || Skills.IndexOf(SkillId) == 0) return false;
  const uint16_t key = Skills.Word97Of(SkillId);
  return key != 0 && base::Service<seams::PlayerSkills>().LearnedSkill(key);
}

// ClassIndex counts from 0, one less than the class number. Only the first column of a row is
// compared, so a skill that appears just as a follower finds nothing and gives an empty list.
std::vector<uint16_t> LostWithChainOf(const TFSkill& Skills, int ClassIndex, uint16_t SkillId) {
  std::vector<uint16_t> lost;
  for (const auto& group : kClassSkillChains[ClassIndex])
    for (const auto& row : group) {
      if (row[0] != SkillId) continue;
      // Starts with the row's own skill, so that one is in the list too if learned. Short rows are
      // padded with 0, which IsLearnedSkill rejects. For class 1 and skill 11017 the candidates
      // are 11017, 11086 and 11065.
      for (uint16_t skill : row)
        if (IsLearnedSkill(Skills, skill) && lost.size() < 500) lost.push_back(skill);
      return lost;
    }
  return lost;
}

}  // namespace

// Cells are numbered from 1, row by row, always five numbers to a row even when Columns is
// smaller. 0 means no cell: a bad direction, a start outside the grid or a step over its edge.
// Columns should be at most 5, since a sixth column would share its numbers with the next row.
uint8_t StepInGrid(uint8_t Cell, uint8_t Rows, uint8_t Columns, uint8_t Direction) {
  // Also keeps Direction within the ten entries of the step arrays, whose entry 0 is only a
  // filler.
  if (Direction < 1 || Direction > 9) return 0;
  // Staying put returns the cell as given, before any check against Rows and Columns.
  if (Direction == 5) return Cell;
  // Cell 7 gives row 6 / 5 + 1 = 2 and column 7 - 5 = 2. Cell 0 gives row 1 and column 0, which
  // the next test turns away.
  const int row = (Cell - 1) / 5 + 1, column = Cell - (row - 1) * 5;
  if (row < 1 || row > Rows || column < 1 || column > Columns) return 0;
  // Keypad layout with row 1 at the top.
  static constexpr int kDx[] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
  static constexpr int kDy[] = {0, -1, -1, -1, 0, 0, 0, 1, 1, 1};
  // With 3 rows and 4 columns, direction 9 from cell 7 (row 2, column 2) leads to row 3, column 3,
  // which is cell 2 * 5 + 3 = 13. Direction 6 from cell 4 would need column 5 and gives 0.
  const int newRow = row + kDy[Direction], newColumn = column + kDx[Direction];
  if (newRow < 1 || newRow > Rows || newColumn < 1 || newColumn > Columns) return 0;
  return static_cast<uint8_t>((newRow - 1) * 5 + newColumn);
}

// Only the second coordinate is ever shifted, by 5 to 25. An id that is not listed is drawn
// without a shift.
TPoint UtensilDrawOffset(uint16_t UtensilId) {
  switch (UtensilId) {
    case 38049:
    case 39018:
    case 39023:
    case 39089:
      return {0, 15};
    case 39020:
    case 39085:
      return {0, 20};
    case 39057:
    case 39084:
      return {0, 10};
    case 39078:
      return {0, 25};
    case 39081:
    case 39112:
      return {0, 5};
    default:
      return {0, 0};
  }
}

TPoint UtensilDrawOffset2(uint16_t /*UtensilId*/) { return {0, 0}; }

bool IsNpcWordClass4Or5(const TFNpc& Npcs, int32_t NpcId) {
  if (NpcId <= 0) return false;
  const uint16_t i = Npcs.IndexOf(NpcId);
  if (i == 0) return false;
  // The whole division leaves the thousands, so words from 4000 to 5999 pass and 6000 does not.
  const int32_t group = Npcs.Rows().U16(i, NpcOffset::Word81) / 1000;
  return group == 4 || group == 5;
}

}  // namespace gamedb

namespace gamedb {

// Reports one shortfall at a time: the first learned skill in table order with an ability below
// its need decides the whole result. Other skills that fail as well show up only in a later call,
// once these are no longer learned. An empty list means either that nothing is lost or that Class
// is outside 1..4.
std::vector<uint16_t> SkillsLostWithStats(const TFSkill& Skills, uint8_t Class,
                                          const std::array<uint16_t, 5>& Abilities) {
  if (Class < 1 || Class > 4) return {};
  for (const auto& row : kClassSkillNeeds[Class - 1]) {
    if (!IsLearnedSkill(Skills, row[0])) continue;
    // Column 0 is the skill, so need j belongs to Abilities[j - 1]. Meeting a need exactly is
    // enough. In class 1, a first ability of 50 satisfies 11017 (16) and 11087 (28) but not 15049
    // (60), whose chain is then returned if it is learned and no earlier row failed.
    for (int j = 1; j <= 5; ++j)
      if (row[j] != 0 && Abilities[j - 1] < row[j]) return LostWithChainOf(Skills, Class - 1, row[0]);
  }
  return {};
}

// An unknown kind is ignored silently, while an index above the limit of a known kind throws
// RangeFault before any state is changed.
void SetMapObjectState(uint8_t Kind, uint16_t Index, uint8_t Value) {
  // Highest index allowed for kinds 1, 2 and 3, the limit itself included.
  constexpr uint16_t kBounds[] = {100, 300, 30};
  // Must come before the bounds test, which uses Kind - 1 as an array index.
  if (Kind < 1 || Kind > 3) return;
  if (Index > kBounds[Kind - 1])
    throw RangeFault("map object " + std::to_string(Kind) + " index " + std::to_string(Index));
  if (Kind == 1) {
    seams::People& npcs = base::Service<seams::People>();
    // A map place whose NPC id is 0 is left alone. The two event kinds below are passed on without
    // such a test.
    if (npcs.MapNpcId(Index) != 0) npcs.SetMapNpcState(Index, Value);
  } else if (Kind == 2) {
    base::Service<seams::Events>().SetEventObjectState(Index, Value);
  } else {
    base::Service<seams::Events>().SetSpecialEventObjectState(Index, Value);
  }
}

namespace {

// Has to stay at 255 or less, because the entry number is returned in one byte.
constexpr int kKnownPlayers = 100;

// Entries count from 1, which leaves 0 free to mean not found. The search stops at the first
// match, so with duplicates the lowest entry wins.
template <typename Matches>
uint8_t FindKnownPlayer(Matches matches) {
  seams::CommunityWindow& community = base::Service<seams::CommunityWindow>();
  for (int entry = 1; entry <= kKnownPlayers; ++entry) {
    if (matches(community.KnownPlayerAt(entry))) return static_cast<uint8_t>(entry);
  }
  return 0;
}

}  // namespace

uint8_t FindKnownPlayerById(int32_t Id) {
  return FindKnownPlayer([Id](const seams::CommunityWindow::KnownPlayer& p) { return p.Id == Id; });
}

uint8_t FindKnownPlayerByName(const std::string& Name) {
  // The name is captured by reference, which works because the matcher is used only during this
  // call.
  return FindKnownPlayer([&Name](const seams::CommunityWindow::KnownPlayer& p) { return p.Name == Name; });
}

}  // namespace gamedb
