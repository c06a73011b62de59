// The prize claim: the Enter steps and their checks for each claim kind, the
// claim's own checks and body, the server's answers, the typed values kept
// after a claim for another try and emptied whenever the window hides.
#include "hud/server_requests/prize_claim_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "net/protocol.h"
#include "platform/devices/clipboard.h"
#include "platform/devices/input.h"
#include "testkit/bytes.h"
#include "testkit/notice_boxes.h"
#include "testkit/widget_harness.h"

namespace hud {
namespace {

using testkit::Bytes;

// Records the claims in the order they are sent; Open() empties it before each case.
struct PrizeClaimFormSink final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// Builds a notice the way ShowText records it, the Big5 text followed by its milliseconds, so
// comparing the strings checks both the wording and the 1500 ms.
std::string Notice(const char* utf8) { return base::Big5Text(utf8) + " 1500"; }

class PrizeClaimFormTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterPrizeClaimMessages(connect);
    form = new TWy_IdAndPwForm;
    h.UI.Register(form);
  }
  void TearDown() override {
    net::ServerChosen = false;
    // The global pointer refers to this fixture's own connection and must not outlive it.
    net::SetFConnect(nullptr);
    testkit::WidgetFixture::TearDown();
  }

 public:
  // Public because the notice box helper is given this object and reports each notice through this
  // call.
  void ShowText(const std::string& big5, int32_t ms) { Notices.push_back(big5 + " " + std::to_string(ms)); }

 protected:
  void Open(uint8_t kind) {
    // Opens the window through the real message, 21/1 with the claim kind, and not by setting
    // fields.
    ASSERT_TRUE(connect.DispatchMsg(Bytes({21, 1, kind})));
    // The window is reused from case to case, so the step left by the last one is put back. The
    // records are cleared last, which keeps anything sent or shown by the opening out of the
    // checks.
    form->Step = 0;
    sink.Bodies.clear();
    Notices.clear();
  }
  // Types into the step's field, then Enter.
  void Enter(const std::string& typed) {
    // Both tests read the step before EnterStep changes it, so one call fills at most one field.
    // At step 0 there is no field to fill, which is why the typed lists begin with an empty
    // string.
    if (form->Step == 1) form->IdField->SetText(typed);
    if (form->Step == 2) form->PasswordField->SetText(typed);
    form->EnterStep();
  }

  PrizeClaimFormSink sink;
  net::TFConnect connect;
  testkit::NoticeBoxes notices{*this};
  std::vector<std::string> Notices;
  TWy_IdAndPwForm* form = nullptr;
};

