// Groups 13, 14 and 18: party requests and answers, mail and friend
// requests, and what the protocol itself does with the server's bodies.
#include <functional>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/community_messages.h"
#include "net/messages/team_messages.h"
#include "testkit/heard_sounds.h"

namespace net::testing {
namespace {

// Each override notes its call as a line of text, so tests can compare what was called and in
// which order. SetFriendCount is the exception: it stores the count without a note, and the
// initial -1 shows that it was not called.
class TeamFakes : public RoadFakes {
 public:
  uint32_t Target = 0;
  std::string MenuName;
  std::map<uint32_t, std::string> WorldNames;
  uint32_t PartyTargetId() override { return Target; }
  void SetAskTeamAnswer(uint8_t a) override { Note("ask answer " + std::to_string(a)); }
  std::string PartyMenuPlayerName() override { return MenuName; }
  void ResetMemberButtons() override { Note("member buttons"); }
  void SetTargetKind(uint8_t kind) override { Note("target kind " + std::to_string(kind)); }
  void SetLinkedTeamId(uint32_t id) override { Note("linked team " + std::to_string(id)); }
  void SetFriendTargetId(uint32_t id) override { Note("friend target " + std::to_string(id)); }
  std::string WorldPlayerName(uint32_t id) override { return WorldNames[id]; }
  void AddFriendById(uint32_t id) override { Note("friend added " + std::to_string(id)); }
  void StoreFriend(int entry, const FriendRecord& r) override {
    Note("friend " + std::to_string(entry) + " " + std::to_string(r.Id));
  }
  void SetFriendCount(int count) override { FriendCount = count; }
  void RefreshReadMailWindow() override { Note("read mail refreshed"); }
  void AddMail(uint32_t id, double time, const std::string& text) override {
    Note("mail " + std::to_string(id) + " " + std::to_string(static_cast<int>(time)) + " " + text);
  }
  void MarkNewMail() override { Note("new mail marked"); }
  void StartMailBlink() override { Note("mail blinks"); }
  int FriendCount = -1;
};

// One fake serves all eight seams, so calls made through different interfaces end up in a single
// ordered list. The fake is declared before the services and therefore outlives them.
class TeamMessagesTest : public RoadTest {
 protected:
  TeamMessagesTest()
      : community_(team),
        communityTeam_(team),
        communityMail_(team),
        player_(team),
        hud_(team),
        chat_(team),
        notices_(team),
        people_(team) {}

  // Returns the bodies of this one request, as the sink is emptied first. The typed messages are
  // expected to give an empty list here.
  std::vector<std::string> Sent(uint8_t group, uint8_t sub, int32_t extra = 0) {
    sink.Bodies.clear();
    connect.SendMsg(group, sub, extra);
    return sink.Bodies;
  }

  TeamFakes team;
  testkit::HeardSounds sound{{"sound\\wav0155.wav"}};

