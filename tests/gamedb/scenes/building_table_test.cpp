// The building table's values by level, value kinds, fixed kinds, search and
// per-kind flags.
#include <gtest/gtest.h>

#include <vector>

#include "base/fault.h"
#include "gamedb/scenes/building_table.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace {

using gamedb::kBuildingFormat;
using testkit::TableRow;

// Byte offsets in a record. The words at 47 to 55 are not in kind order: kind 2 comes before 1,
// and 5 before 4. Growth is an eight-byte double and ends right before the search key.
constexpr uint16_t kId = 15, kBaseValue = 25, kGrowth = 27, kSearchKey = 35, kBaseKind2 = 47, kBaseKind1 = 49,
                   kBaseKind3 = 51, kBaseKind5 = 53, kBaseKind4 = 55, kMultiplier = 57, kExponent = 65,
                   kGroupByte = 331, kFlagByte = 333, kByte334 = 334;

TableRow Building(int id) { return TableRow(kBuildingFormat).Set(kId, id); }

class BuildingTableTest : public ::testing::Test {
 protected:
  void Load(const std::vector<TableRow>& rows) {
    dir_.Write("Data/Building.Dat", testkit::TableFile(kBuildingFormat, rows));
    buildings_.LoadFromFile(dir_.Files());
    ASSERT_TRUE(messages_.Messages().empty());
  }

  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  gamedb::TFBuilding buildings_;
};

// Rows count from 1 and 0 means no row. Cut to sixteen bits, 65536 + 7 would become 7 and find row
// 2. Id 0 is in the file and still has no row.
TEST_F(BuildingTableTest, IdsOutsideSixteenBitsHaveNoRow) {
  Load({Building(0).Set(kByte334, 9), Building(7)});
  EXPECT_EQ(buildings_.IndexOf(7), 2);
  for (int id : {-1, 70000, 65536 + 7, 0}) EXPECT_EQ(buildings_.IndexOf(id), 0) << id;
  // Filled with 0xEE so that a 0 read back proves a copy took place. Row 1 holds 9 at byte 334, so
  // the 0 comes from row 0.
  std::vector<uint8_t> record(365, 0xEE);
  buildings_.GetRecord(70000, record);
  EXPECT_EQ(record[kByte334], 0) << "the header";
}

// Growth is linear, and its share is cut toward zero before it is added: 100 + 100 x 0.15 x 3 =
// 145, and 10 plus -7.5 cut to -7 gives 3. 60000 + 30000 stops at 65535. An id without a row gives
// 1.
TEST_F(BuildingTableTest, ValueAtLevelTruncatesAndCaps) {
  Load({Building(1).Set(kBaseValue, 100).Double(kGrowth, 0.15), Building(2).Set(kBaseValue, 60000).Double(kGrowth, 0.5),
        Building(3).Set(kBaseValue, 10).Double(kGrowth, -0.25)});
  struct Case {
    int Id, Level, Value;
  };
  for (const Case& c :
       {Case{1, 0, 100}, Case{1, 3, 145}, Case{1, 7, 205}, Case{2, 1, 65535}, Case{3, 3, 3}, Case{99, 5, 1}})
    EXPECT_EQ(buildings_.ValueAtLevel(c.Id, c.Level), c.Value) << c.Id << " level " << c.Level;
}

// A kind's value is base x multiplier x level^exponent: for building 130, kind 4 at level 2 gives
// 44 x 2 = 88. Building 132 has no row and gives 0.
TEST_F(BuildingTableTest, ValueKindsReadTheirOwnBases) {
  TableRow row = Building(130)
                     .Set(kBaseKind1, 11)
                     .Set(kBaseKind2, 22)
                     .Set(kBaseKind3, 33)
                     .Set(kBaseKind4, 44)
                     .Set(kBaseKind5, 55)
                     .Double(kMultiplier, 1.0)
                     .Double(kExponent, 1.0);
  Load({row, Building(131).Set(kBaseKind1, 5).Double(kMultiplier, 1.5).Double(kExponent, 2.0)});
  EXPECT_EQ(buildings_.ValueKind1(130, 0), 11);
  EXPECT_EQ(buildings_.ValueKind2(130, -3), 22) << "a level of 0 or less gives the base";
  EXPECT_EQ(buildings_.ValueKind3(130, 1), 33);
  EXPECT_EQ(buildings_.ValueKind4(130, 2), 88);
  EXPECT_EQ(buildings_.ValueKind5(130, 3), 165);
  EXPECT_EQ(buildings_.ValueKind1(131, 3), 68) << "3^2 x 7.5 = 67.5, half to even";
  EXPECT_EQ(buildings_.ValueKind1(132, 3), 0);
  for (int kind = 1; kind <= 5; ++kind) EXPECT_EQ(buildings_.ValueOfKind(kind, 130, 1, 0), 11 * kind) << kind;
  EXPECT_EQ(buildings_.ValueOfKind(6, 130, 1, 0), 0);
  EXPECT_EQ(buildings_.ValueOfKind(0, 130, 1, 2), 0);
}

