#pragma once
// The node tables of the element skill-tree planner (SkillTreeNodeTable):
// per tab the place of each 32 x 32 node in the window, its skill and its
// prerequisite node in the same tree. The sample data draws the trees'
// backgrounds from the same table.
#include <array>
#include <cstdint>
#include <span>

namespace fight {

// One node: its place, its skill and the index of its prerequisite node in
// the same tree (-1 none; Prereq2 an alternative to Prereq).
struct TTreeNodeSpec {
  int16_t X = 0, Y = 0;
  uint16_t Skill = 0;
  int8_t Prereq = -1, Prereq2 = -1;
};

namespace tree_nodes {

inline constexpr TTreeNodeSpec kEarth[] = {
    {296, 80, 10001, -1},  {241, 131, 10003, 0},  {182, 162, 10005, 1},  {158, 220, 10008, 2},
    {135, 276, 10013, 3},  {183, 277, 10012, 3},  {206, 220, 10007, 2},  {260, 249, 10011, 6},
    {351, 131, 10002, 0},  {419, 162, 10004, 8},  {482, 194, 10006, 9},  {401, 241, 10010, 10},
    {320, 287, 10015, 11}, {367, 287, 10014, 11}, {447, 241, 10009, 10}, {300, 160, 14026, -1},
};
inline constexpr TTreeNodeSpec kWater[] = {
    {296, 80, 11001, -1}, {241, 131, 11003, 0},  {187, 163, 11005, 1},  {139, 197, 11008, 2},
    {187, 234, 11011, 3}, {221, 285, 11015, 4},  {270, 285, 11014, 4},  {351, 131, 11002, 0},
    {419, 163, 11004, 7}, {397, 224, 11007, 8},  {345, 254, 11010, 9},  {398, 286, 11013, 10},
    {445, 224, 11006, 8}, {498, 254, 11009, 12}, {445, 286, 11012, 13}, {300, 160, 14026, -1},
};
inline constexpr TTreeNodeSpec kFire[] = {
    {296, 80, 12001, -1},  {241, 131, 12003, 0},  {176, 163, 12006, 1},  {126, 191, 12009, 2},
    {176, 248, 12012, 3},  {241, 284, 12015, 4},  {351, 131, 12002, 0},  {389, 175, 12005, 6},
    {341, 206, 12008, 7},  {341, 252, 12011, 8},  {389, 284, 12014, 9},  {450, 175, 12004, 6},
    {499, 206, 12007, 11}, {499, 252, 12010, 12}, {450, 284, 12013, 13}, {300, 160, 14026, -1},
};
// Node 6 opens with either node 4 or node 5.
inline constexpr TTreeNodeSpec kWind[] = {
    {296, 80, 13001, -1}, {241, 131, 13003, 0},    {176, 163, 13005, 1}, {125, 195, 13008, 2},  {177, 227, 13012, 3},
    {223, 227, 13011, 3}, {199, 285, 13014, 4, 5}, {351, 131, 13002, 0}, {419, 166, 13004, 7},  {356, 221, 13007, 8},
    {306, 250, 13010, 9}, {356, 285, 13013, 10},   {405, 221, 13006, 8}, {474, 250, 13009, 12}, {300, 160, 14026, -1},
};

// The fifth page: three columns of skills and a block of eight empty columns,
// no links.
constexpr std::array<TTreeNodeSpec, 62> FifthPage() {
  constexpr uint16_t kSkills[16] = {14001, 14005, 14011, 14019, 14002, 0,     14004, 14010,
                                    14019, 14006, 0,     14003, 20006, 20007, 14012, 0};
  constexpr int16_t kRowsY[5] = {130, 171, 212, 253, 294};
  std::array<TTreeNodeSpec, 62> nodes{};
  nodes[0] = {139, 84, kSkills[0]};
  for (int n = 1; n <= 15; ++n) {
    const int16_t x = n <= 5 ? 94 : n <= 10 ? 139 : 184;
    nodes[static_cast<size_t>(n)] = {x, kRowsY[(n - 1) % 5], kSkills[n]};
  }
  for (int k = 0; k < 6; ++k) nodes[static_cast<size_t>(16 + k)] = {static_cast<int16_t>(229 + 45 * k), 84, 0};
  for (int r = 0; r < 5; ++r)
    for (int k = 0; k < 8; ++k)
      nodes[static_cast<size_t>(22 + 8 * r + k)] = {static_cast<int16_t>(229 + 45 * k), kRowsY[r], 0};
  return nodes;
}
inline constexpr std::array<TTreeNodeSpec, 62> kFifth = FifthPage();

}  // namespace tree_nodes

// The nodes of tab 0..4: 16, 16, 16, 15 and 62; none for another tab.
constexpr std::span<const TTreeNodeSpec> SkillTreeNodeTable(int32_t tab) {
  switch (tab) {
    case 0:
      return tree_nodes::kEarth;
    case 1:
      return tree_nodes::kWater;
    case 2:
      return tree_nodes::kFire;
    case 3:
      return tree_nodes::kWind;
    case 4:
      return tree_nodes::kFifth;
    default:
      return {};
  }
}

}  // namespace fight
