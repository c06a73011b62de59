// Party teams from group 13 on the local player and the players in view, the
// two question boxes that answer the other side once each, and the player
// menu's entries.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "community/community_seams.h"
#include "community/player_menu.h"
#include "community/team/partner_menus.h"
#include "community/team/team_manage.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/base_player.h"
#include "player/player.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/cached_players.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"

namespace community {
namespace {

// Keeps each sent body in sending order. The tests compare the whole vector, so a second or
// unexpected send fails them just as a missing one does.
struct TeamManageSink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

// Records text and duration together, text in Big5 bytes. Expected strings therefore go through
// base::Big5Text before they are compared.
struct TeamManageNotices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

// Keeps the whole history of pointer modes instead of the current one, so that a test can see a
// mode that was set and then put back. PointerMode answers with the last one set, or 0 before the
// first.
struct Form : seams::MainForm {
  std::vector<uint8_t> Modes;
  uint8_t PointerMode() override { return Modes.empty() ? 0 : Modes.back(); }
  void SetupMouse(uint8_t mode) override { Modes.push_back(mode); }
};

// Transition stays 0, meaning no screen change, until a test raises it.
struct Road : seams::RoadShell {
  uint8_t Transition = 0;
  uint8_t TransitionKind() override { return Transition; }
};

// The leader's id comes first, then the joining member's. Join(kA, kMe) makes the local player a
// member of A's team; swapping the two would make A a member of his.
std::string Join(uint32_t leader, uint32_t member) { return net::BodyWriter(13, 5).U32(leader).U32(member).Take(); }
std::string Leave(uint32_t id) { return net::BodyWriter(13, 4).U32(id).Take(); }

// Each test gets a fresh set of players and an empty sink and notice list. Within one test nothing
// is reset between bodies, so later steps see the state that earlier ones left unless the test
// clears it itself.
class TeamTest : public ::testing::Test {
 protected:
  // On the wire the ids are four bytes, low byte first: kA is 5001 = 0x1389, which gives the 0x89,
  // 0x13, 0, 0 in the expected bodies below.
  static constexpr uint32_t kMe = 7000, kA = 5001, kB = 5002, kC = 5003;
  // The body runs after all the members below are built, so connect, sink and player can already
  // be used here. Both sets of handlers go on this one connect, because Receive hands its bodies
  // to it.
  TeamTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    net::RegisterActivityMessages(connect);
    community::RegisterCommunityMessages(connect);
    Me().Id = kMe;
    Me().Name = "me";
    uint32_t slot = 1;
    // Puts A, B and C into slots 1, 2 and 3 in that order. The refusal table further down relies
    // on A being in slot 1 when it swaps that slot's id.
    for (uint32_t id : {kA, kB, kC}) {
      actors::THuman& p = player.Manager().EnsurePlayer(static_cast<int32_t>(slot));
      player.Manager().SetPlayerId(static_cast<int32_t>(slot++), static_cast<int32_t>(id));
      p.Name = "p" + std::to_string(id);
    }
    player.Manager().UpdateCount();
  }
  // Runs before the members are destroyed, so the global connection pointer is cleared while
  // connect still exists. ServerChosen is a global too and would otherwise carry over into the
  // next test.
  ~TeamTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  player::TBasePlayer& Me() { return player.Player(); }
  // Looks the player up by id on each call, so it works only while the id stands in the manager's
  // table. The cast to a reference throws if the entry is not a TBasePlayer.
  player::TBasePlayer& P(uint32_t id) {
    return dynamic_cast<player::TBasePlayer&>(
        *player.Manager().Player(player.Manager().FindPlayerSlot(static_cast<int32_t>(id))));
  }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }
  // State, leader and count of a player, and the member ids of his table.
  static std::string Team(const player::TBasePlayer& p) {
    // Packs the team fields into one string so that a step can be checked with one comparison. "2
    // 5001 2: 7000 5002 0" reads as state 2 (member), leader 5001, two members, then the table.
    // State 1 is a leader and 0 is no team.
    std::string s =
        std::to_string(p.TeamState) + " " + std::to_string(p.LeaderId) + " " + std::to_string(p.TeamMemberCount) + ":";
    // Member entries are counted from 1 to 3, and the leader is not among them: A's own table
    // lists 7000 and 5002, not 5001.
    for (int k = 1; k <= 3; ++k) s += " " + std::to_string(p.TeamMembers[k].Id);
    return s + (p.TeamSignOn ? " fan" : "");
  }

