/*
 * Turns a person id into a staff kind and the kind into a yes or no for a numbered right.
 * StaffKindOf first folds a second character's id onto the first's through BaseIdOf, then searches
 * the range table; HasStaffRight looks that kind up in the rights table. Everything is constant
 * data, so answers depend only on the arguments.
 */
#include "gamedb/rules/staff_rights.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace gamedb {
namespace {

struct KindRange {
  int32_t First, Last;
  uint8_t Kind;
};

// Tested in order; the first row holding the base id gives the kind.
constexpr KindRange kKindRanges[] = {
    {1, 30, 2},      {31, 32, 10},     {33, 33, 12},     {34, 38, 10},       {39, 40, 11},
    {41, 62, 13},    {63, 63, 12},     {64, 65, 13},     {72, 73, 12},       {74, 80, 10},
    {90, 90, 8},     {91, 93, 3},      {100, 200, 105},  {201, 350, 106},    {351, 500, 107},
    {1001, 1057, 9}, {1058, 1119, 10}, {1201, 2000, 14}, {64006, 64007, 10},
};

// The rows before the last one end here; they run in rising order.
constexpr int32_t kStaffRowsEnd = kKindRanges[std::size(kKindRanges) - 2].Last;
// Rejects overlapping or unsorted rows at compile time. The early exit in StaffKindOf relies on
// this: it treats everything between the last two rows as empty.
constexpr bool StaffRowsRise() {
  for (std::size_t i = 1; i < std::size(kKindRanges); ++i)
    if (kKindRanges[i - 1].Last >= kKindRanges[i].First) return false;
  return true;
}
static_assert(StaffRowsRise());

// The lists do not own their elements, so rows belong in a table with static storage.
struct RightRow {
  std::initializer_list<uint8_t> Rights;
  std::initializer_list<uint8_t> Kinds;
};

const RightRow kRightRows[] = {
    {{1, 102}, {2, 3, 11, 105, 106, 107}},
    {{2, 3, 5, 6, 10, 13, 14, 21, 23, 101, 103}, {2, 3, 105, 106, 107}},
    {{4, 7, 9, 11, 12, 28, 30, 31}, {2, 3, 105}},
    {{8}, {2, 3, 105, 106}},
    {{15, 17, 18, 19, 24, 27}, {2, 105, 106, 107}},
    {{16, 25, 26, 29, 33}, {2, 105}},
    {{20, 22}, {105, 106, 107}},
    {{32, 104, 105, 106}, {2, 3}},
    {{50, 51, 70, 71, 72, 73, 100}, {2, 3, 11}},
};

bool Contains(std::initializer_list<uint8_t> list, uint8_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

int32_t BaseIdOf(int32_t Id) {
  if (Id > kSecondCharacterOffset && Id <= 2 * kSecondCharacterOffset) return Id % kSecondCharacterOffset;
  return Id;
}

uint8_t RoleNumberOf(int32_t Id) {
  // Integer division puts 4,499,999 at 1 and 4,500,000 at 2; 9,000,000 gives 3 and so 0.
  const int32_t q = Id / kSecondCharacterOffset + 1;
  return (q == 1 || q == 2) ? static_cast<uint8_t>(q) : 0;
}

uint8_t StaffKindOf(int32_t Id) {
  const int32_t n = BaseIdOf(Id);
  // Asked of every person every frame; most ids lie past the staff rows.
  if (n > kStaffRowsEnd && n < kKindRanges[std::size(kKindRanges) - 1].First) return kStaffNone;
  for (const KindRange& r : kKindRanges)
    if (n >= r.First && n <= r.Last) return r.Kind;
  return kStaffNone;
}

bool HasStaffRight(int32_t Id, uint8_t Right) {
  const uint8_t kind = StaffKindOf(Id);
  for (const RightRow& row : kRightRows)
    if (Contains(row.Rights, Right)) return Contains(row.Kinds, kind);
  return false;
}

}  // namespace gamedb
