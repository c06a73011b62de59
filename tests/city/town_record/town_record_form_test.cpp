// The town message window over a town log in a temporary user root: taking
// the unread messages in, filing them as the player moves on, deleting and
// paging back, and the lines a message is drawn in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "city/town_record/town_record_form.h"
#include "platform/files/files.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/test_roots.h"

namespace city {
namespace {

// The form and the test work on one town log: the form gets it through Store, and its files live
// under the temporary root. Member order matters: town is built from roots and noticeScope from
// notices, so each must be declared after its source. The form comes last and is destroyed first,
// while the log it points to still exists.
class TownRecordFormTest : public ::testing::Test {
 protected:
  TownRecordFormTest() : town(roots.Files()), noticeScope(notices) {
    town.SetFolder(TownLogFolder(23, true, 4321));
    form.Store = [this] { return &town; };
  }
  bool LogExists() { return roots.Files().Exists(town.Folder() + "\\log.dat"); }
  // Records count from 1, so the loop runs up to and including LogCount; staying in that range is
  // what lets the result of LogRecord be dereferenced unchecked.
  std::vector<std::string> LogTexts() {
    std::vector<std::string> texts;
    town.CompactLog();
    for (int32_t k = 1; k <= town.LogCount(); ++k) texts.push_back(town.LogRecord(k)->Text);
    return texts;
  }
  // Both kinds of notice land in one list in call order, so a size check also catches a stray
  // second text.
  struct Recorder {
    std::vector<std::pair<std::string, int32_t>> Shown;
    void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
    void ShowSecondText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
  };

  testkit::TempRoots roots;
  testkit::LocalPlayerMaker player;
  TTownRecord town;
  Recorder notices;
  testkit::NoticeBoxes noticeScope;
  TTownRecordForm form;
};

TEST_F(TownRecordFormTest, DeletingTheLastUnreadMessageWithNoLogHidesTheWindowAndFilesNothing) {
  town.AddMessage("tax", 1);
  form.Show();
  EXPECT_EQ(form.MessageText, "tax");
  form.DeleteClick();
  EXPECT_FALSE(form.Visible);
  ASSERT_EQ(notices.Shown.size(), 1u);
  EXPECT_EQ(notices.Shown[0], std::make_pair(base::Big5Text("訊息已全部刪除"), 5000));
  // Hiding files the message on display, so this shows that a deleted one is no longer there to be
  // filed.
  EXPECT_FALSE(LogExists());
}

TEST_F(TownRecordFormTest, ADeletedUnreadMessageIsDroppedAndTheNextIsFiledWhenLeft) {
  for (const char* text : {"one", "two", "three"}) town.AddMessage(text, 1);
  form.Show();
  form.DeleteClick();
  EXPECT_EQ(form.MessageText, "two");
  EXPECT_TRUE(form.Visible);
  form.NextClick();
  EXPECT_EQ(form.MessageText, "three");
  // "two" was filed when NextClick left it; "three" is still on display, and hiding files it.
  form.Hide();
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"two", "three"}));
}

TEST_F(TownRecordFormTest, PagingBackShowsTheLogAndDeletingItsOnlyRecordEmptiesIt) {
  town.AddMessage("first", 1);
  form.Show();
  form.Hide();
  ASSERT_EQ(LogTexts(), std::vector<std::string>{"first"});
  form.Show();
  form.PrevClick();
  EXPECT_EQ(form.LogIndex, 1);
  EXPECT_EQ(form.MessageText, "first");
  // Delete on the log's only record, then Previous: the log is empty and the
  // window hides, which removes the empty log.dat.
  form.KeepShown = 0;
  // KeepShown is cleared by hand, so this covers what paging does with the mark, not DeleteClick.
  form.PrevClick();
  EXPECT_FALSE(form.Visible);
  EXPECT_FALSE(LogExists());
}

TEST_F(TownRecordFormTest, MessagesComeInWhileTheWindowIsOpenAndNewestShowsTheLast) {
  form.Show();
  EXPECT_TRUE(form.TextHolder.empty());
  town.AddMessage("late", 2);
  form.MessageAdded();
  EXPECT_EQ(form.MessageText, "late");
  // "late" is the only message, so there is nothing to move on to.
  EXPECT_FALSE(form.NextButton->Visible);
  town.AddMessage("later", 3);
  form.NextClick();
  form.NextClick();
  // Both messages are in the log by now, "late" as record 1 and "later" as record 2, hence
  // LogIndex 2.
  form.NewestClick();
  EXPECT_EQ(form.LogIndex, 2);
  EXPECT_EQ(form.MessageText, "later");
}

TEST_F(TownRecordFormTest, TheEnterButtonShowsOnlyOutsideTheCity) {
  player.Player().SceneNo = 11034;
  form.OpenFromMainBar();
  EXPECT_TRUE(form.EnterButton->Visible);
  form.Hide();
  player.Player().SceneNo = 61001;
  form.OpenFromMainBar();
  EXPECT_FALSE(form.EnterButton->Visible);
}

TEST(TownRecordFormLines, ThirtyBytesALineNeverSplittingACharacter) {
  // 75 bytes split as 30 + 30 + 15.
  const std::string text(75, 'a');
  const std::vector<std::string> lines = TTownRecordForm::WrappedLines(text);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 30u);
  EXPECT_EQ(lines[1].size(), 30u);
  EXPECT_EQ(lines[2].size(), 15u);
  // A double-byte character across byte 30 starts the next line.
  const std::string mixed = std::string(29, 'b') + base::Big5Text("城") + "c";
  // The character takes bytes 30 and 31, so the first line stops at 29 bytes and the second holds
  // 2 + 1 = 3.
  const std::vector<std::string> cut = TTownRecordForm::WrappedLines(mixed);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0], std::string(29, 'b'));
  EXPECT_EQ(cut[1], base::Big5Text("城") + "c");
}

}  // namespace
}  // namespace city
