// The friends table on the server's group-14 bodies and the friend request
// both ways, through the real receivers and sender.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "actors/dress/look_pattern.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "community/community_seams.h"
#include "community/friends/friend_table.h"
#include "community/friends/icq_list.h"
#include "community/window/emotion_form.h"
#include "net/message_groups.h"
#include "net/messages/community/community_messages.h"
#include "net/protocol.h"
#include "seams/community.h"
#include "seams/guild.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/cached_players.h"
#include "testkit/little_endian.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"

namespace community {
namespace {

// A record that differs from its fellows by id and name alone, so a test can tell entries apart by
// Ids(). The fixed values come back in the checks: 7 is read as Level, 111 as LookCode1, 222 as
// LookCode2 and "two" as SecondText.
net::FriendRecord Friend(uint32_t id, const std::string& name = "f") {
  net::FriendRecord r;
  r.Id = id;
  r.Name = name;
  r.Values = {7, 2, 1, 3, 3, 1};
  r.Look = 111;
  r.Look2 = 222;
  r.Text1 = "one";
  r.Text2 = "two";
  return r;
}

// Builds a whole 14/5 body. The records stand back to back with no count in front, so the receiver
// has to find the end from the body's length.
std::string List(const std::vector<net::FriendRecord>& records) {
  net::BodyWriter body(net::MsgFriend, 5);
  for (const net::FriendRecord& r : records) r.Write(body);
  return body.Take();
}

// One record behind its sub-number. The tests send it as 14/8 and 14/11, which touch a single
// entry where 14/5 replaces the table's list.
std::string Entry(uint8_t sub, const net::FriendRecord& r) { return net::FriendEntry{sub, r}.Encode(); }

// Keeps what the client would send, in sending order. Tests compare the whole vector, so a body
// too many fails them just as a missing one does.
struct FriendTableSink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

// Stands in for the notice box through NoticeBoxes. The duration is kept beside the text because
// the expected times differ, 1500 or 2000 ms.
struct Notices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

// Id 0 means no mini-game is running; the request test sets another number to put the player in
// one.
struct Games : seams::MiniGames {
  int32_t Id = 0;
  int32_t MiniGameId() override { return Id; }
};

class FriendTableTest : public ::testing::Test {
 protected:
  FriendTableTest() {
    // A process-wide flag, as is the connection pointer set next, so both have to be put back in
    // the destructor or they would leak into the next test.
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    community::RegisterCommunityMessages(connect);
    player.Player().Id = 7000;
  }
  // This body runs before the members are destroyed, so the global pointer is cleared while
  // connect still exists and does not dangle afterwards.
  ~FriendTableTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }
  // Starts at 1 because entry 0 is the game-master centre's row, which FriendCount leaves out.
  // With a count of 0 the result is empty.
  std::vector<uint32_t> Ids() const {
    std::vector<uint32_t> ids;
    for (int32_t i = 1; i <= list.Table.FriendCount; ++i) ids.push_back(uint32_t{list.Table.Entries[size_t(i)].Id});
    return ids;
  }
  // A player of the other-players table in slot 1.
  actors::THuman& InView(uint32_t id) {
    // The slot needs its player before an id can be put on it, and the count is brought up to date
    // after that. Calling this again for slot 1 reuses the slot, so a test can call it in a loop
    // to change the player's flags.
    actors::THuman& p = player.Manager().EnsurePlayer(1);
    player.Manager().SetPlayerId(1, static_cast<int32_t>(id));
    player.Manager().UpdateCount();
    return p;
  }

