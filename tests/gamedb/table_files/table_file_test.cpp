// The shared pieces of the table files: the record layouts, the key maps, the
// field reads, the writer's storage limits and the two scramblers.
#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <utility>
#include <vector>

#include "base/fault.h"
#include "gamedb/table_files/table_file.h"
#include "gamedb/table_files/table_format.h"
#include "gamedb/table_files/text_scrambler.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace {

using gamedb::TTableFormat;
using testkit::TableRow;

// Every byte of a record is covered once: by a field, a text (length byte and
// characters), or one of the plain ranges the layout lists.
struct LayoutCase {
  const char* Name;
  const TTableFormat& Format;
  std::vector<std::pair<int, int>> PlainRanges;  // first, last
};

TEST(TableLayout, FieldsTextsAndPlainRangesCoverEachByteOnce) {
  const LayoutCase cases[] = {
      {"Item", gamedb::kItemFormat, {}},
      {"Building", gamedb::kBuildingFormat, {{27, 34}, {38, 40}, {57, 72}, {75, 329}}},
      {"Npc", gamedb::kNpcFormat, {}},
      {"Skill", gamedb::kSkillFormat, {{32, 47}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // One counter for each byte of the record. At the end 0 marks a gap in the layout and 2 or
    // more marks an overlap.
    std::vector<int> uses(c.Format.RecordSize, 0);
    // Both ends are inclusive. The ASSERT keeps a range that runs past the record from writing
    // outside the counters; it returns from the lambda alone, so the remaining ranges are still
    // counted.
    auto cover = [&](int first, int last) {
      ASSERT_LT(last, c.Format.RecordSize);
      for (int b = first; b <= last; ++b) ++uses[static_cast<std::size_t>(b)];
    };
    for (const auto& run : c.Format.Fields) cover(run.Offset, run.Offset + run.Width * run.Count - 1);
    // A text takes one byte more than its capacity because of the length byte. The skill name at
    // offset 0 with capacity 20 covers bytes 0 to 20, and the next field starts at 21.
    for (const auto& text : c.Format.Texts) cover(text.Offset, text.Offset + text.Capacity);
    for (const auto& [first, last] : c.PlainRanges) cover(first, last);
    for (std::size_t b = 0; b < uses.size(); ++b) EXPECT_EQ(uses[b], 1) << "byte " << b;
  }
}

TEST(TableKeyMap, KeysOutsideTheMapFaultOrAnswerNone) {
  // Size 51 allows keys 0 to 50. Set and Get fault on 51, while Find answers 0, the same value as
  // for a key that was not set.
  gamedb::TKeyMap map(51);
  map.Set(50, 7);
  EXPECT_EQ(map.Get(50), 7);
  EXPECT_EQ(map.Find(50), 7);
  EXPECT_EQ(map.Find(51), 0);
  EXPECT_THROW(map.Get(51), RangeFault);
  EXPECT_THROW(map.Set(51, 1), RangeFault);
  map.Clear();
  EXPECT_EQ(map.Get(50), 0);
}

// A clear empties every key set, the lowest, the highest and across pages of
// the full id index; the map takes keys again afterwards.
TEST(TableKeyMap, ClearEmptiesEveryKeySetAcrossTheIdIndex) {
  gamedb::TKeyMap map(gamedb::kIdIndexSize);
  const uint32_t keys[] = {0, 1, 2047, 2048, 40000, 65535};
  for (int round = 0; round < 2; ++round) {
    for (uint32_t key : keys) map.Set(key, static_cast<uint16_t>(key + 1));
    for (uint32_t key : keys) EXPECT_EQ(map.Find(key), static_cast<uint16_t>(key + 1)) << key;
    map.Clear();
    for (uint32_t key : keys) EXPECT_EQ(map.Find(key), 0) << key << " round " << round;
  }
}

class TableFileTest : public ::testing::Test {
 protected:
  // A failed ASSERT returns from this helper alone, so the calling test goes on after the failure
  // is recorded.
  void Load(const std::vector<TableRow>& rows) {
    dir_.Write("Data/Skill.Dat", testkit::TableFile(gamedb::kSkillFormat, rows));
    ASSERT_EQ(table_.Load(dir_.Files()), gamedb::TTableFile::TLoadResult::Loaded);
  }

  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  gamedb::TTableFile table_{gamedb::kSkillFormat};
};

TEST_F(TableFileTest, ALengthByteAboveTheCapacityIsCappedAtIt) {
  const uint8_t length = 200;
  // Plain has to come after Text, since it overwrites the length byte 3 that Text stored at offset
  // 0. The read then stops at the capacity, 20, and not at 200.
  Load({TableRow(gamedb::kSkillFormat).Text(0, "abc").Plain(0, std::span(&length, 1))});
  EXPECT_EQ(table_.Text(1, 0).size(), 20u);
  EXPECT_EQ(table_.Text(1, 0).substr(0, 3), "abc");
  EXPECT_THROW(table_.Text(1, 1), RangeFault) << "no text starts there";
}

TEST_F(TableFileTest, ReadsOutsideTheRecordsFault) {
  Load({TableRow(gamedb::kSkillFormat)});
  // The table has room for records up to 2000 whatever number was loaded, so reading 2000 with one
  // row present is valid.
  EXPECT_NO_THROW(table_.Record(2000));
  EXPECT_THROW(table_.Record(2001), RangeFault);
  // A record is 148 bytes, and each of these reads would end one byte past it: 147 + 2, 145 + 4
  // and 141 + 8 all make 149. The copy target below is one byte too small.
  EXPECT_THROW(table_.U16(1, 147), RangeFault);
  EXPECT_THROW(table_.I32(1, 145), RangeFault);
  EXPECT_THROW(table_.F64(1, 141), RangeFault);
  std::vector<uint8_t> small(147);
  EXPECT_THROW(table_.CopyRecord(1, small), RangeFault);
}

// Every byte ever written is zero again after a clear: rows a load filled,
// rows written in place far past them, and a shorter second load.
TEST_F(TableFileTest, ClearAndReloadLeaveNoOldBytes) {
  const auto zero = [](std::span<const uint8_t> r) {
    return std::all_of(r.begin(), r.end(), [](uint8_t b) { return b == 0; });
  };
  Load({TableRow(gamedb::kSkillFormat).Text(0, "one"), TableRow(gamedb::kSkillFormat).Text(0, "two")});
  // Record 2000 lies far beyond the two loaded rows, so a clear that went by the row count would
  // miss it.
  table_.MutableRecord(2000)[5] = 7;
  table_.Clear();
  for (uint32_t i : {0u, 1u, 2u, 1999u, 2000u}) EXPECT_TRUE(zero(table_.Record(i))) << i;
  EXPECT_EQ(table_.Count(), 0);

  Load({TableRow(gamedb::kSkillFormat).Text(0, "a"), TableRow(gamedb::kSkillFormat).Text(0, "b"),
        TableRow(gamedb::kSkillFormat).Text(0, "c")});
  // The next load brings one row after three. Rows 2 and 3 and this byte must vanish without an
  // explicit Clear.
  table_.MutableRecord(1500)[0] = 9;
  Load({TableRow(gamedb::kSkillFormat).Text(0, "x")});
  EXPECT_EQ(table_.Text(1, 0).substr(0, 1), "x");
  for (uint32_t i : {2u, 3u, 1500u}) EXPECT_TRUE(zero(table_.Record(i))) << i;
}

TEST_F(TableFileTest, PlainBlocksAndDoublesAreStoredAsTheyAre) {
  const uint8_t block[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // Bytes 32 to 47 are the skill layout's plain range, so the stored form must hold them
  // unchanged.
  const TableRow row = TableRow(gamedb::kSkillFormat).Plain(32, block);
  const auto stored = testkit::StoredRow(row);
  EXPECT_TRUE(std::equal(std::begin(block), std::end(block), stored.begin() + 32));

  TableRow building(gamedb::kBuildingFormat);
  building.Double(27, -2.5);
  const auto storedBuilding = testkit::StoredRow(building);
  // The double fills bytes 27 to 34, a plain range of the building layout; 35 is the exclusive
  // end. Bytes() gives the row before storing, so equality shows that these eight bytes were left
  // alone.
  EXPECT_TRUE(std::equal(building.Bytes().begin() + 27, building.Bytes().begin() + 35, storedBuilding.begin() + 27));
}

// The writer refuses what the format cannot hold: value + subtrahend above
// the field's width.
TEST(TableWriter, RefusesValuesAboveTheStorageLimit) {
  const auto& f = gamedb::kItemFormat;
  // Storing adds this value to a number, which lowers the largest number a field can hold: 255 - c
  // for the byte at 15 and 65535 - c for the word at 16. INT32_MIN still fits, because the
  // addition moves it up.
  const int c = f.Keys.Subtrahend;
  EXPECT_NO_THROW(testkit::StoredRow(TableRow(f).Set(15, 255 - c)));
  EXPECT_THROW(testkit::StoredRow(TableRow(f).Set(15, 256 - c)), std::out_of_range);
  EXPECT_NO_THROW(testkit::StoredRow(TableRow(f).Set(16, 65535 - c)));
  EXPECT_THROW(testkit::StoredRow(TableRow(f).Set(16, 65536 - c)), std::out_of_range);
  EXPECT_NO_THROW(testkit::StoredRow(TableRow(f).Set(36, INT32_MIN)));
  EXPECT_THROW(testkit::StoredRow(TableRow(f).Set(36, INT32_MAX - c + 1)), std::out_of_range);
  EXPECT_THROW(TableRow(f).Set(17, 1), std::invalid_argument) << "inside a field, not at its start";
  // Here Set itself refuses, without StoredRow, because 65536 does not fit a 16-bit field even
  // before the addition.
  EXPECT_THROW(TableRow(f).Set(16, 65536), std::out_of_range);
  EXPECT_THROW(TableRow(f).Text(0, std::string(15, 'x')), std::out_of_range);
}

TEST(RecordScrambler, UndoesTheWriterAndFaultsBelowTheSubtrahend) {
  const auto& f = gamedb::kNpcFormat;
  TableRow row(f);
  // The values sit at the edges: zero, the largest word that can still be stored, the lowest
  // 32-bit number and -1. Undoing the storage must give back the row's plain bytes exactly.
  row.Set(11, 0).Set(12, 65535 - f.Keys.Subtrahend).Set(18, INT32_MIN).Set(22, -1).Text(0, "0123456789");
  auto stored = testkit::StoredRow(row);
  gamedb::UnscrambleRecord(f, stored);
  EXPECT_EQ(stored, row.Bytes());

  for (uint16_t offset : {11, 12, 18}) {
    // The buffer holds two records and the poke goes into record 1, so the span handed over starts
    // one record size in.
    std::vector<uint8_t> file(f.RecordSize * 2, 0);
    testkit::PokeBelowConstant(file, f, 1, offset);
    EXPECT_THROW(gamedb::UnscrambleRecord(f, std::span(file).subspan(f.RecordSize)), RangeFault) << offset;
  }
  std::vector<uint8_t> short_record(f.RecordSize - 1);
  EXPECT_THROW(gamedb::UnscrambleRecord(f, short_record), RangeFault);
}

TEST(XorText, TurnsBackAndKeepsTheLength) {
  EXPECT_EQ(gamedb::XorText("", 0), "");
  // The explicit length 9 counts the seven letters and two bytes outside plain text. The second
  // text is the built-in key itself, which turns into a zero byte under key 0, so the result must
  // keep its length by count and not end at a zero.
  for (const std::string& text : {std::string("account\x01\xff", 9), std::string(1, gamedb::kBuiltInTextKey)}) {
    for (uint8_t key : {0, 1, 0xA5}) {
      const std::string once = gamedb::XorText(text, key);
      EXPECT_EQ(once.size(), text.size());
      // This holds for key 0 as well, because 0 selects the built-in key and does not mean that
      // the text stays as it is.
      EXPECT_NE(once, text);
      EXPECT_EQ(gamedb::XorText(once, key), text);
    }
  }
  EXPECT_EQ(gamedb::XorText("A", 0), gamedb::XorText("A", gamedb::kBuiltInTextKey)) << "key 0 is the built-in key";
  std::string out = "old";
  // This overload replaces what the output string held. 'A' is 0x41 and 'B' is 0x42, and with key
  // 0x03 each turns into the other.
  gamedb::XorText("AB", 0x03, out);
  EXPECT_EQ(out, "BA");
}

}  // namespace
