// The marriage windows on the server's group-45 bodies and what they send:
// invitations by letter and by 45/1, the couple list and its cash gift, the
// partner's record and the anniversary names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "community/community_seams.h"
#include "community/friends/icq_list.h"
#include "community/letters/mail_forms.h"
#include "community/marriage/marriage_forms.h"
#include "events/event_manage.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/community_messages.h"
#include "net/protocol.h"
#include "seams/minigames.h"
#include "testkit/bytes.h"
#include "testkit/cached_players.h"
#include "testkit/little_endian.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"

namespace community {
namespace {

// Feeds server bodies to the marriage windows, works their boxes and buttons, and compares the
// bodies that land in a recording sink. The fixture puts two friends, 501 and 502, into the
// friends list and seven named players into the player cache, so names typed into a window can be
// turned into ids. An invitation run ends in friend letters plus a single list to the others,
// while a couple picked from the list opens the gift window. The later tests check the local
// player's marriage record and the notices that go with it.
constexpr uint32_t kMarriageMe = 7000;

// Keeps the queued bodies in order, which matters where one click sends several.
struct MarriageSink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

struct MarriageNotices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

struct MarriageGames : seams::MiniGames {};

// Four bytes, lowest first, each cast keeping the low eight bits: 501 is 0x01F5 and becomes F5 01
// 00 00.
std::string U32(uint32_t v) {
  return testkit::Bytes({uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

class MarriageTest : public ::testing::Test {
 protected:
  // Both message groups are registered, since the tests send friends lists as well as group-45
  // bodies. The friends list is received last, once its handlers and the windows are in place.
  MarriageTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    community::RegisterCommunityMessages(connect);
    net::RegisterAllianceMarriageMessages(connect);
    me.Player().Id = kMarriageMe;
    for (uint32_t id : {501u, 502u, 601u, 602u, 603u, 701u, 702u}) people.Add(id, "p" + std::to_string(id));
    net::FriendList friends;
    for (uint32_t id : {501u, 502u}) friends.Friends.push_back({id, "p" + std::to_string(id), {}, 0, 0, {}, {}});
    EXPECT_TRUE(Receive(friends.Encode()));
  }
  // Clears the global pointer before the connection it points to is destroyed with the members.
  ~MarriageTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }
  std::vector<std::string> Taken() { return std::exchange(sink.Bodies, {}); }

  MarriageGames games;
  base::ScopedService<seams::MiniGames> gamesScope{games};
  MarriageSink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker me;
  testkit::CachedPlayers people;
  MarriageNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  testkit::TalkBoxes talk;
  TQD_ICQList list;
  TQo_SendMailForm writer;
  TQo_WeddingFriendList invitations;
  TQo_CoupleList couples;
  TQo_CashGiftForm gift;
  TGX_partnerInfoForm partner;
};

TEST_F(MarriageTest, InvitationsGoAsLettersToFriendsAndAsOneListToOthers) {
  // From the server 45/4 opens the invitation list; the couple list sends the same two bytes the
  // other way when it is shown.
  ASSERT_TRUE(Receive(testkit::Bytes({45, 4})));
  ASSERT_TRUE(invitations.Visible);
  EXPECT_EQ(invitations.CurrentTab, TQo_WeddingFriendList::FriendTab);
  EXPECT_FALSE(invitations.TabButtons[0]->Visible);  // no organisation
  for (const char* name : {"p601", "p602", "p603"}) {
    invitations.NameBox->SetText(name);
    invitations.AddPlayerByName();
  }
  // p602 is on the list already, so the second try adds no row and gives a notice. The rows
  // counted below stay p601, p602, p603.
  invitations.NameBox->SetText("p602");
  invitations.AddPlayerByName();
  EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("此人已在其他名單上"), 2000));
  invitations.SelectTab(TQo_WeddingFriendList::OthersTab);
  // Added players start ticked, so taking one tick away leaves p601 and p603 to be invited.
  invitations.ToggleRow(1);  // p602 unticked
  invitations.OkClick();     // no text yet: nothing
  EXPECT_TRUE(Taken().empty());
  invitations.InvitationText->WrapText("come", 0);
  invitations.OkClick();
  // The marker is part of the letter's text and must match to the character. The list to the
  // others goes without it.
  const std::string letter = "^inviation^come";
  // One letter for each ticked friend comes first, then a single 45/1 body with the count 2, the
  // two ids and the bare text.
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({14, 1, 1}) + U32(501) + letter,
                                               testkit::Bytes({14, 1, 1}) + U32(502) + letter,
                                               testkit::Bytes({45, 1}) + U32(2) + U32(601) + U32(603) + "come"}));
  EXPECT_FALSE(invitations.Visible);
}