  // Declared before connect, which is handed its address, so the sink is destroyed after the
  // connection.
  FriendTableSink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker player;
  testkit::CachedPlayers people;
  Notices notices;
  testkit::NoticeBoxes noticeScope{notices};
  testkit::TalkBoxes talk;
  Games games;
  base::ScopedService<seams::MiniGames> gamesScope{games};
  TQD_ICQList list;
};

// The cases share one table without clearing it, so they also show that a new list replaces the
// old one. In the second case friend 5 takes entry 1, id 100 sets the count back to 0, and friend
// 6 then takes entry 1, which leaves {6}.
TEST_F(FriendTableTest, ListsFillTheTableAndKeepTheCentreRow) {
  struct Case {
    const char* what;
    std::vector<net::FriendRecord> records;
    std::vector<uint32_t> ids;
  } cases[] = {
      {"a lone centre entry", {Friend(101, "gm")}, {}},
      {"a centre entry mid-list sets the count back", {Friend(5), Friend(100), Friend(6)}, {6}},
      {"friends in their order", {Friend(9), Friend(8), Friend(7)}, {9, 8, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Receive(List(c.records)));
    EXPECT_EQ(Ids(), c.ids);
    // The refresh writes the centre row again.
    EXPECT_EQ(uint32_t{list.Table.Entries[0].Id}, kGmCentreId);
    // The first case sends the name "gm" for the centre, yet the row shows the fixed title: the
    // name in the record does not last.
    EXPECT_EQ(list.Table.Entries[0].Name.Get(), base::Big5Text("GM中心"));
  }
  // The last case is still in the table here, so entry 1 is friend 9.
  const RecFriend& first = list.Table.Entries[1];
  EXPECT_EQ(first.Level, 7);
  EXPECT_EQ(first.Element, 3);
  EXPECT_EQ(uint32_t{first.LookCode2}, 222u);
  EXPECT_EQ(first.SecondText.Get(), "two");
}

// A look change of part 1 or 5 reaches the friend entry of that id and the
// organisation, which keeps the member records.
TEST_F(FriendTableTest, ALookCodeReachesTheFriendEntryAndTheMemberRecord) {
  // Records its calls as "id part code" strings, so their order and arguments are compared in one
  // go.
  struct Members final : seams::Guild {
    std::vector<std::string> Written;
    void SetMemberLookCode(uint32_t id, uint8_t part, uint32_t code) override {
      Written.push_back(std::to_string(id) + " " + std::to_string(part) + " " + std::to_string(code));
    }
  } members;
  base::ScopedService<seams::Guild> guildScope{members};
  // The set holds the community service that the loop below looks up, so it has to live until the
  // end of the test. It gets a connection of its own, apart from the fixture's.
  base::ServiceSet installed;
  net::TFConnect other;
  InstallCommunitySeams(installed, other);
  ASSERT_TRUE(Receive(List({Friend(5), Friend(6)})));
  struct Case {
    uint32_t id;
    uint8_t part;
    uint32_t code;
  } cases[] = {{6, 1, 123456789}, {6, 5, 987654321}, {9, 1, 444444444}};
  // Part 1 lands in LookCode1 and part 5 in LookCode2. Id 9 is nobody's entry, so the friends
  // table ignores it, but the organisation is still told.
  for (const Case& c : cases) base::Service<seams::Community>().SetLookCode(c.id, c.part, c.code);
  // Friend 5 in entry 1 keeps 111 and 222 from his record, which shows that the entry is picked by
  // id and not by position.
  EXPECT_EQ((std::vector<uint32_t>{list.Table.Entries[1].LookCode1, list.Table.Entries[1].LookCode2,
                                   list.Table.Entries[2].LookCode1, list.Table.Entries[2].LookCode2}),
            (std::vector<uint32_t>{111, 222, 123456789, 987654321}));
  EXPECT_EQ(members.Written, (std::vector<std::string>{"6 1 123456789", "6 5 987654321", "9 1 444444444"}));
}

// The steps build on one another: marks set on friend 5 must survive a rewrite of his entry and
// then a whole new list, and must be gone once friend 9 takes over entry 1.
TEST_F(FriendTableTest, EntriesAreRewrittenInPlaceAndMarksFollowTheId) {
  ASSERT_TRUE(Receive(List({Friend(5), Friend(6)})));
  list.Table.Entries[1].MailPick = 1;
  list.Table.Entries[1].HasUnread = 1;
  // 14/11 of a friend rewrites it where it stands, without its second text.
  ASSERT_TRUE(Receive(Entry(11, Friend(5, "new"))));
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{5, 6}));
  EXPECT_EQ(list.Table.Entries[1].Name.Get(), "new");
  EXPECT_EQ(list.Table.Entries[1].SecondText.Get(), "");
  EXPECT_EQ(list.Table.Entries[1].MailPick, 1);
  // 14/8 of a stranger changes nothing.
  ASSERT_TRUE(Receive(Entry(8, Friend(77))));
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{5, 6}));
  // No list carries the marks: they stay with their person and start clear
  // for another one in entry 1.
  list.Table.Entries[1].Portrait = 12;
  list.Table.Entries[1].Career = 3;
  ASSERT_TRUE(Receive(List({Friend(5)})));
  // A reference to the entry, not a copy, so the same name reads friend 9's marks after the next
  // list.
  const RecFriend& kept = list.Table.Entries[1];
  EXPECT_EQ((std::vector<int>{kept.MailPick, kept.HasUnread, kept.Portrait, kept.Career}),
            (std::vector<int>{1, 1, 12, 3}));
  ASSERT_TRUE(Receive(List({Friend(9)})));
  EXPECT_EQ(Ids(), std::vector<uint32_t>{9});
  EXPECT_EQ((std::vector<int>{kept.MailPick, kept.HasUnread, kept.Portrait, kept.Career}),
            (std::vector<int>{0, 0, 0, 0}));
  // The centre listed under either of its ids keeps its unread letter.
  RecFriend& centre = list.Table.Entries[0];
  centre.HasUnread = 1;
  // The mark is set once, before the loop, so the second pass also shows that the first list left
  // it alone. Friend 9 behind the centre record makes both lists end with an ordinary friend.
  for (const uint32_t id : {101u, 100u}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(Receive(List({Friend(id), Friend(9)})));
    EXPECT_EQ(centre.HasUnread, 1);
  }
}

