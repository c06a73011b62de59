// The organisation manager on the server's group-39 and group-43 bodies,
// written field by field: what it keeps, the notices it shows, and the timed
// questions whose answers (time-out included) go back through the real sender.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "guild/ally_list_form.h"
#include "guild/army/army_command.h"
#include "guild/army/army_list.h"
#include "guild/army/army_weapon_bank.h"
#include "guild/organ_manage.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/road/road_records.h"
#include "net/protocol.h"
#include "seams/chat.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "testkit/bytes.h"
#include "testkit/cached_players.h"
#include "testkit/heard_sounds.h"
#include "testkit/little_endian.h"
#include "testkit/local_player_maker.h"
#include "testkit/named_tables.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/pointer/pointer.h"

namespace guild {
namespace {

// A server body put together field by field, apart from the records' Encode.
class OrganManageBody {
 public:
  OrganManageBody(uint8_t group, uint8_t sub) : bytes_{group, sub} {}
  OrganManageBody& U8(uint8_t v) { return bytes_.push_back(v), *this; }
  OrganManageBody& U32(uint32_t v) { return testkit::PutLe32(bytes_, v), *this; }
  OrganManageBody& F64(double v) {
    const auto bits = std::bit_cast<uint64_t>(v);
    return U32(static_cast<uint32_t>(bits)).U32(static_cast<uint32_t>(bits >> 32));
  }
  OrganManageBody& LenText(const std::string& text) {
    U8(static_cast<uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  // A member record of 39/2: id, name, six values, two looks, text,
  // contribution, five rights and the six bytes nobody reads.
  OrganManageBody& Member(uint32_t id, const std::string& name) {
    U32(id).LenText(name);
    for (uint8_t i = 0; i < 6; ++i) U8(i + 1);
    U32(11).U32(55).LenText("t").U32(700);
    for (int i = 0; i < 5; ++i) U8(1);
    for (int i = 0; i < 6; ++i) U8(0xEE);
    return *this;
  }
  std::string Take() const { return {bytes_.begin(), bytes_.end()}; }

 private:
  std::vector<uint8_t> bytes_;
};

using testkit::Bytes;

struct OrganManageSink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

struct OrganManageNotices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

struct Chat : seams::Chat {
  std::vector<std::string> Lines;
  int MailBlinks = 0;
  std::vector<uint8_t> Button5;
  void AddTalkLine(int32_t, const std::string& big5, int, int) override { Lines.push_back(big5); }
  void StartMailBlink() override { ++MailBlinks; }
  void SetInputButton5Shown(uint8_t shown) override { Button5.push_back(shown); }
};

// The function-button bar's layouts the manager asks for (1 with the invite button).
struct OrganManageHud : seams::Hud {
  std::vector<uint8_t> FuncModes;
  void ArrangeFuncButtons(uint8_t mode) override { FuncModes.push_back(mode); }
};

// The program's pointer, noting the primary kinds it is given.
struct Pointer : widgets::TMouseInfo {
  std::vector<int32_t> Kinds;
  void SetCursor(int32_t kind) override {
    Kinds.push_back(kind);
    widgets::TMouseInfo::SetCursor(kind);
  }
};

class OrganManageTest : public ::testing::Test {
 protected:
  OrganManageTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    net::RegisterOrganisationMessages(connect);
    net::RegisterAllianceMarriageMessages(connect);
    RegisterGuildMessages(connect, manager);
    RegisterSiegeHandlers(connect, manager.Castle, manager.Royale);
    people.Add(5001, base::Big5Text("阿明"));
    people.Add(6001, base::Big5Text("小華"));
    Me().Id = 7000;
  }
  player::TPlayer& Me() { return player.Player(); }
  ~OrganManageTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }
  // 39/2 with the deputies and the member entries given (0: a cleared deputy place).
  static std::string OrgInfoBody(uint8_t deputies, const std::vector<uint32_t>& ids, double dissolve = 0) {
    OrganManageBody body(net::MsgOrganization, 2);
    body.LenText("guild").U8(deputies).U8(static_cast<uint8_t>(ids.size()));
    for (uint32_t id : ids)
      if (id != 0) body.Member(id, "m" + std::to_string(id));
    return body.LenText("rules").F64(dissolve).F64(40000).U8(1).Take();
  }
  std::vector<uint32_t> SlotIds() const {
    std::vector<uint32_t> ids;
    for (std::size_t slot = 1; slot <= manager.OrgMemberCount; ++slot) ids.push_back(manager.OrgMembers[slot].Id);
    return ids;
  }

  testkit::LogCapture log;
  OrganManageSink sink;
  net::TFConnect connect;
  TNB_OrganManage manager;
  OrganManageNotices notices;
  testkit::TalkBoxes talk;
  testkit::CachedPlayers people;
  Chat chat;
  testkit::LocalPlayerMaker player;
  base::ScopedService<seams::Guild> guildScope{manager};
  testkit::NoticeBoxes noticeScope{notices};
  base::ScopedService<seams::Chat> chatScope{chat};
  Pointer pointer;
  // The first castle's statue and siege device.
  testkit::NamedTables tables{{}, {{12083, "npc12083"}, {20160, "npc20160"}}};
  testkit::UsePointer pointerScope{pointer};
  testkit::HeardSounds sound{{"sound\\wav0155.wav"}};
};

// A click on another player invites him only under the invite pointer; the
// scene, his being busy and the staff kinds refuse in that order.
TEST_F(OrganManageTest, InvitingTheClickedPlayerFollowsThePointerAndTheRefusals) {
  struct Form : seams::MainForm {
    uint8_t PointerMode() override { return Pointer; }
    uint8_t Pointer = 18;
  } form;
  base::ScopedService<seams::MainForm> formScope{form};
  actors::THumManage& people = *actors::HumManage();
  people.EnsurePlayer(3);
  people.SetPlayerId(3, 5001);
  people.Player(3)->EventBusy = 1;
  people.UpdateCount();
  struct Case {
    uint8_t Pointer;
    uint16_t Scene;
    uint32_t Id;
    std::string Notice;
    std::string Body;
  };
  const std::string invite6001 = testkit::Bytes({39, 2, 0x71, 0x17, 0, 0});
  const Case cases[] = {
      {0, 100, 6001, "", ""},
      {18, 10079, 6001, "本場景無法邀請加入組織", ""},
      {18, 10095, 6001, "本場景無法邀請加入組織", ""},
      {18, 100, 5001, "對方忙碌中，無法執行此項動作", ""},
      {18, 100, 150, "你不能邀請邱比特加入", ""},
      {18, 100, 6001, "", invite6001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Scene) + " " + std::to_string(c.Id));
    form.Pointer = c.Pointer;
    Me().SceneNo = c.Scene;
    notices.Shown.clear();
    sink.Bodies.clear();
    manager.InviteSelected(c.Id, false);
    EXPECT_EQ(notices.Shown.empty() ? "" : notices.Shown[0].first,
              c.Notice.empty() ? "" : base::Big5Text(c.Notice.c_str()));
    EXPECT_EQ(sink.Bodies.empty() ? "" : sink.Bodies[0], c.Body);
  }
  // The player menu's target is invited even while busy.
  sink.Bodies.clear();
  notices.Shown.clear();
  manager.InviteSelected(5001, true);
  EXPECT_TRUE(notices.Shown.empty());
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{testkit::Bytes({39, 2, 0x89, 0x13, 0, 0})});
}

