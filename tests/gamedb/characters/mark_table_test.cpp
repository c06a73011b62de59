/*
 * Checks how a loaded mark file answers by key, by id and by photo slot, with rows built in memory
 * and written to a temporary data directory. Records count from 1 and index 0 is the header, so 0
 * doubles as the answer for "not found". The photo book is derived from the rows during the load
 * and has to be dropped together with them when the load fails.
 */
#include "gamedb/characters/mark_table.h"

#include <gtest/gtest.h>

#include <string>

#include "gamedb/table_files/table_format.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

using testkit::TableRow;
namespace MarkOff = MarkOffset;

TableRow Mark(uint16_t id, uint16_t key, uint16_t slot, std::string_view name = "") {
  TableRow row(kMarkFormat, {{MarkOff::Id, id}, {MarkOff::Key, key}, {MarkOff::PhotoSlot, slot}});
  row.Text(MarkOff::Name, name);
  return row;
}

class MarkTableTest : public ::testing::Test {
 protected:
  void Load(const std::vector<TableRow>& rows) {
    dir_.Write("Data/Mark.Dat", testkit::TableFile(kMarkFormat, rows));
    table_.LoadFromFile(dir_.Files());
  }
  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  TFMark table_;
};

TEST_F(MarkTableTest, KeysNamesAndPhotoBook) {
  // Mark 12 has slot 0 and therefore neither takes a place in the photo book nor counts. Marks 13
  // and 14 share slot 7 to show what a duplicate does.
  Load({Mark(11, 500, 3, "First"), Mark(12, 0, 0), Mark(13, 500, 7, "Third"), Mark(14, 600, 7), Mark(15, 700, 200)});
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(table_.IndexOfKey(500), 1) << "the first record with the number";
  EXPECT_EQ(table_.IndexOfKey(700), 5);
  // Record 2 does carry key 0, yet it is not the one found.
  EXPECT_EQ(table_.IndexOfKey(0), 0) << "the header answers for 0";
  EXPECT_EQ(table_.IndexOfKey(999), 0);
  EXPECT_EQ(table_.NameOf(13), "Third");
  EXPECT_EQ(table_.NameOf(99), "");

  // Slots run from 0 to 200, which makes 201 entries; slot 200 is the last one a file may use.
  std::array<uint16_t, 201> slots{};
  slots[3] = 11;
  slots[7] = 14;  // the later mark replaces the earlier one...
  slots[200] = 15;
  EXPECT_EQ(table_.PhotoSlots(), slots);
  EXPECT_EQ(table_.PhotoMarkCount(), 4) << "...while the number counts both";
}

TEST_F(MarkTableTest, SlotAboveTwoHundredFailsTheLoadAndClearsThePhotoBook) {
  Load({Mark(11, 1, 3)});
  // Makes sure there is something to clear before the bad file is loaded.
  ASSERT_EQ(table_.PhotoMarkCount(), 1);
  Load({Mark(11, 1, 3), Mark(12, 2, 201)});
  ASSERT_EQ(messages_.Messages().size(), 1u);
  const std::string suffix = gamedb_test::B5(" <讀Mark.Dat檔錯誤>");
  EXPECT_EQ(messages_.Messages()[0].substr(messages_.Messages()[0].size() - suffix.size()), suffix);
  // Mark 11 is valid in the second file and was present in the first, but neither copy survives:
  // the failed load empties the table as a whole.
  EXPECT_EQ(table_.PhotoMarkCount(), 0);
  EXPECT_EQ(table_.PhotoSlots()[3], 0);
  EXPECT_EQ(table_.IndexOf(11), 0);
}

}  // namespace
}  // namespace gamedb
