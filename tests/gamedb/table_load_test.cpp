// What every table of the common file form does with good and bad files: the
// same cases run against each table through the test-kit writer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gamedb/characters/mark_table.h"
#include "gamedb/characters/robot_table.h"
#include "gamedb/items/item_table.h"
#include "gamedb/scenes/building_table.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/skills/skill_table.h"
#include "gamedb/table_files/table_file.h"
#include "gamedb/texts/talk_table.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace {

using gamedb::TTableFormat;
using gamedb_test::B5;
using testkit::TableRow;

// One table behind a common face.
struct TableUnderTest {
  // This is a reference, so the struct cannot be assigned to; the fixture builds a new one for
  // each test and holds it by pointer.
  const TTableFormat& Format;
  std::function<void(const platform::FileSystem&)> Load;
  std::function<uint16_t(uint16_t)> IndexOf;
  std::function<const gamedb::TTableFile&()> Rows;
  std::function<void(uint16_t, std::span<uint8_t>)> GetRecord;
  // The literal messages.
  std::string Missing, Version, Suffix, DuplicatePrefix;
  // Field values a full row needs to load unchanged (keys within their
  // limits, no id the loader corrects).
  std::vector<std::pair<uint16_t, int64_t>> Keep = {};
};

// The four closures share one table through the shared pointer, so a load through Load is what
// IndexOf, Rows and GetRecord then see. std::function needs copyable closures, which rules out
// capturing a unique_ptr.
template <class Table>
TableUnderTest Wrap(std::shared_ptr<Table> table, const TTableFormat& format, const char* missing, const char* version,
                    const char* suffix, const char* duplicate, std::vector<std::pair<uint16_t, int64_t>> keep) {
  // The values follow the member order of TableUnderTest. The Rows closure must spell out its
  // reference return type: a deduced one would be a copy, and the caller would be left with a
  // reference to a dead temporary.
  return {format,
          [table](const platform::FileSystem& files) { table->LoadFromFile(files); },
          [table](uint16_t id) { return table->IndexOf(id); },
          [table]() -> const gamedb::TTableFile& { return table->Rows(); },
          [table](uint16_t id, std::span<uint8_t> out) { table->GetRecord(id, out); },
          missing,
          version,
          suffix,
          duplicate,
          std::move(keep)};
}

struct TableCase {
  const char* Name;
  // A factory rather than a table, so that no state passes from one test to the next.
  std::function<TableUnderTest()> Make;
};

// googletest finds this by argument lookup and prints the name for a failing parameter instead of
// its raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.Name; }

// The last list of each case is Keep: pairs of field offset and value that replace the generated
// pattern in EveryFieldAndTextRoundTrips. The message texts are UTF-8 here and are turned into
// Big5 by B5 when compared.
const TableCase kTables[] = {
    {"Item",
     [] {
       return Wrap(std::make_shared<gamedb::TFItem>(), gamedb::kItemFormat, "Item.Dat檔不存在",
                   "Item.dat 版本不符, 請立刻更新", " <讀Item.Dat檔錯誤>", "讀Item.Dat檔失敗，發現有重複的Id，於",
                   {{16, 4321}, {136, 61}});
     }},
    {"Building",
     [] {
       return Wrap(std::make_shared<gamedb::TFBuilding>(), gamedb::kBuildingFormat, "Building.Dat檔不存在",
                   "Building.dat 版本不符, 請立刻更新", " <讀Building.Dat檔錯誤>",
                   "讀Building.Dat檔失敗，發現有重複的Id，於", {});
     }},
    {"Npc",
     [] {
       return Wrap(std::make_shared<gamedb::TFNpc>(), gamedb::kNpcFormat, "Npc.Dat檔不存在",
                   "Npc.dat 版本不符, 請立刻更新", " <讀Npc.Dat檔錯誤>", "讀Npc.Dat檔失敗，發現有重複的Id，於",
                   {{96, 3500}, {105, 50}});
     }},
    {"Skill",
     [] {
       return Wrap(std::make_shared<gamedb::TFSkill>(), gamedb::kSkillFormat, "Skill.Dat檔不存在",
                   "Skill.dat 版本不符, 請立刻更新", " <讀Skill.Dat檔錯誤>", "讀Skill.Dat檔失敗，發現有重複的Id，於",
                   {{22, 4321}, {97, 500}});
     }},
    {"Mark",
     [] {
       return Wrap(std::make_shared<gamedb::TFMark>(), gamedb::kMarkFormat, "Mark.Dat檔不存在",
                   "Mark.dat 版本不符, 請立刻更新", " <讀Mark.Dat檔錯誤>", "讀Mark.Dat檔失敗，發現有重複的Id，於",
                   {{529, 200}});
     }},
    {"Talk",
     [] {
       return Wrap(std::make_shared<gamedb::TFTalk>(), gamedb::kTalkFormat, "Talk.Dat檔不存在",
                   "Talk.dat 版本不符, 請立刻更新", " <讀Talk.Dat檔錯誤>", "讀Talk.Dat檔失敗，發現有重複的Id，於", {});
     }},
    {"Robot",
     [] {
       return Wrap(std::make_shared<gamedb::TFRobot>(), gamedb::kRobotFormat, "Robot.Dat檔不存在",
                   "Robot.dat 版本不符, 請立刻更新", " <讀Robot.Dat檔錯誤>", "讀Robot.Dat檔失敗，發現有重複的Id，於",
                   {});
     }},
};

