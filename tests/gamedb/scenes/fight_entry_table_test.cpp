/*
 * Checks the two fight tables by writing Enter.dat and Chip.dat into a temporary data directory,
 * loading them and reading the rows back. Records vary in length, so a reader that miscounts one
 * list loses its place for the records behind it. Rows, cells, members and objects count from 1.
 * The two look-ups differ: IndexOf searches the rows whatever the count says, while FindByScene
 * stays within the count and expects ascending scene ids. A missing file throws, a cut record is
 * dropped, and too many records give a message and leave the count at 0.
 */
#include "gamedb/scenes/fight_entry_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/fault.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

using gamedb_test::B5;
using testkit::ChipRecord;
using testkit::EnterRecord;

// Cell kinds alternate between 2 and 3, so a filled cell never looks like an empty one, whose kind
// is 0. Negating the unsigned m wraps, and the cast to int32_t brings back the small negative: m =
// 1 gives -1.
EnterRecord Entry(int32_t id, uint16_t scene, std::size_t cells = 0, std::size_t members = 0) {
  EnterRecord r;
  r.EntryId = id;
  r.SceneId = scene;
  for (std::size_t c = 0; c < cells; ++c)
    r.Cells.push_back({static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(2 + c % 2)});
  for (std::size_t m = 0; m < members; ++m)
    r.Members.push_back({static_cast<int32_t>(-m), 7, 8, static_cast<uint16_t>(m), 65535});
  return r;
}

ChipRecord Chip(uint16_t scene) {
  ChipRecord r;
  r.SceneId = scene;
  return r;
}

class FightTablesTest : public ::testing::Test {
 protected:
  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
};

TEST_F(FightTablesTest, EntriesRoundTripWithTheirCellsAndMembers) {
  EnterRecord full = Entry(-7, 10004, 3, 2);
  full.Value4 = 0xBEEF;
  full.Value6 = 9;
  full.Value9 = 12;
  // The two long entries come last and behind each other, so entry 43 reads correctly only if the
  // 50 cells dropped from entry 42 were still consumed.
  dir_.Write("Data/Enter.dat", testkit::EnterFile({Entry(500, 1), full, Entry(42, 3, 250, 1), Entry(43, 4, 300)}));
  TFightEnterInfo table;
  table.LoadFromFile(dir_.Files());
  EXPECT_TRUE(messages_.Messages().empty());
  ASSERT_EQ(table.Count(), 4);

  const rFightEnterInfo& row = table.Row(2);
  EXPECT_EQ(row.EntryId, -7);
  EXPECT_EQ(row.Value4, 0xBEEF);
  EXPECT_EQ(row.Value6, 9);
  EXPECT_EQ(row.SceneId, 10004);
  EXPECT_EQ(row.Value9, 12);
  EXPECT_EQ(row.CellCount, 3);
  ASSERT_EQ(row.Cells.size(), 4u) << "a row holds its own cells, not room for 200";
  // File cell c lands at index c + 1: Cells[3] is c = 2, with column 2 and kind 2 + 2 % 2 = 2.
  // Members shift the same way, so Members[2] is m = 1.
  EXPECT_EQ(row.Cells[3].Column, 2);
  EXPECT_EQ(row.Cells[3].Kind, 2);
  EXPECT_EQ(row.Cells[0].Kind, 0) << "cell 0 stays empty";
  ASSERT_EQ(row.MemberCount, 2);
  ASSERT_EQ(row.Members.size(), 3u);
  EXPECT_EQ(row.Members[2].Value1, -1);
  EXPECT_EQ(row.Members[2].Value5, 65535);

  // 250 cells keep 200, and the member count after all of them is read.
  EXPECT_EQ(table.Row(3).CellCount, 200);
  EXPECT_EQ(table.Row(3).Cells[200].Column, 199);
  EXPECT_EQ(table.Row(3).MemberCount, 1);
  EXPECT_EQ(table.Row(4).CellCount, 200);
  EXPECT_EQ(table.Row(4).SceneId, 4);

  EXPECT_EQ(table.IndexOf(42), 3);
  EXPECT_EQ(table.IndexOf(-7), 2);
  EXPECT_EQ(table.IndexOf(99), 0);
  EXPECT_EQ(table.IndexOf(0), 5) << "the first empty row after the loaded ones";
  EXPECT_THROW(table.Row(1001), RangeFault);
}

