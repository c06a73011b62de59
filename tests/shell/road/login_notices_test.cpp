// Group 1 from the login and relay servers: refused logins, the role
// creation's start, a human gone offline, the login gate and the phone lock.
// The lock notices are checked with the exit window they fill.
#include <gtest/gtest.h>

#include "community/friends/icq_list.h"
#include "community/team/team_manage.h"
#include "guild/ally_list_form.h"
#include "guild/army/army_list.h"
#include "guild/organ_manage.h"
#include "net/messages/road/login_notice_messages.h"
#include "player/base_player.h"
#include "tests/shell/road/road_fixture.h"

namespace shell::roadtest {
namespace {

using base::Big5Text;

class LoginNoticeTest : public RoadFixture {};

TEST_F(LoginNoticeTest, RefusalsOnlyBeforeLogin) {
  const std::pair<int, const char*> cases[] = {
      {5, "無法連線中繼伺服器,請稍後再試"}, {6, "帳號密碼不對"}, {7, "目的伺服器尚未連線,請稍後再試"}};
  for (const auto& [sub, text] : cases) {
    calls.Calls.clear();
    control.RoleEntered = 0;
    Receive(Bytes({1, sub}));
    EXPECT_EQ(calls.Calls,
              (std::vector<std::string>{"login shown", "login editors cleared", "notice " + Big5Text(text) + " 2000"}));
    calls.Calls.clear();
    control.RoleEntered = 1;
    Receive(Bytes({1, sub}));
    EXPECT_TRUE(calls.Calls.empty());
  }
}

TEST_F(LoginNoticeTest, CreationStarts) {
  Me().AccountNo = 321;
  Receive(net::CreationStart{false, 9}.Encode());
  EXPECT_EQ(Me().Id, 321);
  EXPECT_EQ(control.RoleEntered, 1);
  EXPECT_EQ(calls.Calls, (std::vector<std::string>{"role selection hidden", "no password 0 second 9", "step 1",
                                                   "creation shown", "opening", "ground step"}));
  calls.Calls.clear();
  Receive(Bytes({1, 3, 1, 77}));  // the byte after the flag is ignored
  EXPECT_TRUE(calls.Called("no password 1"));
  calls.Calls.clear();
  Receive(Bytes({1, 3, 2}));  // any flag but 0 is set, and carries no second byte
  EXPECT_TRUE(calls.Called("no password 1"));
  // Cut bodies change nothing: the role selection stays, no role is entered.
  calls.Calls.clear();
  control.RoleEntered = 0;
  for (const std::string& cut : {Bytes({1, 3}), Bytes({1, 3, 0})}) {
    EXPECT_FALSE(Receive(cut));
    EXPECT_TRUE(calls.Calls.empty());
    EXPECT_EQ(control.RoleEntered, 0);
  }
}

TEST_F(LoginNoticeTest, HumanOffline) {
  const std::string name = Big5Text("阿明");
  CachePlayer(60, name, 4);
  People().Player(4)->LookLoaded = true;
  People().InViewCount = 2;
  fakes.Channel = 3;
  fakes.Whisper = name;
  // The friends list shows him online; the player leads a team with him.
  community::TQD_ICQList list;
  community::TNB_TeamManage team;
  net::FriendRecord friend60;
  friend60.Id = 60;
  list.AddFriendFromMsg(friend60);
  list.Show();
  ASSERT_EQ(list.Presence[1], 1);
  player::TPlayer& me = player::LocalPlayerOf(People());
  me.Id = 7000;
  me.TeamState = 1;
  me.LeaderId = 7000;
  me.TeamMembers[1] = {60, 4};
  me.TeamMemberCount = 1;
  auto* other = dynamic_cast<player::TBasePlayer*>(People().Player(4));
  ASSERT_NE(other, nullptr);
  other->TeamState = 2;
  other->LeaderId = 7000;
  Receive(net::HumanOffline{60}.Encode());
  EXPECT_EQ(calls.Calls,
            (std::vector<std::string>{"talk 60 " + Big5Text("密語對象 ") + name + Big5Text(" 離線") + " 10 255",
                                      "whisper name removed " + name, "notice " + Big5Text("離開隊伍") + " 1200",
                                      "talk 60 " + Big5Text("離開隊伍") + " 10 255"}));
  EXPECT_EQ(list.Presence[1], 0) << "the shown list is refreshed";
  EXPECT_EQ(me.TeamState, 0) << "his leaving ends the team";
  EXPECT_EQ(Cache().FindPlayer(60), nullptr);
  EXPECT_EQ(People().FindPlayerSlot(60), 0);
  EXPECT_EQ(People().InViewCount, 1);

  // A look not loaded yet leaves the player in view.
  CachePlayer(62, "z", 5);
  calls.Calls.clear();
  Receive(net::HumanOffline{62}.Encode());
  EXPECT_EQ(People().FindPlayerSlot(62), 5);

  // Neither cached nor in view: only the lists that show the id are refreshed.
  calls.Calls.clear();
  Receive(net::HumanOffline{61}.Encode());
  EXPECT_EQ(calls.Calls, (std::vector<std::string>{"whisper name removed "}));
}

// The member list and the alliance list, while shown, are refreshed for a
// member or an allied organisation's leader going offline, and only then.
TEST_F(LoginNoticeTest, HumanOfflineRefreshesTheOrganisationListsNamingHim) {
  player::TPlayer& me = player::LocalPlayerOf(People());
  me.Id = 7000;
  guild::TNB_OrganManage organs;
  organs.LeaderId = 7000;
  organs.OrgMemberCount = 2;
  organs.OrgMembers[1].Id = 7000;
  organs.OrgMembers[2].Id = 60;
  organs.AllyOrgs.push_back({.OrgId = 5, .LeaderId = 70, .Name = "b"});
  guild::TQo_ArmyList members;
  guild::TQo_AllyListForm allies;
  CachePlayer(60, "m", 4);
  CachePlayer(70, "l", 5);
  members.Show();
  allies.Show();
  ASSERT_EQ(members.RowOnline[2], 1);
  ASSERT_EQ(allies.RowOnline, std::vector<uint8_t>{1});
  // The leader leaves the table unannounced: only a refresh would show it.
  Cache().Remove(70);
  Receive(net::HumanOffline{60}.Encode());
  EXPECT_EQ(members.RowOnline[2], 0) << "the member's row";
  EXPECT_EQ(allies.RowOnline, std::vector<uint8_t>{1}) << "he leads no allied organisation";
  Receive(net::HumanOffline{70}.Encode());
  EXPECT_EQ(allies.RowOnline, std::vector<uint8_t>{0}) << "the allied leader's row";
  // A hidden list is left as it was.
  CachePlayer(60, "m", 4);
  members.Hide();
  Receive(net::HumanOffline{70}.Encode());
  EXPECT_EQ(members.RowOnline[2], 0);
}

TEST_F(LoginNoticeTest, GateAndPhoneLock) {
  Receive(net::EncodeLoginGate({0x0102, 1, "hello"}));
  EXPECT_EQ(calls.Calls, std::vector<std::string>{"login gate 258 1 hello"});
  calls.Calls.clear();
  Receive(net::PhoneLock{1}.Encode());
  Receive(net::PhoneLock{0}.Encode());
  Receive(net::PhoneLock{2}.Encode());
  EXPECT_EQ(calls.Calls, (std::vector<std::string>{"phone lock shown", "phone lock hidden"}));
  calls.Calls.clear();
  for (int sub : {0, 2, 4, 12}) EXPECT_TRUE(Receive(Bytes({1, sub, 1, 1, 1, 1})));
  EXPECT_TRUE(calls.Calls.empty());
}

}  // namespace
}  // namespace shell::roadtest