  // Time moves only when a test calls Advance, which makes the time-out checks exact. The scopes
  // below are declared after the objects they refer to, so they are destroyed first.
  platform::TestClock clock{1000};
  platform::ScopedClock clockScope{clock};
  TeamManageSink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker player;
  testkit::CachedPlayers cache;
  TeamManageNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  Form form;
  base::ScopedService<seams::MainForm> formScope{form};
  TNB_TeamManage team;
};

// The steps form one running story: each starts from the teams the step before it left, so a row
// can't be moved or dropped without changing the strings after it. The member count and the table
// are separate. After B leaves, his table still holds 5002 while his count is 0, so ids in a table
// alone don't prove a team.
TEST_F(TeamTest, JoinsListsAndLeavesKeepEveryPresentPlayerAlike) {
  struct Step {
    std::string body;
    std::string me, a, b;  // Team() of the local player, A and B after the body
  } steps[] = {
      // A leads, the player joins, then B.
      {Join(kA, kMe), "2 5001 1: 7000 0 0", "1 5001 1: 7000 0 0", "0 0 0: 0 0 0"},
      {Join(kA, kB), "2 5001 2: 7000 5002 0", "1 5001 2: 7000 5002 0", "2 5001 2: 7000 5002 0"},
      // The fan mark on B: the marks of A's table cleared first.
      {net::BodyWriter(13, 11).U32(kMe).U32(kB).Take(), "2 5001 2: 7000 5002 0", "1 5001 2: 7000 5002 0",
       "2 5001 2: 7000 5002 0 fan"},
      {net::BodyWriter(13, 12).U32(kB).Take(), "2 5001 2: 7000 5002 0", "1 5001 2: 7000 5002 0",
       "2 5001 2: 7000 5002 0"},
      // The player leaves: his block is zeroed, the others keep theirs.
      {Leave(kMe), "0 0 0: 0 0 0", "1 5001 1: 5002 0 0", "2 5001 1: 5002 0 0"},
      // The last member leaves: the leader is cleared too (his table stays).
      {Leave(kB), "0 0 0: 0 0 0", "0 0 0: 0 0 0", "0 0 0: 5002 0 0"},
      // A list makes the player leader of A and B.
      {net::BodyWriter(13, 6).U32(kMe).U8(2).U32(kA).U32(kB).Take(), "1 7000 2: 5001 5002 0", "2 7000 2: 5001 5002 0",
       "2 7000 2: 5001 5002 0"},
      // The leader leaves: the team is dissolved.
      {Leave(kMe), "0 0 0: 0 0 0", "0 0 0: 5001 5002 0", "0 0 0: 5001 5002 0"},
      // Another team with a member out of view: its end leaves the player's own team alone.
      {net::BodyWriter(13, 6).U32(kMe).U8(1).U32(kC).U32(kA).U8(2).U32(kB).U32(8888).Take(), "1 7000 1: 5003 0 0",
       "1 5001 2: 5002 8888 0", "2 5001 2: 5002 8888 0"},
      {Leave(kA), "1 7000 1: 5003 0 0", "0 0 0: 0 0 0", "0 0 0: 5002 8888 0"},
  };
  for (const Step& s : steps) {
    // Byte 0 is the group, 13, and byte 1 the message within it, so the trace prints 5 for a join,
    // 4 for a leave and 6 for a list.
    SCOPED_TRACE(std::to_string(int(uint8_t(s.body[1]))));
    ASSERT_TRUE(Receive(s.body));
    EXPECT_EQ(Team(Me()), s.me);
    EXPECT_EQ(Team(P(kA)), s.a);
    EXPECT_EQ(Team(P(kB)), s.b);
  }
}

// A team list ends at a bad record (more than three members, or cut): the
// teams read before it are taken, and the fault is reported.
TEST_F(TeamTest, AListEndingInABadTeamKeepsTheTeamsBeforeIt) {
  // The first bad record claims four members where a table holds three. The second claims one
  // member but carries two bytes where an id needs four.
  for (const std::string& bad : {net::BodyWriter(13, 6).U32(kC).U8(4).U32(kMe).U32(9).U32(10).U32(11).Take(),
                                 net::BodyWriter(13, 6).U32(kC).U8(1).U16(7).Take()}) {
    // substr(2) drops the bad body's own 13, 6 header, so its record follows straight after the
    // good one inside a single list: A with member B is read first, then the fault is met.
    const std::string body = net::BodyWriter(13, 6).U32(kA).U8(1).U32(kB).Take() + bad.substr(2);
    EXPECT_FALSE(Receive(body));
    EXPECT_EQ(Team(P(kA)), "1 5001 1: 5002 0 0");
    EXPECT_EQ(Team(P(kB)), "2 5001 1: 5002 0 0");
    EXPECT_EQ(Team(Me()), "0 0 0: 0 0 0");
  }
}

