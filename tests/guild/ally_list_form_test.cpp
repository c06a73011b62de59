// The alliance window over the manager's list: the rows and the layout the
// leader and a member see, the buttons' requests, who may be invited by a
// double click, the window following 43/5 while shown, and the leader's
// window as drawn.
#include "guild/ally_list_form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "chat/input_bar.h"
#include "guild/organ_manage.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "testkit/bytes.h"
#include "testkit/cached_players.h"
#include "testkit/golden_image.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"
#include "testkit/widget_harness.h"

namespace guild {
namespace {

using testkit::Bytes;
using testkit::Rgb565;

struct Sink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

struct Notices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

TQo_OrgData Org(int32_t ally, int32_t id, uint32_t leader, const char* name, uint8_t members) {
  return {ally, id, leader, "L" + std::to_string(leader), name, members};
}

// The own organisation 1 (leader 100, member 600) in alliance 7 with
// organisation 21; organisation 20 is in no alliance, 22 in alliance 3.
// The leaders 100, 30 and 31 are online; 32 is not.
class AllyListTest : public testkit::WidgetFixture {
 protected:
  AllyListTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    net::RegisterOrganisationMessages(connect);
    net::RegisterAllianceMarriageMessages(connect);
    RegisterGuildMessages(connect, manager);
    people.Set({{100, "lead"}, {30, "a"}, {31, "b"}});
    manager.LeaderId = manager.OfficerIds[1] = 100;
    Allies(7);
    h.UI.Register(form);
  }
  ~AllyListTest() override {
    net::SetFConnect(nullptr);
    net::ServerChosen = false;
  }
  void Allies(int32_t ownAlly) {
    manager.OwnOrg = Org(ownAlly, 1, 100, "own", 4);
    manager.AllyOrgs = {Org(ownAlly, 21, 31, "org21", 6), Org(0, 20, 30, "org20", 9), Org(3, 22, 32, "org22", 5)};
  }
  void As(uint32_t id) {
    player.Player().Id = static_cast<int32_t>(id);
    sink.Bodies.clear();
    form->Show();
  }
  static std::string Row(const char* name, const char* ally, const char* members, const char* leader) {
    char line[160];
    std::snprintf(line, sizeof line, "%-14s %-10s %3s %-14s", name, base::Big5Text(ally).c_str(), members, leader);
    return line;
  }

  Sink sink;
  net::TFConnect connect;
  TNB_OrganManage manager;
  testkit::LocalPlayerMaker player;
  testkit::CachedPlayers people;
  Notices notices;
  testkit::NoticeBoxes noticeScope{notices};
  testkit::TalkBoxes talk;
  TQo_AllyListForm* form = new TQo_AllyListForm;
};

TEST_F(AllyListTest, TheLeaderSeesEveryOrganisationAndAMemberHisAlliance) {
  struct Case {
    const char* What;
    uint32_t Player;
    int32_t OwnAlly;
    std::vector<std::string> Rows;
    int32_t Height;
    bool Buttons, Leave;
    std::vector<std::string> Sent;
  };
  const std::vector<std::string> all = {Row("org21", "我方同盟", "6", "L31"), Row("org20", "無同盟", "9", "L30"),
                                        Row("org22", "他方同盟", "5", "L32")};
  const Case cases[] = {
      {"the leader asks for the list and may leave", 100, 7, all, 332, true, true, {Bytes({43, 4})}},
      {"the leader in no alliance",
       100,
       0,
       {Row("org21", "無同盟", "6", "L31"), all[1], Row("org22", "他方同盟", "5", "L32")},
       332,
       true,
       false,
       {Bytes({43, 4})}},
      {"a member keeps his alliance only", 600, 7, {all[0]}, 163, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Allies(c.OwnAlly);
    As(c.Player);
    EXPECT_EQ(form->List->Items, c.Rows);
    EXPECT_TRUE(form->Visible);
    EXPECT_EQ(form->H, c.Height);
    EXPECT_EQ(form->CloseButton->Y, c.Height - 44);
    EXPECT_EQ(form->SwitchButton->Visible != 0, c.Buttons);
    EXPECT_EQ(form->RefreshButton->Visible != 0, c.Buttons);
    EXPECT_EQ(form->LeaveButton->Visible != 0, c.Leave);
    EXPECT_EQ(form->ScrollBar->Visible != 0, c.Buttons);
    EXPECT_EQ(sink.Bodies, c.Sent);
    EXPECT_EQ(form->RowOnline.size(), c.Rows.size());
    form->Hide();
  }
  EXPECT_TRUE(notices.Shown.empty());
  // A member of no alliance: the list is dropped and the window closes.
  Allies(0);
  As(600);
  EXPECT_FALSE(form->Visible);
  EXPECT_TRUE(manager.AllyOrgs.empty());
  EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("本組織並無同盟"), 5000}}));
}

