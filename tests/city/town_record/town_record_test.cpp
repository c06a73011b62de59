// The town log on a temporary user root: records byte-exact on disk, the
// log trimmed by 25 past 100, duplicates dropped, unread messages kept across
// a scene change and a logout once, and the role folder cleared of its ".dat" files only.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "city/town_record/town_record.h"
#include "platform/files/files.h"
#include "testkit/notice_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/town_log_writer.h"

namespace city {
namespace {

struct Notices {
  std::vector<std::string> Shown;
  void ShowText(const std::string& big5, int32_t) { Shown.push_back(big5); }
};

class TownRecordTest : public ::testing::Test {
 protected:
  TownRecordTest() { town.SetFolder(TownLogFolder(23, true, 7000)); }
  std::vector<uint8_t> LogBytes() {
    return roots.Files().ReadUserFile(town.Folder() + "\\log.dat", 1 << 20).value_or(std::vector<uint8_t>{});
  }
  testkit::TempRoots roots;
  TTownRecord town{roots.Files()};
  Notices notices;
  testkit::NoticeBoxes scope{notices};
};

TEST_F(TownRecordTest, RecordsAreWrittenByteExactUnderTheRoundedServer) {
  EXPECT_EQ(town.Folder(), "user\\Server20\\TownMsgLog" + std::to_string(7000 ^ 0x3C));
  const std::string text = base::Big5Text("獲得稅收250黃金");
  ASSERT_TRUE(town.AppendToLog({text, 46000.5}));
  std::vector<uint8_t> expected(109, 0);
  expected[0] = static_cast<uint8_t>(text.size());
  std::memcpy(expected.data() + 1, text.data(), text.size());
  const double time = 46000.5;
  std::memcpy(expected.data() + 101, &time, 8);
  EXPECT_EQ(LogBytes(), expected);
  // A text past 100 bytes is cut on a whole character.
  const RecTownMessage cut = RecTownMessage::FromBytes(RecTownMessage{std::string(99, 'a') + "\xA4\xA4", 1}.ToBytes());
  EXPECT_EQ(cut.Text, std::string(99, 'a'));
}

TEST_F(TownRecordTest, TheLogKeeps101AndTrimsTo77) {
  for (int32_t i = 1; i <= 100; ++i) ASSERT_TRUE(town.AppendToLog({"m" + std::to_string(i), double(i)}));
  ASSERT_TRUE(town.AppendToLog({"m101", 101}));
  EXPECT_EQ(town.LogCount(), 101);
  ASSERT_TRUE(town.AppendToLog({"m102", 102}));
  EXPECT_EQ(town.LogCount(), 77);
  EXPECT_EQ(town.LogRecord(1)->Text, "m26");
  EXPECT_EQ(town.LogRecord(77)->Text, "m102");
  EXPECT_EQ(LogBytes().size(), 77u * 109);
}

TEST_F(TownRecordTest, DuplicatesGoWhenTheLogIsOpenedAgain) {
  // Bytes past a record's length are not part of it; a cut record at the end is left out.
  const std::vector<uint8_t> file =
      testkit::TownLogFile({{"a", 1, {}}, {"b", 1, {}}, {"a", 1, "\x77garbage"}, {"a", 2, {}}}, 40);
  ASSERT_TRUE(roots.Files().WriteAll(town.Folder() + "\\log.dat", file));
  ASSERT_EQ(town.LogCount(), 3);
  EXPECT_EQ(town.LogRecord(3)->Time, 2.0);
}

// A text that ends in a lead byte without its trail (a damaged file) is read
// without it, as writing drops it: read, written and read again it is the
// same message, and a record that differs from another only by that byte is
// the same message as that one.
TEST_F(TownRecordTest, ATextEndingInALoneLeadByteReadsAsItIsWrittenBack) {
  const std::string whole = base::Big5Text("獲得稅收");
  const std::vector<uint8_t> file =
      testkit::TownLogFile({{whole + "\xA4", 3, {}}, {whole, 3, {}}, {"x\xA4", 4, "\x40"}, {"\xFE", 5, {}}});
  ASSERT_TRUE(roots.Files().WriteAll(town.Folder() + "\\log.dat", file));
  ASSERT_EQ(town.LogCount(), 3) << "the first two are one message";
  struct Case {
    int32_t Record;
    std::string Text;
  };
  for (const Case& c : {Case{1, whole}, Case{2, "x"}, Case{3, ""}}) {
    SCOPED_TRACE(c.Record);
    const std::optional<RecTownMessage> m = town.LogRecord(c.Record);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Text, c.Text);
    const RecTownMessage again = RecTownMessage::FromBytes(m->ToBytes());
    EXPECT_EQ(again.Text, m->Text);
    EXPECT_EQ(again.Time, m->Time);
  }
  // The unread file reads the same way.
  ASSERT_TRUE(roots.Files().WriteAll(town.Folder() + "\\UnReadMsg.dat", testkit::TownLogFile({{"ab\xB0", 9, {}}})));
  town.LoadUnread();
  ASSERT_EQ(town.Unread.size(), 1u);
  EXPECT_EQ(town.Unread[0].Text, "ab");
}

TEST_F(TownRecordTest, UnreadMessagesSurviveTheLogoutOnce) {
  for (int32_t i = 0; i < 1000; ++i) ASSERT_TRUE(town.AddMessage("u" + std::to_string(i), i));
  EXPECT_FALSE(town.AddMessage("over", 0));
  EXPECT_EQ(notices.Shown, std::vector<std::string>{base::Big5Text("訊息到達上限")});
  // A scene change keeps what waits; the logout files it for the next login.
  town.ResetLog();
  EXPECT_EQ(town.Unread.size(), 1000u);
  town.EndSession();
  EXPECT_TRUE(town.Unread.empty());
  town.LoadUnread();
  town.LoadUnread();
  ASSERT_EQ(town.Unread.size(), 1000u);
  EXPECT_EQ(town.TakeUnread()->Text, "u0");
  EXPECT_EQ(town.Unread.size(), 999u);
}

TEST_F(TownRecordTest, ClearingTheFolderDeletesOnlyItsDatFiles) {
  platform::FileSystem& files = roots.Files();
  ASSERT_TRUE(town.AppendToLog({"x", 1}));
  ASSERT_TRUE(files.WriteAll("user\\Server20\\keep.dat", std::vector<uint8_t>{1}));
  ASSERT_TRUE(files.WriteAll("user\\Server20\\Other\\log.dat", std::vector<uint8_t>{1}));
  town.ClearLogFolder("user\\Server20\\Other");
  EXPECT_TRUE(files.Exists("user\\Server20\\Other\\log.dat")) << "not a town log folder";
  ASSERT_TRUE(files.WriteAll(town.Folder() + "\\note.txt", std::vector<uint8_t>{1}));
  town.ClearLogFolder(town.Folder());
  EXPECT_FALSE(files.Exists(town.Folder() + "\\log.dat"));
  EXPECT_TRUE(files.Exists(town.Folder() + "\\note.txt"));
  EXPECT_TRUE(files.Exists("user\\Server20\\keep.dat"));
}

}  // namespace
}  // namespace city
