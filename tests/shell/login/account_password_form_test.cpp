/*
 * Drives the test-account window through its two uses: setting the password of an offered account,
 * and setting a second password for a caller. An offer from the server opens the window, typed
 * passwords are checked locally, and a good one is sent and kept until the server answers with an
 * account number or a refusal. The tests observe this from outside, through message bodies in
 * sink, notices and calls in fakes, drawn texts in h, and the state of the login window and the
 * local player.
 */
#include "shell/login/account_password_form.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "net/messages/road/login_messages.h"
#include "tests/shell/login/login_windows_fixture.h"

namespace shell::testing {
namespace {

class TestAccountTest : public LoginWindowsTest {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it.
  void Offer(const std::string& name) { ASSERT_TRUE(Receive(net::LoginText{100, name}.Encode())); }
  // The focus is moved first, since typed keys go to the focused editor.
  void TypeInto(widgets::TQo_Editor* editor, const std::string& text) {
    h.Device.SetFocus(editor);
    Type(text);
  }
  // Text and position must both match exactly, so moving a line in the window breaks the tests
  // that look for it.
  bool Drawn(const std::string& big5, int32_t x, int32_t y) const {
    return std::any_of(h.Texts.begin(), h.Texts.end(),
                       [&](const media::TTextOutCall& c) { return c.Text == big5 && c.X == x && c.Y == y; });
  }
};

TEST_F(TestAccountTest, AnOfferedAccountShowsTheWindowAndStopsTheLoginWait) {
  // Set by hand, so that the check below proves the offer cleared it.
  login->LoginPending = true;
  Offer("VZ77");
  ASSERT_TRUE(testAccount->Visible);
  EXPECT_EQ(testAccount->AccountName, "VZ77");
  EXPECT_EQ(testAccount->Mode, THJ_CBAccChangePass::TMode::Password);
  EXPECT_FALSE(login->LoginPending);
  EXPECT_TRUE(testAccount->PasswordEditors[0]->Visible);
  EXPECT_FALSE(testAccount->SecondEditors[0]->Visible);
  h.Frame();
  EXPECT_TRUE(Drawn(base::Big5Text("您的CB遊戲測試帳號是：") + "VZ77", 250, 190));
  EXPECT_TRUE(Drawn(base::Big5Text("請設定密碼"), 250, 210));
  EXPECT_TRUE(Drawn(base::Big5Text("請注意:帳號內容,角色,資料將於CB結束後刪除"), 240, 405));
  EXPECT_EQ(h.Device.FFocusedObject, testAccount->PasswordEditors[0]);
}

TEST_F(TestAccountTest, EachModeDrawsItsOwnPicture) {
  const uint16_t pass = testkit::Rgb565(31, 0, 0), dark = testkit::Rgb565(0, 63, 0);
  ASSERT_NE(h.AddSolid("Form_CBChgPass", 4, 4, pass), -1);
  ASSERT_NE(h.AddSolid("Form_CBChgDark", 4, 4, dark), -1);
  Offer("VZ77");
  h.Frame();
  // The 4 x 4 picture covers x 202 to 205 and y 133 to 136: its first and last pixels are checked,
  // then the one just left of it, which stays 0.
  EXPECT_EQ(h.Main.At(202, 133), pass);
  EXPECT_EQ(h.Main.At(205, 136), pass);
  EXPECT_EQ(h.Main.At(201, 133), 0);
  testAccount->SetSecondMode();
  h.Frame();
  EXPECT_EQ(h.Main.At(202, 133), dark);
}

TEST_F(TestAccountTest, AnEmptyOfferLeavesEverythingAsItWas) {
  login->LoginPending = true;
  testAccount->AccountName = "before";
  // The empty name is tried both by a direct call and as a message; neither may open the window or
  // touch the earlier name.
  testAccount->AccountMade("");
  Offer("");
  EXPECT_FALSE(testAccount->Visible);
  EXPECT_EQ(testAccount->AccountName, "before");
  EXPECT_TRUE(login->LoginPending);
}

// A password needs 6 to 10 characters. The cases try 5 and 11 as refused, and 6 and 10 as the
// accepted limits; a wrong character or two different entries have notices of their own.
TEST_F(TestAccountTest, ThePasswordIsCheckedBeforeItIsSent) {
  const struct {
    const char* first;
    const char* second;
    const char* notice;  // nullptr: sent
    int ms;
  } cases[] = {
      {"abc_123", "abc_123", "密碼字元不正確", 3000},
      {"abc123", "abc124", "兩組密碼不相同", 2000},
      {"abc12", "abc12", "密碼長度不足六個字", 2000},
      {"", "", "密碼長度不足六個字", 2000},
      {"abcdef12345", "abcdef12345", "密碼長度超過十個字", 2000},
      {"abc123", "abc123", nullptr, 0},
      {"ABCdef7890", "ABCdef7890", nullptr, 0},
  };
  for (const auto& c : cases) {
    fakes.Calls.clear();
    sink.Bodies.clear();
    Offer("VZ77");
    TypeInto(testAccount->PasswordEditors[0], c.first);
    TypeInto(testAccount->PasswordEditors[1], c.second);
    h.Frame();
    Click(*testAccount->OkButton);
    if (c.notice) {
      EXPECT_EQ(NoticesSeen(), std::vector<std::string>{Notice(c.notice, c.ms)}) << c.first;
      EXPECT_TRUE(sink.Bodies.empty()) << c.first;
      EXPECT_TRUE(testAccount->Visible) << c.first;
      // A refusal leaves the window open for another try, so it is closed here before the next
      // case makes its offer.
      testAccount->Hide();
      continue;
    }
    const std::string pw = c.first;
    EXPECT_TRUE(NoticesSeen().empty()) << c.first;
    // The body is 63, 101, the length and then the password: for "abc123" the third byte is 6.
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({63, 101, static_cast<int>(pw.size())}) + pw});
    EXPECT_EQ(testAccount->KeptPassword, pw);
    EXPECT_FALSE(testAccount->Visible);
    EXPECT_TRUE(testAccount->PasswordEditors[0]->Text.empty());
  }
}