TEST_F(AllyListTest, TheButtonsSendTheSwitchTheListAndTheLeaving) {
  As(100);
  struct Case {
    uint8_t SwitchOff;
    int32_t Tag;
    std::string Sent;
  } cases[] = {
      {0, 0, Bytes({39, 17, 1})},
      {1, 0, Bytes({39, 17, 0})},
      {0, 1, Bytes({43, 4})},
  };
  for (const Case& c : cases) {
    sink.Bodies.clear();
    manager.AllySwitchOff = c.SwitchOff;
    form->ButtonClick(c.Tag);
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{c.Sent});
  }
  // Leaving asks first; only OK sends.
  sink.Bodies.clear();
  form->ButtonClick(2);
  EXPECT_EQ(talk.Ask.Text(), base::Big5Text("確定要脫離同盟?"));
  talk.Ask.CancelClick();
  form->ButtonClick(2);
  talk.Ask.OkClick();
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({43, 3})});
  // 39/28 turns the switch's picture while the window is shown.
  const int32_t enable = h.AddSolid("Btn_EnableAllyFunc", 110, 75, 3);
  ASSERT_TRUE(testkit::Receive(connect, {39, 28, 2}));
  EXPECT_EQ(manager.AllySwitchOff, 1);
  EXPECT_EQ(form->SwitchButton->PicIndex, enable);
}

// Rows: 0 org21 (in the own alliance), 1 org20 (none, leader online),
// 2 org22 (another alliance, leader offline).
TEST_F(AllyListTest, ADoubleClickInvitesOnlyAFreeOrganisationWhileFree) {
  struct Case {
    const char* What;
    uint32_t Player;
    int32_t OwnAlly;
    int32_t Row;
    bool Asked;
  };
  const Case cases[] = {
      {"a free organisation, its leader online", 100, 0, 1, true},
      {"the own organisation already allied", 100, 7, 1, false},
      {"an organisation in an alliance", 100, 0, 0, false},
      {"a leader offline", 100, 0, 2, false},
      {"past the rows", 100, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Allies(c.OwnAlly);
    if (c.Row == 0) manager.AllyOrgs[0].AllyId = 5;
    As(c.Player);
    talk.Clear();
    form->RowDblClick(c.Row);
    EXPECT_EQ(talk.Count(), c.Asked ? 1u : 0u);
  }
  // OK sends 43/1 naming the organisation; its leader gone by then, a notice.
  Allies(0);
  As(100);
  form->RowDblClick(1);
  EXPECT_EQ(talk.Ask.Text(), base::Big5Text("是否要詢問") + "org20" + base::Big5Text("願意成為同盟?"));
  EXPECT_EQ(manager.AllyTargetOrg, 20);
  sink.Bodies.clear();
  talk.Ask.OkClick();
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({43, 1, 20, 0, 0, 0})});
  EXPECT_EQ(manager.AllyTargetOrg, 0);
  form->RowDblClick(1);
  people.Set({{100, "lead"}});
  sink.Bodies.clear();
  talk.Ask.OkClick();
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("對方會長已離線"), 0));
  // A member's window never invites.
  Allies(7);
  manager.AllyOrgs.push_back(Org(7, 23, 30, "org23", 2));
  As(600);
  talk.Clear();
  form->RowDblClick(0);
  EXPECT_EQ(talk.Count(), 0u);
}