TEST_F(FriendTableTest, TheTableHoldsFiftyFriendsAndRefusesTheFiftyFirst) {
  std::vector<net::FriendRecord> fifty;
  // Ids 1000 to 1049 are exactly fifty, the most the table takes.
  for (uint32_t id = 1000; id < 1050; ++id) fifty.push_back(Friend(id));
  ASSERT_TRUE(Receive(List(fifty)));
  ASSERT_EQ(list.Table.FriendCount, 50);
  ASSERT_TRUE(Receive(Entry(11, Friend(2000))));
  // The same stranger by the other way in, an accepted request: 0xD0, 0x07 is 0x07D0, low byte
  // first, which is 2000. Both bodies are received without a fault; a full table just adds nobody.
  ASSERT_TRUE(Receive(testkit::Bytes({14, 3, 0xD0, 0x07, 0, 0, 1})));
  EXPECT_EQ(list.Table.FriendCount, 50);
  EXPECT_FALSE(list.Table.IsFriend(2000));
  // A list cut short keeps what came before its fault.
  std::string cut = List({Friend(1), Friend(2)});
  // Two bytes short, the second record is incomplete, so Receive reports a fault. Friend 1 was
  // already stored by then and has replaced the fifty.
  cut.resize(cut.size() - 2);
  EXPECT_FALSE(Receive(cut));
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{1}));
}

// A 14/3 body is the person's id in four bytes, low byte first, then the answer, where 1 accepts.
// 0x89, 0x13 is 0x1389, which is 5001, the person put in the cache above.
TEST_F(FriendTableTest, AnsweredRequestsAddAndRemovalsStepThePageBack) {
  people.Add(5001, base::Big5Text("阿明"));
  ASSERT_TRUE(Receive(testkit::Bytes({14, 3, 0x89, 0x13, 0, 0, 1})));
  // Id 9 is not in the cache, so there is no name to copy. He is added all the same, behind 5001.
  ASSERT_TRUE(Receive(testkit::Bytes({14, 3, 9, 0, 0, 0, 1})));
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{5001, 9}));
  EXPECT_EQ(list.Table.Entries[1].Name.Get(), base::Big5Text("阿明"));
  // The absent person's entry holds his id alone.
  EXPECT_EQ(list.Table.Entries[2].Name.Get(), "");
  // front() is the notice for 5001, the first answer received.
  EXPECT_EQ(notices.Shown.front(),
            std::make_pair(base::Big5Text("玩家 ") + base::Big5Text("阿明") + base::Big5Text(" 接受好友的邀請"), 2000));

  ASSERT_TRUE(Receive(List({Friend(1), Friend(2), Friend(3), Friend(4), Friend(5)})));
  // The centre and friends 1 to 4 fill the five rows of page 0, so page 1 holds friend 5 alone.
  list.NextPage();
  ASSERT_EQ(list.FriendPage, 1);  // 5 friends and the centre row: two pages
  // Without friend 5 there are five rows left, which fit one page. Staying on page 1 would show an
  // empty list, so the page steps back to 0.
  ASSERT_TRUE(Receive(testkit::Bytes({14, 4, 5, 0, 0, 0})));
  EXPECT_EQ(list.FriendPage, 0);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{1, 2, 3, 4}));
  // The entry past the new end is cleared, so the id of the friend who left does not linger behind
  // the count.
  EXPECT_EQ(uint32_t{list.Table.Entries[5].Id}, 0u);
  EXPECT_EQ(notices.Shown.back(),
            std::make_pair(base::Big5Text("玩家 ") + "f" + base::Big5Text(" 退出好友名單"), 2000));
}