// The window stays up after the first click, so a second click is possible and must send nothing.
TEST_F(TestAccountTest, CancelIsSentOnce) {
  Offer("VZ77");
  h.Frame();
  Click(*testAccount->CancelButton);
  Click(*testAccount->CancelButton);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({63, 102})});
  // Hiding forgets it, so a later offer can be cancelled again.
  testAccount->Hide();
  Offer("VZ78");
  h.Frame();
  Click(*testAccount->CancelButton);
  EXPECT_EQ(sink.Bodies.size(), 2u);
}

TEST_F(TestAccountTest, ASetPasswordLogsInWithTheNewAccount) {
  Offer("VZ77");
  TypeInto(testAccount->PasswordEditors[0], "abc123");
  TypeInto(testAccount->PasswordEditors[1], "abc123");
  // Sending also keeps the password in the window; the account number that arrives later is joined
  // with it to log in.
  testAccount->SendPassword();
  // Drops the password message, so that the check below sees only what the login sends.
  sink.Bodies.clear();
  fakes.Calls.clear();
  // The offer cleared this flag, so it is set again to show that the account number clears it too.
  login->LoginPending = true;
  ASSERT_TRUE(Receive(net::AccountNumber{101, 4242}.Encode()));
  EXPECT_EQ(login->AccountBox->Text, "VZ77");
  EXPECT_EQ(login->History.back(), "VZ77");
  EXPECT_EQ(Me().AccountNo, 4242);
  EXPECT_EQ(Me().AccountPassword, "abc123");
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({63, 2, 1})});
  EXPECT_TRUE(fakes.Called("chosen slot 1"));
  EXPECT_TRUE(fakes.Called("role slots cleared"));
  EXPECT_FALSE(login->LoginPending);
  EXPECT_FALSE(testAccount->Visible);
}