 private:
  base::ScopedService<seams::Community> community_;
  base::ScopedService<seams::CommunityTeam> communityTeam_;
  base::ScopedService<seams::CommunityMail> communityMail_;
  base::ScopedService<seams::PlayerValues> player_;
  base::ScopedService<seams::Hud> hud_;
  base::ScopedService<seams::Chat> chat_;
  base::ScopedService<seams::Notices> notices_;
  base::ScopedService<seams::People> people_;
};

TEST_F(TeamMessagesTest, RequestsCarryTheWindowsState) {
  // A constant integer, so the lambdas below can use it without capturing it. Its four bytes all
  // differ, which makes a wrong byte order visible.
  const uint32_t target = 0x0A0B0C0D;
  struct Case {
    std::function<void()> send;
    std::string body;
  };
  // Ids are 32 bits, low byte first: 5001 = 0x1389 goes out as 89 13 00 00. The field order
  // differs between groups: a team answer puts the answer byte before the id, a friend answer puts
  // it after. Mail carries a recipient count, the ids and then the text up to the end of the body,
  // with no length.
  const Case cases[] = {
      {[] { SendTeamId(1, target); }, Bytes({13, 1, 0x0D, 0x0C, 0x0B, 0x0A})},
      {[] { SendTeamId(7, target); }, Bytes({13, 7, 0x0D, 0x0C, 0x0B, 0x0A})},
      {[] {
         SendTeamAnswer({3, 3, 5001});
       },
       Bytes({13, 3, 3, 0x89, 0x13, 0, 0})},
      {[] {
         SendTeamAnswer({10, 3, 5001});
       },
       Bytes({13, 10, 3, 0x89, 0x13, 0, 0})},
      {[] {
         SendTeamAnswer({8, 2, 5002});
       },
       Bytes({13, 8, 2, 0x8A, 0x13, 0, 0})},
      {[] { SendTeamId(9, 5003); }, Bytes({13, 9, 0x8B, 0x13, 0, 0})},
      {[] { SendTeamId(4, 5004); }, Bytes({13, 4, 0x8C, 0x13, 0, 0})},
      {[] {
         SendMail({{1, 2}, "hi"});
       },
       Bytes({14, 1, 2, 1, 0, 0, 0, 2, 0, 0, 0}) + "hi"},
      {[] { SendFriendId(2, 6001); }, Bytes({14, 2, 0x71, 0x17, 0, 0})},
      {[] { SendFriendAnswer(6001, 1); }, Bytes({14, 3, 0x71, 0x17, 0, 0, 1})},
      {[] { SendFriendId(4, 6002); }, Bytes({14, 4, 0x72, 0x17, 0, 0})},
      {[] {
         SendPartnerRename({42, Big5("阿福")});
       },
       Bytes({18, 1, 42, 0, 0, 0}) + Big5("阿福")},
  };
  for (const Case& c : cases) {
    // The casts keep bytes above 127 from printing as negative numbers where char is signed.
    SCOPED_TRACE(std::to_string(uint8_t(c.body[0])) + "/" + std::to_string(uint8_t(c.body[1])));
    sink.Bodies.clear();
    c.send();
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{c.body});
  }
  // Entries 7 and 11 are the mail and the rename request; keep these indices in step when the
  // table changes.
  EXPECT_EQ(MailSend::Decode(BodyReader(cases[7].body)).Encode(), cases[7].body);
  EXPECT_EQ(PartnerRenameRequest::Decode(BodyReader(cases[11].body)).Encode(), cases[11].body);
  // Nothing without a recipient, and nothing for the garrison or other subs.
  sink.Bodies.clear();
  SendMail({{}, "hi"});
  EXPECT_TRUE(sink.Bodies.empty());
  // 256 recipients are one more than a byte can count; the whole mail is held back instead of
  // being sent with a wrapped count of 0.
  SendMail({std::vector<uint32_t>(256, 1), "hi"});
  EXPECT_TRUE(sink.Bodies.empty()) << "more recipients than the count byte holds";
  // Mail goes out through SendMail alone; the generic call has no recipients or text to send.
  EXPECT_TRUE(Sent(14, 1).empty());
  EXPECT_TRUE(Sent(17, 2).empty());
  EXPECT_TRUE(Sent(18, 2).empty());
  EXPECT_TRUE(Sent(13, 2).empty());
}

TEST_F(TeamMessagesTest, AnswersToTheOwnRequestShowOnlyForTheTarget) {
  team.Target = 5001;
  team.MenuName = "Bo";
  const struct {
    uint8_t answer;
    uint32_t from;
    const char* shown;
  } cases[] = {
      {1, 5001, "同意你的加入"}, {2, 5001, "拒絕你的加入"}, {3, 5001, "無回應"}, {4, 5001, nullptr}, {1, 5002, nullptr},
  };
  for (const auto& c : cases) {
    team.Calls.clear();
    EXPECT_TRUE(Receive(TeamAnswer{3, c.answer, c.from}.Encode()));
    EXPECT_TRUE(team.Called("ask answer " + std::to_string(c.answer)));  // stored either way
    // The size check proves that nothing else was called: the stored answer alone, or the stored
    // answer and the notice.
    EXPECT_EQ(team.Calls.size(), c.shown ? 2u : 1u) << int(c.answer);
    if (c.shown) {
      EXPECT_TRUE(team.Called("notice Bo" + Big5(c.shown) + " 1000"));
    }
  }
  // With neither the answer nor the id in the body, the message is a fault.
  EXPECT_FALSE(Receive(Bytes({13, 3})));
}

TEST_F(TeamMessagesTest, LeavingBusyAndLinkedTeams) {
  team.PlayerId = 700;
  team.TeamRoleByte = 2;
  // The id is little-endian: BD 02 is 0x2BD = 701, and BC 02 is 700, the player's own id.
  EXPECT_TRUE(Receive(Bytes({13, 4, 0xBD, 2, 0, 0})));  // 701 left; the player still has a team
  EXPECT_EQ(team.Calls, std::vector<std::string>{"left team 701"});
  team.Calls.clear();
  EXPECT_TRUE(Receive(Bytes({13, 4, 0xBC, 2, 0, 0})));  // the player himself
  EXPECT_EQ(team.Calls, (std::vector<std::string>{"left team 700", "target kind 1", "member buttons"}));
  team.Calls.clear();
  // With the role byte at 0 the member buttons are reset even though somebody else left; with 2,
  // above, they were left alone.
  team.TeamRoleByte = 0;
  EXPECT_TRUE(Receive(Bytes({13, 4, 0xBD, 2, 0, 0})));  // no team left
  EXPECT_TRUE(team.Called("member buttons"));

  team.Calls.clear();
  // The two 13/2 bodies lead to one notice between them. The byte is required, as the last check
  // shows.
  EXPECT_TRUE(Receive(Bytes({13, 2, 1})));
  EXPECT_TRUE(Receive(Bytes({13, 2, 0})));
  EXPECT_TRUE(Receive(Bytes({13, 7, 9, 0, 0, 0})));
  // 13/8 carries no id and clears the link by setting it to 0.
  EXPECT_TRUE(Receive(Bytes({13, 8})));
  EXPECT_EQ(team.Calls,
            (std::vector<std::string>{"notice " + Big5("對方忙碌中") + " 2000", "linked team 9", "linked team 0"}));
  EXPECT_FALSE(Receive(Bytes({13, 2})));
}

TEST_F(TeamMessagesTest, TeamListsStopAtAFourthMember) {
  // Each team is a 32-bit id, a member count and that many 32-bit ids: team 1 with members 2 and
  // 3, then team 4 with none.
  const std::string two = Bytes({13, 6, 1, 0, 0, 0, 2, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0});
  const TeamList list = TeamList::Decode(BodyReader(two));
  ASSERT_EQ(list.Teams.size(), 2u);
  EXPECT_EQ(list.Teams[0].Members, (std::vector<uint32_t>{2, 3}));
  EXPECT_TRUE(list.Teams[1].Members.empty());
  EXPECT_FALSE(list.Truncated);
  EXPECT_EQ(list.Encode(), two);
  // The added team 5 announces four members. It is not stored, not even with its first three, and
  // the list is marked as truncated; the two teams before it stay.
  const std::string four = two + Bytes({5, 0, 0, 0, 4, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0});
  const TeamList over = TeamList::Decode(BodyReader(four));
  EXPECT_EQ(over.Teams.size(), 2u);
  EXPECT_TRUE(over.Truncated);
  // The header takes 2 bytes and the first team 4 + 1 + 8 = 13, so a cut at 15 falls exactly
  // between the teams and looks like a complete list. Every other cut splits a record.
  for (std::size_t cut = 3; cut < two.size(); ++cut)
    EXPECT_EQ(TeamList::Decode(BodyReader(std::string_view(two).substr(0, cut))).Truncated, cut != 15) << cut;
  // The second id has three of its four bytes and is dropped.
  EXPECT_EQ(Dec<IdList>(Bytes({13, 11, 1, 0, 0, 0, 2, 0, 0})).Ids, std::vector<uint32_t>{1});
}

TEST_F(TeamMessagesTest, FriendListFillsEntriesAndFaultsPastFifty) {
  // Builds a single friend record through its own writer, so the test depends on the id and not on
  // the layout of the other fields.
  auto record = [](uint32_t id) {
    BodyWriter w;
    FriendRecord{id, "n", {}, 0, 0, "", ""}.Write(w);
    return w.Take();
  };
  // Ids 100 and 101 are special: both go to entry 0 and neither is counted. The ordinary ids 5001
  // and 5002 take the entries from 1 on, so the count is 2 although four records arrived.
  std::string body = Bytes({14, 5}) + record(100) + record(5001) + record(5002) + record(101);
  EXPECT_TRUE(Receive(body));
  EXPECT_EQ(team.FriendCount, 2);
  EXPECT_TRUE(team.Called("friend 0 101"));  // the second special id overwrites entry 0
  EXPECT_TRUE(team.Called("friend 2 5002"));
  EXPECT_TRUE(team.Called("friends redrawn"));
  team.Calls.clear();
  body = Bytes({14, 5});
  // The ids run from 1001 to 1051 and so avoid the special ones. Record 50 fills entry 50 and the
  // next one faults. The count is still set to 50, but the redraw is not reached.
  for (uint32_t id = 1; id <= 51; ++id) body += record(1000 + id);
  EXPECT_FALSE(Receive(body));
  EXPECT_EQ(team.FriendCount, 50);
  EXPECT_TRUE(team.Called("friend 50 1050"));
  EXPECT_FALSE(team.Called("friends redrawn"));
  EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(TeamMessagesTest, LettersInvitationAnswersAndTexts) {
  const std::string letter = MailLetter{77, 3.0, "yo"}.Encode();
  EXPECT_TRUE(Receive(letter));
  // The order matters here: the letter is stored first, then the blinking starts, then the new
  // mail is marked.
  EXPECT_EQ(team.Calls, (std::vector<std::string>{"mail 77 3 yo", "mail blinks", "new mail marked"}));
  EXPECT_EQ(sound.Heard(), std::vector<std::string>{"sound\\wav0155.wav"});
  EXPECT_EQ(MailLetter::Decode(BodyReader(letter)).Encode(), letter);

  team.WorldNames[88] = "Al";
  const struct {
    uint8_t answer;
    const char* tail;
  } answers[] = {{1, " 接受好友的邀請"}, {2, " 拒絕加入好友"}, {3, " 無回應"}, {4, "對方忙碌中"}};
  for (const auto& a : answers) {
    team.Calls.clear();
    EXPECT_TRUE(Receive(Bytes({14, 3, 88, 0, 0, 0, a.answer})));
    EXPECT_TRUE(team.Called("notice " + Big5("玩家 ") + "Al" + Big5(a.tail) + " 2000"));
    EXPECT_TRUE(team.Called("friend target 88"));
    // Every answer sets the friend target, but only answer 1 adds the friend.
    EXPECT_EQ(team.Called("friend added 88"), a.answer == 1);
  }

  team.Calls.clear();
  // Player 5 is set up as cached, holding a slot and being a friend, so one profile text has to
  // reach all three places.
  team.Cached[5] = "x";
  team.Slots[5] = 9;
  team.Friends = {5};
  // The length byte says 16 while 17 bytes follow: 15 letters and the two bytes of one Big5
  // character. The announced length therefore ends in the middle of that character.
  const std::string text = Bytes({14, 7, 5, 0, 0, 0, 16}) + std::string(15, 'a') + Big5("中");
  EXPECT_TRUE(Receive(text));
  const std::string kept(14, 'a');  // 14 bytes kept, the lead byte not left dangling
  EXPECT_EQ(team.Calls,
            (std::vector<std::string>{"cached profile " + kept, "look copied 5 9", "friend profile " + kept}));
  for (uint8_t sub : {10, 12, 15}) EXPECT_TRUE(Receive(Bytes({14, sub})));
  EXPECT_TRUE(team.Called("notice " + Big5("寄出的信件已經滿了") + " 2000"));
  EXPECT_TRUE(team.Called("notice " + Big5("對方好友已經滿了") + " 1500"));
  EXPECT_TRUE(team.Called("notice " + Big5("對方在小遊戲中，無法與您結交好友") + " 1500"));
}

TEST_F(TeamMessagesTest, MailboxAndFriendStateRecords) {
  // The name sits in a fixed field of ten bytes behind its length byte, so "Bo" is followed by
  // eight zeros. The text starts after the field and runs to the end.
  const std::string letter = Bytes({14, 16, 2, 7, 0, 0, 0, 2}) + "Bo" + std::string(8, '\0') + "dear";
  const MailboxMessage message = MailboxMessage::Decode(BodyReader(letter));
  EXPECT_EQ(message.SenderName, "Bo");
  EXPECT_EQ(message.Text, "dear");
  EXPECT_EQ(message.Encode(), letter);
  // With 3 after the sub-code the body is complete at three bytes; with 1 the missing fields are a
  // fault.
  EXPECT_EQ(Dec<MailboxMessage>(Bytes({14, 16, 3})).Encode(), Bytes({14, 16, 3}));
  EXPECT_THROW(Dec<MailboxMessage>(Bytes({14, 16, 1})), RangeFault);
  // A record is an id and one state byte. The second lacks its state and is left out.
  const std::string states = Bytes({14, 9, 1, 0, 0, 0, 3, 2, 0, 0, 0});
  EXPECT_EQ(FriendStates::Decode(BodyReader(states)).Records.size(), 1u);
}

}  // namespace
}  // namespace net::testing
