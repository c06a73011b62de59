/*
 * Checks how a vehicle item becomes a kind, a kind a class, and how far a rider is shifted from a
 * base point. GetRideOffset turns the pose into a column from 1 to 8, looks up the offset by kind,
 * ride mode and body, and adds it to the base point. Enumerated rows go through that whole path,
 * while other tests read the tables directly for their shape and sharing. Input that names no
 * entry leaves the base point unchanged, and a sum outside int32_t raises RangeFault.
 */
#include "base/vehicles.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <vector>

#include "base/fault.h"

namespace base {
namespace {

using Row = std::array<TPoint, 8>;  // facings 0 .. 7

// The kinds whose riders' poses carry the vehicle actor's extra 28.
bool ShiftedPose(int kind) { return (kind >= 2 && kind <= 12) || (kind >= 15 && kind <= 17); }

// Facing 0 must land in column 1, so the lookup takes 17 off the pose for plain kinds and 45 for
// shifted ones. Kind 8 at facing 3 gives 18 + 3 + 28 = 49, which is column 4.
uint8_t RidingPose(int kind, int facing) { return static_cast<uint8_t>(18 + facing + (ShiftedPose(kind) ? 28 : 0)); }

TEST(Vehicles, ItemIdsToKinds) {
  // The ids do not run parallel to the kinds, and 48010 and 48016 share kind 4. The neighbours
  // 48000 and 48020 and the negated id must all give kind 0.
  const std::pair<int32_t, uint8_t> cases[] = {
      {48001, 6},  {48002, 8},  {48003, 5},     {48004, 9},     {48005, 7},  {48006, 10}, {48007, 1},
      {48008, 2},  {48009, 3},  {48010, 4},     {48011, 11},    {48012, 12}, {48013, 13}, {48014, 14},
      {48015, 15}, {48016, 4},  {48017, 16},    {48018, 17},    {48019, 18}, {48000, 0},  {48020, 0},
      {0, 0},      {-48001, 0}, {INT32_MIN, 0}, {INT32_MAX, 0},
  };
  for (auto [id, kind] : cases) EXPECT_EQ(ItemToVehicleKind(id), kind) << id;
}

TEST(Vehicles, KindClasses) {
  // Indexed by kind 0 to 18; larger kinds must give class 0. The loop counter is an int, as a
  // uint8_t would wrap after 255 and never end the loop.
  const std::array<uint8_t, 19> expected = {0, 1, 1, 1, 2, 2, 3, 2, 3, 3, 2, 1, 2, 3, 1, 2, 2, 3, 1};
  for (int kind = 0; kind < 256; ++kind)
    EXPECT_EQ(VehicleKindClass(static_cast<uint8_t>(kind)), kind < 19 ? expected[kind] : 0) << kind;
}

struct EnumeratedRows {
  int kind;
  std::vector<int> modes;
  std::vector<int> bodies;
  Row row;
};

TEST(Vehicles, EnumeratedRiderRows) {
  const Row lift25 = {{{0, -25}, {0, -25}, {0, -25}, {0, -25}, {0, -25}, {0, -25}, {0, -25}, {0, -25}}};
  const Row lift90 = {{{0, -90}, {0, -90}, {0, -90}, {0, -90}, {0, -90}, {0, -90}, {0, -90}, {0, -90}}};
  const EnumeratedRows cases[] = {
      {2, {1}, {1, 2, 3, 4}, lift25},
      {17, {1}, {1, 2, 3, 4}, lift90},
      {8,
       {1},
       {1, 2, 3, 4},
       {{{0, -78}, {-10, -78}, {-20, -68}, {-15, -53}, {0, -48}, {15, -53}, {20, -68}, {10, -78}}}},
      {4, {1}, {1, 2, 4}, {{{0, -12}, {-10, -7}, {-17, -2}, {-10, 8}, {0, 13}, {10, 8}, {17, -2}, {10, -7}}}},
      {4, {1}, {3}, {{{0, -12}, {-10, -2}, {-17, -2}, {-5, 8}, {0, 8}, {5, 8}, {17, -2}, {10, -2}}}},
      {1, {1}, {1}, {{{0, 5}, {5, -4}, {7, -5}, {6, -7}, {0, -5}, {-6, -7}, {-7, -5}, {-5, -4}}}},
      {1, {1}, {4}, {{{0, 5}, {7, 3}, {9, 0}, {10, -3}, {0, 0}, {-10, -3}, {-9, 0}, {-7, 3}}}},
      {1, {2, 3, 4}, {1}, {{{0, 5}, {25, 1}, {29, -5}, {26, -17}, {0, -8}, {-26, -17}, {-29, -5}, {-25, 1}}}},
      {11, {2}, {1, 2, 3, 4}, {{{15, 15}, {5, 15}, {-10, 5}, {-25, 15}, {-15, 25}, {5, 25}, {10, 20}, {15, 20}}}},
  };
  for (const EnumeratedRows& c : cases)
    for (int mode : c.modes)
      for (int body : c.bodies)
        for (int facing = 0; facing < 8; ++facing) {
          // A base point with unlike, nonzero coordinates exposes swapped axes or a dropped base:
          // kind 8 at facing 2 has {-20, -68}, so the result is (80, -268).
          const TPoint p = GetRideOffset(static_cast<uint8_t>(body), RidingPose(c.kind, facing),
                                         static_cast<uint8_t>(mode), static_cast<uint8_t>(c.kind), 100, -200);
          const TPoint want{c.row[facing].X + 100, c.row[facing].Y - 200};
          EXPECT_EQ(p, want) << "kind " << c.kind << " mode " << mode << " body " << body << " facing " << facing
                             << ": " << p.X << "," << p.Y;
        }
}

// Every kind and mode with a table, and whether its table is all zero.
struct TableRef {
  int kind;
  int mode;
  bool allZero;
};

std::vector<TableRef> Tables() {
  std::vector<TableRef> tables;
  // These kinds have tables in all four modes but not a single offset in them, while kind 7 has
  // offsets only in mode 1. Kind 10 has no table and is skipped below.
  const std::set<int> zeroAlways = {12, 15, 16};
  for (int kind = 1; kind <= 18; ++kind) {
    if (kind == 10) continue;
    for (int mode = 1; mode <= 4; ++mode)
      tables.push_back({kind, mode, zeroAlways.count(kind) > 0 || (kind == 7 && mode > 1)});
  }
  return tables;
}

TEST(Vehicles, TablesHaveZeroEdgesAndRiderOffsetsInside) {
  for (const TableRef& t : Tables()) {
    const auto kind = static_cast<uint8_t>(t.kind);
    const auto mode = static_cast<uint8_t>(t.mode);
    for (uint8_t body = 0; body <= 4; ++body) {
      bool anyOffset = false;
      for (int column = 0; column <= 8; ++column) {
        const TPoint p = mode == 1 ? RideOffsetMode1(kind, body, column) : RideOffsetSeated(kind, mode, body, column);
        // Bodies and columns count from 1, so index 0 is an edge that must read as zero.
        if (body == 0 || column == 0) {
          EXPECT_EQ(p, TPoint{}) << t.kind << "/" << t.mode;
        }
        EXPECT_TRUE(p.X >= -90 && p.X <= 30 && p.Y >= -90 && p.Y <= 30)
            << "kind " << t.kind << " mode " << t.mode << " body " << int{body} << " column " << column;
        anyOffset |= p != TPoint{};
      }
      if (body > 0) {
        // Gathered over all columns of one body, the flag catches a table left at zero as well as
        // an offset where none belongs.
        EXPECT_EQ(anyOffset, !t.allZero) << "kind " << t.kind << " mode " << t.mode << " body " << int{body};
      }
    }
  }
}

TEST(Vehicles, SeatTableSharing) {
  for (uint8_t body = 1; body <= 4; ++body)
    for (int column = 1; column <= 8; ++column) {
      for (uint8_t kind = 13; kind <= 17; ++kind)
        for (uint8_t mode = 2; mode <= 4; ++mode)
          EXPECT_EQ(RideOffsetSeated(kind, mode, body, column), RideOffsetMode1(kind, body, column));
      // Kinds 7 and 12 need no entry here, as their seated tables are all zero. Kind 11 is the
      // exception, checked below.
      for (uint8_t kind : {1, 2, 3, 4, 5, 6, 8, 9, 18})
        EXPECT_EQ(RideOffsetSeated(kind, 2, body, column), RideOffsetSeated(kind, 4, body, column));
    }
  // Kind 11 seats each seat apart; kind 18 has seat offsets of its own.
  EXPECT_NE(RideOffsetSeated(11, 2, 1, 1), RideOffsetSeated(11, 3, 1, 1));
  EXPECT_NE(RideOffsetSeated(11, 3, 1, 1), RideOffsetSeated(11, 4, 1, 1));
  EXPECT_NE(RideOffsetSeated(18, 2, 1, 3), RideOffsetMode1(18, 1, 3));
}

TEST(Vehicles, OffsetStaysAtTheBasePoint) {
  // The rows spoil one condition of the lookup at a time. Pose 26 on kind 1 gives 26 - 17 = column
  // 9, one too far, and pose 20 on kind 8 falls short of its 45.
  struct Case {
    const char* why;
    uint8_t body, pose, mode, kind;
  } cases[] = {
      {"pose below 17 (-17 rule)", 1, 16, 1, 1},
      {"not a riding pose (-17 rule)", 1, 17, 1, 1},
      {"pose below 45 (-45 rule)", 1, 44, 1, 2},
      {"riding pose without the extra 28", 1, 20, 1, 8},
      {"body kind 0", 0, 20, 1, 1},
      {"body kind 0, seated", 0, 20, 2, 1},
      {"kind 0", 1, 20, 1, 0},
      {"kind 10", 1, 50, 1, 10},
      {"kind 10 seated", 1, 50, 2, 10},
      {"kind 19", 1, 20, 1, 19},
      {"kind 255", 1, 20, 2, 255},
      {"ride mode 0", 1, 20, 0, 1},
      {"ride mode 5", 1, 20, 5, 1},
      {"body kind 5", 5, 20, 1, 1},
      {"body kind 255", 255, 50, 1, 8},
      {"column 9", 1, 26, 1, 1},
      {"column 210", 1, 255, 1, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetRideOffset(c.body, c.pose, c.mode, c.kind, -7, 33), (TPoint{-7, 33})) << c.why;
}

TEST(Vehicles, SumBeyondTheIntegerRangeFaults) {
  // Pose 46 is column 1 for both kinds. The last check shows that the extreme itself is allowed:
  // offset 0 added to INT32_MAX stays in range.
  EXPECT_THROW(GetRideOffset(1, 46, 2, 11, INT32_MAX, 0), RangeFault);  // +15
  EXPECT_THROW(GetRideOffset(1, 46, 1, 2, 0, INT32_MIN), RangeFault);   // -25
  EXPECT_EQ(GetRideOffset(1, 46, 1, 2, INT32_MAX, 0), (TPoint{INT32_MAX, -25}));
}

}  // namespace
}  // namespace base