class TableLoadTest : public ::testing::TestWithParam<TableCase> {
 protected:
  void SetUp() override { table_ = std::make_unique<TableUnderTest>(GetParam().Make()); }

  const TTableFormat& Format() const { return table_->Format; }
  // A file path under the data folder with '/' separators.
  std::string File() const { return "Data/" + std::string(Format().FileName); }

  // Rows carrying the given ids (0 = a row without an id).
  std::vector<TableRow> RowsWithIds(std::initializer_list<uint16_t> ids) const {
    // Position decides the index: record 0 is the header, so the first id given here lands at
    // index 1.
    std::vector<TableRow> rows;
    for (uint16_t id : ids) rows.emplace_back(TableRow(Format()).Set(Format().IdOffset, id));
    return rows;
  }

  void Load() { table_->Load(dir_.Files()); }

  // Checks the count and the id map separately, since a load could clear one and leave the other.
  // Index 0 is the answer for an id without a row; 1, 2 and 7 are the ids the failure cases load
  // beforehand.
  void ExpectEmpty() const {
    EXPECT_EQ(table_->Rows().Count(), 0);
    for (uint16_t id : {0, 1, 2, 7, 100}) EXPECT_EQ(table_->IndexOf(id), 0) << id;
  }

  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  std::unique_ptr<TableUnderTest> table_;
};

TEST_P(TableLoadTest, RowsRoundTripAndTheHeaderVersionReadsZero) {
  // The ids are unsorted and one is 0, so no index equals its id by accident: 7 sits at 1, the row
  // without an id at 2, and 2 at 3.
  dir_.Write(File(), testkit::TableFile(Format(), RowsWithIds({7, 0, 2})));
  Load();
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(table_->Rows().Count(), 3);
  EXPECT_EQ(table_->IndexOf(7), 1);
  EXPECT_EQ(table_->IndexOf(2), 3);
  EXPECT_EQ(table_->IndexOf(0), 0);  // a row without an id is reachable only by index
  EXPECT_EQ(table_->Rows().IdOf(2), 0);

  const auto header = table_->Rows().Record(0);
  for (uint8_t i = 0; i < Format().VersionWidth; ++i) EXPECT_EQ(header[Format().VersionOffset + i], 0);
  // The 0xEE filling makes an untouched buffer show up, because the header's version bytes are
  // expected to be zero.
  std::vector<uint8_t> copy(Format().RecordSize, 0xEE);
  table_->GetRecord(55, copy);
  EXPECT_TRUE(std::equal(copy.begin(), copy.end(), header.begin())) << "an id without a row copies the header";
}

