// What the servers answer on the road: the role list and the account
// number (63), the role creation's name answer and other players' profiles
// (9/3, 10), the server-load records (54) and the cross-server move's result
// (46/1).
#include <gtest/gtest.h>
#include "community/friends/icq_list.h"
#include "guild/organ_manage.h"

#include "net/messages/road/login_messages.h"
#include "net/messages/road/role_messages.h"
#include "net/messages/road/server_move_messages.h"
#include "net/messages/road/small_group_messages.h"
#include "shell/login/server_list.h"
#include "tests/shell/road/road_fixture.h"

namespace shell::roadtest {
namespace {

using net::RoleList;
using net::RoleRecord;

// Passes the servers' answers through Receive and checks where their contents end up: the role
// slots, the account number, the cached and visible players, the friend and organisation records
// and the server table. Calls to the windows are recorded as text in calls.Calls, and bodies sent
// back are kept in sink.Bodies. Besides the full messages, the tests send cut ones, because the
// outcome differs by message: some are refused with an error, some read the absent field as 0, and
// some keep what came before the cut.
class RoadAnswersTest : public RoadFixture {};

// Apart from slot and name the roles are alike. The negative Hp and the gap between the equipment
// entries must survive encoding and decoding, since the received roles are compared whole with
// these.
RoleRecord SampleRole(uint8_t slot, const std::string& name) {
  RoleRecord role;
  role.Slot = slot;
  role.Name = name;
  role.Level = 12;
  role.Element = 3;
  role.MaxHp = 500;
  role.Hp = -1;
  role.Money = 123456;
  role.BodyKind = 4;
  role.LookBytes = {1, 2, 3};
  role.Merit = 9;
  role.Equipment = {21001, 0, 0, 0, 0, 7};
  return role;
}

TEST_F(RoadAnswersTest, RoleListFillsTheSlotsAndShowsTheWindow) {
  RoleList list;
  list.Roles = {SampleRole(1, "ab"), SampleRole(2, base::Big5Text("小明"))};
  const std::string body = list.Encode();
  // A role takes 58 bytes plus its name. The names are 2 and 4 bytes long, as a Chinese character
  // takes two in Big5, so the body is 2 + 60 + 62 = 124 bytes.
  EXPECT_EQ(body.size(), 2u + (2 + 58) + (4 + 58));
  ASSERT_TRUE(Receive(body));
  EXPECT_EQ(fakes.Roles, list.Roles);
  EXPECT_TRUE(calls.Called("role list shown"));

  fakes.Roles.clear();
  calls.Calls.clear();
  // A list without records is valid: the slots are cleared and the window still opens, with no
  // roles in it.
  Receive(Bytes({63, 1}));
  EXPECT_TRUE(calls.Called("role slots cleared"));
  EXPECT_TRUE(fakes.Roles.empty());
  EXPECT_TRUE(calls.Called("role list shown"));
}

TEST_F(RoadAnswersTest, BadRoleListKeepsTheRolesBeforeTheFault) {
  RoleList list;
  // Slot 4 is out of range, so the first body fails at its second role although all its bytes are
  // there. The other body fails at the same role for lack of its last byte.
  list.Roles = {SampleRole(1, "ab"), SampleRole(4, "cd")};
  std::string badSlot = list.Encode();
  std::string cut = RoleList{{SampleRole(1, "ab"), SampleRole(2, "cd")}}.Encode();
  cut.pop_back();
  for (const std::string& body : {badSlot, cut}) {
    fakes.Roles.clear();
    calls.Calls.clear();
    Log.clear();
    EXPECT_FALSE(Receive(body));
    EXPECT_EQ(ErrorLines(), 1);
    // Roles are handed over one by one as they are read, so the first stays after the fault. The
    // window opens only after a list read to its end.
    ASSERT_EQ(fakes.Roles.size(), 1u);
    EXPECT_EQ(fakes.Roles[0].Name, "ab");
    EXPECT_FALSE(calls.Called("role list shown"));
  }
}

TEST_F(RoadAnswersTest, ServerAnswers) {
  Receive(net::AccountNumber{2, 777}.Encode());
  EXPECT_EQ(Me().AccountNo, 777);
  // Two of the number's four bytes are present; they are dropped, and the 0 replaces the 777
  // stored before.
  Receive(Bytes({63, 2, 1, 2}));  // cut short: reads 0
  EXPECT_EQ(Me().AccountNo, 0);
  Receive(net::LoginText{100, "TT42"}.Encode());
  // An empty text offers nothing, which is why the expected calls hold a single offer.
  Receive(net::LoginText{100, ""}.Encode());
  Receive(net::AccountNumber{101, 99}.Encode());
  Receive(Bytes({63, 102}));
  EXPECT_EQ(calls.Calls, (std::vector<std::string>{"offered TT42", "created 99", "cancelled"}));
}

TEST_F(RoadAnswersTest, NameAnswers) {
  struct Case {
    int answer;
    std::vector<std::string> calls;
  };
  // Answers 0 to 2 first end the waiting state, then accept or refuse the name; 1 and 2 differ
  // only in the notice. An unknown answer such as 3 does not even end the waiting.
  const Case cases[] = {
      {0, {"not waiting", "name accepted", "step 1"}},
      {1, {"not waiting", "name refused", "notice " + base::Big5Text("名字重複使用，請重新取名！") + " 2000"}},
      {2, {"not waiting", "name refused", "notice " + base::Big5Text("名字不合法，請重新取名！") + " 2000"}},
      {3, {}},
  };
  for (const Case& c : cases) {
    calls.Calls.clear();
    Receive(Bytes({9, 3, c.answer}));
    EXPECT_EQ(calls.Calls, c.calls) << c.answer;
  }
  EXPECT_FALSE(Receive(Bytes({9, 3})));
}

TEST_F(RoadAnswersTest, Profiles) {
  // Player 60 is put in four places: the player table, the view at slot 5, the friends list and
  // the organisation's members. One profile text must reach the table, the friend and the member
  // record.
  CachePlayer(60, "x", 5);
  community::TQD_ICQList list;
  net::FriendRecord friend60;
  friend60.Id = 60;
  list.AddFriendFromMsg(friend60);
  guild::TNB_OrganManage organs;
  organs.OrgMemberCount = 2;
  // Member rows count from 1, so index 2 is the last of the two.
  organs.OrgMembers[2].Id = 60;
  Receive(net::PlayerProfileText{60, std::string(20, 'q')}.Encode());
  // A profile text keeps at most 14 bytes, so 14 of the 20 remain.
  const std::string cut(14, 'q');
  EXPECT_EQ(Cache().FindPlayer(60)->ProfileText, cut);
  EXPECT_EQ(list.Table.Entries[1].ProfileText.Get(), cut);
  EXPECT_EQ(organs.OrgMembers[2].Text, cut) << "the member's record";
  EXPECT_TRUE(calls.Calls.empty());
  // A cut never leaves half a double-byte character behind.
  Receive(net::PlayerProfileText{60, std::string(13, 'a') + "\xA4\x40"}.Encode());
  // 13 letters and a two-byte character make 15 bytes. Cutting at 14 would split the character, so
  // it is dropped whole and 13 bytes remain.
  EXPECT_EQ(Cache().FindPlayer(60)->ProfileText, std::string(13, 'a'));
  calls.Calls.clear();
  Receive(net::PlayerProfileText{61, "abc"}.Encode());
  EXPECT_TRUE(calls.Calls.empty());
  // The profile byte (the fate number) goes to the player in view; one out of
  // view is skipped.
  for (uint8_t sub : {2, 3}) {
    // Sub-codes 2 and 3 set the same field, to 6 and then 7. The 7 must still be there after the
    // message for player 61, who is not in view.
    EXPECT_TRUE(Receive(net::PlayerProfileByte{sub, 60, static_cast<uint8_t>(sub + 4)}.Encode()));
    ASSERT_NE(People().Player(5), nullptr);
    EXPECT_EQ(People().Player(5)->FateNumber, sub + 4);
  }
  EXPECT_TRUE(Receive(net::PlayerProfileByte{2, 61, 1}.Encode()));
  EXPECT_EQ(People().Player(5)->FateNumber, 7);
  EXPECT_TRUE(calls.Calls.empty());
  EXPECT_FALSE(Receive(Bytes({10, 1, 60, 0, 0, 0})));
  EXPECT_FALSE(Receive(Bytes({10, 2, 60, 0, 0, 0})));

  // The 14-byte limit holds for sending too: 16 letters go out as the length byte 14 and 14
  // letters.
  net::SendProfileText(std::string(16, 'z'));
  EXPECT_EQ(sink.Bodies.back(), Bytes({10, 1, 14}) + std::string(14, 'z'));
  net::SendProfileSettings({1, 2, 3, 4, 5});
  EXPECT_EQ(sink.Bodies.back(), Bytes({10, 2, 1, 2, 3, 4, 5}));
}

TEST_F(RoadAnswersTest, ServerLoadRecords) {
  const net::ServerLoad load{{{7, 2}, {12000, 1}, {9999, 4}}};
  // The server table is shared beyond this test, so the entries used are cleared here and again at
  // the end.
  ServerTables().Status[7] = ServerTables().Status[9999] = 0;
  // The record for 12000 stands between the two that are checked, so the 4 stored for 9999 shows
  // that reading goes on past it.
  Receive(load.Encode() + Bytes({5, 0}));  // a dangling tail is dropped
  EXPECT_EQ(ServerTables().Status[7], 2);
  EXPECT_EQ(ServerTables().Status[9999], 4);
  EXPECT_EQ(ServerTables().Status[5], 0);
  EXPECT_TRUE(Receive(Bytes({54})));
  // The request goes out as the bare group byte; the 3 passed here does not appear in the body.
  connect.SendMsg(net::MsgServerLoad, 3, 0);
  EXPECT_EQ(sink.Bodies.back(), Bytes({54}));
  ServerTables().Status[7] = ServerTables().Status[9999] = 0;
}

TEST_F(RoadAnswersTest, CrossServerMoveReplies) {
  const struct {
    uint8_t status, detail;
    const char* notice;
  } cases[] = {
      {1, 3, "跨伺服成功"},
      {2, 2, "跨伺服成功"},
      {0, 7, "跨伺服成功"},
      {1, 1, "跨伺服失敗:目的伺服器人數已滿"},
      {3, 8, "跨伺服失敗:目的伺服器忙碌中...:目的伺服器尚未連線,請稍後再試"},
      {5, 6, "跨伺服失敗:目的伺服器尚未連線,請稍後再試:目的伺服器遺失玩家資料"},
      {8, 5, "跨伺服失敗:無法連線中繼伺服器,請稍後再試:還沒從目的伺服器回來"},
      {10, 0, "跨伺服失敗:重新申請跨伺服器傳輸,取消先前的跨伺服器動作"},
      {4, 9, "跨伺服失敗:請重新登入後再試"},
      {7, 4, "跨伺服失敗:未完成之前跨伺服器動作"},
      {9, 4, "跨伺服失敗"},
      {0, 2, "跨伺服失敗"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + "," + std::to_string(c.detail));
    calls.Calls.clear();
    EXPECT_TRUE(Receive(net::ServerMoveReply{4, c.status, c.detail}.Encode()));
    EXPECT_EQ(calls.Calls, std::vector<std::string>{"notice " + Big5(c.notice) + " 2000"});
  }
  // Cut before the detail code: one error line, no notice; sub-code 2 does nothing.
  calls.Calls.clear();
  EXPECT_FALSE(Receive(Bytes({46, 1, 4, 1})));
  EXPECT_TRUE(Receive(Bytes({46, 2, 4, 1, 3})));
  EXPECT_TRUE(calls.Calls.empty());
  // The count covers the whole test, so none of the replies in the table may have logged an error
  // either.
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(sink.Bodies.empty());
  // With no cross-server entries set up by this test, the lookups answer false and an empty text.
  EXPECT_FALSE(net::CrossServerTable().CrossServerCheck(10001));
  EXPECT_FALSE(net::CrossServerTable().CrossServerCheckServer(3));
  EXPECT_EQ(net::CrossServerTable().CrossServerText(3, 2), "");
}

}  // namespace
}  // namespace shell::roadtest