// An accepted request copies the person's world record into his new entry:
// every field the list shows, his portrait, merit rank and element included.
TEST_F(FriendTableTest, AnAcceptedRequestCopiesTheWorldRecordIntoTheEntry) {
  people.Add(5001, base::Big5Text("阿明"));
  // The pointer is valid because the person was added just above. The reference changes the cached
  // record itself, which is what the receiver reads when the answer arrives.
  actors::TWorldPlayer& record = *people.Cache().FindPlayer(5001);
  record.SecondLookNo = 12;
  record.RecordByte = 6;
  record.Attr24 = 3;
  record.BodyKind = 4;
  record.LookNo = 2;
  record.Level = 41;
  record.Rebirths = 1;
  record.ProfileText = "hello";
  record.SecondText = "again";
  // Each position holds its own last digit, so a look code built from the wrong positions would
  // give a different number.
  for (size_t i = 0; i < record.LookPattern.size(); ++i) record.LookPattern[i] = static_cast<uint8_t>(i % 10);
  ASSERT_TRUE(Receive(testkit::Bytes({14, 3, 0x89, 0x13, 0, 0, 1})));
  ASSERT_EQ(Ids(), (std::vector<uint32_t>{5001}));
  const RecFriend& e = list.Table.Entries[1];
  // The names change on the way: SecondLookNo becomes Portrait, RecordByte becomes MeritRank and
  // Attr24 becomes Element. The different numbers show up a mixed-up copy.
  EXPECT_EQ(e.Portrait, 12);
  EXPECT_EQ(e.MeritRank, 6);
  EXPECT_EQ(e.Element, 3);
  // LookNo arrives as Look and Rebirths as Stage.
  EXPECT_EQ((std::array{e.BodyKind, e.Look, e.Level, e.Stage}), (std::array<uint8_t, 4>{4, 2, 41, 1}));
  EXPECT_EQ(e.Name.Get(), base::Big5Text("阿明"));
  EXPECT_EQ(e.ProfileText.Get(), "hello");
  EXPECT_EQ(e.SecondText.Get(), "again");
  // The digits 0 to 8 in a row read 012345678, and the leading zero drops out of the number.
  EXPECT_EQ(uint32_t{e.LookCode1}, 12345678u);
  // The positions in the message count from 1, while the pattern's index counts from 0. Positions
  // 10, 11, 12 are indices 9, 10, 11 and hold 9, 0, 1; positions 40 to 42 give 9, 0, 1 again, and
  // 25 to 27 give 4, 5, 6.
  EXPECT_EQ(uint32_t{e.LookCode2}, 901901456u) << "digits 10, 11, 12, 40, 41, 42, 25, 26, 27";
}

// Flag 1 makes the server a shared one. The gate is built anew from Flag at each call, so a test
// can switch between the two kinds by setting the field.
struct FriendTableLogin : seams::RoadShell {
  net::LoginGate KeptLoginGate() override { return {0, Flag, ""}; }
  uint8_t Flag = 1;
};