TEST_F(TestAccountTest, CancelAndRefusalsGoBackToTheLogin) {
  const struct {
    uint8_t sub;
    const char* text;
  } cases[] = {
      {102, "取消帳號申請"},
      {103, "同一IP一天只能申請20個CB帳號"},
      {104, "伺服器忙碌中"},
  };
  for (const auto& c : cases) {
    fakes.Calls.clear();
    login->Hide();
    // Values other than 0 make the reset visible.
    Me().Id = 9;
    Me().AccountNo = 9;
    Offer("VZ77");
    ASSERT_TRUE(Receive(Bytes({63, c.sub})));
    EXPECT_EQ(Me().Id, 0) << int{c.sub};
    EXPECT_EQ(Me().AccountNo, 0) << int{c.sub};
    EXPECT_FALSE(testAccount->Visible);
    EXPECT_TRUE(login->Visible);
    EXPECT_EQ(NoticesSeen(), std::vector<std::string>{Notice(c.text, 2000)});
  }
  // A lost connection while the window is shown cancels the application.
  Offer("VZ77");
  Me().Id = 9;
  fakes.Calls.clear();
  // Called directly instead of dropping a connection; it must end with the same notice as the
  // server's answer 102.
  testAccount->Disconnected();
  EXPECT_EQ(Me().Id, 0);
  EXPECT_FALSE(testAccount->Visible);
  EXPECT_EQ(NoticesSeen(), std::vector<std::string>{Notice("取消帳號申請", 2000)});
}

// In this mode the caller shows the window and calls CheckSecond itself. Besides the rules for the
// first password, the second one must differ from AccountPassword; "abc123" meets the other rules
// and fails on that alone.
TEST_F(TestAccountTest, TheSecondPasswordIsCheckedInOrder) {
  Me().AccountPassword = "abc123";
  testAccount->SetSecondMode();
  testAccount->Show();
  EXPECT_FALSE(testAccount->PasswordEditors[0]->Visible);
  EXPECT_TRUE(testAccount->SecondEditors[1]->Visible);
  const struct {
    const char* first;
    const char* second;
    const char* notice;  // nullptr: accepted
    int ms;
  } cases[] = {
      {"ab-123", "ab-123", "暗碼字元不正確", 3000},     {"xyz789", "xyz780", "兩組暗碼不相同", 2000},
      {"xyz78", "xyz78", "暗碼長度不足六個字", 2000},   {"xyz7890abcd", "xyz7890abcd", "暗碼長度超過十個字", 2000},
      {"abc123", "abc123", "暗碼與密碼不得相同", 2000}, {"xyz789", "xyz789", nullptr, 0},
      {"xyz7890abc", "xyz7890abc", nullptr, 0},
  };
  for (const auto& c : cases) {
    fakes.Calls.clear();
    testAccount->SecondEditors[0]->SetText(c.first);
    testAccount->SecondEditors[1]->SetText(c.second);
    EXPECT_EQ(testAccount->CheckSecond(), c.notice == nullptr) << c.first;
    if (c.notice) {
      EXPECT_EQ(NoticesSeen(), std::vector<std::string>{Notice(c.notice, c.ms)}) << c.first;
    } else {
      EXPECT_TRUE(NoticesSeen().empty()) << c.first;
    }
  }
  h.Frame();
  EXPECT_TRUE(Drawn(base::Big5Text("請設定暗碼"), 250, 210));
  // OK and cancel are the caller's in this mode.
  testAccount->OkButton->PerformClick();
  testAccount->CancelButton->PerformClick();
  EXPECT_TRUE(sink.Bodies.empty());
}

// EditorIndex 1 and 2 stand for the first and second editor. A further Tab sets it to 0 but leaves
// the focus on the second editor, so the index alone does not tell where typing goes.
TEST_F(TestAccountTest, TheKeyboardMovesBetweenTheTwoEditors) {
  Offer("VZ77");
  EXPECT_EQ(testAccount->EditorIndex, 1);
  h.KeyUp(platform::VK_TAB);
  EXPECT_EQ(testAccount->EditorIndex, 2);
  EXPECT_EQ(h.Device.FFocusedObject, testAccount->PasswordEditors[1]);
  h.KeyUp(platform::VK_TAB);
  EXPECT_EQ(testAccount->EditorIndex, 0);
  EXPECT_EQ(h.Device.FFocusedObject, testAccount->PasswordEditors[1]);
  testAccount->PickEditor(2);
  EXPECT_EQ(testAccount->EditorIndex, 2);
  // 5 is out of range and is ignored, leaving the index at 2.
  testAccount->PickEditor(5);
  EXPECT_EQ(testAccount->EditorIndex, 2);
}

}  // namespace
}  // namespace shell::testing