TEST_F(FightTablesTest, ChipRowsKeepTheirListsAndLargestBytes) {
  ChipRecord full = Chip(300);
  full.Value0 = 1;
  full.Value2 = 2;
  full.Value5 = 5;
  full.Cells = {{{3, 9, 1, 1}, -5, 6, 7}, {{8, 4, 0, 0}, 0, 0, 1}};
  full.ValueAfterCells = 77;
  full.Int1 = -1;
  full.Int2 = 123456;
  full.Objects = {{-9, 1, 2}};
  dir_.Write("Data/Chip.dat", testkit::ChipFile({Chip(100), full}));
  TFightSceInfo table;
  table.LoadFromFile(dir_.Files());
  EXPECT_TRUE(messages_.Messages().empty());
  ASSERT_EQ(table.Count(), 2);
  const rFightSceInfo& row = table.Row(2);
  EXPECT_EQ(row.SceneId, 300);
  EXPECT_EQ(row.Value0 + row.Value2 + row.Value5, 8);
  ASSERT_EQ(row.CellCount, 2);
  ASSERT_EQ(row.Cells.size(), 3u);
  EXPECT_EQ(row.Cells[1].Link1, -5);
  EXPECT_EQ(row.Cells[1].Byte12, 7);
  // The two maxima are taken apart from each other: 8 is the first byte of the second cell, 9 the
  // second byte of the first cell.
  EXPECT_EQ(row.MaxFirstByte, 8);
  EXPECT_EQ(row.MaxSecondByte, 9);
  EXPECT_EQ(row.ValueAfterCells, 77);
  EXPECT_EQ(row.IntAfterCells1, -1);
  EXPECT_EQ(row.IntAfterCells2, 123456);
  ASSERT_EQ(row.ObjectCount, 1);
  EXPECT_EQ(row.Objects[1].Value1, -9);
  EXPECT_EQ(table.Row(1).MaxFirstByte, 0) << "an empty first list";
  EXPECT_EQ(table.Row(1).MaxSecondByte, 0);
}

// The halving step needs scene ids in ascending file order. In the sorted list row n holds 3 x n,
// so 750 is at row 250, while 751 is no multiple of 3 and is not found.
TEST_F(FightTablesTest, FindBySceneHalvesThenScans) {
  struct Case {
    std::vector<uint16_t> scenes;  // in file order
    int32_t key, row;
  };
  std::vector<uint16_t> sorted;
  for (uint16_t s = 1; s <= 500; ++s) sorted.push_back(static_cast<uint16_t>(s * 3));
  std::vector<uint16_t> unsorted = sorted;
  // Index 10 held 33 and index 400 held 1203. After the swap each sits far from where halving
  // looks for it, so both are missed, while 1500 at row 500 is still found.
  std::swap(unsorted[10], unsorted[400]);  // 33 now sits at row 401
  const Case cases[] = {
      {sorted, 3, 1},      {sorted, 1500, 500},   {sorted, 750, 250}, {sorted, 751, 0},
      {sorted, 453, 151},  {sorted, 0, 0},        {{5, 1, 9}, 1, 2},  // 13 rows or fewer: scan alone
      {{}, 7, 0},          {unsorted, 33, 0},                         // out of order: missed although present
      {unsorted, 1203, 0}, {unsorted, 1500, 500},
  };
  for (const Case& c : cases) {
    // A new table for each case, since a shorter file would leave the rows of an earlier, longer
    // one in place.
    gamedb_test::DataDir dir;
    std::vector<ChipRecord> records;
    for (uint16_t s : c.scenes) records.push_back(Chip(s));
    dir.Write("Data/Chip.dat", testkit::ChipFile(records));
    TFightSceInfo table;
    table.LoadFromFile(dir.Files());
    EXPECT_EQ(table.FindByScene(c.key), c.row) << c.key << " among " << c.scenes.size();
  }
}