// On a shared server the community window's per-friend states move with the
// entries when a friend leaves; elsewhere they stay.
TEST_F(FriendTableTest, ALeavingFriendTakesHisSharedServerStateAlong) {
  FriendTableLogin login;
  base::ScopedService<seams::RoadShell> loginScope{login};
  TQo_EmotiomForm window;
  for (uint8_t flag : {1, 0}) {
    SCOPED_TRACE(int(flag));
    login.Flag = flag;
    ASSERT_TRUE(Receive(List({Friend(1), Friend(2), Friend(3)})));
    // Set again in each pass, since the shared-server pass moves them. The index is the friend's
    // entry number, from 1.
    window.FriendStates[1] = 0, window.FriendStates[2] = 1, window.FriendStates[3] = 2;
    window.OrgMemberStates[1] = 5, window.OrgMemberStates[2] = 6, window.OrgMemberStates[3] = 7;
    ASSERT_TRUE(Receive(testkit::Bytes({14, 4, 2, 0, 0, 0})));
    ASSERT_EQ(Ids(), (std::vector<uint32_t>{1, 3}));
    const std::array<uint8_t, 3> states{window.FriendStates[1], window.FriendStates[2], window.FriendStates[3]};
    const std::array<uint8_t, 3> members{window.OrgMemberStates[1], window.OrgMemberStates[2],
                                         window.OrgMemberStates[3]};
    if (flag == 1) {
      // Entry 3 moves down to 2 and brings its state along: {0, 1, 2} becomes {0, 2, 3}. The 3 is
      // the value given to the vacated last place.
      EXPECT_EQ(states, (std::array<uint8_t, 3>{0, 2, 3}));
      // The organisation's states shift at the same index, {5, 6, 7} to {5, 7, 0}, but here the
      // vacated place gets 0.
      EXPECT_EQ(members, (std::array<uint8_t, 3>{5, 7, 0}));
    } else {
      // The table still closes up to friends 1 and 3, but both state arrays stay as they were set.
      EXPECT_EQ(states, (std::array<uint8_t, 3>{0, 1, 2}));
      EXPECT_EQ(members, (std::array<uint8_t, 3>{5, 6, 7}));
    }
  }
}

// A friend row is online when the person is in the world table; on a shared
// server only the community window's state for his entry says so.
TEST_F(FriendTableTest, ARowIsOnlineByTheWorldTableOrOnASharedServerByItsState) {
  FriendTableLogin login;
  base::ScopedService<seams::RoadShell> loginScope{login};
  TQo_EmotiomForm window;
  // The cases set the two sources against each other. On a shared server, state 0 is online for a
  // person missing from the cache, while states 1 and 3 are offline for one who is in it.
  struct Case {
    uint8_t shared, state;
    bool cached, online;
  } cases[] = {
      {0, 3, true, true},  {0, 0, false, false},  // the world table decides
      {1, 0, false, true}, {1, 3, true, false},   // the entry's state decides
      {1, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.shared) << " " << int(c.state) << " " << c.cached);
    login.Flag = c.shared;
    // Empties the world table first, or the person added by an earlier case would still count as
    // present.
    people.Set({});
    if (c.cached) people.Add(1, "f");
    ASSERT_TRUE(Receive(List({Friend(1)})));
    // Written after the list is received, so nothing done while handling the list can replace the
    // state under test.
    window.FriendStates[1] = c.state;
    list.Show();
    EXPECT_EQ(list.FriendRowOnline(1), c.online);
    EXPECT_FALSE(list.FriendRowOnline(2)) << "no friend there";
    list.Hide();
  }
}

// A friend out of the world wears the look codes his entry keeps, not the
// figure the row before left behind.
TEST_F(FriendTableTest, AnOfflineFriendsFigureIsRebuiltFromHisLookCodes) {
  // Friend 2 is left out of the cache and friend 1 is put in it, so an online row is painted just
  // before the offline one.
  net::FriendRecord offline = Friend(2);
  offline.Look = 123456789;
  offline.Look2 = 987654321;
  people.Add(1, "on");
  ASSERT_TRUE(Receive(List({Friend(1), offline})));
  list.Show();
  list.Paint();
  actors::TLookPattern expected{};
  // The expected figure starts with 4 in every place; the two codes then fill in the places of
  // part 1 and part 5. Places that neither code covers keep the 4.
  expected.fill(4);
  actors::SeparatePatt(expected, 123456789, 1, 255);
  actors::SeparatePatt(expected, 987654321, 5, 255);
  EXPECT_EQ(list.Portrait().LookPattern, expected);
}