// Each question stands for its time; OK, Cancel and the time-out send the
// answer 1, 2 or 3 naming the asker, and the manager forgets him after.
TEST_F(OrganManageTest, TimedQuestionsAnswerWithTheAskersIdEvenOnTimeOut) {
  Receive(OrgInfoBody(0, {6001}));  // the leader offer comes only from a member
  // The inviter stands in view: his figure speaks beside his invitation.
  actors::THuman& inviter = player.Manager().EnsurePlayer(1);
  player.Manager().SetPlayerId(1, 5001);
  player.Manager().UpdateCount();
  inviter.Name = base::Big5Text("阿明");
  manager.AllyOrgs = {{0, 321, 5001, "", "org321", 3}, {0, 322, 4242, "", "org322", 3}};
  struct Case {
    const char* what;
    std::string body;
    std::string question;  // empty: no question
    int32_t ms;
    int button;  // 1 OK, 2 Cancel, 3 time-out
    std::string sent;
    uint32_t speaker = 0;  // the person beside the question; 0: nobody
    uint8_t modal = 0;
  } cases[] = {
      {"an invitation left unanswered", OrganManageBody(39, 3).U32(5001).Take(),
       base::Big5Text("玩家 ") + base::Big5Text("阿明") + " " + base::Big5Text("請你加入我的組織吧"), 5000, 3,
       Bytes({39, 3, 0x89, 0x13, 0, 0, 3}), 5001},
      {"an unknown inviter has no name", OrganManageBody(39, 3).U32(9).Take(),
       base::Big5Text("玩家 ") + " " + base::Big5Text("請你加入我的組織吧"), 5000, 1, Bytes({39, 3, 9, 0, 0, 0, 1})},
      {"a deputy offer declined", OrganManageBody(39, 18).U32(5001).Take(),
       base::Big5Text("阿明") + base::Big5Text("邀請你擔任副組織長?"), 5000, 2, Bytes({39, 14, 0x89, 0x13, 0, 0, 2})},
      {"a deputy offer of an unknown player", OrganManageBody(39, 18).U32(9).Take(), "", 0, 0, ""},
      {"a leader offer by a member", OrganManageBody(39, 19).U32(6001).Take(),
       "m6001" + base::Big5Text("邀請你擔任組織長?"), 5000, 3, Bytes({39, 13, 0x71, 0x17, 0, 0, 3})},
      {"a leader offer by a stranger", OrganManageBody(39, 19).U32(5001).Take(), "", 0, 0, ""},
      {"an alliance request stands twice as long", OrganManageBody(43, 1).U32(321).Take(),
       base::Big5Text("請問是否願意與") + "org321" + base::Big5Text("締結同盟"), 10000, 3,
       Bytes({43, 2, 0x41, 0x01, 0, 0, 3}), 0, 1},
      {"an alliance request whose leader went offline", OrganManageBody(43, 1).U32(322).Take(),
       base::Big5Text("請問是否願意與") + "org322" + base::Big5Text("締結同盟"), 10000, 1, "", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    talk.Clear();
    sink.Bodies.clear();
    EXPECT_TRUE(Receive(c.body));
    if (c.question.empty()) {
      EXPECT_EQ(talk.Count(), 0u);
      continue;
    }
    ASSERT_EQ(talk.Talk.Shown.size(), 1u);
    EXPECT_EQ(talk.Talk.Shown[0], c.question);
    EXPECT_EQ(talk.Talk.TimeOut, static_cast<uint32_t>(c.ms));
    EXPECT_EQ(talk.Talk.Speaker.Id, c.speaker);
    EXPECT_EQ(talk.Talk.Modal, c.modal);
    EXPECT_TRUE(sink.Bodies.empty()) << "nothing before the answer";
    if (c.button == 1) {
      talk.Talk.OkClick();
    } else if (c.button == 2) {
      talk.Talk.CancelClick();
    } else {
      talk.Talk.Hide();  // the time-out
    }
    EXPECT_EQ(sink.Bodies, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
    if (c.sent.empty()) {
      EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("對方會長已離線"), 0));
    }
    EXPECT_EQ(manager.TargetId(), 0u);
    EXPECT_EQ(manager.ChoiceByte(), 0);
    EXPECT_EQ(manager.AllyTargetOrg, 0);
  }
}

TEST_F(OrganManageTest, ResultNoticesByCode) {
  people.Add(5001, base::Big5Text("阿明"));
  manager.OrgName = base::Big5Text("青龍");
  struct Case {
    std::string body;
    std::optional<std::pair<std::string, int32_t>> shown;
  } cases[] = {
      {OrganManageBody(39, 15).U8(255).Take(), {{base::Big5Text("無法使用該功能"), 1200}}},
      {OrganManageBody(39, 15).U8(0).Take(), std::nullopt},
      {OrganManageBody(39, 15).U8(50).Take(), std::nullopt},
      {OrganManageBody(39, 22).U8(1).Take(), {{base::Big5Text("捐獻失敗"), 1200}}},
      {OrganManageBody(39, 29).U8(7).Take(), {{base::Big5Text("攻城戰期間無法使用組織任用功能"), 2000}}},
      {OrganManageBody(39, 29).U8(10).Take(), std::nullopt},
      {OrganManageBody(39, 1).U8(5).Take(), {{base::Big5Text("與其他組織名重複而失敗"), 6000}}},
      {OrganManageBody(39, 4).U32(5001).U8(2).Take(),
       {{base::Big5Text("玩家 ") + base::Big5Text("阿明") + base::Big5Text("拒絕加入組織"), 1200}}},
      {OrganManageBody(39, 4).U32(5001).U8(5).Take(), std::nullopt},
      {OrganManageBody(39, 20).Take(), {{base::Big5Text("組織信箱已滿!!"), 1200}}},
      {OrganManageBody(39, 25).U32(5001).U8(0).Take(), std::nullopt},
      {OrganManageBody(39, 62).U8(0).Take(), std::nullopt},
      {OrganManageBody(39, 62).U8(1).Take(),
       {{base::Big5Text("歡迎加入[ ") + base::Big5Text("青龍") + base::Big5Text(" ]"), 1500}}},
      {OrganManageBody(43, 6).U8(3).Take(), {{base::Big5Text("攻城戰期間無法離開同盟"), 2000}}},
      {OrganManageBody(43, 6).U8(4).Take(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.body));
    notices.Shown.clear();
    EXPECT_TRUE(Receive(c.body));
    if (c.shown) {
      EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{*c.shown}));
    } else {
      EXPECT_TRUE(notices.Shown.empty());
    }
  }
  // 39/25 names the post accepted by a known player: the post byte comes first.
  notices.Shown.clear();
  Receive(OrganManageBody(39, 25).U8(1).U32(5001).Take());
  ASSERT_EQ(notices.Shown.size(), 1u);
  EXPECT_EQ(notices.Shown[0].first, base::Big5Text("阿明") + base::Big5Text(" 答應擔任副組織長"));
}

TEST_F(OrganManageTest, AllianceSwitchFollowsItsByte) {
  Receive(OrganManageBody(39, 28).U8(2).Take());
  EXPECT_EQ(manager.AllianceSwitch(), 1);
  ASSERT_EQ(notices.Shown.size(), 1u);
  EXPECT_EQ(notices.Shown[0], std::make_pair(base::Big5Text("同盟開關 已關閉"), 4000));
  Receive(OrganManageBody(39, 28).U8(0).Take());
  EXPECT_EQ(manager.AllianceSwitch(), 0);
  EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("同盟開關 已開啟"), 4000));
}