// Starts from a real team, the player leading A ("1 7000 1: 5001 0 0"), so that a stray change to
// state, leader, count or table would show in the final comparison.
TEST_F(TeamTest, BadTeamBodiesChangeNothing) {
  ASSERT_TRUE(Receive(Join(kMe, kA)));
  const std::string before = Team(Me());
  // A join is also turned down by the state of the player who would join. The body itself is well
  // formed, so Receive still returns true and the refusal shows as a notice.
  P(kB).Fishing = 1;
  ASSERT_TRUE(Receive(Join(kMe, kB)));
  EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("對方釣魚中"), 2000));
  // Four members in the only record: no team is taken.
  EXPECT_FALSE(Receive(net::BodyWriter(13, 6).U32(kC).U8(4).U32(kA).U32(kB).U32(kMe).U32(9).Take()));
  // A leave of a member the leader's table does not hold lowers no count.
  P(kC).LeaderId = kMe;
  // C names the player as his leader, but the player's table holds only 5001. Had the count been
  // lowered on the strength of LeaderId alone, it would fall from 1 to 0 while A is still in the
  // team.
  ASSERT_TRUE(Receive(Leave(kC)));
  EXPECT_EQ(Team(Me()), before);
  EXPECT_EQ(Team(P(kA)), "2 7000 1: 5001 0 0");
  // A map NPC slot above 100 is no slot.
  EXPECT_FALSE(Receive(net::BodyWriter(22, 1).U16(101).U8(1).Take()));
}

// Moved with their handlers from the protocol's tests.
TEST_F(TeamTest, AnswersToTheOwnRequestShowOnlyForTheTarget) {
  // Sets up a pending request by hand, without sending one. The loop does not set it again, so
  // these rows also need an answer to leave the target in place: the refusal after the acceptance
  // still has to show.
  team.TargetId = kA;
  team.AskedSlot = player.Manager().FindPlayerSlot(static_cast<int32_t>(kA));
  const struct {
    uint8_t answer;
    uint32_t from;
    const char* shown;
  } cases[] = {
      {1, kA, "同意你的加入"}, {2, kA, "拒絕你的加入"}, {3, kA, "無回應"}, {4, kA, nullptr}, {1, kB, nullptr},
  };
  // Both the code and the sender decide. Code 4 is silent even from the target, and code 1 is
  // silent when B sends it, because A was asked. A notice is the sender's name directly followed
  // by the text.
  for (const auto& c : cases) {
    notices.Shown.clear();
    ASSERT_TRUE(Receive(net::BodyWriter(13, 3).U8(c.answer).U32(c.from).Take()));
    if (c.shown) {
      EXPECT_EQ(notices.Shown,
                (std::vector<std::pair<std::string, int32_t>>{{"p5001" + base::Big5Text(c.shown), 1000}}));
    } else {
      EXPECT_TRUE(notices.Shown.empty()) << int(c.answer);
    }
  }
  // The header without an answer byte is too short and is reported as a fault.
  EXPECT_FALSE(Receive(testkit::Bytes({13, 3})));
}

TEST_F(TeamTest, BusyAndPendingTeams) {
  ASSERT_TRUE(Receive(testkit::Bytes({13, 2, 1})));
  ASSERT_TRUE(Receive(testkit::Bytes({13, 2, 0})));
  // Two bodies were received but one notice is expected: the flag byte 1 shows it and 0 shows
  // nothing.
  EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("對方忙碌中"), 2000}}));
  // 9, 0, 0, 0 is the id 9, low byte first. The body 13, 8 below carries no id and sets the link
  // back to 0.
  ASSERT_TRUE(Receive(testkit::Bytes({13, 7, 9, 0, 0, 0})));
  EXPECT_EQ(Me().TeamLinkId, 9u);
  ASSERT_TRUE(Receive(testkit::Bytes({13, 8})));
  EXPECT_EQ(Me().TeamLinkId, 0u);
  EXPECT_FALSE(Receive(testkit::Bytes({13, 2})));
}