// The game-master centre's row stands in the NPC figure of its portrait number.
TEST_F(FriendTableTest, TheCentreRowShowsItsNpcPortrait) {
  // No list was received, so the centre's is the one row painted and the portrait still holds its
  // figure afterwards.
  list.Show();
  list.Paint();
  EXPECT_EQ(list.Portrait().BodyKind, 0);
  EXPECT_EQ(list.Portrait().LookNo, 84);
}

TEST_F(FriendTableTest, ARequestIsAnsweredExactlyOnce) {
  // The name carries a markup code on purpose. If it went into the question unchanged, the search
  // for "#R" below would find it.
  people.Add(5001, std::string("#R\r"));
  struct Case {
    const char* what;
    int games;
    int friends;
    int button;  // 1 OK, 2 Cancel, 3 time-out, 0 no question
    uint8_t answer;
    std::string notice;
  } cases[] = {
      {"in a mini-game at once", 4, 0, 0, 2, ""},
      {"accepted", 0, 0, 1, 1, ""},
      {"refused", 0, 0, 2, 2, ""},
      {"unanswered", 0, 0, 3, 3, ""},
      {"at fifty friends", 0, 50, 1, 2, base::Big5Text("好友太多，無法再加入")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink.Bodies.clear();
    notices.Shown.clear();
    talk.Clear();
    games.Id = c.games;
    // Sets the count alone and leaves the entries unfilled, which is enough to reach the limit of
    // fifty.
    list.Table.FriendCount = c.friends;
    ASSERT_TRUE(Receive(testkit::Bytes({14, 2, 0x89, 0x13, 0, 0})));
    if (c.button != 0) {
      // The asker's name is his text, never markup.
      EXPECT_EQ(talk.Talk.Text().find("#R"), std::string::npos);
      if (c.button == 1) talk.Talk.OkClick();
      if (c.button == 2) talk.Talk.CancelClick();
      // Closing the box without a button counts as no reply and sends answer 3.
      if (c.button == 3) talk.Talk.Hide();
      talk.Talk.Hide();  // a second close answers nothing more
    } else {
      EXPECT_EQ(talk.Count(), 0u);
    }
    // The body repeats the asker's id and adds the answer. Pressing OK with fifty friends still
    // sends 2, a refusal, together with a notice that the list is full.
    EXPECT_EQ(sink.Bodies, (std::vector<std::string>{testkit::Bytes({14, 3, 0x89, 0x13, 0, 0, c.answer})}));
    if (!c.notice.empty()) {
      EXPECT_EQ(notices.Shown.at(0), std::make_pair(c.notice, 2000));
    }
  }
}

// Each case with a notice must send nothing, and each case without one must send exactly one 14/2.
// The busy check applies to a clicked person; one named by the menu is asked even while busy.
TEST_F(FriendTableTest, TheFriendChoiceChecksBeforeItSends) {
  ASSERT_TRUE(Receive(List({Friend(6001)})));
  struct Case {
    const char* what;
    bool fishing;
    bool clickedBusy;
    uint32_t clicked, menu;
    std::string notice;
    int32_t ms;
  } cases[] = {
      {"while fishing", true, false, 5001, 0, base::Big5Text("正在釣魚中，取消動作"), 1500},
      {"a busy clicked person", false, true, 5001, 0, base::Big5Text("對方忙碌中，無法執行此項動作"), 1500},
      {"a busy person named by the menu", false, true, 0, 5001, "", 0},
      {"a game master", false, false, 100, 0, base::Big5Text("你不可以把祂加入好友名單"), 1500},
      {"the last game-master id", false, false, 0, 500, base::Big5Text("你不可以把祂加入好友名單"), 1500},
      {"already a friend", false, false, 6001, 0, base::Big5Text("此人已在您好友名單上"), 2000},
      {"a new friend", false, false, 5001, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink.Bodies.clear();
    notices.Shown.clear();
    player.Player().Fishing = c.fishing ? 1 : 0;
    // Puts 5001 in view in every pass and sets the flag both ways, so a busy case does not carry
    // over into the next.
    InView(5001).EventBusy = c.clickedBusy ? 1 : 0;
    list.AddFriendByCursor(c.clicked, c.menu);
    if (c.notice.empty()) {
      EXPECT_TRUE(notices.Shown.empty());
      // The cases give one of the two ids and leave the other 0, so this picks the one that must
      // be in the body.
      const uint32_t id = c.menu ? c.menu : c.clicked;
      EXPECT_EQ(sink.Bodies, (std::vector<std::string>{net::BodyWriter(14, 2).U32(id).Take()}));
      // Sending a request leaves this at 0; it is an answer, 14/3, that fills it in.
      EXPECT_EQ(list.RequestPartyId, 0u);
    } else {
      EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{c.notice, c.ms}}));
      EXPECT_TRUE(sink.Bodies.empty());
    }
  }
}

