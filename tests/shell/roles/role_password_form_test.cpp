/*
 * Tests the password window by itself: its checks on two passwords typed twice, its field limits,
 * movement by keyboard, and its modes. Text goes in through clicks and typed bytes where the
 * fields' own limit should apply, and through SetText where it should be bypassed. The results are
 * read from Validate's code, the recorded notices and the drawn frames.
 */
#include "shell/roles/role_password_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "platform/devices/input.h"
#include "testkit/widget_harness.h"
#include "tests/shell/roles/password_window_kit.h"

namespace shell {
namespace {

using testing::Notice;
using testing::NoticeOf;

// Only the password window is registered here; no server message is dispatched, so the tests call
// its methods directly.
class RolePasswordFormTest : public testing::PasswordWindowTest {
 protected:
  RolePasswordFormTest() {
    h.AddSolid("Panel26", 104, 14, testkit::Rgb565(3, 3, 3));
    window = new TWy_InputPwAndDarkPw();
    h.UI.Register(window);
  }
  // Clicks each field before typing, so it does not depend on Enter moving the focus. It does not
  // clear old text, which is why callers show the window first.
  void Fill(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    widgets::TQo_Editor* fields[] = {window->PasswordField, window->PasswordAgainField, window->SecondPasswordField,
                                     window->SecondPasswordAgainField};
    const std::string texts[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
      ClickOn(*fields[i]);
      Type(texts[i]);
    }
  }

  TWy_InputPwAndDarkPw* window = nullptr;
};

// Characters are checked first, then that the pairs match, then the lengths, and last that the two
// passwords differ from each other. The order decides which single notice the player gets when
// several rules fail.
TEST_F(RolePasswordFormTest, ValidateReportsTheFirstFailingRule) {
  struct Case {
    const char* Password;
    const char* Again;
    const char* Second;
    const char* SecondAgain;
    uint8_t Result;
    const char* Text;  // nullptr: no notice
    int32_t Ms;
  };
  // "abcd" passes and "abc" fails, so the password needs at least four bytes; the second one needs
  // six, as "abc12" fails and "abc123" passes. For "ab" against "abc" with "x" against "y", the
  // first pair's mismatch is reported. Wrong characters keep their notice for 3000 ms, the other
  // rules for 2000.
  const Case cases[] = {
      {"abcd", "abcd", "abc123", "abc123", kPasswordOk, nullptr, 0},
      {"Ab12cd34", "Ab12cd34", "ZZ99yy88qq", "ZZ99yy88qq", kPasswordOk, nullptr, 0},
      {"abc", "abc", "abc123", "abc123", kPasswordLength, "密碼長度不足六個字", 2000},
      {"abcd", "abcd", "abc12", "abc12", kSecondPasswordLength, "暗碼長度不足六個字", 2000},
      {"abc123", "abc123", "abc123", "abc123", kPasswordRefused, "暗碼與密碼不得相同", 2000},
      // A wrong character comes before everything else, even a mismatch.
      {"ab cd", "zzzz", "x", "y", kPasswordRefused, "密碼字元不正確", 3000},
      {"ab\xA4\xA4", "ab\xA4\xA4", "abc123", "abc123", kPasswordRefused, "密碼字元不正確", 3000},
      {"abcd", "abcd", "abc-123", "abc-123", kPasswordRefused, "暗碼字元不正確", 3000},
      // Mismatches come before any length test.
      {"ab", "abc", "x", "y", kPasswordsDiffer, "兩組密碼不相同", 2000},
      {"abcd", "abcd", "x", "y", kSecondPasswordsDiffer, "兩組暗碼不相同", 2000},
      {"", "", "abc123", "abc123", kPasswordLength, "密碼長度不足六個字", 2000},
  };
  window->SetMode(TWy_InputPwAndDarkPw::kCreation);
  window->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Password) + " / " + c.Second);
    window->Show();  // empties the fields
    Fill(c.Password, c.Again, c.Second, c.SecondAgain);
    notices.Shown.clear();
    // With false, Validate returns its code without a notice; with true it returns the same code
    // and shows the text. The silent call runs first so that an unwanted notice would be seen.
    EXPECT_EQ(window->Validate(false), c.Result);
    EXPECT_TRUE(notices.Shown.empty());
    EXPECT_EQ(window->Validate(true), c.Result);
    const std::vector<Notice> expected = c.Text ? std::vector<Notice>{NoticeOf(c.Text, c.Ms)} : std::vector<Notice>{};
    EXPECT_EQ(notices.Shown, expected);
  }
}

