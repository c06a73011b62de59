// The organisation window: the buttons each office sees on the main page,
// the weapon bank for officers on the weapons page, the refused place, the
// leave and disband questions and what their answers send, the mail button's
// friends window, and the main page as it is drawn.
#include "guild/army/army_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "community/friends/icq_list.h"
#include "guild/change_declare_form.h"
#include "guild/organ_manage.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "testkit/cached_players.h"
#include "testkit/emblem_files_writer.h"
#include "testkit/golden_image.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace guild {
namespace {

using testkit::Rgb565;

struct ArmyFormSink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

struct ArmyFormNotices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

// The leader 100 and the deputy 200 of an organisation of six slots.
class ArmyFormTest : public testkit::WidgetFixture {
 protected:
  ArmyFormTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    net::RegisterOrganisationMessages(connect);
    manager.OrgName = "guild";
    manager.LeaderId = manager.OfficerIds[1] = 100;
    manager.OfficerIds[2] = 200;
    manager.DeputyCount = 1;
    manager.OrgMemberCount = 6;
    manager.OrgMembers[1].Id = 100;
    manager.OrgMembers[2].Id = 200;
    manager.OrgMembers[6].Id = 600;
    h.UI.Register(form);
  }
  ~ArmyFormTest() override {
    net::SetFConnect(nullptr);
    net::ServerChosen = false;
  }
  std::string ShownMain() const {
    std::string shown;
    for (std::size_t t = 0; t < form->MainButtons.size(); ++t)
      if (form->MainButtons[t]->Visible) shown += static_cast<char>('0' + t);
    return shown;
  }

  ArmyFormSink sink;
  net::TFConnect connect;
  testkit::TempRoots roots;
  TNB_OrganManage manager{&roots.Files()};
  testkit::LocalPlayerMaker player;
  testkit::CachedPlayers people;
  ArmyFormNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  testkit::TalkBoxes talk;
  TQo_ArmyForm* form = new TQo_ArmyForm;
};

TEST_F(ArmyFormTest, EachOfficeSeesItsButtons) {
  struct Case {
    const char* What;
    uint32_t Player;
    double Dissolve;
    std::string Main;  // main buttons shown
    bool Bank;         // the weapon bank on the weapons page
  };
  const Case cases[] = {
      {"a member", 600, 0, "0124", false},
      {"a deputy", 200, 0, "0124", true},
      {"the leader", 100, 0, "0134", true},
      {"the leader with a dissolution set", 100, 45000, "01345", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    player.Player().Id = static_cast<int32_t>(c.Player);
    manager.DissolveDate = c.Dissolve;
    form->Show();
    EXPECT_EQ(ShownMain(), c.Main);
    EXPECT_FALSE(form->WeaponBankButton->Visible);
    form->SwitchPage(2);
    EXPECT_EQ(ShownMain(), "");
    EXPECT_EQ(form->WeaponBankButton->Visible != 0, c.Bank);
    EXPECT_TRUE(form->WeaponButtons[10]->Visible);
    form->SwitchPage(1);
    EXPECT_FALSE(form->WeaponBankButton->Visible);
    EXPECT_TRUE(form->DonateButton->Visible);
    form->Hide();
  }
}

// Only the leader is offered the upload; it sends the canvas packed.
TEST_F(ArmyFormTest, TheLeaderUploadsTheCanvas) {
  for (uint32_t id : {600u, 200u, 100u}) {
    SCOPED_TRACE(id);
    player.Player().Id = static_cast<int32_t>(id);
    form->Show();
    form->SwitchPage(3);
    EXPECT_EQ(form->UploadButton->Visible != 0, id == 100);
    form->SwitchPage(0);
    EXPECT_FALSE(form->UploadButton->Visible);
  }
  form->Editor.Canvas.fill(12);
  form->Editor.Canvas[0] = 1;
  form->UploadClick();
  std::string sent{39, 18};
  sent += std::string(1, '\x1C') + std::string(287, '\xCC');
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{sent});
  EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("組織徽上傳"), 3000));
}