// Codes 4 and 5 pick their text by the current scene and stay silent in a scene without one: code
// 4 has a text in 12934 but none in 12935. Code 7 has no text, yet its body still counts as well
// received.
TEST_F(TeamTest, RefusalCodesDependOnTheScene) {
  struct Case {
    uint8_t code;
    int32_t scene;
    const char* text;  // nullptr: nothing shown
    int32_t ms;
  } cases[] = {
      {1, 0, "對方對伍人數己滿", 1200},
      {3, 0, "該玩家忙碌中,暫無法組隊", 1200},
      {4, 10991, "不可與戰勝場次比自己多的玩家組隊喔!", 2000},
      {4, 12934, "你在試煉之塔挑戰的樓層低於此隊伍!無法與本隊伍組隊。", 2000},
      {4, 12935, nullptr, 0},
      {5, 12921, "對方在試煉之塔挑戰的樓層低於本隊伍，因此無法入隊。", 2000},
      {5, 100, nullptr, 0},
      {6, 0, "對方已有隊伍，無法邀請加入", 2000},
      {7, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    notices.Shown.clear();
    // Must be set before the body arrives, since the handler reads the scene while it chooses the
    // text.
    player.Manager().CurrentScene = c.scene;
    ASSERT_TRUE(Receive(net::BodyWriter(13, 13).U8(c.code).Take()));
    if (c.text) {
      EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.text), c.ms}}));
    } else {
      EXPECT_TRUE(notices.Shown.empty());
    }
  }
}

// Either condition is enough to send the two end messages, 88, 5 and then 88, 6, in that order.
// With neither, the team is still left but nothing goes out.
TEST_F(TeamTest, LeavingInTheActivitySceneOrEventSendsTheActivityEnd) {
  struct Case {
    const char* what;
    int32_t scene;
    bool stageEvent;
    bool sends;
  } cases[] = {
      {"the activity scene", 10136, false, true},
      {"a stage event elsewhere", 10001, true, true},
      {"neither", 10001, false, false},
  };
  const std::vector<std::string> end{testkit::Bytes({88, 5}), testkit::Bytes({88, 6})};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The sink is emptied per case because the expected list is compared whole; the two bodies of
    // the first case would otherwise be counted again in the second.
    sink.Bodies.clear();
    player.Manager().CurrentScene = c.scene;
    player.Player().StageEventOn = c.stageEvent;
    ASSERT_TRUE(Receive(Join(kA, kMe)));
    ASSERT_TRUE(Receive(Leave(kMe)));
    EXPECT_EQ(Team(Me()), "0 0 0: 0 0 0");
    EXPECT_EQ(sink.Bodies, c.sends ? end : std::vector<std::string>{});
    // Leaving also ends the stage event. The second case is the one that proves this, as the flag
    // starts out true there.
    EXPECT_FALSE(player.Player().StageEventOn);
  }
}