// A text longer than a letter's room: the letters keep what fits beside the
// marker, the list to the others carries it whole.
// A click on a tab leaves that tab pressed and the others raised.
TEST_F(MarriageTest, TheChosenInvitationTabStaysPressedAfterItsClick) {
  ASSERT_TRUE(Receive(testkit::Bytes({45, 4})));
  ASSERT_TRUE(invitations.Visible);
  // Starts at 1 because tab 0, the organisation's, is hidden for a player without one and cannot
  // be clicked.
  for (size_t tab = 1; tab < invitations.TabButtons.size(); ++tab) {
    widgets::TQo_FixedButton& b = *invitations.TabButtons[tab];
    const TPoint at = b.GetScreenPos();
    // Press and release both fall two pixels inside the button, so they make a real click and not
    // a direct call to its handler.
    b.MouseDown(0, at.X + 2, at.Y + 2);
    b.MouseUp(0, at.X + 2, at.Y + 2);
    EXPECT_EQ(invitations.CurrentTab, tab);
    EXPECT_EQ(b.ButtonState, 2) << "tab " << tab;
    // Goes over the hidden tab 0 too, so a tab that fails to rise again is noticed wherever it is.
    for (size_t other = 0; other < invitations.TabButtons.size(); ++other)
      EXPECT_EQ(invitations.TabButtons[other]->HeldDown, other == tab ? 1 : 0) << tab;
  }
}

// The marker takes 11 of a letter's 152 bytes, which leaves 141 of the 150 typed.
TEST_F(MarriageTest, ALongInvitationGoesWholeToTheOthersAndCutInTheLetters) {
  invitations.Show();
  invitations.NameBox->SetText("p601");
  invitations.AddPlayerByName();
  const std::string text(150, 'a');
  invitations.InvitationText->WrapText(text, 0);
  // Makes sure the box itself took all 150 characters, so the shorter text below is the work of
  // the letter alone.
  ASSERT_EQ(invitations.InvitationText->Text, text);
  invitations.OkClick();
  const std::string letter = "^inviation^" + std::string(141, 'a');
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({14, 1, 1}) + U32(501) + letter,
                                               testkit::Bytes({14, 1, 1}) + U32(502) + letter,
                                               testkit::Bytes({45, 1}) + U32(1) + U32(601) + text}));
}