// One deputy and seven entries: slots 1, 2, 6 and 7 carry records, 3 to 5
// are cleared; the offices take entries 1 to 5.
TEST_F(OrganManageTest, OrgInfoKeepsTheOfficesAndTheMembers) {
  ASSERT_TRUE(Receive(OrgInfoBody(1, {100, 7000, 0, 0, 0, 600, 700})));
  EXPECT_EQ(manager.OrgName, "guild");
  EXPECT_EQ(SlotIds(), (std::vector<uint32_t>{100, 7000, 0, 0, 0, 600, 700}));
  EXPECT_EQ(manager.OrgMembers[6].Name, "m600");
  EXPECT_EQ(manager.OrgMembers[6].Contribution, 700u);
  // The six values 1..6 are level, a preview byte, rebirths, element, body
  // kind and look.
  const seams::Guild::OrgMemberRow row = manager.MemberRow(6);
  EXPECT_EQ((std::vector<int>{row.Level, row.Element, row.BodyKind}), (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(manager.OfficerIds, (std::array<uint32_t, 6>{0, 100, 7000, 0, 0, 0}));
  EXPECT_EQ(manager.LeaderId, 100u);
  EXPECT_TRUE(manager.OfficerMark) << "the player is a deputy";
  EXPECT_EQ(manager.Rules, "rules");
  EXPECT_EQ(manager.FoundDate, 40000);
  EXPECT_EQ(manager.AllySwitchOff, 1);
  EXPECT_TRUE(chat.Lines.empty()) << "no dissolution date, no line";

  // 2026-12-15 is day 46371: the line gives the date without leading zeros.
  ASSERT_TRUE(Receive(OrgInfoBody(0, {100}, 46371.5)));
  ASSERT_EQ(chat.Lines.size(), 1u);
  EXPECT_EQ(chat.Lines[0], base::Big5Text("請注意，您的組織因為十級以上組員人數不滿十五人，將於") + "2026/12/15" +
                               base::Big5Text("解散"));

  // 39/11 replaces the rules the organisation's body brought.
  const std::string rules = base::Big5Text("每週集合");
  ASSERT_TRUE(Receive(std::string{39, 11} + rules));
  EXPECT_EQ(manager.Rules, rules);
}

// A right byte other than 1 leaves the slot's flag in 39/2 and clears it in
// 39/24; a count of 0 reads the rules right after the two count bytes.
TEST_F(OrganManageTest, RightsAreGrantedByOneAndTheRulesFollowTheCounts) {
  ASSERT_TRUE(Receive(OrgInfoBody(0, {7000})));  // every right 1
  net::OrgInfo again;
  again.Name = "guild";
  net::OrganMember me;
  me.Id = 7000;
  me.Rights = {2, 2, 0, 2, 2};
  again.Entries = {me};
  again.DissolveDate = again.FoundDate = 0.0;
  ASSERT_TRUE(Receive(again.Encode()));
  EXPECT_EQ(manager.OrgMembers[1].Rights, (std::array<uint8_t, 5>{1, 1, 1, 1, 1}));
  ASSERT_TRUE(Receive(net::MemberFlags{7000, {{2, 2}, {5, 1}, {9, 0}}}.Encode()));
  EXPECT_EQ(manager.OrgMembers[1].Rights, (std::array<uint8_t, 5>{1, 0, 1, 1, 1}));

  ASSERT_TRUE(
      Receive(OrganManageBody(39, 2).LenText("none").U8(0).U8(0).LenText("rules").F64(0).F64(40000).U8(0).Take()));
  EXPECT_EQ(manager.OrgMemberCount, 0u);
  EXPECT_EQ(manager.Rules, "rules");
  EXPECT_EQ(manager.FoundDate, 40000);
}

// The express window's name list takes the members but the player (7000) and
// the empty places.
TEST_F(OrganManageTest, TheOrganisationNamesLeaveOutThePlayerAndEmptyPlaces) {
  EXPECT_TRUE(manager.OrganisationNames().empty());
  ASSERT_TRUE(Receive(OrgInfoBody(1, {100, 7000, 0, 0, 0, 600, 700})));
  EXPECT_EQ(manager.OrganisationNames(), (std::vector<std::string>{"m100", "m600", "m700"}));
}

// A cached player's level (attribute 35) reaches his member record, and only
// his, on a shared server (the only one where it does).
TEST_F(OrganManageTest, ACachedPlayersLevelGoesIntoHisMemberRecord) {
  ASSERT_TRUE(Receive(OrgInfoBody(0, {100, 0, 0, 0, 0, 6001, 700})));
  base::ScopedService<seams::Guild> guildSeam{manager};
  struct SharedServer final : seams::RoadShell {
    net::LoginGate KeptLoginGate() override { return {20, 1, ""}; }
  } shared;
  base::ScopedService<seams::RoadShell> roadSeam{shared};
  people.Cache().FindPlayer(6001)->SetAttr(35, 42);
  EXPECT_EQ(manager.OrgMembers[6].Values[0], 42);
  EXPECT_EQ(manager.OrgMembers[1].Values[0], 1);
  EXPECT_EQ(manager.OrgMembers[7].Values[0], 1);
}

// A look code of part 1 or 5 goes into the first member record of the id
// only; the second keeps the codes of the body (11 and 55).
TEST_F(OrganManageTest, ALookCodeGoesIntoTheFirstMemberRecordOfItsId) {
  ASSERT_TRUE(Receive(OrgInfoBody(0, {100, 0, 0, 0, 0, 6001, 6001})));
  manager.SetMemberLookCode(6001, 1, 123456789);
  manager.SetMemberLookCode(6001, 5, 987654321);
  manager.SetMemberLookCode(4242, 1, 5);
  EXPECT_EQ((std::vector<uint32_t>{manager.OrgMembers[6].LookCode1, manager.OrgMembers[6].LookCode5,
                                   manager.OrgMembers[7].LookCode1, manager.OrgMembers[7].LookCode5}),
            (std::vector<uint32_t>{123456789, 987654321, 11, 55}));
}

// The scene entry's reset empties every member record and marks it offline.
TEST_F(OrganManageTest, ClearedMemberRecordsAreEmptyAndOffline) {
  ASSERT_TRUE(Receive(OrgInfoBody(0, {100, 0, 0, 0, 0, 6001, 700})));
  manager.OrgMembers[6].Online = 0;
  manager.ClearMemberRecords();
  for (const net::OrganMember& m : manager.OrgMembers) {
    EXPECT_EQ(m.Id, 0u);
    EXPECT_EQ(m.Online, 3);
  }
}

// More than 100 entries: the first hundred are kept, the body faults at the
// next, and the next body is handled.
TEST_F(OrganManageTest, OrgInfoAboveAHundredMembersFaultsKeepingTheHundred) {
  OrganManageBody body(net::MsgOrganization, 2);
  body.LenText("big").U8(4).U8(101);
  for (uint32_t id = 1; id <= 101; ++id) body.Member(id, "x");
  body.LenText("").F64(0).F64(0).U8(0);
  EXPECT_FALSE(Receive(body.Take()));
  EXPECT_EQ(manager.OrgMemberCount, 100u);
  EXPECT_EQ(manager.OrgMembers[100].Id, 100u);
  EXPECT_TRUE(Receive(OrganManageBody(39, 15).U8(255).Take()));
  EXPECT_EQ(notices.Shown.size(), 1u);
}

TEST_F(OrganManageTest, DissolutionDatesHeldWholeOrNone) {
  Receive(OrganManageBody(39, 16).F64(46371).Take());
  EXPECT_EQ(manager.DissolveDate, 46371);
  Receive(OrganManageBody(39, 16).U32(0).U8(0).Take());  // five bytes of eight: no date
  EXPECT_EQ(manager.DissolveDate, 0);
  // Dates out of the calendar are no dates either.
  for (double hostile : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300, 2958466.0}) {
    manager.DissolveDate = 1;
    EXPECT_TRUE(Receive(OrganManageBody(39, 16).F64(hostile).Take()));
    EXPECT_EQ(manager.DissolveDate, 0);
    chat.Lines.pop_back();
  }
  EXPECT_EQ(chat.Lines,
            (std::vector<std::string>{base::Big5Text("請注意，您的組織因為十級以上組員人數不滿十五人，將於") +
                                          "2026/12/15" + base::Big5Text("解散"),
                                      base::Big5Text("您的組織因為十五級以上組員人數滿十人將不會自動解散")}));
}

TEST_F(OrganManageTest, MembersLeaveJoinAndChangeLeader) {
  people.Add(900, base::Big5Text("新人"));
  Receive(OrgInfoBody(2, {100, 200, 300, 0, 0, 600, 700}));
  // A deputy leaves: the deputy after him moves up, with his office.
  Receive(OrganManageBody(39, 6).U32(200).Take());
  EXPECT_EQ(SlotIds(), (std::vector<uint32_t>{100, 300, 0, 0, 0, 600, 700}));
  EXPECT_EQ(manager.OfficerIds, (std::array<uint32_t, 6>{0, 100, 300, 0, 0, 0}));
  EXPECT_EQ(manager.DeputyCount, 1);
  EXPECT_EQ(notices.Shown.back(),
            std::make_pair(base::Big5Text("玩家 ") + "m200" + base::Big5Text("退出組員名單"), 2000));
  // An ordinary member leaves: the ones after him move down.
  Receive(OrganManageBody(39, 6).U32(600).Take());
  EXPECT_EQ(SlotIds(), (std::vector<uint32_t>{100, 300, 0, 0, 0, 700}));
  // Nobody with that id, or the id of an empty place: nothing.
  notices.Shown.clear();
  Receive(OrganManageBody(39, 6).U32(0).Take());
  Receive(OrganManageBody(39, 6).U32(4242).Take());
  EXPECT_TRUE(notices.Shown.empty());
  EXPECT_EQ(manager.OrgMemberCount, 6u);
  // A new member takes the next slot with his face from the world-player
  // record: level, element, body kind, look, profile text and look codes.
  actors::TWorldPlayer& record = *people.Cache().FindPlayer(900);
  record.Level = 37, record.Attr24 = 2, record.BodyKind = 3, record.LookNo = 5, record.Rebirths = 1;
  record.ProfileText = "hello";
  for (std::size_t d = 0; d < record.LookPattern.size(); ++d) record.LookPattern[d] = static_cast<uint8_t>(d % 10);
  Receive(OrganManageBody(39, 8).U32(900).Take());
  EXPECT_EQ(SlotIds().back(), 900u);
  const net::OrganMember& joined = manager.OrgMembers[7];
  EXPECT_EQ(joined.Name, base::Big5Text("新人"));
  EXPECT_EQ(joined.Values, (std::array<uint8_t, 6>{37, 0, 0, 2, 3, 5})) << "rebirths wait for the full information";
  EXPECT_EQ(joined.Text, "hello");
  EXPECT_EQ(joined.LookCode1, 12345678u);
  EXPECT_EQ(joined.LookCode5, 901901456u);
  // A new leader changes places with entry 1.
  Receive(OrganManageBody(39, 63).U32(700).Take());
  EXPECT_EQ(SlotIds(), (std::vector<uint32_t>{700, 300, 0, 0, 0, 100, 900}));
  EXPECT_EQ(manager.LeaderId, 700u);
  EXPECT_EQ(notices.Shown.back(),
            std::make_pair(base::Big5Text("組織長更新為[ ") + "m700" + base::Big5Text(" ]"), 2500));
}

// The member table before and after each operation: the slots' ids, the
// offices, the deputy count and the presence of the slot the operation freed
// (a freed deputy office is all zero, a freed last slot offline).
TEST_F(OrganManageTest, MemberTableOperationsBeforeAndAfter) {
  struct Case {
    const char* what;
    uint8_t deputies;
    std::vector<uint32_t> before;
    std::string body;
    std::vector<uint32_t> after;
    std::array<uint32_t, 6> officers;
    uint8_t deputiesAfter;
    std::size_t freed;  // 0: none
    uint8_t freedOnline;
  } cases[] = {
      {"a deputy leaves: the deputies close up from slot 2",
       3,
       {100, 200, 300, 400, 0, 600},
       OrganManageBody(39, 6).U32(200).Take(),
       {100, 300, 400, 0, 0, 600},
       {0, 100, 300, 400, 0, 0},
       2,
       4,
       0},
      // The deputy offices are 2..5: the deputy of slot 5 leaves his office.
      {"the deputy of slot 5 leaves",
       4,
       {100, 200, 300, 400, 500, 600},
       OrganManageBody(39, 6).U32(500).Take(),
       {100, 200, 300, 400, 0, 600},
       {0, 100, 200, 300, 400, 0},
       3,
       5,
       0},
      {"an ordinary member leaves: the last slot goes offline",
       1,
       {100, 200, 0, 0, 0, 600, 700},
       OrganManageBody(39, 6).U32(600).Take(),
       {100, 200, 0, 0, 0, 700},
       {0, 100, 200, 0, 0, 0},
       1,
       7,
       3},
      {"an appointment in a table of five slots moves no record",
       1,
       {100, 200, 0, 0, 0},
       OrganManageBody(39, 12).U32(300).Take(),
       {100, 200, 0, 0, 0},
       {0, 100, 200, 300, 0, 0},
       1,
       0,
       0},
      {"an appointment takes the member out of the ordinary slots",
       1,
       {100, 200, 0, 0, 0, 600, 700},
       OrganManageBody(39, 12).U32(600).Take(),
       {100, 200, 600, 0, 0, 700},
       {0, 100, 200, 600, 0, 0},
       2,
       7,
       3},
      {"a hand-over to a deputy, the old leader a deputy",
       2,
       {100, 200, 300, 0, 0, 600},
       OrganManageBody(39, 14).U8(2).U32(200).Take(),
       {200, 300, 100, 0, 0, 600},
       {0, 200, 300, 100, 0, 0},
       2,
       0,
       0},
      // The hand-over's offices are 2..4: slot 5 counts as an ordinary place.
      {"a hand-over to the deputy of slot 5",
       4,
       {100, 200, 300, 400, 500, 600},
       OrganManageBody(39, 14).U8(3).U32(500).Take(),
       {500, 200, 300, 400, 100, 600},
       {0, 500, 200, 300, 400, 500},
       4,
       0,
       0},
      {"a leader change swaps the two records",
       1,
       {100, 200, 0, 0, 0, 600},
       OrganManageBody(39, 63).U32(600).Take(),
       {600, 200, 0, 0, 0, 100},
       {0, 100, 200, 0, 0, 0},
       1,
       0,
       0},
      {"a leader change to a non-member changes nothing",
       1,
       {100, 200, 0, 0, 0, 600},
       OrganManageBody(39, 63).U32(4242).Take(),
       {100, 200, 0, 0, 0, 600},
       {0, 100, 200, 0, 0, 0},
       1,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    manager.Clear();
    ASSERT_TRUE(Receive(OrgInfoBody(c.deputies, c.before)));
    notices.Shown.clear();
    EXPECT_TRUE(Receive(c.body));
    EXPECT_EQ(SlotIds(), c.after);
    EXPECT_EQ(manager.OfficerIds, c.officers);
    EXPECT_EQ(manager.DeputyCount, c.deputiesAfter);
    if (c.freed != 0) {
      EXPECT_EQ(manager.OrgMembers[c.freed], [&] {
        net::OrganMember freed;
        freed.Online = c.freedOnline;
        return freed;
      }());
    }
  }
  // The leader change to a non-member shows nothing either.
  EXPECT_TRUE(notices.Shown.empty());
  // Leaving clears every slot offline.
  manager.Clear();
  for (const net::OrganMember& slot : manager.OrgMembers) EXPECT_EQ(slot.Online, 3);
}

// An appointed deputy takes the first free office and leaves the ordinary
// places; a dismissed one becomes the last ordinary member and the deputies
// after him move up.
TEST_F(OrganManageTest, DeputiesAppointedAndDismissed) {
  Receive(OrgInfoBody(1, {100, 200, 0, 0, 0, 600, 700}));
  Receive(OrganManageBody(39, 12).U32(600).Take());
  EXPECT_EQ(SlotIds(), (std::vector<uint32_t>{100, 200, 600, 0, 0, 700}));
  EXPECT_EQ(manager.OfficerIds, (std::array<uint32_t, 6>{0, 100, 200, 600, 0, 0}));
  EXPECT_EQ(manager.DeputyCount, 2);
  EXPECT_EQ(notices.Shown.back(),
            std::make_pair(base::Big5Text("[ ") + "m600" + base::Big5Text(" ]被任用為副組織長"), 2500));

  Receive(OrganManageBody(39, 13).U32(200).Take());
  EXPECT_EQ(SlotIds(), (std::vector<uint32_t>{100, 600, 0, 0, 0, 700, 200}));
  EXPECT_EQ(manager.OfficerIds, (std::array<uint32_t, 6>{0, 100, 600, 0, 0, 0}));
  EXPECT_EQ(manager.DeputyCount, 1);

  // The player named to an office gets the officer mark, and loses it when
  // dismissed; an id in no deputy place changes nothing.
  manager.OrgMembers[7].Id = 7000;
  Receive(OrganManageBody(39, 12).U32(7000).Take());
  EXPECT_TRUE(manager.OfficerMark);
  EXPECT_EQ(manager.OrgMembers[3].Id, 7000u);
  Receive(OrganManageBody(39, 13).U32(4242).Take());
  EXPECT_EQ(manager.DeputyCount, 2);
  Receive(OrganManageBody(39, 13).U32(7000).Take());
  EXPECT_FALSE(manager.OfficerMark);
  EXPECT_EQ(SlotIds(), (std::vector<uint32_t>{100, 600, 0, 0, 0, 700, 7000}));
}

// The organisation's name reaches the player with 39/2 and the fellow
// members on screen with 39/33; the invite button follows the player's own
// right 2; leaving shows the input bar's organisation button again and lays
// the function bar out without the invite button.
TEST_F(OrganManageTest, TheNameAndTheInviteRightReachThePlayersAndTheBars) {
  OrganManageHud hud;
  base::ScopedService<seams::Hud> hudScope{hud};
  actors::THumManage& people = *actors::HumManage();
  people.LocalPlayer().OrganId = 3001;
  for (const auto& [slot, org] : {std::pair{3, 3001u}, std::pair{4, 3002u}}) {
    people.EnsurePlayer(slot).OrganId = org;
    people.SetPlayerId(slot, 5000 + slot);
    people.Player(slot)->OrganName = "old";
  }
  people.UpdateCount();

  ASSERT_TRUE(Receive(OrgInfoBody(1, {100, 7000})));  // every right granted
  EXPECT_EQ(people.LocalPlayer().OrganName, "guild");
  EXPECT_EQ(chat.Button5, std::vector<uint8_t>{1});
  struct Step {
    const char* what;
    std::string body;
    std::vector<uint8_t> modes;
  } steps[] = {
      {"the organisation's body", "", {1}},
      {"the player's invite right taken", net::MemberFlags{7000, {{2, 0}}}.Encode(), {1, 0}},
      {"another right of his", net::MemberFlags{7000, {{1, 0}}}.Encode(), {1, 0}},
      {"another member's invite right", net::MemberFlags{100, {{2, 1}}}.Encode(), {1, 0}},
      {"the invite right given back", net::MemberFlags{7000, {{2, 1}}}.Encode(), {1, 0, 1}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (!step.body.empty()) ASSERT_TRUE(Receive(step.body));
    EXPECT_EQ(hud.FuncModes, step.modes);
  }

  ASSERT_TRUE(Receive(std::string{39, 33} + "renamed"));
  EXPECT_EQ(manager.OrgName, "renamed");
  EXPECT_EQ(people.Player(3)->OrganName, "renamed") << "a fellow member";
  EXPECT_EQ(people.Player(4)->OrganName, "old") << "another organisation's";

  ASSERT_TRUE(Receive(OrganManageBody(39, 7).U8(0).U32(7000).Take()));
  EXPECT_EQ(hud.FuncModes.back(), 0);
  EXPECT_EQ(chat.Button5, (std::vector<uint8_t>{1, 1}));
}

// The windows of an office close with it: the player dismissed as deputy,
// or handing the leadership over, no longer sees the command or alliance
// windows; as an ordinary member again, the member list and weapon bank go too.
TEST_F(OrganManageTest, TheWindowsOfALostOfficeClose) {
  testkit::WidgetHarness h;
  auto* command = new TQo_ArmyCommand;
  auto* allies = new TQo_AllyListForm;
  auto* list = new TQo_ArmyList;
  auto* bank = new TQo_ArmyWeaponBank;
  for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{command, allies, list, bank})
    h.UI.Register(w);
  struct Case {
    const char* what;
    std::string info, body;
    bool command, allies, list, bank;  // still shown
  } cases[] = {
      {"another deputy dismissed", OrgInfoBody(2, {100, 7000, 200}), OrganManageBody(39, 13).U32(200).Take(), true,
       true, true, true},
      {"the player dismissed", OrgInfoBody(2, {100, 7000, 200}), OrganManageBody(39, 13).U32(7000).Take(), false, false,
       true, true},
      {"the leader becomes a deputy", OrgInfoBody(1, {7000, 200}), OrganManageBody(39, 14).U8(2).U32(200).Take(), false,
       false, true, true},
      {"the leader becomes a member", OrgInfoBody(1, {7000, 200}), OrganManageBody(39, 14).U8(3).U32(200).Take(), false,
       false, false, false},
      {"another hands over", OrgInfoBody(1, {100, 7000}), OrganManageBody(39, 14).U8(3).U32(7000).Take(), true, true,
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Receive(c.info));
    for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{command, allies, list, bank})
      w->Visible = 1;
    ASSERT_TRUE(Receive(c.body));
    EXPECT_EQ(command->Visible != 0, c.command);
    EXPECT_EQ(allies->Visible != 0, c.allies);
    EXPECT_EQ(list->Visible != 0, c.list);
    EXPECT_EQ(bank->Visible != 0, c.bank);
  }
}

TEST_F(OrganManageTest, LeavingAndDissolvingDropTheOrganisation) {
  struct Case {
    const char* what;
    std::string body;
    bool dropped;
    std::string notice;
  } cases[] = {
      {"another member left", OrganManageBody(39, 7).U8(0).U32(100).Take(), false, base::Big5Text("對方離開組織")},
      {"the player left", OrganManageBody(39, 7).U8(0).U32(7000).Take(), true, base::Big5Text("你已離開組織")},
      {"the leader may not leave", OrganManageBody(39, 7).U8(2).Take(), false, base::Big5Text("組織長不可離開")},
      {"dissolved", OrganManageBody(39, 10).U8(0).Take(), true, base::Big5Text("組織已解散")},
      {"not the leader", OrganManageBody(39, 10).U8(3).Take(), false, base::Big5Text("不是組織長")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Receive(OrgInfoBody(1, {7000, 100}));
    ASSERT_TRUE(Receive(c.body));
    EXPECT_EQ(manager.OrgName.empty(), c.dropped);
    EXPECT_EQ(manager.OrgMemberCount, c.dropped ? 0u : 2u);
    EXPECT_EQ(manager.OfficerMark, !c.dropped);
    EXPECT_EQ(notices.Shown.back(), std::make_pair(c.notice, 1200));
  }
}

TEST_F(OrganManageTest, AllianceListAnswersAndLeaving) {
  people.Add(31, base::Big5Text("老大"));
  manager.OwnOrg.OrgId = 1;
  // Two organisations, the second's leader named by the world-player table.
  OrganManageBody list(net::MsgAlliance, 4);
  list.U32(0).U32(20).U32(30).LenText("lead").LenText("org20").U8(5);
  list.U32(0).U32(21).U32(31).LenText("").LenText("org21").U8(6);
  list.U32(0).U32(22).U32(32).LenText("x").LenText("org22_longername").U8(1);
  ASSERT_TRUE(Receive(list.Take()));
  ASSERT_EQ(manager.AllyOrgs.size(), 3u);
  EXPECT_EQ(manager.AllyOrgs[0].OrgId, 21) << "the larger first";
  EXPECT_EQ(manager.AllyOrgs[0].LeaderName, base::Big5Text("老大"));
  EXPECT_EQ(manager.AllyOrgs[2].Name, "org22_longerna") << "the first 14 bytes of a name";
  manager.AllyOrgs.pop_back();

  // Organisation 21 agrees: the alliance is held, and both are in it.
  Receive(OrganManageBody(43, 2).U8(1).U32(21).U32(9).Take());
  EXPECT_EQ(manager.OwnOrg.AllyId, 9);
  EXPECT_EQ(manager.AllyOrgs[0].OrgId, 21) << "alliance members sort first";
  EXPECT_EQ(manager.AllyOrgs[0].AllyId, 9);
  EXPECT_EQ(notices.Shown.back(),
            std::make_pair("org21 " + base::Big5Text("老大") + " " + base::Big5Text("同意同盟"), 6000));
  // A refusal changes nothing; an answer out of range shows nothing.
  Receive(OrganManageBody(43, 2).U8(2).U32(20).Take());
  EXPECT_EQ(notices.Shown.back().first, "org20  " + base::Big5Text("拒絕同盟"));
  const std::size_t shown = notices.Shown.size();
  Receive(OrganManageBody(43, 2).U8(6).U32(20).Take());
  EXPECT_EQ(notices.Shown.size(), shown);

  // Leaving with one partner left ends the alliance for both.
  Receive(OrganManageBody(43, 3).U8(0).Take());
  EXPECT_EQ(manager.OwnOrg.AllyId, 0);
  EXPECT_EQ(manager.AllyOrgs[0].AllyId, 0);
  EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("同盟解散"), 5000));

  // 43/5 takes an organisation out of its alliance.
  manager.AllyOrgs[1].AllyId = 4;
  Receive(OrganManageBody(43, 5).U32(manager.AllyOrgs[1].OrgId).Take());
  EXPECT_EQ(manager.AllyOrgs[0].AllyId + manager.AllyOrgs[1].AllyId, 0);
}

