/*
 * Drives the password change window with simulated clicks and typing, and checks the notices it
 * shows, the calls it makes on its links and the bodies it sends. Pressing OK ends in a notice or
 * in a question; the fixture's recorder keeps the question's two callbacks, and a test calls one
 * of them to play the player's answer. Server answers come in as bytes through protocol, which
 * works once the fixture has registered the account answers. The last test needs no window and
 * takes message bodies through encoding and decoding.
 */
#include "shell/windows/change_password_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/messages/account/account_messages.h"
#include "platform/devices/input.h"
#include "shell/road/account_answers.h"
#include "shell/road/login_windows.h"
#include "shell/roles/role_password_form.h"
#include "tests/shell/roles/password_window_kit.h"

namespace shell {
namespace {

using testing::Bytes;
using testing::Notice;
using testing::NoticeOf;

// Logs transitions and questions in one list, so a test can check their order as well as their
// number. PlayerInFight is left out of the list. A new question overwrites the callbacks of the
// one before.
class RecordingLinks : public shell::TChangePasswordLinks {
 public:
  bool PlayerInFight() override { return InFight; }
  void StartTransition(uint8_t kind) override { Calls.push_back("transition " + std::to_string(kind)); }
  void AskAsPlayer(const std::string& big5, widgets::TNotifyEvent onOk, widgets::TNotifyEvent onCancel) override {
    Calls.push_back("ask " + big5);
    Ok = std::move(onOk);
    Cancel = std::move(onCancel);
  }
  bool InFight = false;
  std::vector<std::string> Calls;
  widgets::TNotifyEvent Ok, Cancel;
};

class ChangePasswordFormTest : public testing::PasswordWindowTest {
 protected:
  // Member order matters here: links and passwords_ are declared before the scopes and the binding
  // that refer to them, so they are built first and destroyed last.
  ChangePasswordFormTest() : linksScope_(links), binding_(*window, passwords_), bindingScope_(binding_) {
    RegisterAccountAnswers(protocol);
    h.UI.Register(window);
    window->Show();
  }

  // n runs from 1 to 6 and matches the window's FocusIndex, as the Enter test checks.
  widgets::TQo_Editor* Field(int n) const {
    widgets::TQo_Editor* fields[] = {window->OldPasswordField, window->NewPasswordField, window->NewPasswordAgainField,
                                     window->OldSecondField,   window->NewSecondField,   window->NewSecondAgainField};
    return fields[n - 1];
  }
  // An empty text leaves its field untouched rather than clearing it, so a caller that needs a
  // blank field must show the window afresh first.
  void Fill(const std::vector<std::string>& texts) {
    for (int n = 1; n <= 6; ++n) {
      if (texts[n - 1].empty()) continue;
      ClickOn(*Field(n));
      Type(texts[n - 1]);
    }
  }
  void FillValid() { Fill({"abcd", "wxyz", "wxyz", "old222", "new333", "new333"}); }

  TQo_ChangePassWordForm* window = new TQo_ChangePassWordForm();
  RecordingLinks links;