// In mode 2 some ids skip the formula for kind 4: 100 gives 2, and 101 and 106 give 1 without
// having a row. Id 104 keeps 9 x 3 = 27. Id 120 gives 0 at level 1 but the usual 9 x 2 = 18 at
// level 2.
TEST_F(BuildingTableTest, ModeTwoOverridesOnlyKindFour) {
  Load({Building(100).Set(kBaseKind4, 9).Double(kMultiplier, 1.0).Double(kExponent, 1.0),
        Building(104).Set(kBaseKind4, 9).Double(kMultiplier, 1.0).Double(kExponent, 1.0),
        Building(120).Set(kBaseKind4, 9).Double(kMultiplier, 1.0).Double(kExponent, 1.0)});
  struct Case {
    int Kind, Id, Level, Mode, Value;
  };
  for (const Case& c : {Case{4, 100, 3, 2, 2}, Case{4, 101, 3, 2, 1}, Case{4, 106, 3, 2, 1}, Case{4, 104, 3, 2, 27},
                        Case{4, 120, 1, 2, 0}, Case{4, 120, 2, 2, 18}, Case{4, 100, 3, 1, 27}, Case{3, 100, 3, 2, 0}})
    EXPECT_EQ(buildings_.ValueOfKind(c.Kind, c.Id, c.Level, c.Mode), c.Value)
        << "kind " << c.Kind << " id " << c.Id << " level " << c.Level << " mode " << c.Mode;
}

// The id tests need a loaded row as well as the matching number.
TEST_F(BuildingTableTest, FixedAnswers) {
  Load({Building(104), Building(110), Building(111), Building(125), Building(146), Building(100), Building(140),
        Building(5).Set(kGroupByte, 3).Set(kFlagByte, 1).Set(kByte334, 42), Building(6).Set(kGroupByte, 2)});
  EXPECT_FLOAT_EQ(buildings_.RateOf(104), 0.01f);
  EXPECT_FLOAT_EQ(buildings_.RateOf(146), 0.01f);
  EXPECT_FLOAT_EQ(buildings_.RateOf(110), 0.05f);
  EXPECT_FLOAT_EQ(buildings_.RateOf(111), 0.1f);
  EXPECT_FLOAT_EQ(buildings_.RateOf(125), 0.5f);
  EXPECT_FLOAT_EQ(buildings_.RateOf(100), 0.0f);
  EXPECT_TRUE(buildings_.IsBuilding100(100));
  EXPECT_TRUE(buildings_.IsBuilding140(140));
  EXPECT_FALSE(buildings_.IsBuilding101(101)) << "no row";
  EXPECT_FALSE(buildings_.IsBuilding100(140));
  EXPECT_TRUE(buildings_.Byte331Is3(5));
  EXPECT_FALSE(buildings_.Byte331Is3(6));
  EXPECT_TRUE(buildings_.HasFlag333(5));
  EXPECT_FALSE(buildings_.HasFlag333(6));
  EXPECT_EQ(buildings_.Byte334Of(5), 42);
  EXPECT_EQ(buildings_.Byte334Of(7), 0);
}

// The added share fits base x (second x 0.03 + third x 0.002): 1.5 + 0.5 = 2 on a base of 10. A
// sum past INT32_MAX raises a fault and does not wrap.
TEST(BuildingAddWeighted, RoundsHalfToEven) {
  EXPECT_EQ(gamedb::TFBuilding::AddWeighted(10, 5, 25), 12);
  EXPECT_EQ(gamedb::TFBuilding::AddWeighted(0, 100, 100), 0);
  EXPECT_EQ(gamedb::TFBuilding::AddWeighted(10, 5, 0), 12) << "1.5 goes to 2";
  EXPECT_EQ(gamedb::TFBuilding::AddWeighted(10, 0, 25), 10) << "0.5 goes to 0";
  EXPECT_THROW(gamedb::TFBuilding::AddWeighted(INT32_MAX, 10, 0), RangeFault);
}

// A start past the last row finds nothing. Passing the last hit plus one continues the search:
// after row 1, a start of 2 finds row 3.
TEST_F(BuildingTableTest, FindRowByWord35StartsAtRowOneForZero) {
  Load({Building(1).Set(kSearchKey, 8), Building(2).Set(kSearchKey, 9), Building(3).Set(kSearchKey, 8)});
  EXPECT_EQ(buildings_.FindRowByWord35(8, 0), 1);
  EXPECT_EQ(buildings_.FindRowByWord35(8, 2), 3);
  EXPECT_EQ(buildings_.FindRowByWord35(8, 4), 0);
  EXPECT_EQ(buildings_.FindRowByWord35(7, 1), 0);
}

// Flags start at 0 and need no loaded file. Index 100 is the last; 101 faults on reading as on
// writing.
TEST(BuildingKindFlags, IndexesZeroToHundred) {
  gamedb::TFBuilding buildings;
  EXPECT_EQ(buildings.KindFlag(100), 0);
  buildings.SetKindFlag(100, 1);
  EXPECT_EQ(buildings.KindFlag(100), 1);
  EXPECT_THROW(buildings.SetKindFlag(101, 1), RangeFault);
  EXPECT_THROW(buildings.KindFlag(101), RangeFault);
}

// A missing file does not throw here: the look-ups answer as for an id without a row.
TEST(BuildingMissingFile, LooksUpAsNoRow) {
  gamedb_test::DataDir dir;
  gamedb_test::MessageRecorder messages;
  gamedb::TFBuilding buildings;
  buildings.LoadFromFile(dir.Files());
  EXPECT_EQ(buildings.ValueAtLevel(100, 3), 1);
  EXPECT_EQ(buildings.ValueKind1(100, 3), 0);
}

}  // namespace
