// The record log and the unread-letter file on files of 8-byte records whose
// key is their first four bytes: trimming at the 102nd record, duplicates
// dropped when a log opens, deletion, a partial tail, and the unread file
// loaded once per login.
#include "base/record_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/test_roots.h"

namespace base {
namespace {

constexpr size_t kSize = 8;
const char* kLog = "user\\Server1\\Log7\\log1.dat";

std::string Key(std::span<const uint8_t> r) { return std::string(r.begin(), r.begin() + 4); }

// Record n: its number in the key bytes, `tag` in the rest.
TRecordBytes Rec(uint8_t n, uint8_t tag = 0) { return {n, 0, 0, 0, tag, tag, tag, tag}; }

std::vector<uint8_t> Join(const std::vector<TRecordBytes>& records) {
  std::vector<uint8_t> bytes;
  for (const TRecordBytes& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
  return bytes;
}

class RecordLogTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> FileBytes(const char* path = kLog) {
    return roots.Files().ReadAll(path).value_or(std::vector<uint8_t>{});
  }
  testkit::TempRoots roots;
  TRecordLog log{roots.Files(), kSize, Key};
};

TEST_F(RecordLogTest, TheHundredSecondRecordFirstDropsTheOldestQuarter) {
  log.Open(kLog);
  EXPECT_FALSE(log.IsOpen());  // no file yet
  for (int n = 1; n <= 101; ++n) ASSERT_TRUE(log.Append(Rec(static_cast<uint8_t>(n))));
  EXPECT_EQ(log.Count(), 101);  // the 101st finds exactly 100 and cuts nothing
  ASSERT_TRUE(log.Append(Rec(102)));
  EXPECT_EQ(log.Count(), 77);
  EXPECT_EQ(log.Read(1), Rec(26));
  EXPECT_EQ(log.Read(77), Rec(102));
  EXPECT_EQ(log.Read(78), std::nullopt);
}

TEST_F(RecordLogTest, OpeningKeepsTheFirstOfEachRecordAndDropsAPartialTail) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::vector<TRecordBytes> kept;
  } cases[] = {
      {"two the same", Join({Rec(1), Rec(1)}), {Rec(1)}},
      {"same key, other bytes: the key decides", Join({Rec(1, 5), Rec(2), Rec(1, 9)}), {Rec(1, 5), Rec(2)}},
      {"distinct records stay in order", Join({Rec(3), Rec(1), Rec(2)}), {Rec(3), Rec(1), Rec(2)}},
      {"a partial record at the end",
       [] {
         std::vector<uint8_t> b = Join({Rec(1), Rec(2)});
         b.insert(b.end(), {9, 9, 9});
         return b;
       }(),
       {Rec(1), Rec(2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    roots.Write(kLog, c.file);
    ASSERT_TRUE(log.Open(kLog));
    EXPECT_EQ(FileBytes(), Join(c.kept));
    EXPECT_EQ(log.Count(), static_cast<int32_t>(c.kept.size()));
  }
}

TEST_F(RecordLogTest, DeletingKeepsTheOrderAndAnEmptyLogGoesAtClose) {
  roots.Write(kLog, Join({Rec(1), Rec(2), Rec(3)}));
  ASSERT_TRUE(log.Open(kLog));
  ASSERT_TRUE(log.DeleteRecord(2));
  EXPECT_EQ(FileBytes(), Join({Rec(1), Rec(3)}));
  EXPECT_FALSE(log.DeleteRecord(3));
  ASSERT_TRUE(log.DeleteRecord(2));
  ASSERT_TRUE(log.DeleteRecord(1));
  log.Close();
  EXPECT_FALSE(roots.Files().Exists(kLog));
}

TEST_F(RecordLogTest, TheUnreadFileIsLoadedOncePerLogin) {
  const char* path = "user\\Server1\\Log7\\UnReadMsg.dat";
  TUnreadFile unread(kSize, Key);
  ASSERT_TRUE(TUnreadFile::Save(roots.Files(), path, {Rec(1), Rec(2), Rec(3)}));
  // Record 2 is held already: skipped, and the file keeps the others.
  EXPECT_EQ(unread.Load(roots.Files(), path, {Key(Rec(2))}), (std::vector<TRecordBytes>{Rec(1), Rec(3)}));
  EXPECT_EQ(FileBytes(path), Join({Rec(1), Rec(3)}));
  EXPECT_TRUE(unread.Load(roots.Files(), path, {}).empty());  // a scene change: nothing again
  unread.ResetSession();
  EXPECT_EQ(unread.Load(roots.Files(), path, {}).size(), 2u);
  // Saving nothing deletes the file.
  ASSERT_TRUE(TUnreadFile::Save(roots.Files(), path, {}));
  EXPECT_FALSE(roots.Files().Exists(path));
}

}  // namespace
}  // namespace base