// The rules button puts the rules editor below the window's top and toggles it.
TEST_F(ArmyFormTest, TheRulesButtonTogglesTheEditorBelowTheTitle) {
  auto* editor = new TQo_ChangeDeclareForm;
  h.UI.Register(editor);
  form->SetPos(40, 10);
  form->MainButtonClick(3);
  EXPECT_TRUE(editor->Visible);
  EXPECT_EQ(editor->X, 40);
  EXPECT_EQ(editor->Y, 86);
  form->MainButtonClick(3);
  EXPECT_FALSE(editor->Visible);
}

// The mail button toggles the friends and mail window, wide and on its
// organisation tab; without an organisation (no leader id) it does nothing,
// whatever organisation id the player still carries.
TEST_F(ArmyFormTest, TheMailButtonTogglesTheFriendsWindowOnItsOrganisationTab) {
  auto* mail = new community::TQD_ICQList;
  h.UI.Register(mail);
  manager.LeaderId = 0;
  player.Player().OrganId = 3;
  form->MainButtonClick(0);
  EXPECT_FALSE(mail->Visible) << "no organisation";
  manager.LeaderId = 100;
  form->MainButtonClick(0);
  EXPECT_TRUE(mail->Visible);
  EXPECT_EQ(mail->LayoutMode, 1);
  EXPECT_EQ(mail->CurrentTab, 1);
  form->MainButtonClick(0);
  EXPECT_FALSE(mail->Visible);
}

// The own emblem uploaded (39/30): the window's list to start from takes it
// at once, while the window stays as it is.
// The rules are shown, not edited: the memo takes no typing, and its scroll
// bar is there with the panel on the main page only.
TEST_F(ArmyFormTest, TheRulesPanelIsReadOnlyWithItsScrollBar) {
  form->Show();
  form->SetRulesText("old rules");
  form->SetRulesText("rules");
  const std::string shown = form->RulesMemo->Text;
  EXPECT_EQ(shown.find("old"), std::string::npos) << "new rules replace the old";
  form->RulesMemo->CharInput('x');
  EXPECT_EQ(form->RulesMemo->Text, shown);
  ASSERT_NE(form->RulesMemo->ScrollBar, nullptr);
  EXPECT_TRUE(form->RulesMemo->ScrollBar->Visible);
  form->SwitchPage(1);
  EXPECT_FALSE(form->RulesMemo->ScrollBar->Visible);
  form->SwitchPage(0);
  EXPECT_TRUE(form->RulesMemo->ScrollBar->Visible);
}

// The templates of the user folder follow it, the first file among them.
TEST_F(ArmyFormTest, TheOwnNewEmblemJoinsTheListAtOnce) {
  media::TEnsign sample;
  sample.fill(0x22);
  ASSERT_TRUE(roots.Files().WriteAll("user\\sample00.ens", testkit::EnsFile(sample)));
  actors::THumManage& people = *actors::HumManage();
  people.LocalPlayer().OrganId = 3;
  form->LoadEmblemList();
  EXPECT_EQ(form->Editor.EmblemNames, (std::vector<std::string>{"sample00"}));
  net::EmblemBody own;
  own.Sub = 30;
  own.Lead = 2;
  own.Picture.fill(0x11);
  const std::string body = own.Encode();
  manager.Emblems.RevOwnEmblem(net::BodyReader(body));
  EXPECT_EQ(form->Editor.EmblemNames, (std::vector<std::string>{base::Big5Text("本組織徽"), "sample00"}));
  EXPECT_FALSE(form->Visible);
}

TEST_F(ArmyFormTest, ThePlaceRefusesTheWindow) {
  player.Player().SceneNo = TQo_ArmyForm::kRefusedPlace;
  form->Show();
  EXPECT_FALSE(form->Visible);
  ASSERT_EQ(notices.Shown.size(), 1u);
  EXPECT_EQ(notices.Shown[0], std::make_pair(base::Big5Text("在此地本功能暫時無法使用"), 1200));
}