// The reply depends on both the question and the button. Accepting kind 1 sends 13, 3 with answer
// 1, while accepting kind 2 sends 13, 10. A refusal sends 13, 3 with answer 2 and a time-out the
// same message with answer 3.
TEST_F(TeamTest, TheQuestionBoxAnswersOnceAndTimesOutAfter4999Ms) {
  TNB_AskTeamMenu ask;
  struct Case {
    const char* what;
    uint8_t kind;
    int button;  // 1 OK, 2 Cancel, 3 time-out
    std::string sent;
  } cases[] = {
      {"an invitation accepted", 1, 1, testkit::Bytes({13, 3, 1, 0x89, 0x13, 0, 0})},
      {"a join request accepted", 2, 1, testkit::Bytes({13, 10, 1, 0x89, 0x13, 0, 0})},
      {"a join request refused", 2, 2, testkit::Bytes({13, 3, 2, 0x89, 0x13, 0, 0})},
      {"unanswered", 1, 3, testkit::Bytes({13, 3, 3, 0x89, 0x13, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink.Bodies.clear();
    notices.Shown.clear();
    ASSERT_TRUE(Receive(net::BodyWriter(13, 1).U32(kA).U8(c.kind).Take()));
    ASSERT_TRUE(ask.Visible);
    if (c.button == 1) ask.Accept();
    if (c.button == 2) ask.Refuse();
    // At 4999 ms an unanswered box must still be silent; the one further millisecond below brings
    // it to 5000 and sends the time-out.
    clock.Advance(4999);
    ask.CheckTimeout();
    if (c.button == 3) {
      EXPECT_TRUE(sink.Bodies.empty());
    }
    clock.Advance(1);
    ask.CheckTimeout();
    // The repeated check must add nothing, neither after a time-out nor after a button was
    // pressed, so the other side gets exactly one answer.
    ask.CheckTimeout();
    EXPECT_EQ(sink.Bodies, (std::vector<std::string>{c.sent}));
    if (c.button == 3) {
      EXPECT_EQ(
          notices.Shown,
          (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("你太久沒有回應組隊訊息,己關閉"), 1000}}));
    }
  }
  // Three members already: OK, pressed as the player presses it, does
  // nothing and the question stays open, to be refused or to time out.
  Me().TeamMemberCount = 3;
  sink.Bodies.clear();
  ASSERT_TRUE(Receive(net::BodyWriter(13, 1).U32(kA).U8(1).Take()));
  ask.OkClick();
  EXPECT_TRUE(ask.Visible);
  EXPECT_EQ(ask.Opening, 1);
  EXPECT_TRUE(sink.Bodies.empty());
  clock.Advance(5000);
  ask.CheckTimeout();
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{testkit::Bytes({13, 3, 3, 0x89, 0x13, 0, 0})}));
  // An asker not in view gets no box.
  ask.Hide();
  // Id 9 belongs to none of the players set up here. The box was hidden first, so if it were
  // visible afterwards this body would have opened it.
  ASSERT_TRUE(Receive(net::BodyWriter(13, 1).U32(9).U8(1).Take()));
  EXPECT_FALSE(ask.Visible);
}

// Two boxes exist at once, and the message picks between them: 13, 1 opens the plain one and 13, 9
// the one built with true. When the asker is out of view no box opens, and the dragged item must
// stay in the player's hand.
TEST_F(TeamTest, AQuestionBoxPutsBackTheDraggedItemOnlyWhenItAsks) {
  TNB_AskTeamMenu ask;
  TNB_AskTeamMenu invite{true};
  items::TQo_DragItem drag{nullptr};
  // Stores a global pointer to a local object, so it has to be set back to null at the end, before
  // drag goes out of scope.
  items::SetDragItem(&drag);
  struct Case {
    const char* what;
    std::string body;
    const TNB_AskTeamMenu* box;
    bool asks;
  } cases[] = {
      {"a request", net::BodyWriter(13, 1).U32(kA).U8(1).Take(), &ask, true},
      {"an invitation", net::BodyWriter(13, 9).U32(kA).Take(), &invite, true},
      {"a request from out of view", net::BodyWriter(13, 1).U32(9).U8(1).Take(), &ask, false},
      {"an invitation from out of view", net::BodyWriter(13, 9).U32(9).Take(), &invite, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ask.Hide(), invite.Hide();
    // Set anew in each row, because a row that asks leaves the id at 0 and the drag item hidden.
    drag.ItemId = 1201;
    drag.Show();
    ASSERT_TRUE(Receive(c.body));
    EXPECT_EQ(c.box->Visible != 0, c.asks);
    EXPECT_EQ(drag.Visible == 0, c.asks);
    EXPECT_EQ(drag.ItemId, c.asks ? 0 : 1201);
  }
  items::SetDragItem(nullptr);
}

TEST_F(TeamTest, LeavingTheTeamLetsTheMapTakeClicksAgain) {
  TNB_FNpcTeamMenu orders;
  struct Case {
    const char* what;
    uint32_t leaving;
    bool open;
  } cases[] = {
      {"the local player leaves", kMe, false},
      {"another member leaves", kB, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Receive(Join(kA, kMe)));
    ASSERT_TRUE(Receive(Join(kA, kB)));
    // Opened after both joins, so that of the bodies received only the leave that follows can
    // close it.
    orders.IsOpen = 1;
    ASSERT_TRUE(Receive(Leave(c.leaving)));
    EXPECT_EQ(orders.IsOpen != 0, c.open);
    // A is the leader, so his leaving dissolves what is left of the team and the next case begins
    // without one.
    ASSERT_TRUE(Receive(Leave(kA)));
  }
}

// Several conditions hold at once here, and the first one checked decides the notice. With the
// player digging and A fishing, the digging is named; once it is cleared, the same request names
// the fishing.
TEST_F(TeamTest, RequestsCheckInOrderAndAskTheLeaderOfAMember) {
  player::TBasePlayer& a = P(kA);
  a.Fishing = 1;
  Me().Digging = 1;
  team.RequestTeam(kA);  // the own digging comes first
  EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("挖掘中，取消動作"), 2000));
  Me().Digging = 0;
  team.RequestTeam(kA);
  EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("對方釣魚中"), 2000));
  a.Fishing = 0;
  team.RequestTeam(100);  // a reserved id is never in view here: nothing
  EXPECT_TRUE(sink.Bodies.empty());
  // A member of a team whose leader is out of view: nothing is sent, no notice.
  notices.Shown.clear();
  // State 2 makes A a member, so the request is meant for his leader, 9999, who is in no slot. It
  // ends there without falling back to asking A himself.
  a.TeamState = 2;
  a.LeaderId = 9999;
  team.RequestTeam(kA);
  EXPECT_TRUE(notices.Shown.empty());
  EXPECT_TRUE(sink.Bodies.empty());
  // Inviting a player who has a team sends nothing.
  team.InviteToTeam(kA);
  EXPECT_TRUE(sink.Bodies.empty());
}

