/*
 * Writes small Compound2 files and checks what the table answers after a load. The fixture's Load
 * puts a file in the test directory and reads it into the same table object, so a test can follow
 * a good load with a bad one and see what is left. Lookups answer with a row number counted from 1
 * or with a formula id, and 0 means nothing was found. Load problems reach the tests as recorded
 * messages.
 */
#include "gamedb/items/compound_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedb/table_files/table_format.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

using testkit::TableRow;
namespace CompoundOff = CompoundOffset;

TableRow Row(uint16_t formula, uint16_t keyItem, uint16_t variant) {
  return TableRow(
      kCompound2Format,
      {{CompoundOff::FormulaId, formula}, {CompoundOff::KeyItem, keyItem}, {CompoundOff::VariantItem, variant}});
}

class CompoundTableTest : public ::testing::Test {
 protected:
  void Load(const std::vector<uint8_t>& file) {
    dir_.Write("Data/Compound2.Dat", file);
    table_.LoadFromFile(dir_.Files());
  }
  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  TFCompound2 table_;
};

TEST_F(CompoundTableTest, LookUps) {
  // Rows 1..9: formula 7 at rows 5..7 and again at row 9, past formula 8.
  auto materials = Row(8, 0, 130);
  // Gives each of the five slots its own item and count, 1001 with 1 up to 1005 with 5, so a
  // mixed-up slot offset would show.
  for (int k = 1; k <= 5; ++k)
    materials.Set(CompoundOff::MaterialItem(k), 1000 + k).Set(CompoundOff::MaterialCount(k), k);
  Load(testkit::TableFile(kCompound2Format, {Row(3, 50, 0), Row(0, 0, 0), Row(4, 51, 120), Row(3, 52, 0), Row(7, 50, 0),
                                             Row(7, 0, 120), Row(7, 0, 121), materials, Row(7, 0, 130)}));
  EXPECT_TRUE(messages_.Messages().empty()) << "repeated ids are the normal case";
  struct FindCase {
    uint16_t formula, variant, row;
  };
  // Rows 8 and 9 both hold variant 130, but 7/130 must give 9, since row 8 belongs to formula 8.
  const FindCase finds[] = {
      {7, 0, 5}, {7, 121, 7}, {7, 120, 6}, {7, 999, 0},  {7, 130, 9},  // runs on past formula 8
      {3, 0, 1}, {4, 120, 3}, {99, 0, 0},  {99, 120, 0},
  };
  for (const FindCase& f : finds)
    EXPECT_EQ(table_.FindRow(f.formula, f.variant), f.row) << f.formula << "/" << f.variant;

  EXPECT_EQ(table_.FormulaOfKeyItem(50), 7) << "the later row's formula";
  EXPECT_EQ(table_.FormulaOfKeyItem(52), 3);
  EXPECT_EQ(table_.FormulaOfKeyItem(77), 0);

  // The second argument is the first row examined, itself included: variant 120 sits in rows 3 and
  // 6, so starting at 4 gives 6, and 130 from 9 gives 9.
  EXPECT_EQ(table_.NextRowOfVariant(120, 0), 3);
  EXPECT_EQ(table_.NextRowOfVariant(120, 1), 3);
  EXPECT_EQ(table_.NextRowOfVariant(120, 4), 6);
  EXPECT_EQ(table_.NextRowOfVariant(130, 9), 9);
  EXPECT_EQ(table_.NextRowOfVariant(130, 10), 0) << "stops at the count";
  EXPECT_EQ(table_.NextRowOfVariant(555, 0), 0);

  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(table_.Rows().U16(8, CompoundOff::MaterialItem(k)), 1000 + k);
    EXPECT_EQ(table_.Rows().U8(8, CompoundOff::MaterialCount(k)), k);
  }
}

TEST_F(CompoundTableTest, FailedLoadsLeaveTheIndexEmpty) {
  const std::vector<TableRow> rows{Row(7, 1, 0), Row(7, 1, 5)};
  auto below = testkit::TableFile(kCompound2Format, rows);
  // Damages the second row only, so the checks below also prove that the sound first row is not
  // kept.
  testkit::PokeBelowConstant(below, kCompound2Format, 2, CompoundOff::MaterialCount(5));
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::string message;
  };
  const Case cases[] = {
      {"wrong version", testkit::TableFile(kCompound2Format, rows, 5),
       gamedb_test::B5("Compound2.dat 版本不符, 請立刻更新 <讀Compound2.Dat檔錯誤>")},
      {"below the constant", below, ""},
      {"empty", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good load comes first in each round; otherwise the zeros below could come from a table
    // that was never filled.
    Load(testkit::TableFile(kCompound2Format, rows));
    ASSERT_EQ(table_.FindRow(7, 0), 1);
    messages_.Clear();
    Load(c.file);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(messages_.Messages()[0], c.message);
    }
    EXPECT_EQ(table_.FindRow(7, 0), 0);
    EXPECT_EQ(table_.FindRow(7, 5), 0);
    EXPECT_EQ(table_.Count(), 0);
  }
  messages_.Clear();
  gamedb_test::DataDir empty;
  table_.LoadFromFile(empty.Files());
  EXPECT_EQ(messages_.Messages(), std::vector<std::string>{gamedb_test::B5("Compound2.Dat檔不存在")});
}

TEST_F(CompoundTableTest, HeaderOnlyAndTrailingBytes) {
  Load(testkit::TableFile(kCompound2Format, {}));
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(table_.Count(), 0);
  auto file = testkit::TableFile(kCompound2Format, {Row(7, 1, 0)});
  // Bytes after the last row must not be taken for another record or reported.
  file.insert(file.end(), 64, 0x33);
  Load(file);
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(table_.Count(), 1);
  EXPECT_EQ(table_.FindRow(7, 0), 1);
  EXPECT_EQ(table_.Rows().U16(0, CompoundOff::FormulaId), 0) << "the header's version reads 0";
}

}  // namespace
}  // namespace gamedb
