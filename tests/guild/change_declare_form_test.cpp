// The rules editor: it starts from the rules shown, sends what is typed and
// nothing when emptied, warns at 200 bytes, and a received 39/11 leaves an
// open editor's text alone.
#include "guild/change_declare_form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "guild/organ_manage.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "testkit/notice_boxes.h"
#include "testkit/widget_harness.h"

namespace guild {
namespace {

// Keeps the bodies handed to the connection in sending order, so a test can compare whole
// messages, group and sub bytes included.
struct ChangeDeclareFormSink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

struct ChangeDeclareFormNotices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

// Both handler sets are registered on one connection, so a dispatched 39/11 reaches the manager
// and OK's message ends in the sink.
class ChangeDeclareFormTest : public testkit::WidgetFixture {
 protected:
  ChangeDeclareFormTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    net::RegisterOrganisationMessages(connect);
    RegisterGuildMessages(connect, manager);
    h.UI.Register(form);
  }
  ~ChangeDeclareFormTest() override {
    // Runs before the members are destroyed, so the global pointer does not outlive the connection
    // it points to.
    net::SetFConnect(nullptr);
    net::ServerChosen = false;
  }
  ChangeDeclareFormSink sink;
  net::TFConnect connect;
  TNB_OrganManage manager;
  ChangeDeclareFormNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  TQo_ChangeDeclareForm* form = new TQo_ChangeDeclareForm;
};

TEST_F(ChangeDeclareFormTest, OkSendsTheRulesAndNothingWhenEmpty) {
  // The braces make a string of two bytes, 39 and 11, not 39 copies of one character. The rules
  // follow without a length.
  ASSERT_TRUE(connect.DispatchMsg(std::string{39, 11} + "line1\rline2"));
  form->Show();
  EXPECT_EQ(form->RulesEditor->Text, "line1\rline2");
  form->OkClick();
  const std::vector<std::string> sent = {std::string{39, 9} + "line1\rline2"};
  EXPECT_EQ(sink.Bodies, sent);
  EXPECT_FALSE(form->Visible);
  sink.Bodies.clear();
  form->Show();
  form->RulesEditor->WrapText("", 0);
  // The window stays open after this click, which the next step relies on: 39/11 must find an
  // editor in use.
  form->OkClick();
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_TRUE(form->Visible) << "an empty text keeps the window";
  // Rules arriving now leave the open editor as it is.
  form->RulesEditor->WrapText("mine", 0);
  ASSERT_TRUE(connect.DispatchMsg(std::string{39, 11} + "theirs"));
  EXPECT_EQ(form->RulesEditor->Text, "mine");
  EXPECT_EQ(manager.Rules, "theirs");
}

TEST_F(ChangeDeclareFormTest, TheTwoHundredthByteWarnsAndSoDoesEveryKeyAfter) {
  form->Show();
  // 198 bytes and 'b' make 199, still silent; 'c' reaches 200 and warns. With 'd' the three keys
  // would make 201, yet the size stays 200 and a second notice appears.
  form->RulesEditor->WrapText(std::string(198, 'a'), 0);
  form->RulesEditor->CharInput('b');
  EXPECT_TRUE(notices.Shown.empty());
  form->RulesEditor->CharInput('c');
  form->RulesEditor->CharInput('d');
  EXPECT_EQ(form->RulesEditor->Text.size(), 200u);
  ASSERT_EQ(notices.Shown.size(), 2u);
  EXPECT_EQ(notices.Shown[0], std::make_pair(base::Big5Text("抱歉,你的規章字數過長"), 1200));
}

}  // namespace
}  // namespace guild