// The own organisation is the one its leader leads; the others sort with the
// own alliance first, then by size. A negative id ends the list, unsorted.
TEST_F(OrganManageTest, AllianceListSplitsOffTheOwnOrganisationAndSorts) {
  Receive(OrgInfoBody(0, {100}));
  OrganManageBody list(net::MsgAlliance, 4);
  list.U32(7).U32(1).U32(100).LenText("me").LenText("own").U8(4);
  list.U32(0).U32(20).U32(30).LenText("a").LenText("org20").U8(9);
  list.U32(7).U32(21).U32(31).LenText("b").LenText("org21").U8(2);
  list.U32(3).U32(22).U32(32).LenText("c").LenText("org22").U8(5);
  ASSERT_TRUE(Receive(list.Take()));
  EXPECT_EQ(manager.OwnOrg.OrgId, 1);
  EXPECT_EQ(manager.OwnOrg.AllyId, 7);
  std::vector<int32_t> order;
  for (const TQo_OrgData& org : manager.AllyOrgs) order.push_back(org.OrgId);
  EXPECT_EQ(order, (std::vector<int32_t>{21, 20, 22}));

  OrganManageBody negative(net::MsgAlliance, 4);
  negative.U32(0).U32(23).U32(33).LenText("d").LenText("org23").U8(1);
  negative.U32(0).U32(24).U32(34).LenText("e").LenText("org24").U8(8);
  negative.U32(0xFFFFFFFF).U32(25).U32(35).LenText("f").LenText("org25").U8(9);
  EXPECT_FALSE(Receive(negative.Take()));
  order.clear();
  for (const TQo_OrgData& org : manager.AllyOrgs) order.push_back(org.OrgId);
  EXPECT_EQ(order, (std::vector<int32_t>{23, 24}));
  EXPECT_EQ(manager.OwnOrg.OrgId, 0);
}