TEST_F(PrizeClaimFormTest, EnterStepsCheckEachFieldForKindsOneAndTwo) {
  struct Case {
    const char* Name;
    uint8_t Kind;
    std::vector<std::string> Typed;  // one per Enter, from step 0
    uint8_t Step;
    std::string Sent;
    std::vector<std::string> Notices;
  };
  // A claim is 21, the kind, then account and password, each after its length byte. For the first
  // row Enter goes from step 0 to 1, VZ12 passes to 2, and pass reaches 3 and sends. The password
  // rows mark the limits for kinds 1 and 2: 3 and 13 bytes are refused, 4 and 12 pass. A refused
  // field keeps its step, whereas kinds 3 and 4 reach step 3 even when the claim itself is
  // refused.
  const Case cases[] = {
      {"whole", 1, {"", "VZ12", "pass"}, 3, Bytes({21, 1, 4, 'V', 'Z', '1', '2', 4, 'p', 'a', 's', 's'}), {}},
      {"kind 2", 2, {"", "VZ7", "pw1234567890"}, 3, Bytes({21, 2, 3, 'V', 'Z', '7', 12}) + "pw1234567890", {}},
      {"no digits after VZ", 1, {"", "VZ"}, 1, "", {Notice("帳號輸入不正確")}},
      {"letters after VZ", 1, {"", "VZ1a"}, 1, "", {Notice("帳號輸入不正確")}},
      {"another prefix", 1, {"", "AB12"}, 1, "", {Notice("帳號輸入不正確")}},
      {"no password", 1, {"", "VZ1", ""}, 2, "", {Notice("未輸入密碼")}},
      {"3 bytes", 1, {"", "VZ1", "abc"}, 2, "", {Notice("密碼長度過短")}},
      {"13 bytes", 1, {"", "VZ1", "abcdefghijklm"}, 2, "", {Notice("密碼長度超過十個字")}},
      // Kinds 3 and 4 step without checks; the claim's own checks remain.
      {"kind 3", 3, {"", "VZ", "p"}, 3, Bytes({21, 3, 2, 'V', 'Z', 1, 'p'}), {}},
      {"kind 4, no password", 4, {"", "VZ", ""}, 3, "", {Notice("未輸入密碼")}},
      {"kind 4, no prefix", 4, {"", "x", "p"}, 3, "", {Notice("帳號輸入不正確")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(c.Kind);
    for (const std::string& typed : c.Typed) Enter(typed);
    EXPECT_EQ(form->Step, c.Step);
    // An empty Sent means that no body went out at all, not that an empty one did.
    EXPECT_EQ(sink.Bodies, c.Sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Sent});
    EXPECT_EQ(Notices, c.Notices);
  }
}

TEST_F(PrizeClaimFormTest, AfterAClaimTheFieldsKeepTheirValuesAndEnterRestsUntilAFieldIsClicked) {
  Open(1);
  for (const char* typed : {"", "VZ12", "pass"}) Enter(typed);
  ASSERT_EQ(sink.Bodies.size(), 1u);
  // The server refuses the account: the same values wait for another try.
  form->ClaimAnswer(5);
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(form->IdField->Text, "VZ12");
  EXPECT_EQ(form->PasswordField->Text, "pass");
  // More than 256 presses, so a step counted in one byte and raised each time would come round to
  // the claiming step again and be noticed.
  for (int i = 0; i < 300; ++i) form->EnterStep();
  EXPECT_EQ(sink.Bodies.size(), 1u) << "Enter does nothing more";
  // Clicking a field brings its step back, 2 for the password, and Enter works again from there.
  form->PasswordField->OnClickTag(form->PasswordField->Tag);
  EXPECT_EQ(form->Step, 2);
  // The OK button claims with what the fields hold.
  form->IdField->SetText("VZ9");
  form->PasswordField->SetText("secret");
  // The button claims at once, without going through the steps, and reads the fields at that
  // moment: VZ9 and secret are sent, not the earlier values.
  form->OkButton->OnClick();
  ASSERT_EQ(sink.Bodies.size(), 2u);
  EXPECT_EQ(sink.Bodies[1], Bytes({21, 1, 3, 'V', 'Z', '9', 6}) + "secret");
  // Hidden with typed values, the window keeps nothing.
  form->IdField->SetText("VZ9");
  form->PasswordField->SetText("secret");
  form->Hide();
  EXPECT_EQ(form->IdField->Text, "");
  EXPECT_EQ(form->PasswordField->Text, "");
  // Kind 0 (never opened) or past 4 claims nothing.
  for (uint8_t kind : {0, 5}) {
    // The fields hold values that would pass, so the kind is the only thing that can stop this
    // claim.
    form->ClaimKind = kind;
    form->IdField->SetText("VZ9");
    form->PasswordField->SetText("secret");
    form->Claim();
  }
  EXPECT_EQ(sink.Bodies.size(), 2u);
}

// Ctrl+V pastes into both fields; the password's paste leaves no copy on the
// clipboard.
TEST_F(PrizeClaimFormTest, BothFieldsTakeAPasteAndThePasswordEmptiesTheClipboard) {
  platform::MemoryClipboard clipboard;
  platform::SetClipboard(&clipboard);
  Open(1);
  struct Case {
    widgets::TQo_Editor* Field;
    const char* Pasted;
    const char* Left;  // on the clipboard afterwards
  } cases[] = {{form->IdField, "VZ77", "VZ77"}, {form->PasswordField, "pw5555", ""}};
  for (const Case& c : cases) {
    clipboard.SetUtf8(c.Pasted);
    // 86 is the key code of V; together with the Ctrl flag it is the paste.
    uint16_t key = 86;
    c.Field->KeyDown(key, platform::kCtrlDown);
    EXPECT_EQ(c.Field->Text, c.Pasted);
    EXPECT_EQ(clipboard.GetUtf8(), c.Left) << c.Pasted;
  }
  // The clipboard is a local object, so it is uninstalled before the test returns.
  platform::SetClipboard(nullptr);
}

TEST_F(PrizeClaimFormTest, TheServersAnswers) {
  struct Case {
    std::string Body;
    std::vector<std::string> Notices;
    bool StaysOpen;
  };
  // Of these three answers just 21/3 shows a notice, and none of them closes the window, so the
  // player can try again.
  const Case cases[] = {
      {Bytes({21, 3}), {Notice("帳號或密碼錯誤")}, true},
      {Bytes({21, 2}), {}, true},
      {Bytes({21, 4, 1}), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Body));
    Open(1);
    connect.DispatchMsg(c.Body);
    EXPECT_EQ(Notices, c.Notices);
    EXPECT_EQ(form->Visible != 0, c.StaysOpen);
  }
  struct Code {
    uint8_t Code;
    const char* Text;  // nullptr: none
    bool StaysOpen;
  };
  // Codes 0 to 2 end the claim and hide the window, while 3 to 6 leave it open. Codes 0 and 6 say
  // nothing.
  const Code codes[] = {{0, nullptr, false},        {1, "未完成該項CB活動", false},
                        {2, "已兌換過獎品", false}, {3, "帳號輸入不正確", true},
                        {4, "密碼錯誤", true},      {5, "帳號不在領取此活動獎品名單中", true},
                        {6, nullptr, true}};
  for (const Code& c : codes) {
    SCOPED_TRACE(int(c.Code));
    // Opened afresh for each code, because the closing ones hide the window. Kind 2 is used so
    // that the last check can tell a kept kind from one set back to 0.
    Open(2);
    form->ClaimAnswer(c.Code);
    EXPECT_EQ(Notices, c.Text ? std::vector<std::string>{Notice(c.Text)} : std::vector<std::string>{});
    EXPECT_EQ(form->Visible != 0, c.StaysOpen);
    EXPECT_EQ(form->ClaimKind, 2) << "the kind outlives the window";
  }
}

}  // namespace
}  // namespace hud