 private:
  TWy_InputPwAndDarkPw passwords_;
  base::ScopedService<shell::TChangePasswordLinks> linksScope_;
  TAccountWindowsBinding binding_;
  base::ScopedService<shell::AccountWindows> bindingScope_;
};

TEST_F(ChangePasswordFormTest, ChecksRunInOrderAndStopAtTheFirstFailure) {
  struct Case {
    std::vector<std::string> Fields;
    const char* Text;  // nullptr: the question is asked
  };
  // The first row breaks several rules at once, yet only the old password's notice may appear. It
  // also shows that a single filled field is enough to start the checks. Later rows break one rule
  // each: "wxy" has 3 bytes where 4 pass, "old22" has 5 where 6 pass.
  const Case cases[] = {
      {{"", "", "", "", "", "abcdef"}, "舊密碼長度不符合六到十個字"},
      {{"abc", "wxyz", "wxyz", "old222", "new333", "new333"}, "舊密碼長度不符合六到十個字"},
      {{"abcd", "wxyz", "wxyq", "old222", "new333", "new333"}, "兩組新密碼不符合"},
      {{"abcd", "wxy", "wxy", "old222", "new333", "new333"}, "新密碼長度不符合六到十個字"},
      {{"abcd", "wxyz", "wxyz", "old22", "new333", "new333"}, "舊暗碼長度不符合六到十個字"},
      {{"abcd", "wxyz", "wxyz", "old222", "new333", "new334"}, "兩組新暗碼不符合"},
      {{"abcd", "wxyz", "wxyz", "old222", "new33", "new33"}, "新暗碼長度不符合六到十個字"},
      {{"abcd", "same99", "same99", "old222", "same99", "same99"}, "暗碼與密碼不得相同"},
      // Four bytes are enough for both passwords, whatever the texts say.
      {{"abcd", "wxyz", "wxyz", "old222", "new333", "new333"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fields[0] + "/" + c.Fields[1] + "/" + c.Fields[4]);
    // Show empties the fields; without it the texts of the previous case would still be there and
    // the new ones would be typed after them.
    window->Show();
    Fill(c.Fields);
    // Cleared after the typing, so that whatever is recorded from here on comes from the OK click.
    notices.Shown.clear();
    links.Calls.clear();
    ClickOn(*window->OkButton);
    if (c.Text) {
      EXPECT_EQ(notices.Shown, std::vector<Notice>{NoticeOf(c.Text)});
      EXPECT_TRUE(links.Calls.empty());
    } else {
      EXPECT_TRUE(notices.Shown.empty());
      EXPECT_EQ(links.Calls,
                (std::vector<std::string>{"transition 1", "ask " + base::Big5Text("確定更改密碼及暗碼?")}));
    }
    // The window stays open after a refusal and also while the question waits for its answer.
    EXPECT_TRUE(window->Visible);
  }
}

TEST_F(ChangePasswordFormTest, OkWithEveryFieldEmptyDoesNothing) {
  ClickOn(*window->OkButton);
  EXPECT_TRUE(notices.Shown.empty());
  EXPECT_TRUE(links.Calls.empty());
}

TEST_F(ChangePasswordFormTest, FieldsTakeLettersAndDigitsOnlyUpToTenBytes) {
  ClickOn(*Field(1));
  // The hyphen and the space are dropped, leaving abcd12345678; its 12 bytes are then cut to the
  // first 10.
  Type("ab-c d12345678");
  EXPECT_EQ(Field(1)->Text, "abcd123456");
}

TEST_F(ChangePasswordFormTest, ConfirmingSendsTheFourTextsAndCloses) {
  FillValid();
  ClickOn(*window->OkButton);
  ASSERT_TRUE(links.Ok);
  links.Ok();
  ASSERT_EQ(sink.Bodies.size(), 1u);
  // After 35 and 1 come the four texts, each behind its length byte: 4, 4, 6 and 6. The two
  // repeated entries are compared in the window and never sent.
  EXPECT_EQ(sink.Bodies[0], Bytes({35,  1,   4,   'a', 'b', 'c', 'd', 4,   'w', 'x', 'y', 'z', 6,
                                   'o', 'l', 'd', '2', '2', '2', 6,   'n', 'e', 'w', '3', '3', '3'}));
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(links.Calls.back(), "transition 2");
  ExpectNotLogged({"abcd", "wxyz", "old222", "new333"});
}

TEST_F(ChangePasswordFormTest, CancellingTheQuestionKeepsTheWindowAndItsTexts) {
  FillValid();
  ClickOn(*window->OkButton);
  links.Cancel();
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_TRUE(window->Visible);
  EXPECT_EQ(Field(5)->Text, "new333");
  EXPECT_EQ(links.Calls.back(), "transition 2");
}

TEST_F(ChangePasswordFormTest, InAFightNoTransitionFramesTheQuestion) {
  links.InFight = true;
  FillValid();
  ClickOn(*window->OkButton);
  // Cancelling keeps the texts, so the second OK passes the checks again without refilling. Only
  // the confirmed question sends a body, hence the single one expected below.
  links.Cancel();
  ClickOn(*window->OkButton);
  links.Ok();
  EXPECT_EQ(links.Calls, (std::vector<std::string>{"ask " + base::Big5Text("確定更改密碼及暗碼?"),
                                                   "ask " + base::Big5Text("確定更改密碼及暗碼?")}));
  EXPECT_EQ(sink.Bodies.size(), 1u);
}

TEST_F(ChangePasswordFormTest, EnterWalksTheFieldsAndTheLastOneSubmits) {
  ClickOn(*Field(1));
  const char* texts[] = {"abcd", "wxyz", "wxyz", "old222", "new333", "new333"};
  for (int n = 1; n <= 6; ++n) {
    // Both the window's own index and the device's focused object are checked, since typed keys
    // must land in the field the index names.
    EXPECT_EQ(window->FocusIndex, n);
    EXPECT_EQ(h.Device.FFocusedObject, Field(n));
    Type(texts[n - 1]);
    h.KeyDown(platform::VK_RETURN);
  }
  EXPECT_EQ(links.Calls.size(), 2u);  // the transition and the question
  EXPECT_EQ(window->FocusIndex, 1);
  EXPECT_EQ(h.Device.FFocusedObject, Field(1));
}

TEST_F(ChangePasswordFormTest, ShowEmptiesTheFieldsAndTheButtonsClose) {
  FillValid();
  // The first pass clears typed text; the second reopens the window that the first button closed.
  for (widgets::TQo_FixedButton* button : {window->CloseButton, window->CancelButton}) {
    window->Show();
    EXPECT_EQ(Field(1)->Text, "");
    ClickOn(*button);
    EXPECT_FALSE(window->Visible);
  }
}

TEST_F(ChangePasswordFormTest, TheServersAnswerShowsItsText) {
  const char* texts[] = {"修改失敗",
                         "修改成功",
                         "舊密碼錯誤",
                         "舊暗碼錯誤",
                         "密碼長度過短",
                         "不可在該伺服器修改密碼及暗碼",
                         "伺服器忙碌中, 請稍候再試"};
  // Codes 0 to 6 index the texts; 7 lies past the table and must show nothing.
  for (int r = 0; r <= 7; ++r) {
    notices.Shown.clear();
    protocol.DispatchMsg(Bytes({35, 1, r}));
    const std::vector<Notice> expected = r < 7 ? std::vector<Notice>{NoticeOf(texts[r])} : std::vector<Notice>{};
    EXPECT_EQ(notices.Shown, expected) << r;
  }
}

// The new password replaces the one the login keeps for a reconnection, and
// only on success; it reaches no log.
TEST_F(ChangePasswordFormTest, ASuccessfulChangeIsRememberedInMemoryOnly) {
  struct KeptLogin : shell::LoginWindows {
    std::vector<std::string> Kept;
    void KeepLoginPassword(const std::string& password) override { Kept.push_back(password); }
  } login;
  base::ScopedService<shell::LoginWindows> loginScope{login};
  // OK is not pressed here. The answer carries just a result code, so the remembered password has
  // to come from the window's own field.
  FillValid();
  protocol.DispatchMsg(Bytes({35, 1, 0}));
  EXPECT_TRUE(login.Kept.empty());
  protocol.DispatchMsg(Bytes({35, 1, 1}));
  EXPECT_EQ(notices.Shown.back(), NoticeOf("修改成功"));
  EXPECT_EQ(login.Kept, std::vector<std::string>{"wxyz"});
  ExpectNotLogged({"wxyz"});
}

TEST(AccountBodies, DecodeWhatTheyEncode) {
  const net::PasswordChange change{"a", "", "ccc", "dddddd"};
  const std::string body = change.Encode();
  const net::PasswordChange back = net::PasswordChange::Decode(net::BodyReader(body));
  EXPECT_EQ(back.OldPassword, "a");
  EXPECT_EQ(back.NewPassword, "");
  EXPECT_EQ(back.OldSecond, "ccc");
  EXPECT_EQ(back.NewSecond, "dddddd");
  const std::string deletion = net::RoleDeletion{2, "abcd", "abc123"}.Encode();
  // The slot goes out as a bare byte after 35 and 2, while both passwords have a length byte in
  // front.
  EXPECT_EQ(deletion, Bytes({35, 2, 2, 4, 'a', 'b', 'c', 'd', 6, 'a', 'b', 'c', '1', '2', '3'}));
  const net::RoleDeletion d = net::RoleDeletion::Decode(net::BodyReader(deletion));
  EXPECT_EQ(d.Slot, 2);
  EXPECT_EQ(d.SecondPassword, "abc123");
}

}  // namespace
}  // namespace shell