// Seventeen friends: the list scrolls, and the fifteen boxes tick the rows
// they stand beside.
TEST_F(MarriageTest, TheInvitationBoxesFollowTheScrolledList) {
  net::FriendList friends;
  // The new list replaces the fixture's two friends, which the count of 17 confirms: row 0 is f801
  // and row 16 is f817.
  for (uint32_t id = 801; id <= 817; ++id) friends.Friends.push_back({id, "f" + std::to_string(id), {}, 0, 0, {}, {}});
  ASSERT_TRUE(Receive(friends.Encode()));
  invitations.Show();
  ASSERT_EQ(invitations.NameList->Count(), 17);
  EXPECT_TRUE(invitations.Checks[14]->Visible);
  invitations.NameList->SetTopIndex(2);
  // The argument is the box, not the row. With the list scrolled by 2, box 0 stands beside row 2,
  // and 801 + 2 gives f803.
  invitations.ToggleRow(0);  // beside f803
  EXPECT_FALSE(invitations.Lists[TQo_WeddingFriendList::FriendTab][2].Ticked);
  EXPECT_TRUE(invitations.Checks[14]->Visible);  // row 16, the last
  // Scrolled by 3, the last box would stand beside row 3 + 14 = 17, one past the end, so it hides.
  invitations.NameList->SetTopIndex(3);
  EXPECT_FALSE(invitations.Checks[14]->Visible);  // no row 17
  // The text tab hides every box and takes the scroll bar.
  invitations.SelectTab(TQo_WeddingFriendList::TextTab);
  for (const widgets::TQo_FixedButton* box : invitations.Checks) EXPECT_FALSE(box->Visible);
  // The window has one scroll bar, which the name list gives up to the text while this tab is
  // open.
  EXPECT_EQ(invitations.InvitationText->ScrollBar, invitations.ScrollBar);
  invitations.InvitationText->WrapText("come", 0);
  invitations.OkClick();
  const std::vector<std::string> sent = Taken();
  // Seventeen friends less the unticked one, with no list to others because none were added.
  ASSERT_EQ(sent.size(), 16u);
  for (const std::string& body : sent) EXPECT_NE(body, testkit::Bytes({14, 1, 1}) + U32(803) + "^inviation^come");
}

TEST_F(MarriageTest, TheCoupleListLeavesOutTheOwnCoupleAndRefusesAShortBody) {
  couples.Show();
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({45, 4})}));
  // Two couples are announced: 7000 with 501, which is the player's own and is left out, and 701
  // with 702, which becomes row 0.
  ASSERT_TRUE(Receive(testkit::Bytes({45, 12}) + U32(2) + U32(kMarriageMe) + U32(501) + U32(701) + U32(702)));
  ASSERT_EQ(couples.CoupleIds, (std::vector<std::pair<uint32_t, uint32_t>>{{701, 702}}));
  EXPECT_EQ(couples.List->Items, (std::vector<std::string>{"p701" + base::Big5Text(" 與 ") + "p702"}));
  // More couples announced than the body holds: nothing changes.
  ASSERT_TRUE(Receive(testkit::Bytes({45, 12}) + U32(3) + U32(601) + U32(602)));
  EXPECT_EQ(couples.CoupleIds.size(), 1u);
  couples.RowClick(0);
  ASSERT_TRUE(gift.Visible);
  EXPECT_EQ(gift.Amounts[0]->Text, "0");
  EXPECT_EQ(gift.Amounts[1]->Text, "0");
  // The second box belongs to the second person of the couple, so the 500 goes to 702, and the 0
  // left in the first box sends nothing.
  gift.Amounts[1]->SetText("500");
  gift.OkClick();
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({45, 2}) + U32(702) + U32(500)}));
}

// A script step waiting on the invitation list or the couple list goes on
// once it closes.
TEST_F(MarriageTest, ClosingEitherListLetsAWaitingStepGoOn) {
  // Building it makes it the global event manager, which the next line confirms; the lists reach
  // it through that global when they close.
  events::TEventManage events({});
  ASSERT_EQ(events::EventManage(), &events);
  for (widgets::TQo_Form* list :
       {static_cast<widgets::TQo_Form*>(&invitations), static_cast<widgets::TQo_Form*>(&couples)}) {
    list->Show();
    // Set to 0 after Show, so the 1 found below can come from nothing but the closing.
    events.StepDone = 0;
    list->Hide();
    EXPECT_EQ(events.StepDone, 1) << list->Name;
  }
}