// Moved with their handlers from the protocol's tests.
TEST_F(FriendTableTest, ListsPastFiftyFaultAfterTheFiftieth) {
  ASSERT_TRUE(Receive(List({Friend(100), Friend(5001), Friend(5002), Friend(101)})));
  EXPECT_EQ(Ids(), std::vector<uint32_t>{}) << "the centre entry last sets the count back to none";
  std::vector<net::FriendRecord> many;
  // Ids 1001 to 1051, one more than fits. The fifty-first makes Receive fail, but the fifty before
  // it stay, so entry 50 is id 1050.
  for (uint32_t id = 1; id <= 51; ++id) many.push_back(Friend(1000 + id));
  EXPECT_FALSE(Receive(List(many)));
  EXPECT_EQ(list.Table.FriendCount, 50);
  EXPECT_EQ(uint32_t{list.Table.Entries[50].Id}, 1050u);
}

TEST_F(FriendTableTest, AnswersTextsAndNoticesOfGroup14) {
  people.Add(88, "Al");
  // The acceptance comes last, so 88 is still no friend while the other answers are checked. It
  // also leaves him in entry 1 for the text part below.
  const struct {
    uint8_t answer;
    const char* tail;
  } answers[] = {{2, " 拒絕加入好友"}, {3, " 無回應"}, {4, "對方忙碌中"}, {1, " 接受好友的邀請"}};
  for (const auto& a : answers) {
    notices.Shown.clear();
    ASSERT_TRUE(Receive(testkit::Bytes({14, 3, 88, 0, 0, 0, a.answer})));
    EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{
                                 {base::Big5Text("玩家 ") + "Al" + base::Big5Text(a.tail), 2000}}));
    // The answering person's id is kept whatever the answer was, refusals included.
    EXPECT_EQ(list.RequestPartyId, 88u);
    EXPECT_EQ(list.Table.IsFriend(88), a.answer == 1);
  }
  // 14/7: the cached second line and the friend's, cut to 14 bytes
  // without a dangling lead byte; the first line stays.
  people.Cache().FindPlayer(88)->ProfileText = "one";
  const std::string text = testkit::Bytes({14, 7, 88, 0, 0, 0, 16}) + std::string(15, 'a') + base::Big5Text("中");
  ASSERT_TRUE(Receive(text));
  const std::string kept(14, 'a');
  EXPECT_EQ(people.Cache().FindPlayer(88)->SecondText, kept);
  EXPECT_EQ(people.Cache().FindPlayer(88)->ProfileText, "one");
  EXPECT_EQ(list.Table.Entries[1].SecondText.Get(), kept);
  notices.Shown.clear();
  // These three need no data behind the sub-number. Each shows one notice, in this order: mail
  // full, the other's friend list full, the other in a mini-game.
  for (uint8_t sub : {10, 12, 15}) EXPECT_TRUE(Receive(testkit::Bytes({14, sub})));
  EXPECT_EQ(notices.Shown,
            (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("寄出的信件已經滿了"), 2000},
                                                          {base::Big5Text("對方好友已經滿了"), 1500},
                                                          {base::Big5Text("對方在小遊戲中，無法與您結交好友"), 1500}}));
}

}  // namespace
}  // namespace community

