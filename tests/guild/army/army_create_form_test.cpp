// The organisation creation window: the server opens it, OK sends the typed
// name (an empty one too) and lets a waiting event script go on, a banned
// word keeps it open, and a successful creation names the organisation after
// the box, which is then emptied.
#include "guild/army/army_create_form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "guild/organ_manage.h"
#include "net/message_groups.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "testkit/golden_image.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/widget_harness.h"

namespace guild {
namespace {

struct ArmyCreateFormSink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

struct ArmyCreateFormNotices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

// The word filter's name check, here refusing any name holding "Gm".
struct NameCheck : seams::MainForm {
  bool NameAcceptable(const std::string& big5) override { return big5.find("Gm") == std::string::npos; }
};

class ArmyCreateFormTest : public testkit::WidgetFixture {
 protected:
  ArmyCreateFormTest() {
    player.Player().Id = 7000;
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    net::RegisterOrganisationMessages(connect);
    RegisterGuildMessages(connect, manager);
  }
  ~ArmyCreateFormTest() override {
    net::SetFConnect(nullptr);
    net::ServerChosen = false;
  }
  bool Receive(std::initializer_list<int> bytes) {
    std::string body;
    for (int b : bytes) body.push_back(static_cast<char>(b));
    return connect.DispatchMsg(body);
  }
  void Type(const std::string& big5) { form.NameEditor->SetText(big5); }

  ArmyCreateFormSink sink;
  net::TFConnect connect;
  TNB_OrganManage manager;
  ArmyCreateFormNotices notices;
  testkit::LocalPlayerMaker player;
  NameCheck names;
  base::ScopedService<seams::MainForm> namesScope{names};
  base::ScopedService<seams::Guild> guildScope{manager};
  testkit::NoticeBoxes noticeScope{notices};
  TQo_ArmyCreateForm form;
};

TEST_F(ArmyCreateFormTest, OkSendsTheTypedNameUnlessItHoldsABannedWord) {
  struct Case {
    const char* What;
    std::string Name;
    bool Sent;
  } cases[] = {
      {"a plain name", base::Big5Text("青龍幫"), true},
      {"an empty name is sent too", "", true},
      {"a banned word", "aGmb", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    sink.Bodies.clear();
    notices.Shown.clear();
    ASSERT_TRUE(Receive({39, 40}));
    ASSERT_TRUE(form.Visible);
    Type(c.Name);
    form.OkButton->OnClick();
    if (c.Sent) {
      const std::vector<std::string> sent = {std::string{39, 1} + c.Name};
      EXPECT_EQ(sink.Bodies, sent);
      EXPECT_FALSE(form.Visible);
      EXPECT_TRUE(notices.Shown.empty());
    } else {
      EXPECT_TRUE(sink.Bodies.empty());
      EXPECT_TRUE(form.Visible);
      const std::vector<std::pair<std::string, int32_t>> refused = {{base::Big5Text("請勿使用不合法的字眼"), 2000}};
      EXPECT_EQ(notices.Shown, refused);
      form.CancelButton->OnClick();
      EXPECT_FALSE(form.Visible);
      EXPECT_TRUE(sink.Bodies.empty());
      form.Hide();
      EXPECT_FALSE(form.Visible) << "hiding the hidden window closes nothing";
    }
    EXPECT_EQ(form.NameText(), c.Name) << "the box keeps its text until the creation succeeds";
  }
}

TEST_F(ArmyCreateFormTest, ASuccessfulCreationNamesTheOrganisationAfterTheBox) {
  Type(base::Big5Text("青龍幫"));
  ASSERT_TRUE(Receive({39, 1, 3}));  // a refusal keeps the box
  EXPECT_EQ(form.NameText(), base::Big5Text("青龍幫"));
  EXPECT_TRUE(manager.OrgName.empty());
  ASSERT_TRUE(Receive({39, 1, 0}));
  EXPECT_EQ(manager.OrgName, base::Big5Text("青龍幫"));
  EXPECT_TRUE(form.NameText().empty());
  EXPECT_EQ(manager.LeaderId, 7000u);
  EXPECT_EQ(manager.OrgMemberCount, 4u) << "the leader and the deputy places until 39/2";
  Type("x");
  manager.LogoutReset();
  EXPECT_TRUE(form.NameText().empty()) << "the logout reset empties the box";
}

// The window at its place with its name box and both buttons, the typed
// name drawn in the box.
TEST(ArmyCreateFormFrame, TheNameBoxAndButtonsSitOnTheWindow) {
  using testkit::Rgb565;
  // Room for the window to stay where it is put, buttons below its edge
  // included.
  testkit::WidgetHarness big(230, 130);
  big.AddSolid("Form_CreatArmyGroup_1", 210, 86, Rgb565(6, 12, 6));
  big.AddSolid("btn_ok_2", 67, 25 * 3, Rgb565(0, 40, 0));
  big.AddSolid("Btn_Cancel_s", 67, 25 * 3, Rgb565(25, 0, 0));
  big.Background = Rgb565(1, 1, 1);
  auto* form = new TQo_ArmyCreateForm;
  EXPECT_EQ(form->X, TQo_ArmyCreateForm::kLeft);
  EXPECT_EQ(form->Y, TQo_ArmyCreateForm::kTop);
  form->SetPos(10, 12);
  big.UI.Register(form);
  form->Show();
  form->NameEditor->SetText("abc");
  big.Frame();
  std::vector<uint16_t> pixels;
  for (int32_t y = 0; y < big.Main.Height(); ++y)
    for (int32_t x = 0; x < big.Main.Width(); ++x) pixels.push_back(big.Main.At(x, y));
  EXPECT_EQ(testkit::CompareWithGolden("army_create_window", pixels.data(), big.Main.Width(), big.Main.Height()), "");
  ASSERT_FALSE(big.Texts.empty());
  EXPECT_EQ(big.Texts.back().Text, "abc");
}

}  // namespace
}  // namespace guild
