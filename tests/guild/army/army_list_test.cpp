// The organisation member list over the manager's table: which actions each
// officer sees on which rows, the questions those actions ask and the
// requests their answers send, the pages, the presence switch, and the list
// as it is drawn for the leader, a deputy and a member.
#include "guild/army/army_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "guild/organ_manage.h"
#include "net/protocol.h"
#include "seams/widgets.h"
#include "testkit/bytes.h"
#include "testkit/cached_players.h"
#include "testkit/golden_image.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/talk_boxes.h"
#include "testkit/widget_harness.h"

namespace guild {
namespace {

using testkit::Bytes;
using testkit::Rgb565;

struct ArmyListSink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

struct ArmyListNotices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

// The leader 100, deputies 200 and 300, members 600..(600 + n - 1) from slot
// 6; the leader and the first deputy and member are online.
class ArmyListTest : public testkit::WidgetFixture {
 protected:
  ArmyListTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    Organisation(7);
    people.Set({{100, "lead"}, {200, "dep"}, {600, "mem"}});
    appointPicture = h.AddSolid("Btn_ArmyList2", 45, 75, 1);
    dismissPicture = h.AddSolid("Btn_ArmyList2_", 45, 75, 2);
    h.UI.Register(list);
  }
  ~ArmyListTest() override {
    net::SetFConnect(nullptr);
    net::ServerChosen = false;
  }
  void Organisation(std::size_t count) {
    manager.Clear();
    manager.OrgName = "guild";
    manager.LeaderId = manager.OfficerIds[1] = 100;
    manager.OfficerIds[2] = 200;
    manager.OfficerIds[3] = 300;
    manager.DeputyCount = 2;
    manager.OrgMemberCount = count;
    const uint32_t ids[] = {0, 100, 200, 300, 0, 0};
    for (std::size_t s = 1; s <= count; ++s) {
      manager.OrgMembers[s].Id = s < 6 ? ids[s] : static_cast<uint32_t>(594 + s);
      manager.OrgMembers[s].Name = "n" + std::to_string(manager.OrgMembers[s].Id);
      manager.OrgMembers[s].Contribution = static_cast<uint32_t>(10 * s);
      manager.OrgMembers[s].Values[0] = static_cast<uint8_t>(20 + s);
    }
  }
  void As(uint32_t id) {
    player.Player().Id = static_cast<int32_t>(id);
    list->Show();
  }
  // The shown action buttons per row, as "0123" digits.
  std::vector<std::string> ShownActions() const {
    std::vector<std::string> rows;
    for (int32_t i = 0; i < TQo_ArmyList::kRows; ++i) {
      std::string row;
      for (int32_t j = 0; j < 4; ++j)
        if (list->RowButtons[static_cast<std::size_t>(4 * i + j)]->Visible) row += static_cast<char>('0' + j);
      rows.push_back(row);
    }
    return rows;
  }

