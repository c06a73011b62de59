// The organisation tab of the friends and mail list: its rows over the
// organisation's member table, its pages, the officers' group mail and the
// mail writer a row opens.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "community/friends/icq_list.h"
#include "community/letters/mail_forms.h"
#include "seams/community_mail.h"
#include "seams/guild.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"

namespace community {
namespace {

constexpr uint32_t kOwn = 7000;

// The organisation as the list reads it: records 0..Count, the deputy
// places 2..5 counted.
struct Organisation : seams::Guild {
  OrgRoster Kept;
  std::vector<OrgMemberRow> Rows;  // index = record
  OrgRoster Roster() override { return Kept; }
  OrgMemberRow MemberRow(int32_t record) override {
    return record >= 0 && record < static_cast<int32_t>(Rows.size()) ? Rows[static_cast<size_t>(record)]
                                                                     : OrgMemberRow{};
  }
  // Records 1..ids.size() hold the ids (0 an empty deputy place).
  void Members(const std::vector<uint32_t>& ids) {
    Rows.assign(ids.size() + 1, {});
    for (size_t r = 1; r <= ids.size(); ++r) Rows[r] = {ids[r - 1], "m" + std::to_string(ids[r - 1])};
    Kept.MemberCount = static_cast<int32_t>(ids.size());
  }
};

struct Mail : seams::CommunityMail {
  std::vector<std::string> Opened;
  void OpenSendMail(uint8_t mode, uint32_t id, const std::string& name) override {
    Opened.push_back(std::to_string(mode) + " " + std::to_string(id) + " " + name);
  }
};

struct IcqOrgTabNotices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

class OrgTabTest : public ::testing::Test {
 protected:
  OrgTabTest() {
    player.Player().Id = static_cast<int32_t>(kOwn);
    player.Player().OrganId = 3;
  }
  // Which rows show a mail button and a delete button.
  std::vector<std::pair<int, int>> RowButtons() const {
    std::vector<std::pair<int, int>> rows;
    for (size_t i = 0; i < 5; ++i) rows.emplace_back(list.MailButtons[i]->Visible, list.DeleteButtons[i]->Visible);
    return rows;
  }

  testkit::LocalPlayerMaker player;
  Organisation org;
  base::ScopedService<seams::Guild> orgScope{org};
  Mail mail;
  base::ScopedService<seams::CommunityMail> mailScope{mail};
  IcqOrgTabNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  TQD_ICQList list;
  TQo_SendMailForm writer;
  TQo_ReadMailForm reader{1};
};

TEST_F(OrgTabTest, GroupMailIsForTheFourOfficersOnly) {
  struct Case {
    const char* what;
    std::array<uint32_t, 5> officers;
    bool shown;
  } cases[] = {
      {"the leader", {0, kOwn, 0, 0, 0}, true},
      {"the third deputy", {0, 1, 2, 3, kOwn}, true},
      {"a plain member", {0, 1, 2, 3, 4}, false},
  };
  org.Members({1, kOwn, 0, 0});
  list.Show();
  ASSERT_EQ(list.LayoutMode, 1);  // a player in an organisation gets the tabs
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    org.Kept.Officers = c.officers;
    list.SelectTab(1);
    EXPECT_EQ(list.GroupMail->Visible != 0, c.shown);
    list.SelectTab(0);
    EXPECT_FALSE(list.GroupMail->Visible);
  }
}

// The current tab keeps the pressed look: the friend tab from the start, then
// whichever tab was clicked.
TEST_F(OrgTabTest, TheCurrentTabLooksPressed) {
  org.Members({1, kOwn, 0, 0});
  list.Show();
  ASSERT_EQ(list.LayoutMode, 1);
  EXPECT_EQ(list.TabButtons[0]->HeldDown, 1);
  for (const uint8_t tab : {1, 0}) {
    widgets::TQo_FixedButton& b = *list.TabButtons[tab];
    const TPoint at = b.GetScreenPos();
    b.MouseDown(0, at.X + 2, at.Y + 2);
    b.MouseUp(0, at.X + 2, at.Y + 2);
    EXPECT_EQ(list.CurrentTab, tab);
    EXPECT_EQ(b.ButtonState, 2) << int(tab);
    EXPECT_EQ(list.TabButtons[1 - tab]->HeldDown, 0) << int(tab);
  }
}

TEST_F(OrgTabTest, MemberRowsHaveMailButOwnRowAndNoDelete) {
  // Records 1..7: leader, own record as deputy, two empty deputy places, then
  // three members; page 2 holds records 5..7.
  org.Members({1, kOwn, 0, 0, 5, 6, 7});
  list.Show();
  list.SelectTab(1);
  EXPECT_EQ(RowButtons(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}}));
  list.NextPage();
  EXPECT_EQ(list.OrgPage, 1);
  EXPECT_EQ(RowButtons(), (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 0}}));
  list.NextPage();
  EXPECT_EQ(list.OrgPage, 1);
  list.MailRowClick(1);
  EXPECT_TRUE(writer.Visible);
  EXPECT_EQ(writer.Kind, 1);
  EXPECT_EQ(writer.AddresseeId, 6u);
  // Fewer members later pull the page back on the next refresh.
  org.Members({1, kOwn});
  list.RefreshTab();
  EXPECT_EQ(list.OrgPage, 0);
  list.PrevPage();
  EXPECT_EQ(list.OrgPage, 0);
}

// Row 0's and row 4's mail and delete heights after each call that places them.
TEST_F(OrgTabTest, RowButtonsSitByLayoutAndTab) {
  struct Case {
    const char* what;
    std::function<void()> step;
    int mail0, delete0;  // -1: hidden there, not checked
  } cases[] = {
      {"compact", [&] { list.SetLayout(0); }, 44, 69},
      {"tabs, by the layout", [&] { list.SetLayout(1); }, 70, 94},
      {"organisation tab", [&] { list.SelectTab(1); }, 95, -1},
      {"friend tab, by the tab", [&] { list.SelectTab(0); }, 70, 95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.step();
    EXPECT_EQ(list.MailButtons[0]->Y, c.mail0);
    EXPECT_EQ(list.MailButtons[4]->Y - list.MailButtons[0]->Y, 4 * 58);
    if (c.delete0 < 0) continue;
    EXPECT_EQ(list.DeleteButtons[0]->Y, c.delete0);
    EXPECT_EQ(list.DeleteButtons[4]->Y - list.DeleteButtons[0]->Y, 4 * 58);
  }
}

TEST_F(OrgTabTest, GroupMailNeedsAnotherMember) {
  org.Kept.Officers = {0, kOwn, 0, 0, 0};
  org.Members({kOwn, 0, 0, 0});
  list.OrgGroupMailClick();
  EXPECT_EQ(notices.Shown,
            (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("無其他團員無法發送全團郵件"), 0}}));
  EXPECT_TRUE(mail.Opened.empty());
  org.Members({kOwn, 9, 0, 0});
  list.OrgGroupMailClick();
  EXPECT_EQ(mail.Opened, (std::vector<std::string>{"2 0 "}));
}

}  // namespace
}  // namespace community