// Each amount above 0 goes to its person in box order; an amount that is no
// 32-bit number stops there, with the window left open.
TEST_F(MarriageTest, TheCashGiftSendsEachAmountUntilOneIsNoNumber) {
  struct Case {
    const char* first;
    const char* second;
    std::vector<std::string> sent;
    bool open;
  };
  const std::string toFirst = testkit::Bytes({45, 2}) + U32(701) + U32(300);
  const std::string toSecond = testkit::Bytes({45, 2}) + U32(702) + U32(500);
  // In the third case the first gift is already on its way when the empty second box stops the
  // run. In the fourth the first box is the empty one, so the good 500 behind it is never reached.
  const Case cases[] = {
      {"300", "500", {toFirst, toSecond}, false},
      {"0", "500", {toSecond}, false},
      {"300", "", {toFirst}, true},
      {"", "500", {}, true},
      {"99999999999", "500", {}, true},
  };
  for (const Case& c : cases) {
    // Opened anew for each case, because a run without a bad amount closes the window.
    gift.Open(701, 702);
    gift.Amounts[0]->SetText(c.first);
    gift.Amounts[1]->SetText(c.second);
    gift.OkClick();
    EXPECT_EQ(Taken(), c.sent) << c.first << " / " << c.second;
    EXPECT_EQ(bool(gift.Visible), c.open) << c.first << " / " << c.second;
    gift.Hide();
  }
}

TEST_F(MarriageTest, TheCashGiftRefusesAnAbsentCouple) {
  // 701 is in the player cache and 999 is not; one missing partner is enough to keep the window
  // shut.
  gift.Open(701, 999);
  EXPECT_FALSE(gift.Visible);
  EXPECT_EQ(notices.Shown.back(), std::make_pair(base::Big5Text("玩家不在線上"), 2000));
}

TEST_F(MarriageTest, ThePartnersRecordKeepsTheFieldsBeforeACut) {
  // The name goes with a length byte before it, here 4 for "Moon".
  const std::string name = testkit::Bytes({4}) + "Moon";
  ASSERT_TRUE(Receive(testkit::Bytes({45, 16}) + U32(501) + name + testkit::Bytes({30, 3, 4, 7}) + U32(11) + U32(22)));
  EXPECT_EQ(partner.PartnerId, 501u);
  EXPECT_EQ(partner.PartnerName, "Moon");
  EXPECT_EQ(std::vector<uint8_t>({partner.Level, partner.Element, partner.BodyKind, partner.LookNo}),
            std::vector<uint8_t>({30, 3, 4, 7}));
  EXPECT_EQ(partner.LookCode1, 11u);
  // Cut before the look number: the earlier fields are the new ones.
  ASSERT_TRUE(Receive(testkit::Bytes({45, 16}) + U32(502) + name + testkit::Bytes({9, 2, 3})));
  EXPECT_EQ(std::vector<uint8_t>({partner.Level, partner.Element, partner.BodyKind, partner.LookNo}),
            std::vector<uint8_t>({9, 2, 3, 7}));
  EXPECT_EQ(partner.PartnerId, 502u);
  partner.ResetSession();
  EXPECT_EQ(partner.PartnerId, 0u);
  EXPECT_TRUE(partner.PartnerName.empty());
}