// Only the rows a file filled are held: every other row up to the last still
// reads as an empty one, an entry id of 0 finds the first of them, and a
// shorter file read later leaves the earlier file's rows past it.
TEST_F(FightTablesTest, RowsNoFileReachedReadEmpty) {
  // Accepts a row with no cells, with cell 0 alone, or with an unfilled first cell, so it does not
  // depend on how much room an empty row keeps.
  const auto empty = [](const rFightEnterInfo& row) {
    return row.EntryId == 0 && row.SceneId == 0 && row.CellCount == 0 &&
           (row.Cells.size() < 2 || row.Cells[1].Kind == 0) && row.MemberCount == 0 && row.Members.empty();
  };
  struct Case {
    const char* name;
    std::vector<EnterRecord> file;
    int32_t zeroAt;  // IndexOf(0)
  };
  std::vector<EnterRecord> full;
  for (int32_t i = 1; i <= TFightEnterInfo::kRows; ++i) full.push_back(Entry(i, 1));
  const Case cases[] = {
      {"three rows", {Entry(5, 1, 2), Entry(6, 2), Entry(7, 3)}, 4},
      {"an entry 0 among them", {Entry(5, 1), Entry(0, 2, 1), Entry(7, 3)}, 2},
      {"every row", full, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("Data/Enter.dat", testkit::EnterFile(c.file));
    TFightEnterInfo table;
    EXPECT_TRUE(empty(table.Row(1)));
    EXPECT_EQ(table.IndexOf(0), 1);
    table.LoadFromFile(dir_.Files());
    EXPECT_EQ(table.IndexOf(0), c.zeroAt);
    // In the full file ids equal row numbers, so 7 is at row 7; the short files have it third.
    EXPECT_EQ(table.IndexOf(7), c.file.size() == 3 ? 3 : 7);
    for (uint32_t row = static_cast<uint32_t>(c.file.size()) + 1; row <= TFightEnterInfo::kRows; ++row)
      ASSERT_TRUE(empty(table.Row(row))) << row;
    EXPECT_TRUE(empty(table.Row(0)));
    EXPECT_THROW(table.Row(TFightEnterInfo::kRows + 1), RangeFault);

    // One record replaces row 1 and sets the count to 1, but row 2 keeps its old entry. The first
    // row with id 0 therefore stays where it was.
    dir_.Write("Data/Enter.dat", testkit::EnterFile({Entry(9, 4)}));
    table.LoadFromFile(dir_.Files());
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Row(1).EntryId, 9);
    EXPECT_EQ(table.Row(2).EntryId, c.file[1].EntryId);
    EXPECT_EQ(table.IndexOf(0), c.zeroAt);
  }
}

TEST_F(FightTablesTest, BadFiles) {
  // A missing file stops start-up: it is not softened into a message.
  TFightEnterInfo entries;
  TFightSceInfo chips;
  // Must run before the first Write, while the directory still lacks both files.
  EXPECT_THROW(entries.LoadFromFile(dir_.Files()), std::runtime_error);
  EXPECT_THROW(chips.LoadFromFile(dir_.Files()), std::runtime_error);
  EXPECT_TRUE(messages_.Messages().empty());

  // A file ending inside a record drops that record.
  auto enter = testkit::EnterFile({Entry(1, 1), Entry(2, 2, 5, 2)});
  // One missing byte cuts the last member of entry 2, and the whole entry goes with it.
  enter.pop_back();
  dir_.Write("Data/Enter.dat", enter);
  entries.LoadFromFile(dir_.Files());
  EXPECT_EQ(entries.Count(), 1);
  EXPECT_EQ(entries.IndexOf(2), 0);
  auto chip = testkit::ChipFile({Chip(1), Chip(2)});
  chip.resize(chip.size() - 3);
  dir_.Write("Data/Chip.dat", chip);
  chips.LoadFromFile(dir_.Files());
  EXPECT_EQ(chips.Count(), 1);
  EXPECT_EQ(chips.FindByScene(2), 0);
  EXPECT_TRUE(messages_.Messages().empty());

  // A record beyond the last row: the message, the count stays, the rows read stay filled.
  std::vector<EnterRecord> manyEntries;
  // Ids run from 1001 to 2001, one record more than the 1000 rows. Id 2000 is the last that fits,
  // at row 1000.
  for (int32_t i = 1; i <= 1001; ++i) manyEntries.push_back(Entry(i + 1000, 1));
  dir_.Write("Data/Enter.dat", testkit::EnterFile(manyEntries));
  TFightEnterInfo fresh;
  fresh.LoadFromFile(dir_.Files());
  EXPECT_EQ(messages_.Messages(), std::vector<std::string>{B5("Enter.dat讀檔失敗")});
  EXPECT_EQ(fresh.Count(), 0);
  EXPECT_EQ(fresh.IndexOf(2000), 1000) << "IndexOf does not look at the count";

  // Cleared so that the next check sees the Chip.dat message alone.
  messages_.Clear();
  std::vector<ChipRecord> manyChips;
  for (uint16_t s = 1; s <= 501; ++s) manyChips.push_back(Chip(s));
  dir_.Write("Data/Chip.dat", testkit::ChipFile(manyChips));
  TFightSceInfo freshChips;
  freshChips.LoadFromFile(dir_.Files());
  EXPECT_EQ(messages_.Messages(), std::vector<std::string>{B5("Chip.dat讀檔失敗")});
  EXPECT_EQ(freshChips.Count(), 0);
  EXPECT_EQ(freshChips.FindByScene(5), 0) << "the count stays 0, so nothing is found";
  EXPECT_EQ(freshChips.Row(500).SceneId, 500);
}

}  // namespace
}  // namespace gamedb