TEST_F(RolePasswordFormTest, BoundsBeyondWhatTheFieldsTakeStillApply) {
  // The fields take ten bytes; text put in by other means meets the 12/10 bounds.
  window->PasswordField->SetText("abcdefghijklm");
  // Thirteen bytes are refused and twelve accepted, so the upper bound is inclusive. For the
  // second password eleven bytes are already too many.
  window->PasswordAgainField->SetText("abcdefghijklm");
  window->SecondPasswordField->SetText("abc123");
  window->SecondPasswordAgainField->SetText("abc123");
  EXPECT_EQ(window->Validate(false), kPasswordLength);
  window->PasswordField->SetText("abcdefghijkl");
  window->PasswordAgainField->SetText("abcdefghijkl");
  EXPECT_EQ(window->Validate(false), kPasswordOk);
  window->SecondPasswordField->SetText("abcdefghijk");
  window->SecondPasswordAgainField->SetText("abcdefghijk");
  EXPECT_EQ(window->Validate(false), kSecondPasswordLength);
}

TEST_F(RolePasswordFormTest, FieldsTakeTenBytesAndShowOnlyStars) {
  window->SetMode(TWy_InputPwAndDarkPw::kCreation);
  window->Show();
  ClickOn(*window->PasswordField);
  Type("abcdefghijkl");
  // Twelve bytes were typed; the last two are dropped and the first ten stay.
  EXPECT_EQ(window->PasswordText(), "abcdefghij");
  // Only the next frame's text calls are searched, so a password drawn in clear would show up
  // here.
  h.Texts.clear();
  h.Frame();
  for (const media::TTextOutCall& call : h.Texts) EXPECT_EQ(call.Text.find("abc"), std::string::npos) << call.Text;
}

TEST_F(RolePasswordFormTest, EnterWalksTheFieldsAndTheLastOneActsAsOk) {
  window->SetMode(TWy_InputPwAndDarkPw::kCreation);
  window->Show();
  int okRuns = 0;
  // The handler is put in after SetMode, since setting a mode can remove it. The counter shows
  // that OK runs exactly once.
  window->OkButton->OnClick = [&] { ++okRuns; };
  ClickOn(*window->PasswordField);
  EXPECT_EQ(window->CurrentField, 1);
  // Three Enters move from field 1 to field 4; the fourth text is typed without one, so the last
  // field is still current.
  for (const char* text : {"abcd", "abcd", "abc123"}) {
    Type(text);
    h.KeyDown(platform::VK_RETURN);
  }
  Type("abc123");
  EXPECT_EQ(window->CurrentField, 4);
  // Finding the text in the fourth field proves that typing followed the focus and not just the
  // counter.
  EXPECT_EQ(window->SecondPasswordAgainField->Text, "abc123");
  h.KeyUp(platform::VK_TAB);  // Tab acts on release
  EXPECT_EQ(okRuns, 1);
  EXPECT_EQ(window->CurrentField, 0);
}

// Moving on from the last field must cope with an OK button that has no handler: the focus is
// given up, CurrentField becomes 0 and the window stays open.
TEST_F(RolePasswordFormTest, EnterInTheLastFieldWithoutAnOkHandlerDoesNothing) {
  window->SetMode(TWy_InputPwAndDarkPw::kDeletion);  // removes any OK handler
  window->Show();
  window->FocusField(4);
  window->NextField();
  EXPECT_EQ(window->CurrentField, 0);
  EXPECT_TRUE(window->Visible);
}

TEST_F(RolePasswordFormTest, ModesPickPicturesAndTheSecondButtonHides) {
  h.AddSolid("Form_InputPw_1", 4, 4, testkit::Rgb565(1, 0, 0));
  h.AddSolid("Form_InputPw_2", 4, 4, testkit::Rgb565(2, 0, 0));
  // An unknown mode leaves the starting value 0 in place.
  window->SetMode(3);  // ignored
  EXPECT_EQ(window->Mode, 0);
  for (uint8_t mode : {TWy_InputPwAndDarkPw::kCreation, TWy_InputPwAndDarkPw::kDeletion}) {
    window->SetMode(mode);
    window->Show();
    h.Frame();
    // The mode number doubles as the red value of the matching picture, so one pixel tells which
    // was drawn. The picture starts at y 50, and the row above stays empty.
    EXPECT_EQ(h.Main.At(0, 50), testkit::Rgb565(mode, 0, 0));
    EXPECT_EQ(h.Main.At(0, 49), 0);
    ClickOn(*window->SecondButton);
    EXPECT_FALSE(window->Visible);
  }
}

// Passwords typed in one opening must not be there in the next, so all four fields are checked
// after hiding and showing.
TEST_F(RolePasswordFormTest, ReopeningEmptiesTheFields) {
  window->SetMode(TWy_InputPwAndDarkPw::kCreation);
  window->Show();
  Fill("abcd", "abcd", "abc123", "abc123");
  window->Hide();
  window->Show();
  for (const widgets::TQo_Editor* f : {window->PasswordField, window->PasswordAgainField, window->SecondPasswordField,
                                       window->SecondPasswordAgainField})
    EXPECT_EQ(f->Text, "");
}

}  // namespace
}  // namespace shell