// Each row's condition, with the last row's too where that differs: the row
// named wins, its notice shows and nothing is sent.
TEST_F(TeamTest, RequestAndInvitationRefuseByTheFirstRowThatHolds) {
  using Set = void (*)(player::TBasePlayer & me, player::TBasePlayer & target, actors::THumManage & people);
  struct Row {
    const char* what;
    Set set;
    const char* notice;
    int32_t ms;
  };
  const Row requests[] = {
      {"scene 10079", [](auto&, auto&, auto& w) { w.CurrentScene = 10079; }, "此場景無法組隊", 1200},
      {"own stall", [](auto& me, auto&, auto&) { me.ItemStallOpen = true; }, "擺攤中,不可組隊", 1500},
      {"own fishing", [](auto& me, auto&, auto&) { me.FishState = 1; }, "正在釣魚中，取消動作", 2000},
      {"own gathering", [](auto& me, auto&, auto&) { me.AutoGathering = 1; }, "自動採集中，取消動作", 2000},
      {"own digging", [](auto& me, auto&, auto&) { me.Digging = 1; }, "挖掘中，取消動作", 2000},
      {"his bath", [](auto&, auto& t, auto&) { t.Bathing = 1; }, "對方洗澡中，取消動作", 2000},
      {"own bath", [](auto& me, auto&, auto&) { dynamic_cast<player::TPlayer&>(me).InHotSpring = 1; },
       "洗澡中，取消動作", 2000},
      {"his fishing", [](auto&, auto& t, auto&) { t.Fishing = 1; }, "對方釣魚中", 2000},
      {"his gathering", [](auto&, auto& t, auto&) { t.AutoGathering = 1; }, "對方自動採集中", 2000},
      {"his digging", [](auto&, auto& t, auto&) { t.Digging = 1; }, "對方挖掘中", 2000},
      {"he is busy", [](auto&, auto& t, auto&) { t.EventBusy = 1; }, "對方忙碌中，無法執行此項動作", 1500},
      {"his stall", [](auto&, auto& t, auto&) { t.UtensilStallOpen = true; }, "擺攤中,不可組隊", 1500},
      {"his vehicle while riding",
       [](auto& me, auto& t, auto&) {
         // Both conditions are needed: a target in vehicle state 2 alone gives the full-vehicle
         // notice of the next row. The riding check therefore has to come before that one.
         t.VehicleState = 2;
         me.Riding = 1;
       },
       "騎乘夥伴無法使用交通工具", 1500},
      {"his full vehicle", [](auto&, auto& t, auto&) { t.VehicleState = 2; }, "乘載人數已達上限", 1500},
      {"he watches", [](auto&, auto& t, auto&) { t.FightState = 4; }, "對方在觀戰中,無法加入", 1500},
      {"he fights", [](auto&, auto& t, auto&) { t.FightState = 1; }, "對方在戰鬥中,無法加入", 1500},
      {"own garrison", [](auto& me, auto&, auto&) { me.Garrisoned = true; }, "駐紮中不能加入他人隊伍", 1500},
      {"a reserved id", [](auto&, auto& t, auto&) { t.Id = 4500300; }, "你不可以和祂組隊", 1500},
      {"own vehicle", [](auto& me, auto&, auto&) { me.VehicleState = 2; }, "請先取消交通工具", 1500},
  };
  const Row invitations[] = {
      {"scene 10095", [](auto&, auto&, auto& w) { w.CurrentScene = 10095; }, "此場景無法組隊", 1200},
      {"own fishing", [](auto& me, auto&, auto&) { me.FishState = 1; }, "正在釣魚中，取消動作", 2000},
      {"own gathering", [](auto& me, auto&, auto&) { me.AutoGathering = 1; }, "自動採集中，取消動作", 2000},
      {"own digging", [](auto& me, auto&, auto&) { me.Digging = 1; }, "挖掘中，取消動作", 2000},
      {"his bath", [](auto&, auto& t, auto&) { t.Bathing = 1; }, "對方洗澡中，取消動作", 2000},
      {"own bath in a bath seat", [](auto& me, auto&, auto&) { me.Bathing = 1; }, "洗澡中，取消動作", 2000},
      {"own stall", [](auto& me, auto&, auto&) { me.PartnerStallOpen = true; }, "擺攤中,不可組隊", 1500},
      {"his fishing", [](auto&, auto& t, auto&) { t.Fishing = 1; }, "對方釣魚中", 2000},
      {"his gathering", [](auto&, auto& t, auto&) { t.AutoGathering = 1; }, "對方自動採集中", 2000},
      {"his digging", [](auto&, auto& t, auto&) { t.Digging = 1; }, "對方挖掘中", 2000},
      {"he is busy", [](auto&, auto& t, auto&) { t.EventBusy = 1; }, "對方忙碌中，無法執行此項動作", 1500},
      {"his stall", [](auto&, auto& t, auto&) { t.ItemStallOpen = true; }, "擺攤中,不可組隊", 1500},
      {"his vehicle", [](auto&, auto& t, auto&) { t.VehicleState = 2; }, "該玩家已乘坐交通工具", 1500},
      {"own vehicle, he rides",
       [](auto& me, auto& t, auto&) {
         // The player's vehicle state 2 alone is the last row's condition, with its own notice.
         // Adding the target's riding must change the notice, so riding is checked first.
         me.VehicleState = 2;
         t.Riding = 1;
       },
       "該玩家已騎乘夥伴", 1500},
      {"he watches", [](auto&, auto& t, auto&) { t.FightState = 4; }, "對方在觀戰中,無法加入", 1500},
      {"he fights", [](auto&, auto& t, auto&) { t.FightState = 1; }, "對方在戰鬥中,無法加入", 1500},
      {"his garrison", [](auto&, auto& t, auto&) { t.Garrisoned = true; }, "不能邀請駐紮中的玩家", 1500},
      {"a reserved id", [](auto&, auto& t, auto&) { t.Id = 300; }, "你不可以和祂組隊", 1500},
      {"own full vehicle", [](auto& me, auto&, auto&) { me.VehicleState = 2; }, "乘載人數已達上限", 1500},
  };
  // Runs one table against a pair of players with nothing else set. The row count is passed
  // separately because the array arrives as a bare pointer.
  const auto check = [&](const Row* rows, size_t count, bool invite) {
    for (size_t k = 0; k < count; ++k) {
      SCOPED_TRACE(rows[k].what);
      player::TBasePlayer& me = Me();
      player::TBasePlayer& target = P(kA);
      actors::THumManage& people = player.Manager();
      rows[k].set(me, target, people);
      // Adds the last row's condition on top of the current one. Expecting the current row's
      // notice shows that the last check really comes after it. The last row itself is tried
      // alone.
      if (k + 1 < count) rows[count - 1].set(me, target, people);
      notices.Shown.clear();
      // Read after the setters have run, since the reserved-id rows change target.Id. The call
      // must use the changed id, and slot 1 must hold it too for the lookup to find the target.
      const uint32_t id = static_cast<uint32_t>(target.Id);
      // The reserved ids stand in the table under their own slot.
      if (id != kA) people.SetPlayerId(1, static_cast<int32_t>(id));
      invite ? team.InviteToTeam(id) : team.RequestTeam(id);
      EXPECT_EQ(notices.Shown,
                (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(rows[k].notice), rows[k].ms}}));
      // The sink is not emptied between rows or between the two tables, so one body sent by any
      // row fails this from there on.
      EXPECT_TRUE(sink.Bodies.empty());
      // Back to a calm pair.
      people.SetPlayerId(1, static_cast<int32_t>(kA));
      people.CurrentScene = 0;
      for (player::TBasePlayer* p : {&me, &target}) {
        // These lines undo whatever the rows can set. A new row that touches another field needs
        // it cleared here as well, or the condition leaks into the following rows and may win
        // there.
        p->ItemStallOpen = p->PartnerStallOpen = p->UtensilStallOpen = p->Garrisoned = false;
        p->FishState = p->Fishing = p->AutoGathering = p->Digging = p->EventBusy = p->Riding = 0;
        p->VehicleState = p->FightState = p->Bathing = 0;
      }
      dynamic_cast<player::TPlayer&>(me).InHotSpring = 0;
    }
  };
  check(requests, std::size(requests), false);
  check(invitations, std::size(invitations), true);
}