// The record is stored before the notice; a wedding time the body does not
// hold whole is no time; a body cut before a byte field changes nothing.
TEST_F(MarriageTest, TheMarriageLinesSetTheRecordAndShowTheirCodes) {
  using W = net::BodyWriter;
  struct Record {
    uint32_t spouse;
    double time;
    uint8_t stage;
  };
  // These values differ from what the messages carry, so a field changed by accident shows up at
  // once.
  constexpr Record kBefore{9, 1.5, 4};
  struct Case {
    std::string body;
    bool handled;
    Record after;
    const char* notice;  // nullptr: none
  };
  // The couple's wedding line: code 0, the spouse's id and an eight-byte time. Cutting its last
  // two bytes leaves six of the eight, and the time becomes 0 while the spouse is still stored.
  const std::string married = W(net::MsgMarriage, 1).U8(0).U32(5001).Double(46000.5).Take();
  const Case cases[] = {
      {married, true, {5001, 46000.5, 4}, "結婚成功"},
      {married.substr(0, married.size() - 2), true, {5001, 0, 4}, "結婚成功"},
      {W(net::MsgMarriage, 1).U8(4).Take(), true, kBefore, "Server紀錄飽和"},
      {W(net::MsgMarriage, 1).U8(7).Take(), true, kBefore, nullptr},
      {W(net::MsgMarriage, 2).U32(1).U8(0).Take(), true, {0, 0, 0}, "離婚成功"},
      {W(net::MsgMarriage, 2).U32(1).U8(1).Take(), true, kBefore, "玩家單身"},
      {W(net::MsgMarriage, 2).U32(1).U8(255).Take(), true, kBefore, "例外錯誤"},
      {W(net::MsgMarriage, 3).U32(6001).Double(2.0).U8(2).Take(), true, {6001, 2.0, 2}, nullptr},
      {W(net::MsgMarriage, 3).U32(6001).Double(2.0).Take(), false, kBefore, nullptr},
      {W(net::MsgMarriage, 13).U8(15).Take(), true, {9, 1.5, 15}, nullptr},
      {W(net::MsgMarriage, 6).U8(3).Take(), true, kBefore, "你沒有這麼多錢可以發"},
      {W(net::MsgMarriage, 6).U8(9).Take(), true, kBefore, nullptr},
      {W(net::MsgMarriage, 8).U8(2).Take(), true, kBefore, "對方不願意與你結為夫妻"},
      {W(net::MsgMarriage, 8).U8(1).Take(), true, kBefore, nullptr},
  };
  for (const Case& c : cases) {
    // Put back before each body, since several of them overwrite or clear the record and the
    // others expect to find it unchanged.
    me.Player().MarriageInfo = {kBefore.spouse, kBefore.time, kBefore.stage};
    notices.Shown.clear();
    // A body can be refused without a notice: 45/3 without its last byte counts as not handled,
    // and even the spouse and time it holds whole are not stored.
    EXPECT_EQ(bool(Receive(c.body)), c.handled) << testing::PrintToString(c.body);
    const auto& info = me.Player().MarriageInfo;
    EXPECT_EQ(info.SpouseId, c.after.spouse) << testing::PrintToString(c.body);
    EXPECT_EQ(info.WeddingTime, c.after.time) << testing::PrintToString(c.body);
    EXPECT_EQ(info.AnniversaryStage, c.after.stage) << testing::PrintToString(c.body);
    if (c.notice) {
      EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.notice), 2000}}));
    } else {
      EXPECT_TRUE(notices.Shown.empty()) << testing::PrintToString(c.body);
    }
  }
  // A guest's gift names him from the world-player table.
  ASSERT_TRUE(Receive(W(net::MsgMarriage, 9).U32(501).U32(1200).Take()));
  EXPECT_EQ(notices.Shown.back(),
            std::make_pair(
                base::Big5Text("收來賓 ") + "p501" + base::Big5Text(" 禮金 ") + "1200" + base::Big5Text(" 金"), 2000));
}

// Stage 0 has no name, and stages past 12 keep the name of the diamond one. The server can bring
// such a stage, as 45/13 does with 15 above.
TEST_F(MarriageTest, AnniversariesAreNamedUpToTheDiamondOne) {
  struct Case {
    uint8_t stage;
    const char* name;
  } cases[] = {{0, ""}, {1, "紙婚"}, {11, "金婚"}, {12, "鑽石婚"}, {15, "鑽石婚"}};
  for (const Case& c : cases) EXPECT_EQ(AnniversaryName(c.stage), base::Big5Text(c.name)) << int(c.stage);
}

}  // namespace
}  // namespace community