namespace community {
namespace {

// One pair for each of the five rows on the page, mail button first and delete button second, 1
// where the button is shown.
std::vector<std::pair<int, int>> RowButtons(const TQD_ICQList& list) {
  std::vector<std::pair<int, int>> shown;
  for (size_t i = 0; i < 5; ++i) shown.emplace_back(list.MailButtons[i]->Visible, list.DeleteButtons[i]->Visible);
  return shown;
}

// The centre's row counts towards the five. Four friends therefore still fit page 0, and a fifth
// opens page 1. More clicks than there are pages stop at the last one: three clicks with no
// friends stay on page 0, and four clicks with five friends stay on page 1.
TEST_F(FriendTableTest, TheListShowsRowsAndPagesOfFive) {
  using Rows = std::vector<std::pair<int, int>>;
  struct Case {
    const char* what;
    std::vector<net::FriendRecord> records;
    int forwards;  // next-page clicks
    int page;
    Rows rows;
  } cases[] = {
      {"no friends: the centre row alone", {}, 3, 0, {{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {"four friends fill page 1", {Friend(1), Friend(2), Friend(3), Friend(4)}, 1, 0, Rows(5, {1, 1})},
      {"the fifth friend is page 2's only row",
       {Friend(1), Friend(2), Friend(3), Friend(4), Friend(5)},
       4,
       1,
       {{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Receive(List(c.records)));
    // The page outlives Hide and Show, so it is set back before each case.
    list.FriendPage = 0;
    list.Show();
    for (int k = 0; k < c.forwards; ++k) list.NextPage();
    EXPECT_EQ(list.FriendPage, c.page);
    EXPECT_EQ(RowButtons(list), c.rows);
    // Two steps back from page 1 or page 0 go past the start, and the page must stop at 0.
    list.PrevPage();
    list.PrevPage();
    EXPECT_EQ(list.FriendPage, 0);
    list.Hide();
  }
}

TEST_F(FriendTableTest, TheDeleteButtonAsksBeforeItSends) {
  ASSERT_TRUE(Receive(List({Friend(1), Friend(2, "two"), Friend(3)})));
  list.Show();
  // Delete asks first; only OK sends 14/4.
  list.DeleteFriendClick(2);
  EXPECT_EQ(talk.Last().Text(), base::Big5Text("你確定要刪除此好友?"));
  // The friend out of view speaks it in the look his entry keeps.
  const seams::TTalkPerson& asked = talk.Last().Speaker;
  EXPECT_EQ(asked.Id, 2u);
  ASSERT_TRUE(asked.Look.has_value());
  // A pattern of nothing but 4 is the figure before any look code is applied. Differing from it
  // shows that the entry's codes reached the speaker.
  actors::TLookPattern plain;
  plain.fill(4);
  EXPECT_NE(*asked.Look, plain);
  talk.Last().CancelClick();
  EXPECT_TRUE(sink.Bodies.empty());
  list.DeleteFriendClick(2);
  talk.Last().OkClick();
  // The sink was not cleared after the cancelled question, so this single body also confirms that
  // cancelling sent nothing.
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{testkit::Bytes({14, 4, 2, 0, 0, 0})}));
}

TEST_F(FriendTableTest, TheStateMenuOpensClosesAndSendsTheChoice) {
  list.Show();
  // Button 0 shows while the menu is closed; buttons 1 to 3 are the choices and take its place
  // while it is open.
  auto shown = [&] {
    std::vector<int> v;
    for (widgets::TQo_FixedButton* b : list.StateButtons) v.push_back(b->Visible);
    return v;
  };
  EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0, 0}));
  list.StateButtonClick(0);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 1, 1}));
  EXPECT_TRUE(list.StateMenuOpen);
  list.StateButtonClick(3);  // busy
  EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_FALSE(list.StateMenuOpen);
  // The state is the button's number less one: button 3 gives state 2, and the same 2 goes out in
  // the 5/7 body.
  EXPECT_EQ(list.OnlineState, 2);
  EXPECT_EQ(player.Player().OnlineState, 2) << "the player's own state too";
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{testkit::Bytes({5, 7, 2})}));
  // Showing again closes the menu.
  list.StateButtonClick(0);
  list.Hide();
  list.Show();
  EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_FALSE(list.StateMenuOpen);
}

}  // namespace
}  // namespace community