// The kind chooses the entries, and for kind 1 the team state matters too: a leader or a player
// without a team gets entries 1, 2 and 3, while a member, state 2, loses entry 3.
TEST_F(TeamTest, PlayerMenuShowsTheEntriesOfItsKind) {
  TPlayerRBForm menu;
  Road road;
  base::ScopedService<seams::RoadShell> roadScope{road};
  struct Case {
    int kind;
    uint8_t teamState;
    std::vector<int> entries;
  } cases[] = {
      {0, 0, {}},     {1, 0, {1, 2, 3}}, {1, 1, {1, 2, 3}}, {1, 2, {1, 2}},
      {2, 0, {5, 6}}, {3, 0, {7}},       {4, 0, {2}},       {5, 0, {8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Me().TeamState = c.teamState;
    menu.Open(kA, c.kind, TPoint{100, 200});
    menu.Paint();
    EXPECT_EQ(menu.ShownEntries(), c.entries);
    // The menu opens 12 above the clicked point, 200 - 12 = 188, whatever its kind, even when it
    // has no entries.
    EXPECT_EQ(menu.PlaceY, 188);
    // Kind 0 shows nothing, and front() on an empty vector is undefined. For the others the first
    // shown entry must sit at the top, so hidden entries before it leave no gap.
    if (!c.entries.empty()) {
      EXPECT_EQ(menu.Entries[size_t(c.entries.front())]->Y, 0);
    }
  }
  Me().TeamState = 0;
  // An entry runs with the target, then the cursor is back to 0 and the menu closed.
  menu.Open(kA, 1, TPoint{0, 0});
  menu.EntryClicked(4);
  // This is the complete history since the test began: the openings and paints above have not
  // touched the pointer, and the click sets 18 and then 0.
  EXPECT_EQ(form.Modes, (std::vector<uint8_t>{18, 0}));
  EXPECT_FALSE(menu.Visible);
  EXPECT_EQ(menu.TargetPlayerId, 0u);
  // A fight, an event, a route or a screen transition closes an open menu on
  // the next frame.
  struct Closer {
    // The setter takes on and off, so each cause can be raised alone and taken back before the
    // next is tried.
    const char* what;
    void (*set)(player::TBasePlayer&, Road&, bool on);
  } closers[] = {
      {"fight", [](player::TBasePlayer& me, Road&, bool on) { me.FightState = on ? 1 : 0; }},
      {"event", [](player::TBasePlayer& me, Road&, bool on) { me.EventBusy = on ? 1 : 0; }},
      {"route", [](player::TBasePlayer& me, Road&, bool on) { dynamic_cast<player::TPlayer&>(me).RouteActive = on; }},
      {"stage event",
       [](player::TBasePlayer& me, Road&, bool on) { dynamic_cast<player::TPlayer&>(me).StageEventOn = on; }},
      {"transition", [](player::TBasePlayer&, Road& r, bool on) { r.Transition = on ? 1 : 0; }},
  };
  for (const Closer& c : closers) {
    SCOPED_TRACE(c.what);
    menu.Open(kA, 1, TPoint{0, 0});
    // The first paint shows that the menu survives a frame with no cause present, so the closing
    // after the second paint is due to the condition just set.
    menu.Paint();
    ASSERT_TRUE(menu.Visible);
    c.set(Me(), road, true);
    menu.Paint();
    EXPECT_FALSE(menu.Visible);
    // Without this the condition would still hold when the menu is opened for the next row, and
    // its first paint would close it.
    c.set(Me(), road, false);
  }
}

}  // namespace
}  // namespace community