TEST_F(AllyListTest, TheShownWindowFollowsTheServer) {
  As(100);
  ASSERT_TRUE(testkit::Receive(connect, {43, 5, 21, 0, 0, 0}));
  EXPECT_EQ(form->List->Items[1], Row("org21", "無同盟", "6", "L31"));
}

// Once the organisation is out of its alliance, the chat bar on the alliance
// channel goes back to light talk; other channels, and an alliance kept,
// stay as they were.
TEST_F(AllyListTest, LeavingTheAllianceTakesTheChatBarOffItsChannel) {
  chat::TQo_InputBar bar;
  struct Case {
    const char* Name;
    uint8_t Channel, Result;  // 43/3's result byte: 0 left
    int Then;
  } cases[] = {{"left on the alliance channel", 6, 0, 2},
               {"left on the team channel", 4, 0, 4},
               {"refused: still allied", 6, 1, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Allies(7);
    bar.Channel = c.Channel;
    ASSERT_TRUE(testkit::Receive(connect, {43, 3, c.Result}));
    EXPECT_EQ(bar.Channel, c.Then);
  }
  // A list that leaves the own organisation out holds no alliance either,
  // but only the leave moves the bar.
  bar.Channel = 6;
  ASSERT_TRUE(testkit::Receive(connect, {43, 4}));
  ASSERT_EQ(manager.OwnOrg.AllyId, 0);
  EXPECT_EQ(bar.Channel, 6);
}

// The leader's window: five rows' room, the online column and, for the
// organisation with an emblem, the emblem beside its row.
TEST_F(AllyListTest, TheLeadersWindowAsDrawn) {
  testkit::WidgetHarness big(520, 345);
  big.Background = Rgb565(1, 1, 1);
  big.AddSolid("form_module", 200, 180, Rgb565(4, 8, 10));
  big.AddSolid("panel10", 50, 50, Rgb565(8, 16, 12));
  big.AddSolid("icon_AllyInfo", 60, 14, Rgb565(31, 50, 0));
  big.AddSolid("icon_online", 14, 14, Rgb565(0, 63, 0));
  big.AddSolid("icon_offline", 14, 14, Rgb565(12, 12, 12));
  big.AddSolid("Btn_DisableAllyFunc", 110, 75, Rgb565(0, 20, 20));
  big.AddSolid("Btn_UpdateAllyInfo", 80, 75, Rgb565(0, 30, 10));
  big.AddSolid("btn_LeaveAlly", 80, 75, Rgb565(20, 0, 20));
  big.AddSolid("Btn_Close_1", 70, 75, Rgb565(25, 0, 0));
  big.AddSolid("Btn_Close_s_1", 17, 51, Rgb565(25, 0, 0));
  RecOrgEmblem emblem;
  emblem.OrgId = 20;
  emblem.Emblem.fill(0xFF);
  for (std::size_t i = 0; i < 48; ++i) emblem.Emblem[i] = 0xCC;  // the top two rows
  manager.Emblems.Emblems.push_back(emblem);
  auto* window = new TQo_AllyListForm;
  window->SetPos(5, 5);
  big.UI.Register(window);
  player.Player().Id = 100;
  window->Show();
  big.Frame();
  std::vector<uint16_t> pixels;
  for (int32_t y = 0; y < big.Main.Height(); ++y)
    for (int32_t x = 0; x < big.Main.Width(); ++x) pixels.push_back(big.Main.At(x, y));
  EXPECT_EQ(testkit::CompareWithGolden("ally_list_leader", pixels.data(), big.Main.Width(), big.Main.Height()), "");
  window->Hide();
}

}  // namespace
}  // namespace guild