// Every field holds a different value, negative 32-bit ones included, and
// every text fills its capacity: the loaded record is the row as written.
TEST_P(TableLoadTest, EveryFieldAndTextRoundTrips) {
  TableRow row(Format());
  for (const auto& run : Format().Fields)
    for (uint16_t i = 0; i < run.Count; ++i) {
      const uint16_t offset = static_cast<uint16_t>(run.Offset + i * run.Width);
      // The value is derived from the offset, so a field read from the wrong place is noticed. One
      // byte gives 1 to 200 and two bytes 1 to 60000; offset 10 gives 11 or 971. Four-byte fields
      // go negative: offset 100 gives -100000300.
      const int64_t value = run.Width == 1   ? 1 + offset % 200
                            : run.Width == 2 ? 1 + offset * 97 % 60000
                                             : -1000003 * offset;
      row.Set(offset, value);
    }
  // Must come after the pattern, whose values at these offsets the loader would not leave
  // unchanged.
  for (const auto& [offset, value] : table_->Keep) row.Set(offset, value);
  for (const auto& text : Format().Texts) {
    std::string chars;
    // The first letter depends on the text's offset: one at offset 30 starts with E, since 30 % 26
    // is 4. Plain letters also hold no "#P" tag, which loading the talk table would rewrite.
    for (uint16_t i = 0; i < text.Capacity; ++i) chars.push_back(static_cast<char>('A' + (text.Offset + i) % 26));
    row.Text(text.Offset, chars);
  }
  dir_.Write(File(), testkit::TableFile(Format(), {row}));
  Load();
  EXPECT_TRUE(messages_.Messages().empty());
  const auto loaded = table_->Rows().Record(1);
  EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), row.Bytes().begin()));
  // The characters start one byte past the text's offset, after its length byte.
  for (const auto& text : Format().Texts)
    EXPECT_EQ(table_->Rows().Text(1, text.Offset),
              std::string(reinterpret_cast<const char*>(row.Bytes().data()) + text.Offset + 1, text.Capacity));
}

TEST_P(TableLoadTest, HeaderOnlyLoadsEmptyWithoutAMessage) {
  dir_.Write(File(), testkit::TableFile(Format(), {}));
  Load();
  EXPECT_TRUE(messages_.Messages().empty());
  ExpectEmpty();
}

TEST_P(TableLoadTest, TrailingBytesAndAPartialRecordAreDropped) {
  auto file = testkit::TableFile(Format(), RowsWithIds({7, 9}));
  const auto partial = testkit::StoredRow(RowsWithIds({11})[0]);
  // One byte short of a whole record, the closest a tail can come to being a third row.
  file.insert(file.end(), partial.begin(), partial.end() - 1);
  dir_.Write(File(), file);
  Load();
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(table_->Rows().Count(), 2);
  EXPECT_EQ(table_->IndexOf(9), 2);
  EXPECT_EQ(table_->IndexOf(11), 0);
}

TEST_P(TableLoadTest, AFullTableWithTrailingBytesLoads) {
  // Only the last row gets an id. The many rows with id 0 must not count as duplicates of each
  // other.
  std::vector<TableRow> rows(Format().HighestIndex, TableRow(Format()));
  rows.back().Set(Format().IdOffset, 9);
  auto file = testkit::TableFile(Format(), rows);
  // The largest tail that is still no extra record. The limit must therefore be checked against
  // whole records, or this full table would be refused.
  file.resize(file.size() + Format().RecordSize - 1u, 0);
  dir_.Write(File(), file);
  Load();
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(table_->Rows().Count(), Format().HighestIndex);
  EXPECT_EQ(table_->IndexOf(9), Format().HighestIndex);
}

TEST_P(TableLoadTest, DuplicateIdNamesTheSecondRowAndLeavesLaterRowsOut) {
  // The second 5 is row 5, the number the message must name. Id 5 keeps its first index 2, and id
  // 4 at row 4 is already mapped. Id 6 comes after the fault, so its row is read but cannot be
  // found by id.
  dir_.Write(File(), testkit::TableFile(Format(), RowsWithIds({3, 5, 0, 4, 5, 6})));
  Load();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0], B5(table_->DuplicatePrefix + "5行，請立刻修正!!!"));
  EXPECT_EQ(table_->IndexOf(3), 1);
  EXPECT_EQ(table_->IndexOf(5), 2);
  EXPECT_EQ(table_->IndexOf(4), 4);
  EXPECT_EQ(table_->IndexOf(6), 0);
  EXPECT_EQ(table_->Rows().Count(), 6);
  EXPECT_EQ(table_->Rows().IdOf(6), 6) << "later rows are still unscrambled";
}