  ArmyListSink sink;
  net::TFConnect connect;
  TNB_OrganManage manager;
  testkit::LocalPlayerMaker player;
  testkit::CachedPlayers people;
  ArmyListNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  testkit::TalkBoxes talk;
  TQo_ArmyList* list = new TQo_ArmyList;
  int32_t appointPicture = -1, dismissPicture = -1;
};

TEST_F(ArmyListTest, EachOfficerSeesHisActionsOnEachRow) {
  struct Case {
    const char* What;
    uint32_t Player;
    uint8_t Page;
    std::vector<std::string> Rows;
  };
  const Case cases[] = {
      // Page 0: the header row, the leader, two deputies, an empty deputy place.
      {"the leader on the offices", 100, 0, {"", "3", "012", "012", ""}},
      {"the leader on the members", 100, 1, {"", "0123", "0123", "", ""}},
      {"a deputy on the offices", 200, 0, {"", "", "3", "", ""}},
      {"a deputy on the members", 200, 1, {"", "23", "23", "", ""}},
      {"a member sees none", 600, 0, {"", "", "", "", ""}},
      {"a member on the members", 600, 1, {"", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    As(c.Player);
    list->Page = c.Page;
    list->Refresh();
    EXPECT_EQ(ShownActions(), c.Rows);
  }
  // The picture of action 1 says which: dismiss on a deputy's row, appoint
  // on a member's.
  As(100);
  list->Page = 0;
  list->Refresh();
  EXPECT_EQ(list->RowButtons[4 * 2 + 1]->PicIndex, dismissPicture);
  list->PageRight();
  EXPECT_EQ(list->RowButtons[4 * 1 + 1]->PicIndex, appointPicture);
}

TEST_F(ArmyListTest, PagesFollowTheCountAndComeBackInside) {
  Organisation(12);
  As(100);
  for (int step = 0; step < 4; ++step) list->PageRight();
  EXPECT_EQ(list->Page, 2) << "12 members: pages 0..2";
  Organisation(6);
  list->Refresh();
  EXPECT_EQ(list->Page, 1) << "pulled back onto the last page";
  list->PageLeft();
  list->PageLeft();
  EXPECT_EQ(list->Page, 0);
}

// Hand over and appoint ask only about members the world-player table knows,
// appoint not while three deputies hold office; the answers send the member
// of the slot as it is when answered.
TEST_F(ArmyListTest, ActionsAskThenSendTheRowsMember) {
  As(100);
  list->PageRight();  // slots 5..9: row 1 is member 600 (online), row 2 member 601
  struct Case {
    const char* What;
    int32_t Tag;
    std::string Question;  // empty: a notice instead
    std::string Notice;
    std::string Sent;
  };
  const Case cases[] = {
      {"hand over", 10, base::Big5Text("確定讓組織長位給 ") + "mem" + base::Big5Text(" 嗎?"), "",
       Bytes({39, 12, 0x58, 2, 0, 0})},
      {"hand over to one offline", 20, "", base::Big5Text("此人不在線上"), ""},
      {"appoint", 11, base::Big5Text("確定讓 ") + "mem" + base::Big5Text(" 擔任副組織長嗎?"), "",
       Bytes({39, 10, 0x58, 2, 0, 0})},
      {"appoint one offline", 21, "", base::Big5Text("此人不在線上"), ""},
      {"expel one offline", 22, base::Big5Text("確定要刪除此組員?"), "", Bytes({39, 7, 0x59, 2, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    talk.Clear();
    notices.Shown.clear();
    sink.Bodies.clear();
    list->RowAction(c.Tag);
    if (c.Question.empty()) {
      EXPECT_EQ(talk.Count(), 0u);
      ASSERT_EQ(notices.Shown.size(), 1u);
      EXPECT_EQ(notices.Shown[0], std::make_pair(c.Notice, 6000));
      continue;
    }
    ASSERT_EQ(talk.Ask.Shown.size(), 1u);
    EXPECT_EQ(talk.Ask.Shown[0], c.Question);
    EXPECT_TRUE(sink.Bodies.empty());
    talk.Ask.OkClick();
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{c.Sent});
  }
  manager.DeputyCount = 3;
  notices.Shown.clear();
  list->RowAction(21);
  ASSERT_EQ(notices.Shown.size(), 1u);
  EXPECT_EQ(notices.Shown[0].first, base::Big5Text("副會長人數已滿")) << "before the member is looked up";
  // Dismissing on page 0 asks without looking the deputy up.
  list->PageLeft();
  talk.Clear();
  sink.Bodies.clear();
  list->RowAction(31);
  talk.Ask.OkClick();
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({39, 11, 0x2C, 1, 0, 0})});
}

TEST_F(ArmyListTest, ThePresenceSwitchSendsTheChosenState) {
  As(600);
  EXPECT_TRUE(list->StateButtons[0]->Visible);
  EXPECT_FALSE(list->StateButtons[2]->Visible);
  list->StateClick(0);  // opens the list of states
  EXPECT_TRUE(list->StateButtons[2]->Visible);
  EXPECT_TRUE(sink.Bodies.empty());
  list->StateClick(2);  // "離開"
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({5, 7, 1})});
  EXPECT_EQ(list->OwnPresence(), 1);
  EXPECT_EQ(player.Player().OnlineState, 1);  // the community window's own row reads it
  EXPECT_EQ(list->StateButtons[0]->Hint, base::Big5Text("離開"));
  EXPECT_EQ(list->StateButtons[0]->HasHint, 1) << "the hint is drawn over the button";
  EXPECT_TRUE(list->StateButtons[0]->Visible);
  EXPECT_FALSE(list->StateButtons[2]->Visible);
}

TEST_F(ArmyListTest, TheOnlineCountStartsWithThePlayer) {
  people.Set({});
  EXPECT_EQ(CountOnlineMembers(), 1);
  people.Set({{100, "lead"}, {600, "mem"}, {5, "stranger"}});
  EXPECT_EQ(CountOnlineMembers(), 3);
}

// The list as the leader and a deputy see page 0 (the offices' rows and
// their buttons over the window's background) and a member, away, sees his
// own page.
// A task master's row carries the task-master icon beside his presence;
// the other rows do not.
TEST_F(ArmyListTest, ATaskMastersRowShowsItsIcon) {
  testkit::WidgetHarness big(300, 430);
  big.Background = Rgb565(1, 1, 1);
  const uint16_t icon = Rgb565(31, 0, 0);
  big.AddSolid("icon_TaskMaster", 10, 10, icon);
  manager.OrgMembers[6].TaskMaster = 1;
  auto* form = new TQo_ArmyList;
  form->SetPos(5, 5);
  big.UI.Register(form);
  player.Player().Id = 600;
  form->Show();
  form->PageRight();
  big.Frame();
  // Page 1: slot 6 is row 1, slot 7 row 2.
  EXPECT_EQ(big.Main.At(5 + 122, 5 + 79 + 58 * 1), icon);
  EXPECT_NE(big.Main.At(5 + 122, 5 + 79 + 58 * 2), icon);
}

TEST_F(ArmyListTest, TheListAsEachOfficeSeesIt) {
  testkit::WidgetHarness big(300, 430);
  big.Background = Rgb565(1, 1, 1);
  big.AddSolid("form_Mailplus", 290, 444, Rgb565(4, 8, 10));
  big.AddSolid("Icon_LV", 16, 12, Rgb565(31, 50, 0));
  big.AddSolid("online", 14, 14, Rgb565(0, 63, 0));
  big.AddSolid("offline", 14, 14, Rgb565(12, 12, 12));
  big.AddSolid("Away", 14, 14, Rgb565(31, 40, 0));
  for (int j = 1; j <= 4; ++j) big.AddSolid("Btn_ArmyList" + std::to_string(j), 45, 75, Rgb565(0, 10 * j, 7 * j));
  big.AddSolid("Btn_ArmyList2_", 45, 75, Rgb565(31, 0, 31));
  for (int t = 0; t < 4; ++t) big.AddSolid("Btn_State" + std::to_string(t), 70, 75, Rgb565(20, 4 * t, 0));
  big.AddSolid("Btn_Close_1", 70, 75, Rgb565(25, 0, 0));
  big.AddSolid("Btn_Close_s_1", 17, 51, Rgb565(25, 0, 0));
  big.AddSolid("Arrow_L2", 27, 57, Rgb565(0, 30, 30));
  big.AddSolid("Arrow_R2", 27, 57, Rgb565(0, 30, 30));
  struct Case {
    const char* Golden;
    uint32_t Player;
    uint8_t Presence;
    std::vector<std::string> Lines;  // the row texts in drawing order
  };
  const Case cases[] = {
      {"army_list_leader",
       100,
       0,
       {base::Big5Text("組織長:") + "n100", base::Big5Text("副組織長:") + "n200",
        base::Big5Text("副組織長:") + "n300"}},
      {"army_list_deputy",
       200,
       0,
       {base::Big5Text("組織長:") + "n100", base::Big5Text("副組織長:") + "n200",
        base::Big5Text("副組織長:") + "n300"}},
      // The member's own page, he away.
      {"army_list_member", 600, 1, {"n600", "n601"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Golden);
    auto* form = new TQo_ArmyList;
    form->SetPos(5, 5);
    big.UI.Register(form);
    player.Player().Id = static_cast<int32_t>(c.Player);
    form->Show();
    if (c.Presence != 0) {
      form->StateClick(0);
      form->StateClick(c.Presence + 1);
      form->PageRight();
    }
    big.Texts.clear();
    big.Frame();
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < big.Main.Height(); ++y)
      for (int32_t x = 0; x < big.Main.Width(); ++x) pixels.push_back(big.Main.At(x, y));
    EXPECT_EQ(testkit::CompareWithGolden(c.Golden, pixels.data(), big.Main.Width(), big.Main.Height()), "");
    std::vector<std::string> lines;
    for (const media::TTextOutCall& t : big.Texts)
      if (std::find(c.Lines.begin(), c.Lines.end(), t.Text) != c.Lines.end()) lines.push_back(t.Text);
    EXPECT_EQ(lines, c.Lines);
    form->Hide();
  }
}

}  // namespace
}  // namespace guild
