/*
 * Checks how a character id leads to staff rights in three stages: the id is reduced to a base id,
 * the base id falls into a numbered range that gives a staff kind, and the kind decides which
 * rights are held. Each stage has its own table, so a failure points at the stage that broke. A
 * second character has to end up with the same rights as its base id.
 */
#include "gamedb/rules/staff_rights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace gamedb {
namespace {

TEST(StaffIds, BaseIdAndRoleNumber) {
  struct Case {
    int32_t id, base;
    uint8_t role;
  };
  // Ids above 4500000 and below 9000000 lose 4500000, so 4500100 becomes 100. At 9000000 the base
  // is 0, while 9000001 comes back unchanged; both have role number 0.
  const Case cases[] = {
      {0, 0, 1},
      {-5, -5, 1},
      {1, 1, 1},
      {4499999, 4499999, 1},
      {4500000, 4500000, 2},  // left unchanged, yet a second character's number
      {4500001, 1, 2},
      {4500100, 100, 2},
      {8999999, 4499999, 2},
      {9000000, 0, 0},
      {9000001, 9000001, 0},
      {INT32_MAX, INT32_MAX, 0},
      {INT32_MIN, INT32_MIN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BaseIdOf(c.id), c.base) << c.id;
    EXPECT_EQ(RoleNumberOf(c.id), c.role) << c.id;
  }
}

TEST(StaffIds, KindTableEdges) {
  // Most ranges are probed at both ends, with gaps between them giving kind 0. A second character
  // is reduced first: 4564006 becomes 64006 and so has kind 10.
  const std::pair<int32_t, uint8_t> cases[] = {
      {INT32_MIN, 0}, {-1, 0},      {0, 0},       {1, 2},      {30, 2},     {31, 10},   {33, 12},     {38, 10},
      {39, 11},       {40, 11},     {41, 13},     {62, 13},    {63, 12},    {65, 13},   {66, 0},      {71, 0},
      {72, 12},       {80, 10},     {81, 0},      {89, 0},     {90, 8},     {91, 3},    {93, 3},      {94, 0},
      {99, 0},        {100, 105},   {200, 105},   {201, 106},  {350, 106},  {351, 107}, {500, 107},   {501, 0},
      {1000, 0},      {1001, 9},    {1057, 9},    {1058, 10},  {1119, 10},  {1120, 0},  {1200, 0},    {1201, 14},
      {2000, 14},     {2001, 0},    {64005, 0},   {64006, 10}, {64007, 10}, {64008, 0}, {4500001, 2}, {4500100, 105},
      {4564006, 10},  {9000000, 0}, {9000090, 0},
  };
  for (auto [id, kind] : cases) EXPECT_EQ(StaffKindOf(id), kind) << id;
}

TEST(StaffRights, HoldersByRight) {
  // One id of each kind that holds anything, and the kinds that hold nothing.
  struct Holder {
    int32_t id;
    uint8_t kind;
  };
  const Holder holders[] = {{1, 2}, {91, 3}, {39, 11}, {100, 105}, {201, 106}, {351, 107}};
  // These ids have kinds 0, 8, 9, 10, 12, 13 and 14, none of which may hold a right in any row.
  const int32_t powerless[] = {0, 90, 1001, 31, 33, 41, 1201, 600};

  struct Row {
    uint8_t right;
    std::initializer_list<uint8_t> kinds;
  };
  // Right numbers and kind numbers are separate scales that overlap: right 105 belongs to kinds 2
  // and 3, not to kind 105. Rows with an empty list are right numbers that nobody holds.
  const Row rows[] = {
      {1, {2, 3, 11, 105, 106, 107}},
      {102, {2, 3, 11, 105, 106, 107}},
      {2, {2, 3, 105, 106, 107}},
      {23, {2, 3, 105, 106, 107}},
      {101, {2, 3, 105, 106, 107}},
      {103, {2, 3, 105, 106, 107}},
      {4, {2, 3, 105}},
      {31, {2, 3, 105}},
      {8, {2, 3, 105, 106}},
      {15, {2, 105, 106, 107}},
      {27, {2, 105, 106, 107}},
      {16, {2, 105}},
      {33, {2, 105}},
      {20, {105, 106, 107}},
      {22, {105, 106, 107}},
      {32, {2, 3}},
      {105, {2, 3}},
      {106, {2, 3}},
      {50, {2, 3, 11}},
      {73, {2, 3, 11}},
      {100, {2, 3, 11}},
      {0, {}},
      {34, {}},
      {49, {}},
      {52, {}},
      {69, {}},
      {74, {}},
      {99, {}},
      {107, {}},
      {255, {}},
  };
  for (const Row& row : rows) {
    for (const Holder& h : holders) {
      // Every holder is checked against every row, so a right granted to one kind too many fails
      // just like a missing one.
      const bool expected = std::find(row.kinds.begin(), row.kinds.end(), h.kind) != row.kinds.end();
      EXPECT_EQ(HasStaffRight(h.id, row.right), expected) << "right " << int(row.right) << " id " << h.id;
      EXPECT_EQ(HasStaffRight(h.id + kSecondCharacterOffset, row.right), expected)
          << "second character, right " << int(row.right) << " id " << h.id;
    }
    for (int32_t id : powerless) EXPECT_FALSE(HasStaffRight(id, row.right)) << id;
  }
}

// Covers ids from both ends of kinds 2 and 3, then one id each of kinds 105, 106 and 107.
TEST(StaffRights, DeveloperMenuIsNotForGameMasters) {
  for (int32_t id : {1, 30, 91, 93}) EXPECT_TRUE(HasStaffRight(id, 105)) << id;
  for (int32_t id : {100, 300, 500}) EXPECT_FALSE(HasStaffRight(id, 105)) << id;
}

}  // namespace
}  // namespace gamedb