TEST_F(ArmyFormTest, LeavingAndDisbandingAreAskedFirst) {
  struct Case {
    int32_t Tag;
    std::string Question;
    std::string Sent;
  };
  const Case cases[] = {{2, base::Big5Text("確定要離開組織嗎?"), std::string{39, 6}},
                        {5, base::Big5Text("確定要解散組織嗎?"), std::string{39, 8}}};
  player.Player().Id = 100;
  player.Player().Name = "me";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tag);
    for (bool ok : {false, true}) {
      talk.Clear();
      talk.Ask.Speaker = {};
      sink.Bodies.clear();
      form->MainButtonClick(c.Tag);
      ASSERT_EQ(talk.Ask.Shown.size(), 1u);
      EXPECT_EQ(talk.Ask.Shown[0], c.Question);
      // The player himself asks it.
      EXPECT_EQ(talk.Ask.Speaker.Id, 100u);
      EXPECT_EQ(talk.Ask.Speaker.Name, "me");
      if (ok) {
        talk.Ask.OkClick();
      } else {
        talk.Ask.CancelClick();
      }
      EXPECT_EQ(sink.Bodies, ok ? std::vector<std::string>{c.Sent} : std::vector<std::string>{});
    }
  }
}

// The main page as the leader sees it: the tabs, the rules panel and the
// leader's buttons; the header's texts beside it.
TEST_F(ArmyFormTest, TheMainPageAsTheLeaderSeesIt) {
  testkit::WidgetHarness big(300, 520);
  big.Background = Rgb565(1, 1, 1);
  big.AddSolid("form_modulePlus", 200, 206, Rgb565(4, 8, 10));
  big.AddSolid("panel10", 50, 50, Rgb565(2, 4, 12));
  big.AddSolid("Icon_PreviewFrame", 34, 34, Rgb565(20, 40, 20));
  const char* tabs[] = {"Btn_ArmyMail", "btn_Resource", "btn_weaponry", "btn_ensign"};
  for (int i = 0; i < 4; ++i) big.AddSolid(tabs[i], 55, 90, Rgb565(6 + 6 * i, 20, 6));
  for (int t = 1; t <= 6; ++t) big.AddSolid("Btn_ArmyMain" + std::to_string(t), 70, 75, Rgb565(5 * t, 10, 20));
  big.AddSolid("Btn_Close_1", 70, 75, Rgb565(25, 0, 0));
  big.AddSolid("Btn_Close_s_1", 17, 51, Rgb565(25, 0, 0));
  auto* shown = new TQo_ArmyForm;
  shown->SetPos(5, 3);
  big.UI.Register(shown);
  player.Player().Id = 100;
  manager.FoundDate = 46000;
  manager.DissolveDate = 0;
  shown->Show();
  big.Texts.clear();
  big.Frame();
  std::vector<uint16_t> pixels;
  for (int32_t y = 0; y < big.Main.Height(); ++y)
    for (int32_t x = 0; x < big.Main.Width(); ++x) pixels.push_back(big.Main.At(x, y));
  EXPECT_EQ(testkit::CompareWithGolden("army_form_main_leader", pixels.data(), big.Main.Width(), big.Main.Height()),
            "");
  std::vector<std::string> header;
  for (const media::TTextOutCall& t : big.Texts) header.push_back(t.Text);
  const std::vector<std::string> expected = {"guild", base::Big5Text("組織人數:") + "4",
                                             base::Big5Text("上線人數:") + "1",
                                             base::Big5Text("成立時間:") + "2025/12/9"};
  for (const std::string& line : expected)
    EXPECT_NE(std::find(header.begin(), header.end(), line), header.end()) << line;
}

}  // namespace
}  // namespace guild