// A cut alliance record: the whole ones are kept, the body faults once, the
// next is handled.
TEST_F(OrganManageTest, CutAllianceListKeepsItsWholeRecords) {
  OrganManageBody list(net::MsgAlliance, 4);
  list.U32(0).U32(20).U32(30).LenText("lead").LenText("org20").U8(5);
  list.U32(0).U32(21).U32(31).LenText("lea");
  EXPECT_FALSE(Receive(list.Take()));
  ASSERT_EQ(manager.AllyOrgs.size(), 1u);
  EXPECT_EQ(manager.AllyOrgs[0].Name, "org20");
  EXPECT_TRUE(Receive(OrganManageBody(43, 6).U8(1).Take()));
}

}  // namespace
}  // namespace guild

namespace guild {
namespace {

// 39/14 hands the leadership over: the new leader leaves his place, the old
// one becomes a deputy (kind 2) or an ordinary member (kind 3).
TEST_F(OrganManageTest, HandOverMovesTheOldLeaderByKind) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint32_t newLeader;
    std::vector<uint32_t> slots;
    std::array<uint32_t, 6> officers;
    uint8_t deputies;
  } cases[] = {
      {"an ordinary member, the old leader a deputy",
       2,
       600,
       {600, 200, 300, 100, 0, 700},
       {0, 600, 200, 300, 100, 0},
       3},
      {"a deputy, the old leader an ordinary member",
       3,
       200,
       {200, 300, 0, 0, 0, 600, 700, 100},
       {0, 200, 300, 0, 0, 0},
       1},
      {"an ordinary member, the old leader in his place",
       3,
       700,
       {700, 200, 300, 0, 0, 600, 100},
       {0, 700, 200, 300, 0, 0},
       2},
      {"no member of that id", 3, 4242, {100, 200, 300, 0, 0, 600, 700}, {0, 100, 200, 300, 0, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Receive(OrgInfoBody(2, {100, 200, 300, 0, 0, 600, 700})));
    EXPECT_TRUE(Receive(OrganManageBody(39, 14).U8(c.kind).U32(c.newLeader).Take()));
    EXPECT_EQ(SlotIds(), c.slots);
    EXPECT_EQ(manager.OfficerIds, c.officers);
    EXPECT_EQ(manager.DeputyCount, c.deputies);
    EXPECT_EQ(manager.OrgMembers[1].Id, manager.LeaderId);
  }
  // Four deputies: the three offices the hand-over moves close their gap, the
  // fourth keeps its deputy, and the old leader takes the office freed.
  ASSERT_TRUE(Receive(OrgInfoBody(4, {100, 200, 300, 400, 500, 600})));
  EXPECT_TRUE(Receive(OrganManageBody(39, 14).U8(2).U32(300).Take()));
  EXPECT_EQ(SlotIds(), (std::vector<uint32_t>{300, 200, 400, 100, 500, 600}));
  EXPECT_EQ(manager.OfficerIds, (std::array<uint32_t, 6>{0, 300, 200, 400, 100, 500}));
  EXPECT_EQ(manager.DeputyCount, 4);
  // The player handing over as leader loses the officer mark when he becomes
  // an ordinary member; the one taking it gets it.
  ASSERT_TRUE(Receive(OrgInfoBody(0, {7000, 0, 0, 0, 0, 600})));
  ASSERT_TRUE(manager.OfficerMark);
  Receive(OrganManageBody(39, 14).U8(3).U32(600).Take());
  EXPECT_FALSE(manager.OfficerMark);
  Receive(OrganManageBody(39, 14).U8(2).U32(7000).Take());
  EXPECT_TRUE(manager.OfficerMark);
  EXPECT_EQ(manager.LeaderId, 7000u);
}

// The organisation's values by kind: kinds outside the table change nothing;
// a member's last value only with the flag 1; a profile only of a member.
TEST_F(OrganManageTest, ValuesAndProfilesByKind) {
  Receive(OrgInfoBody(0, {100, 0, 0, 0, 0, 600}));
  Receive(OrganManageBody(39, 21).U8(7).U32(70).Take());
  Receive(OrganManageBody(39, 21).U8(8).U32(80).Take());
  Receive(OrganManageBody(39, 26).U8(4).U32(40).Take());
  Receive(OrganManageBody(39, 26).U8(5).U32(50).Take());
  Receive(OrganManageBody(39, 27).U8(1).U32(11).Take());
  Receive(OrganManageBody(39, 27).U8(7).U32(17).Take());
  EXPECT_EQ(manager.Resources, (std::array<uint32_t, 8>{0, 0, 0, 0, 0, 0, 0, 70}));
  EXPECT_EQ(manager.ArmyStock, (std::array<uint32_t, 12>{0, 0, 0, 0, 40, 11, 0, 0, 0, 0, 0, 17}));

  Receive(OrganManageBody(39, 23).U32(600).U8(2).U32(9).Take());
  EXPECT_EQ(manager.OrgMembers[6].Contribution, 700u);
  Receive(OrganManageBody(39, 23).U32(600).U8(1).U32(9).Take());
  EXPECT_EQ(manager.OrgMembers[6].Contribution, 9u);

  OrganManageBody profile(39, 60);
  profile.U32(600).LenText("newname");
  for (uint8_t i = 0; i < 6; ++i) profile.U8(9);
  profile.U32(1).U32(5).LenText("hi");
  EXPECT_TRUE(Receive(profile.Take()));
  EXPECT_EQ(manager.OrgMembers[6].Name, "newname");
  EXPECT_EQ(manager.OrgMembers[6].Text, "hi");
  EXPECT_EQ(manager.OrgMembers[6].Contribution, 9u) << "the profile leaves the last value";
  const std::vector<uint32_t> before = SlotIds();
  OrganManageBody stranger(39, 60);
  stranger.U32(4242).LenText("x");
  for (uint8_t i = 0; i < 6; ++i) stranger.U8(9);
  stranger.U32(1).U32(5).LenText("");
  EXPECT_TRUE(Receive(stranger.Take()));
  EXPECT_EQ(SlotIds(), before);

  Receive(std::string("\x27\x21") + "Big");
  EXPECT_EQ(manager.OrgName, "Big");
}

// The castle siege: the notices by code, the holder and its emblem index,
// the fight wait, and the device labels of 70/3 to 70/5.
TEST_F(OrganManageTest, CastleSiegeNoticesHolderAndLabels) {
  TCastleManage& castle = manager.Castle;
  Receive(OrganManageBody(70, 1).U8(5).Take());
  EXPECT_EQ(castle.SiegeRunning, 1);
  EXPECT_EQ(chat.Lines.back(), base::Big5Text("攻城戰活動開始了！"));
  Receive(OrganManageBody(70, 1).U8(11).U32(30).Take());
  EXPECT_TRUE(Me().FightWait.On);
  EXPECT_EQ(Me().FightWait.Seconds, 30u);

  manager.Emblems.Emblems.push_back({77, {}, 0});
  chat.Lines.clear();
  Receive(OrganManageBody(70, 1).U8(8).U8(1).LenText("Red").U32(77).Take());
  EXPECT_EQ(castle.SiegeRunning, 0);
  EXPECT_EQ(castle.CastleOwnerOrgName, "Red");
  EXPECT_EQ(castle.CastleOwnerOrgId, 77u);
  EXPECT_EQ(castle.CastleOwnerEmblem, 0);
  EXPECT_FALSE(Me().FightWait.On);
  EXPECT_EQ(chat.Lines,
            (std::vector<std::string>{
                base::Big5Text("恭喜[ ") + "Red" + base::Big5Text(" ]") + base::Big5Text("組織成為新的城主"),
                base::Big5Text("攻城戰活動結束了！敬請各位玩家參與下次的攻城戰活動唷")}));
  chat.Lines.clear();
  Receive(OrganManageBody(70, 1).U8(8).U8(3).LenText("Red").U32(78).Take());
  EXPECT_TRUE(castle.CastleOwnerOrgName.empty());
  EXPECT_EQ(castle.CastleOwnerEmblem, -1);
  EXPECT_TRUE(chat.Lines.empty()) << "result 3 shows no line at all";

  notices.Shown.clear();
  Receive(OrganManageBody(70, 1).U8(7).Take());  // ends the siege
  Receive(OrganManageBody(70, 1).U8(11).U32(9).Take());
  EXPECT_TRUE(Me().FightWait.On) << "the wait is stored outside the siege";
  EXPECT_TRUE(notices.Shown.empty());
  Receive(OrganManageBody(70, 1).U8(1).Take());
  EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("此場景要同組織才可以參戰喔"), 3000));
  EXPECT_EQ(pointer.Kinds, std::vector<int32_t>{0});
  chat.Lines.clear();
  Receive(OrganManageBody(70, 1).U8(21).U8(2).LenText("a").LenText("b").Take());
  Receive(OrganManageBody(70, 1).U8(22).U8(2).LenText("a").Take());  // ends early: nothing
  EXPECT_EQ(chat.Lines, std::vector<std::string>{"a,b " + base::Big5Text("已兵臨城下")});

  Receive(OrganManageBody(70, 2).U8(3).Take());
  EXPECT_EQ(Me().CastleSiegeState, 3);

  Receive(OrganManageBody(70, 3).U8(2).U8(2).U8(1).LenText("one").U8(3).LenText("three-which-is-too-long").Take());
  EXPECT_EQ(castle.DeviceLabels[1], (std::array<std::string, 4>{"one", "", "three-which-is-to", ""}));
  EXPECT_EQ(castle.DeviceLabel(10066, 2), "three-which-is-to");
  EXPECT_EQ(castle.DeviceLabel(10066, 3), "");
  EXPECT_EQ(castle.DeviceLabel(11128, 1), "") << "a castle scene without devices";
  Receive(OrganManageBody(70, 4).U8(0).U8(2).Take());
  EXPECT_EQ(castle.DeviceLabels[1][0], "one") << "70/4 with count 0 changes nothing";
  Receive(OrganManageBody(70, 4).U8(1).U8(2).U8(4).LenText("four").Take());
  EXPECT_EQ(castle.DeviceLabels[1], (std::array<std::string, 4>{"one", "", "three-which-is-to", "four"}));
  Receive(OrganManageBody(70, 5).U8(2).U8(1).Take());
  EXPECT_EQ(castle.DeviceLabel(10066, 1), "three-which-is-to");
  Receive(OrganManageBody(70, 3).U8(2).U8(0).Take());
  EXPECT_EQ(castle.DeviceLabels[1], (std::array<std::string, 4>{}));
  // A count above the entries keeps the whole ones and faults.
  EXPECT_FALSE(Receive(OrganManageBody(70, 3).U8(1).U8(3).U8(2).LenText("x").U8(1).Take()));
  EXPECT_EQ(castle.DeviceLabels[0][1], "x");

  Me().SceneNo = 10065;
  chat.Lines.clear();
  notices.Shown.clear();
  Receive(OrganManageBody(70, 6).U8(1).LenText("Bob").Take());
  Receive(OrganManageBody(70, 6).U8(2).U8(0).Take());
  EXPECT_EQ(chat.Lines, std::vector<std::string>{"npc20160" + base::Big5Text("被") + "Bob" + base::Big5Text("擊毀") +
                                                 ", npc12083" + base::Big5Text("防禦度下降了")});
  EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("該守城器具已被其他攻方擊毀"), 3000));
  EXPECT_FALSE(Receive(Bytes({70, 6})));
}