TEST_P(TableLoadTest, MissingFileShowsItsMessage) {
  // Nothing was written to this test's fresh directory, so the file is missing.
  Load();
  EXPECT_EQ(messages_.Messages(), std::vector<std::string>{B5(table_->Missing)});
  ExpectEmpty();
}

// Each failure shows one message and leaves every map and the row count empty,
// even after an earlier good load.
struct FailureCase {
  const char* Name;
  // Gets the format and three good rows, and returns the bytes of the damaged file.
  std::function<std::vector<uint8_t>(const TTableFormat&, const std::vector<TableRow>&)> File;
  bool VersionMessage;  // else the fault's own text
};

const FailureCase kFailures[] = {
    {"EmptyFile", [](const TTableFormat&, const std::vector<TableRow>&) { return std::vector<uint8_t>(); }, false},
    {"ShorterThanTheHeader",
     [](const TTableFormat& f, const std::vector<TableRow>& rows) {
       auto file = testkit::TableFile(f, rows);
       // One byte less than the header record.
       file.resize(f.RecordSize - 1u);
       return file;
     },
     false},
    {"WrongVersion",
     [](const TTableFormat& f, const std::vector<TableRow>& rows) {
       return testkit::TableFile(f, rows, f.Version + 1);
     },
     true},
    {"ValueBelowTheConstant",
     [](const TTableFormat& f, const std::vector<TableRow>& rows) {
       auto file = testkit::TableFile(f, rows);
       // Damages the id of row 2, so the fault comes after a good row and the load has something
       // to undo.
       testkit::PokeBelowConstant(file, f, 2, f.IdOffset);
       return file;
     },
     false},
    {"ThirtyTwoBitSubtractionOverflows",
     [](const TTableFormat& f, const std::vector<TableRow>& rows) {
       auto file = testkit::TableFile(f, rows);
       // Only the first four-byte field found is damaged, in row 3. A format without such a field
       // would leave the file good and fail the one-message check, so each table listed in kTables
       // needs one.
       for (const auto& run : f.Fields)
         if (run.Width == 4) {
           testkit::PokeBelowConstant(file, f, 3, run.Offset);
           break;
         }
       return file;
     },
     false},
    {"MoreRowsThanTheTableHolds",
     [](const TTableFormat& f, const std::vector<TableRow>& rows) {
       auto file = testkit::TableFile(f, rows);
       // Header plus HighestIndex + 1 rows, one too many: with a highest index of 100 the file
       // holds 102 records. The added rows are zero bytes.
       file.resize((f.HighestIndex + 2u) * f.RecordSize, 0);
       return file;
     },
     false},
};

TEST_P(TableLoadTest, FailedLoadsShowTheFaultAndLeaveTheTableEmpty) {
  for (const FailureCase& failure : kFailures) {
    SCOPED_TRACE(failure.Name);
    // A good load comes first in every round, so that ExpectEmpty proves the failed load cleared
    // the old rows rather than finding a table that was never filled.
    dir_.Write(File(), testkit::TableFile(Format(), RowsWithIds({1, 2, 7})));
    Load();
    ASSERT_EQ(table_->IndexOf(7), 3);
    // Keeps the count below to messages of the failing load alone.
    messages_.Clear();

    dir_.Write(File(), failure.File(Format(), RowsWithIds({1, 2, 7})));
    Load();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    const std::string& shown = messages_.Messages()[0];
    const std::string suffix = B5(table_->Suffix);
    if (failure.VersionMessage) {
      EXPECT_EQ(shown, B5(table_->Version + table_->Suffix));
    } else {
      // Guards the subtraction below, which would wrap around on a shorter message, and demands
      // some fault text before the suffix. That text itself is not compared.
      ASSERT_GT(shown.size(), suffix.size());
      EXPECT_EQ(shown.substr(shown.size() - suffix.size()), suffix) << shown;
    }
    ExpectEmpty();
  }
}

// The generator ends each test name with the table's name instead of a number. googletest requires
// these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Tables, TableLoadTest, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
