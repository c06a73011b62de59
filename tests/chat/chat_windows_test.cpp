// The chat line popup's copy and the message skin choice.
#include <gtest/gtest.h>

#include "chat/char_msg.h"
#include "chat/msg_skins_form.h"
#include "chat/talk_form.h"
#include "platform/devices/clipboard.h"
#include "seams/player_values.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/boxes/talk_msg_form.h"

namespace chat {
namespace {

// Installs an in-memory clipboard for each test. The platform keeps a bare pointer to it, so the
// destructor body clears that pointer before the member itself is destroyed.
class ChatWindowsTest : public testkit::WidgetFixture {
 protected:
  ChatWindowsTest() { platform::SetClipboard(&clipboard); }
  ~ChatWindowsTest() override { platform::SetClipboard(nullptr); }
  platform::MemoryClipboard clipboard;
};

TEST_F(ChatWindowsTest, CopyPutsTheWholeMessageOnTheClipboard) {
  TQo_CharMsg list;
  list.SetBounds(0, 0, 80, 100);  // 10 characters
  list.AddMessage("(a)bob:one two three", 1, true, 7, false);
  list.AddMessage("next", 0, true, 0, false);
  // The 20-character message wraps into three rows at this width and "next" adds the fourth, so
  // row 2 below is a continuation row of the first message.
  ASSERT_EQ(list.Count(), 4);
  TTalkForm popup;
  popup.Source = &list;
  popup.SetLine(2);
  popup.PlaceAt(50, 200);
  // The buttons sit relative to the given point: 50 + 10 across, and 200 - 50 and 200 - 25 down.
  EXPECT_EQ(popup.CopyButton->X, 60);
  EXPECT_EQ(popup.CopyButton->Y, 150);
  EXPECT_EQ(popup.CloseButton->Y, 175);
  popup.Show();
  popup.CopyButton->PerformClick();
  // The pieces join without the indents (and without the blank a cut fell on).
  EXPECT_EQ(platform::ClipboardText(), "onetwo three");
  EXPECT_FALSE(popup.Visible);
  // A line gone since the popup opened copies nothing.
  popup.SetLine(9);
  // Row 9 is past the four rows; the copy overwrites the earlier text with an empty string instead
  // of leaving it.
  popup.CopyLine();
  EXPECT_EQ(platform::ClipboardText(), "");
}

class SkinsTest : public ChatWindowsTest {
 protected:
  SkinsTest() {
    // Captures this rather than the pointer's value, so a test can null files later and the form
    // sees it.
    form.Files = [this] { return files; };
    form.TalkBox = [this] { return &box; };
    form.PlayerId = [] { return 42u; };
  }
  // Returns "none" for a missing file, which keeps it distinct from an empty one.
  std::string Skin() {
    const auto bytes = roots.Files().ReadAll("user\\42MsgSkin.txt");
    return bytes ? std::string(bytes->begin(), bytes->end()) : "none";
  }
  testkit::TempRoots roots;
  platform::FileSystem* files = &roots.Files();
  widgets::TQo_TalkMsgFormPlus box;
  TVX_MsgSkinsForm form;
};

TEST_F(SkinsTest, ConfirmingSkinTwoWritesItAndSetsTheBox) {
  form.Show();
  EXPECT_EQ(form.SkinOneChosen, 1);
  form.Choose(2);
  form.Confirm();
  EXPECT_EQ(Skin(), "2\r\n");
  EXPECT_EQ(box.SkinKind, 2);
  EXPECT_FALSE(form.Visible);
}

TEST_F(SkinsTest, TheSkinInUseWritesNothingAndCancelChangesNothing) {
  form.Show();
  // Nothing was chosen, so the choice still equals skin 1 in use and the window just closes.
  form.Confirm();
  EXPECT_EQ(Skin(), "none");
  EXPECT_FALSE(form.Visible);
  form.Show();
  form.Choose(2);
  form.CancelButton->PerformClick();
  EXPECT_EQ(box.SkinKind, 1);
  EXPECT_EQ(Skin(), "none");
}

TEST_F(SkinsTest, AFailedWriteIsLoggedAndKeepsTheWindowOpen) {
  files = nullptr;
  testkit::LogCapture log;
  form.Show();
  form.Choose(2);
  form.Confirm();
  EXPECT_TRUE(form.Visible);
  // The box keeps its old skin when the file cannot be written.
  EXPECT_EQ(box.SkinKind, 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("MsgSkin"), std::string::npos);
}

}  // namespace
}  // namespace chat