// The fixed codes of the siege (70/1) and the battle royale (77/1): a chat
// line, or a notice of 3000 ms that may put the pointer back, or nothing.
TEST_F(OrganManageTest, SiegeAndRoyaleCodesAsLinesAndNotices) {
  struct Case {
    uint8_t group, code;
    const char* line;    // the chat line, or nullptr
    const char* notice;  // the notice, or nullptr
    bool pointerBack;
  } cases[] = {
      {70, 4, "每週的攻城戰活動再過五分鐘就要開始了", nullptr, false},
      {70, 2, nullptr, "請至分流一進行攻城戰活動", false},
      {70, 18, nullptr, "未滿10級的玩家無法參賽", true},
      {70, 99, nullptr, nullptr, false},
      {77, 2, "各位親愛的玩家，大逃殺活動剩下十分鐘就結束囉！", nullptr, false},
      {77, 15, nullptr, "本週大逃殺活動暫停一次", false},
      {77, 12, nullptr, "不可與淘汰者組隊", true},
      {77, 0, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "/1 code " + std::to_string(c.code));
    chat.Lines.clear();
    notices.Shown.clear();
    pointer.Kinds.clear();
    ASSERT_TRUE(Receive(OrganManageBody(c.group, 1).U8(c.code).Take()));
    EXPECT_EQ(chat.Lines, c.line ? std::vector<std::string>{base::Big5Text(c.line)} : std::vector<std::string>{});
    if (c.notice) {
      ASSERT_EQ(notices.Shown.size(), 1u);
      EXPECT_EQ(notices.Shown[0].first, base::Big5Text(c.notice));
    } else {
      EXPECT_TRUE(notices.Shown.empty());
    }
    EXPECT_EQ(pointer.Kinds, c.pointerBack ? std::vector<int32_t>{0} : std::vector<int32_t>{});
  }
}

