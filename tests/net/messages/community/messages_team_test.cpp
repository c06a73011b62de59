// Groups 13, 14 and 18: party requests and answers, mail and friend
// requests, the letter the protocol hands on, and the records the friends
// list and the team manager read.
#include <functional>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/community/team_messages.h"
#include "testkit/heard_sounds.h"

namespace net::testing {
namespace {

// Adds just the mail blink to the shared road fakes. It is noted as "mail blinks" in the same list
// as the other calls.
class TeamFakes : public RoadFakes {
 public:
  void StartMailBlink() override { Note("mail blinks"); }
};

// Fixture in which one TeamFakes object is registered for eight services, so calls that arrive
// through different seams land in one place. The object is declared before the registrations, so
// it is built before them and destroyed after them.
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

  // Empties the sink first, so the returned bodies belong to this one request. An empty result
  // means that the plain SendMsg road sent nothing for that group and sub-code.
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
  // The lambdas below use this without capturing it, which works only because it is a const
  // integer set from a constant. Its four different bytes make the order on the wire visible:
  // 0x0A0B0C0D goes out as 0D 0C 0B 0A.
  const uint32_t target = 0x0A0B0C0D;
  struct Case {
    std::function<void()> send;
    std::string body;
  };
  // Ids take four bytes, low byte first: 5001 is 0x1389 and goes out as 89 13 00 00. The order of
  // the rows matters, because the mail row is read again below as index 7 and the rename row as
  // index 11.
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
         // After the two header bytes come a one-byte recipient count, four bytes for each
         // recipient and then the text, which has no length and no terminator.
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
    SCOPED_TRACE(std::to_string(uint8_t(c.body[0])) + "/" + std::to_string(uint8_t(c.body[1])));
    sink.Bodies.clear();
    c.send();
    // Comparing the whole list also fails if a sender puts out a second body.
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{c.body});
  }
  EXPECT_EQ(MailSend::Decode(BodyReader(cases[7].body)).Encode(), cases[7].body);
  EXPECT_EQ(PartnerRenameRequest::Decode(BodyReader(cases[11].body)).Encode(), cases[11].body);
  // Nothing without a recipient, and nothing for the garrison or other subs.
  sink.Bodies.clear();
  SendMail({{}, "hi"});
  EXPECT_TRUE(sink.Bodies.empty());
  // The count is a single byte, so 255 is the most it can hold; 256 would wrap to 0.
  SendMail({std::vector<uint32_t>(256, 1), "hi"});
  EXPECT_TRUE(sink.Bodies.empty()) << "more recipients than the count byte holds";
  EXPECT_TRUE(Sent(14, 1).empty());
  EXPECT_TRUE(Sent(17, 2).empty());
  EXPECT_TRUE(Sent(18, 2).empty());
  EXPECT_TRUE(Sent(13, 2).empty());
}

TEST_F(TeamMessagesTest, TeamListsStopAtAFourthMember) {
  // Each team is an id of four bytes, a member count of one byte and the member ids. Here team 1
  // has members 2 and 3, and team 4 has none.
  const std::string two = Bytes({13, 6, 1, 0, 0, 0, 2, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0});
  const TeamList list = TeamList::Decode(BodyReader(two));
  ASSERT_EQ(list.Teams.size(), 2u);
  EXPECT_EQ(list.Teams[0].Members, (std::vector<uint32_t>{2, 3}));
  EXPECT_TRUE(list.Teams[1].Members.empty());
  EXPECT_FALSE(list.Truncated);
  EXPECT_EQ(list.Encode(), two);
  const std::string four = two + Bytes({5, 0, 0, 0, 4, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0});
  const TeamList over = TeamList::Decode(BodyReader(four));
  // The third team claims four members, so it is dropped whole and the list is marked, while the
  // two teams before it stay.
  EXPECT_EQ(over.Teams.size(), 2u);
  EXPECT_TRUE(over.Truncated);
  // Of these cuts only 15 falls between two teams: 2 header bytes, 4 for the id, 1 for the count
  // and 8 for two members. Every other cut splits a team and must set the mark.
  for (std::size_t cut = 3; cut < two.size(); ++cut)
    EXPECT_EQ(TeamList::Decode(BodyReader(std::string_view(two).substr(0, cut))).Truncated, cut != 15) << cut;
  // The second id has just two of its four bytes, so it is left out without a fault.
  EXPECT_EQ(Dec<IdList>(Bytes({13, 11, 1, 0, 0, 0, 2, 0, 0})).Ids, std::vector<uint32_t>{1});
}

TEST_F(TeamMessagesTest, LettersInvitationAnswersAndTexts) {
  // The letter itself is the community's (tests/community).
  const std::string letter = MailLetter{77, 3.0, "yo"}.Encode();
  EXPECT_EQ(MailLetter::Decode(BodyReader(letter)).Encode(), letter);
  // A letter with no text is whole; one cut inside its time stamp is not.
  const std::string empty = MailLetter{77, 3.0, ""}.Encode();
  EXPECT_EQ(MailLetter::Decode(BodyReader(empty)).Text, "");
  // A cut letter throws, unlike a cut team list, which keeps its whole entries and sets a mark.
  EXPECT_THROW(MailLetter::Decode(BodyReader(std::string_view(empty).substr(0, 13))), RangeFault);

  // The invitation answers, the text change and the notices of group 14 are
  // the friends list's (tests/community).
}

TEST_F(TeamMessagesTest, MailboxAndFriendStateRecords) {
  // The name carries its length, here 2, ahead of it. The text comes last and runs to the end of
  // the body.
  const std::string letter = Bytes({14, 16, 2, 7, 0, 0, 0, 2}) + "Bo" + std::string(8, '\0') + "dear";
  const MailboxMessage message = MailboxMessage::Decode(BodyReader(letter));
  EXPECT_EQ(message.SenderName, "Bo");
  EXPECT_EQ(message.Text, "dear");
  EXPECT_EQ(message.Encode(), letter);
  EXPECT_EQ(Dec<MailboxMessage>(Bytes({14, 16, 3})).Encode(), Bytes({14, 16, 3}));
  // Sub-sub-code 3 is whole at three bytes, but 1 needs more after it and so faults.
  EXPECT_THROW(Dec<MailboxMessage>(Bytes({14, 16, 1})), RangeFault);
  // A record is an id and one state byte. The second id has no state byte after it, so only the
  // first record counts.
  const std::string states = Bytes({14, 9, 1, 0, 0, 0, 3, 2, 0, 0, 0});
  EXPECT_EQ(FriendStates::Decode(BodyReader(states)).Records.size(), 1u);
}

}  // namespace
}  // namespace net::testing