// The holder's emblem on the castle grounds, pixel by pixel at (3655, 2970)
// less the view origin: nothing while the holder has no record, drawn from
// the first frame after it arrives, nothing in any other scene.
TEST_F(OrganManageTest, TheCastleHoldersEmblemIsDrawnOnItsGrounds) {
  constexpr int32_t kW = 120, kH = 80;
  std::vector<uint16_t> pixels(kW * kH);
  const media::TDrawTarget target{pixels.data(), kW, kH, kW * 2, std::nullopt};
  const TPoint view{3600, 2950};
  const auto drawn = [&](uint16_t scene) {
    std::fill(pixels.begin(), pixels.end(), 0);
    manager.DrawCastleEmblem(scene, target, view);
    return pixels;
  };
  std::vector<uint16_t> expected(kW * kH);
  for (int32_t y = 20; y < 44; ++y)
    for (int32_t x = 55; x < 79; ++x) expected[y * kW + x] = media::EnsignPaletteColor(1);
  const std::vector<uint16_t> blank(kW * kH);

  Receive(OrganManageBody(70, 1).U8(23).LenText("Red").U32(77).Take());
  EXPECT_EQ(drawn(60002), blank);
  media::TEnsign emblem;
  emblem.fill(0x11);
  manager.Emblems.Emblems.push_back({5, {}, 0});
  manager.Emblems.Emblems.push_back({77, emblem, 1});
  EXPECT_EQ(drawn(60002), expected);
  EXPECT_EQ(manager.Castle.CastleOwnerEmblem, 1);
  EXPECT_EQ(drawn(60001), blank);
}

// The battle royale: its flag follows the notices 1 and 3 only, the arena
// counts only while it runs, the ranks come as three lines.
TEST_F(OrganManageTest, BattleRoyaleNoticesRanksAndWins) {
  Me().SceneNo = 10072;
  EXPECT_FALSE(manager.InRoyaleArena());
  Receive(OrganManageBody(77, 1).U8(1).Take());
  EXPECT_TRUE(manager.InRoyaleArena());
  Receive(OrganManageBody(77, 1).U8(16).Take());
  Receive(OrganManageBody(77, 1).U8(9).Take());
  EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("淘汰者不可PK"), 3000));
  EXPECT_EQ(pointer.Kinds, std::vector<int32_t>{0});
  Receive(OrganManageBody(77, 1).U8(3).Take());
  EXPECT_FALSE(manager.InRoyaleArena());

  chat.Lines.clear();
  Receive(OrganManageBody(77, 2).U32(2).LenText("A").LenText("B").U32(0).U32(1).LenText("C").Take());
  EXPECT_EQ(chat.Lines,
            (std::vector<std::string>{
                base::Big5Text("第一名名單為:") + "A,B," + base::Big5Text("共") + "2" + base::Big5Text("名"),
                base::Big5Text("第二名名單為:") + base::Big5Text("共") + "0" + base::Big5Text("名"),
                base::Big5Text("第三名名單為:") + "C," + base::Big5Text("共") + "1" + base::Big5Text("名")}));
  chat.Lines.clear();
  EXPECT_FALSE(Receive(OrganManageBody(77, 2).U32(3).LenText("A").Take()));
  EXPECT_TRUE(chat.Lines.empty()) << "a cut list shows no line";
  Receive(OrganManageBody(77, 3).U8(5).U8(1).Take());
  EXPECT_EQ(Me().RoyaleWins, 261);
  Receive(OrganManageBody(77, 3).U8(40000 & 0xff).U8(40000 >> 8).Take());
  EXPECT_EQ(Me().RoyaleWins, 40000) << "the win count is unsigned";
  Receive(Bytes({77, 3, 5}));
  EXPECT_EQ(Me().RoyaleWins, 0);
}

}  // namespace
}  // namespace guild

namespace guild {
namespace {

// Organisation mail goes to the mail-reading window's organisation log with
// its sound and the blinking icon, whatever its text; a date the body does not
// hold whole is no date.
TEST_F(OrganManageTest, OrganisationMailIsLoggedWithItsSoundAndBlink) {
  struct Case {
    const char* What;
    std::string Body;
    double Logged;
  } cases[] = {
      {"a letter", OrganManageBody(39, 5).U32(5001).F64(46000.25).Take() + base::Big5Text("集合"), 46000.25},
      {"an empty text", OrganManageBody(39, 5).U32(5001).F64(46000.5).Take(), 46000.5},
      {"a cut date", OrganManageBody(39, 5).U32(5001).U32(7).Take(), 0},
      {"a date past the calendar", OrganManageBody(39, 5).U32(9).F64(1e300).Take() + "x", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    chat.MailBlinks = 0;
    EXPECT_TRUE(Receive(c.Body));
    // The mail reader that files the letter is not built yet.
    (void)c.Logged;
    EXPECT_EQ(sound.Heard(), std::vector<std::string>{"sound\\wav0155.wav"});
    EXPECT_EQ(chat.MailBlinks, 1);
  }
}

// Both rules displays show the organisation's rules (39/2, 39/11) or, when
// the server asks, the usage text, which the rules editor then starts from.
TEST_F(OrganManageTest, RulesDisplaysShowTheRulesOrTheUsageText) {
  const std::string help = base::Big5Text("各位組織長們, 規章的使用方式") + "\r" +
                           base::Big5Text("很簡單, 使用方式如下:") + "\r" + base::Big5Text("1.字數限一百中文字") +
                           "\r" + base::Big5Text("2.點選修改規章") + "\r" +
                           base::Big5Text("3.將想要向全組織宣佈的話KEY") + "\r" + base::Big5Text("  在對話框內");
  ASSERT_TRUE(Receive(OrgInfoBody(0, {6001})));
  ASSERT_TRUE(Receive(OrganManageBody(39, 17).Take()));
  EXPECT_EQ(manager.Rules, help);
  ASSERT_TRUE(Receive(OrganManageBody(39, 11).Take() + base::Big5Text("每週六集合")));
  EXPECT_EQ(manager.Rules, base::Big5Text("每週六集合"));
  ASSERT_TRUE(Receive(OrganManageBody(39, 17).U8(9).Take())) << "bytes after the sub-code change nothing";
  EXPECT_EQ(manager.Rules, help);
}

// The organisation page records are checked one by one (the community window
// that takes them is not built yet); a
// cut record at the end is not handed on and the next body is handled.
TEST_F(OrganManageTest, OrgPageRecordsReachTheCommunityWindowOneByOne) {
  ASSERT_TRUE(Receive(OrganManageBody(39, 61).U32(5001).U8(1).U32(6001).U8(0).U8(0x44).U8(0x55).Take()));
  ASSERT_TRUE(Receive(OrganManageBody(39, 61).Take()));
  ASSERT_TRUE(Receive(OrganManageBody(39, 62).U8(1).Take()));
  EXPECT_EQ(notices.Shown.size(), 1u) << "the next body is handled";
}

}  // namespace
}  // namespace guild

namespace guild {
namespace {

// The requests about one member carry his id and leave no target behind; the
// command's body is the member's five rights as the table holds them; the
// alliance switch asks for the state it is not in.
TEST_F(OrganManageTest, MemberRequestsCarryTheirIdOnce) {
  Receive(OrgInfoBody(1, {100, 200, 0, 0, 0, 600}));
  manager.OrgMembers[6].Rights = {1, 0, 1, 0, 2};
  struct Case {
    const char* What;
    std::function<void()> Request;
    std::string Sent;
  };
  const Case cases[] = {
      {"expel", [&] { manager.ExpelMember(600); }, Bytes({39, 7, 0x58, 2, 0, 0})},
      {"appoint", [&] { manager.RequestAppointDeputy(600); }, Bytes({39, 10, 0x58, 2, 0, 0})},
      {"dismiss", [&] { manager.RequestDismissDeputy(200); }, Bytes({39, 11, 200, 0, 0, 0})},
      {"hand over", [&] { manager.RequestHandOver(200); }, Bytes({39, 12, 200, 0, 0, 0})},
      {"command", [&] { manager.SendMemberCommand(600, 3, 9); },
       Bytes({39, 16, 0x58, 2, 0, 0, 5, 1, 1, 2, 0, 3, 1, 4, 0, 5, 0})},
      {"command to a stranger", [&] { manager.SendMemberCommand(9, 3, 9); },
       Bytes({39, 16, 9, 0, 0, 0, 5, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0})},
      {"switch closed", [&] { manager.ToggleAllySwitch(); }, Bytes({39, 17, 0})},
      {"switch open", [&] { manager.AllySwitchOff = 0, manager.ToggleAllySwitch(); }, Bytes({39, 17, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    sink.Bodies.clear();
    c.Request();
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{c.Sent});
    EXPECT_EQ(manager.TargetId(), 0u);
    EXPECT_EQ(manager.ChoiceByte(), 0);
    EXPECT_EQ(manager.CommandKind + manager.CommandValue, 0);
  }
}

TEST_F(OrganManageTest, AllianceAndEmblemLookups) {
  manager.AllyOrgs = {{0, 20, 30, "", "org20", 5}, {4, 21, 31, "", "org21", 6}};
  ASSERT_NE(manager.FindAllyOrg(21), nullptr);
  EXPECT_EQ(manager.FindAllyOrg(21)->Name, "org21");
  EXPECT_EQ(manager.FindAllyOrg(22), nullptr);
  EXPECT_TRUE(manager.IsAllyLeader(30));
  EXPECT_FALSE(manager.IsAllyLeader(20)) << "an organisation id is no leader";
  manager.Emblems.Emblems = {{-3, {}, 1}, {8, {}, 2}};
  ASSERT_NE(manager.FindEmblem(8), nullptr);
  EXPECT_EQ(manager.FindEmblem(8)->Version, 2);
  EXPECT_EQ(manager.FindEmblem(-3), nullptr) << "ids below 0 never match";
  EXPECT_EQ(manager.FindEmblem(9), nullptr);
  // The text colours: codes 0..10 set, 11 and past the table none.
  EXPECT_EQ(manager.TextColour(0), 10287103u);
  EXPECT_EQ(manager.TextColour(10), 1414399u);
  EXPECT_EQ(manager.TextColour(11), 0u);
  EXPECT_EQ(manager.TextColour(200), 0u);
}

}  // namespace
}  // namespace guild

namespace guild {
namespace {

// The battle royale lets the player attack another only while it runs, in
// its arena, on a player in view, out of fight, in a team he does not lead
// and whose leader is not the player's. The castle siege never does, and
// never refuses trade or stalls (no scene is a siege scene).
TEST_F(OrganManageTest, WhoMayBeAttackedInTheArena) {
  actors::THumManage& others = *actors::HumManage();
  others.EnsurePlayer(3);
  others.SetPlayerId(3, 5001);
  others.UpdateCount();
  actors::THuman& him = *others.Player(3);
  struct Case {
    const char* What;
    uint8_t Running;
    uint16_t Scene;
    int32_t Target;
    uint8_t HisFight;
    int32_t HisLeader, MyLeader;
    bool Attackable;
  };
  const Case cases[] = {
      {"all hold", 1, 10072, 5001, 0, 6001, 0, true},
      {"the event does not run", 0, 10072, 5001, 0, 6001, 0, false},
      {"another scene", 1, 10071, 5001, 0, 6001, 0, false},
      {"the player himself", 1, 10072, 7000, 0, 6001, 0, false},
      {"not in view", 1, 10072, 5002, 0, 6001, 0, false},
      {"in a fight", 1, 10072, 5001, 2, 6001, 0, false},
      {"in no team", 1, 10072, 5001, 0, 0, 0, false},
      {"he leads his team", 1, 10072, 5001, 0, 5001, 0, false},
      {"the same leader as the player", 1, 10072, 5001, 0, 6001, 6001, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    manager.Royale.EventRunning = c.Running;
    Me().SceneNo = c.Scene;
    others.LocalPlayer().Id = 7000;
    others.LocalPlayer().LeaderId = c.MyLeader;
    him.FightState = c.HisFight;
    him.LeaderId = c.HisLeader;
    EXPECT_EQ(manager.Royale.CanAttackPlayer(c.Target), c.Attackable);
    EXPECT_EQ(manager.HidesPerson(c.Target), c.Attackable);
  }
  for (uint16_t scene : {10065, 10066, 10068, 10072, 60002}) {
    Me().SceneNo = scene;
    EXPECT_FALSE(TCastleManage::IsSiegeScene(scene));
    EXPECT_FALSE(TCastleManage::CanAttackPlayer(5001));
    EXPECT_FALSE(TCastleManage::RefuseTradeInSiege(scene));
    EXPECT_FALSE(TCastleManage::RefuseStallInSiege(scene));
  }
  EXPECT_TRUE(notices.Shown.empty());
}

}  // namespace
}  // namespace guild
