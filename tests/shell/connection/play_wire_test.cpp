// The messages of play on the wire: server bodies written field by field,
// through the loopback server, the game connection and the real dispatcher,
// to the owners' handlers; the client's bodies against their golden bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "body_table_fixture.h"
#include "connection_fixture.h"
#include "net/messages/account/prize_claim_messages.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/community/team_messages.h"
#include "net/messages/events/event_messages.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/play_messages.h"
#include "net/messages/player/mark_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/scene/npc_state_messages.h"
#include "net/messages/tools/game_master_messages.h"
#include "seams/chat.h"
#include "seams/community_team.h"
#include "seams/events.h"
#include "seams/hud.h"
#include "tests/shell/road_wiring.h"
#include "wire_body.h"

namespace shell {
namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

// Two fighters, the second not placed.
std::string FightStartBody() {
  // The head is 15 bytes: group and sub-code, then 13 bytes of fields ending in the 16-bit music
  // number 46. Each Fighter call adds 37 bytes, so the body is 15 + 2 * 37 = 89 bytes long. The
  // second record carries 255 where the first has 3, and it is the one the decode test expects to
  // be not placed. The size check in that test depends on this layout.
  return Wire(11, 250)
      .U8(1)
      .U8(2)
      .U32(59010)
      .U8(0)
      .U8(1)
      .U8(0)
      .U8(4)
      .U8(1)
      .U16(46)
      .Fighter(true, 2, 5000, 3, 4)
      .Fighter(true, 3, 60001, 255, 2)
      .Body();
}

// Each row holds a name for failure messages, the body, the shortest length that still decodes,
// and a function that decodes the body and encodes it again. The length counts the two bytes of
// group and sub-code. For the named line it is 2 + 4 + 1 + 4 + 1 = 12 of 14 bytes: the id, the
// name's length, the name and one more byte must be there, while the closing text may be cut to
// nothing. A row with 2 needs no field at all.
std::vector<ServerBody> ServerBodies() {
  // Two Big5 characters make four bytes. The named line and the lottery write that count by hand
  // as U8(4), so another name would change both the count and their minimum of 12. The partner's
  // name has no count and runs to the end of the body.
  const std::string name = base::Big5Text("阿明");
  return {
      {"system line", Wire(2, 0).U32(0).Text(base::Big5Text("系統")).Body(), 2, Via<net::ChatLine>()},
      {"all-area line", Wire(2, 1).U32(5000).Text("hello").Body(), 2, Via<net::ChatLine>()},
      {"whisper", Wire(2, 3).U32(150).Text("psst").Body(), 2, Via<net::ChatLine>()},
      {"announcement", Wire(2, 11).U32(0).Text("news").Body(), 2, Via<net::ChatLine>()},
      {"named line", Wire(2, 10).U32(5000).U8(4).Text(name).U8(1).Text("yo").Body(), 12, Via<net::ChatNamedLine>()},
      {"reminder", Wire(2, 12).Text("mind").Body(), 2, Via<net::ChatReminder>()},
      {"channel closed", Wire(2, 13).U8(5).Body(), 3, Via<net::ChannelClosed>()},
      // A winner whose name runs past the body faults, as a named line does.
      {"lottery", Wire(2, 15).U16(10000).U16(10001).U8(3).U8(4).Text(name).Body(), 12, Via<net::LotteryLine>()},
      {"attribute with flag", Wire(8, 1).U8(25).U8(2).U32(5).U32(0xFFFFFFFF).U8(1).Body(), 4,
       Via<net::AttributeValue>()},
      {"attribute", Wire(8, 1).U8(26).U8(1).U32(70000).U32(3).Body(), 4, Via<net::AttributeValue>()},
      {"partner attribute", Wire(8, 2).U8(4).U16(2).U8(25).U8(1).U32(9).U32(0).U8(0).Body(), 7,
       Via<net::PartnerAttributeValue>()},
      {"prize claim window", Wire(21, 1).U8(2).Body(), 3, Via<net::PrizeClaimOpen>()},
      {"fight start", FightStartBody(), 13, Via<net::FightStart>()},
      {"supporting fighters", Wire(11, 5).U8(9).Fighter(false, 3, 60001, 2, 3).Body(), 3, Via<net::SupportFighters>()},
      {"fighter list", Wire(11, 251).U8(2).Fill(21, 0x11).Fill(21, 0x22).Body(), 3, Via<net::FighterList>()},
      {"fight states", Wire(11, 4).U8(2).U32(5000).U16(3).U8(1).U8(2).U32(5001).U16(4).U8(0).Body(), 2,
       Via<net::FightStates>()},
      {"field items", Wire(11, 13).U8(1).U8(2).Fill(6, 0x31).Fill(6, 0x32).Body(), 4, Via<net::FieldItems>()},
      {"fighter leaves the fight", Wire(11, 0).U32(5000).U16(0).Body(), 2, Via<net::FightLeave>()},
      {"cell value", Wire(11, 18).U8(1).U8(2).U32(99).Body(), 4, Via<net::FightCell>()},
      {"cell light", Wire(11, 16).U8(1).U8(4).U8(5).Body(), 5, Via<net::FightCellEffect>()},
      {"fight hold", Wire(11, 7).U8(1).U8(3).Body(), 4, Via<net::FightHold>()},
      {"auto-heal count", Wire(11, 9).U8(3).U8(1).Body(), 4, Via<net::AutoHealCount>()},
      {"join refusal", Wire(11, 3).U8(2).Body(), 3, Via<net::FightByte>()},
      {"active side", Wire(11, 12).U8(1).Body(), 3, Via<net::FightByte>()},
      {"escape", Wire(11, 11).U32(5000).Body(), 2, Via<net::FightId>()},
      {"fighter value", Wire(11, 252).U32(5000).U16(1).U32(2).U32(3).Body(), 2, Via<net::FighterValue>()},
      {"field value", Wire(11, 253).U8(1).U32(2).U8(3).Body(), 8, Via<net::FieldValue>()},
      {"action results",
       Wire(50, 1).U16(8).U8(1).U8(2).U16(901).U8(0).U8(1).U8(3).U8(4).U16(6).U8(5).U8(6).U16(902).U8(2).U8(3).Body(),
       2, Via<net::ActionResults>()},
      {"skill use results", Wire(51, 1).U8(1).U8(2).U8(25).U32(300).U8(3).U8(4).U8(26).U32(7).Body(), 2,
       Via<net::SkillUseResults>()},
      {"fight count", Wire(52, 1).U16(12).Body(), 2, Via<net::FightCount>()},
      {"ally joins", Wire(53, 6).U8(1).U32(5001).U32(300).U8(2).Body(), 12, Via<net::HelpersJoin>()},
      {"ally shouts", Wire(53, 14).U8(1).U32(0).U32(300).U8(1).U8(3).U8(4).Body(), 14, Via<net::HelpersJoin>()},
      {"skill effect", Wire(53, 1).U8(1).U8(2).U8(3).U16(901).Body(), 5, Via<net::FightEvent>()},
      {"applied to cells", Wire(53, 4).U16(7).U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).Body(), 6, Via<net::FightEvent>()},
      {"fighter marked", Wire(53, 16).U32(5000).U8(3).U8(4).Body(), 8, Via<net::FightEvent>()},
      {"mark added", Wire(24, 1).U16(1234).U8(2).Body(), 5, Via<net::MarkChange>()},
      {"mark deleted", Wire(24, 4).U16(1234).Body(), 2, Via<net::MarkDelete>()},
      {"mark list", Wire(24, 6).U8(0).U16(1).U8(2).U8(200).U16(2).U8(1).Body(), 2, Via<net::MarkList>()},
      {"mark digits", Wire(24, 7).U8(3).U8(1).U8(4).U8(0).Body(), 2, Via<net::MarkDigits>()},
      {"server question", Wire(16, 1).U8(199).U8(2).Text("Q?").U8(1).Text("a").U8(0).U8(0).Text("dd").Body(), 4,
       Via<net::ServerQuestion>()},
      {"question result", Wire(16, 2).U8(1).U8(1).Body(), 4, Via<net::QuestionResult>()},
      {"friend list",
       Wire(14, 5)
           .U32(5001)
           .U8(3)
           .Text("pal")
           .U8(1)
           .U8(2)
           .U8(3)
           .U8(4)
           .U8(5)
           .U8(6)
           .U32(9)
           .U32(8)
           .U8(1)
           .Text("t")
           .U8(0)
           .Body(),
       2, Via<net::FriendList>()},
      {"party request", Wire(13, 1).U32(5001).U8(2).Body(), 7, Via<net::IdByteBody>()},
      {"request answered", Wire(13, 3).U8(1).U32(5001).Body(), 3, Via<net::TeamAnswer>()},
      {"teams", Wire(13, 6).U32(1).U8(2).U32(2).U32(3).U32(4).U8(0).Body(), 2, Via<net::TeamList>()},
      {"team refresh", Wire(13, 11).U32(1).U32(2).Body(), 2, Via<net::IdList>()},
      // A letter needs its sender and its time; its text may be empty.
      {"letter", Wire(14, 1).U32(77).Fill(8, 0).Text("hi").Body(), 14, Via<net::MailLetter>()},
      {"text change", Wire(14, 7).U32(5).U8(2).Text("ab").Body(), 7, Via<net::PlayerTextChange>()},
      {"friend states", Wire(14, 9).U32(1).U8(3).U32(2).U8(1).Body(), 2, Via<net::FriendStates>()},
      {"black list", Wire(14, 13).U8(0).Text("xx").Body(), 3, Via<net::BlackListResult>()},
      {"mailbox letter", Wire(14, 16).U8(2).U32(7).U8(2).Text("Bo").Fill(8, 0).Text("dear").Body(), 8,
       Via<net::MailboxMessage>()},
      {"partner joins", Wire(15, 1).U32(5000).U32(60001).Fill(5, 9).Body(), 2, Via<net::PartnerJoin>()},
      {"partner named", Wire(15, 9).U32(5000).U8(3).Text(name).Body(), 7, Via<net::PartnerNameChange>()},
      {"vehicle placed", Wire(15, 10).U8(1).U32(5000).U16(3).Body(), 3, Via<net::VehiclePlaced>()},
      {"vehicle state", Wire(15, 12).U8(1).U32(2).U16(3).U32(4).U32(5).Body(), 3, Via<net::VehicleState>()},
      {"partner equipment", Wire(15, 26).U8(1).U32(2).U32(3).U16(10000).U16(10001).Body(), 3, Via<net::HumanItems>()},
      {"star pick", Wire(15, 20).U8(1).U8(2).Body(), 4, Via<net::StarPick>()},
      {"mercenary time", Wire(15, 24).U16(1500).Body(), 2, Via<net::MercenaryTime>()},
      {"bag value", Wire(15, 29).U8(3).U32(9).Body(), 3, Via<net::BagSlotValue>()},
      {"line-up", Wire(19, 9).U8(2).U16(1).U16(2).Body(), 3, Via<net::PartnerLineup>()},
      {"partner duty", Wire(19, 6).U8(3).U8(1).Body(), 4, Via<net::PartnerDuty>()},
      {"script step", Wire(20, 1).U8(1).U16(2).U8(3).U8(4).U8(5).U16(6).U8(7).U32(8).U16(9).Body(), 2,
       Via<net::ScriptStepBody>()},
      {"hunt winner", Wire(20, 26).U8(2).U32(9).U8(2).Text("Al").Body(), 8, Via<net::HuntWinner>()},
      {"winners' names", Wire(20, 55).U8(4).Text("A,B").Body(), 3, Via<net::EventSubSub>()},
      {"NPC walks", Wire(22, 2).U16(1).U16(10).U16(20).U8(5).Body(), 9, Via<net::NpcPoint>()},
      {"NPC timed", Wire(22, 3).U16(1).U16(3).U16(0).Body(), 2, Via<net::NpcSeconds>()},
      {"NPC shown", Wire(22, 6).U16(1).U8(7).Body(), 5, Via<net::NpcByte>()},
      {"NPC actions", Wire(22, 9).U16(1).U8(2).U8(3).Body(), 6, Via<net::NpcTwoBytes>()},
  };
}

class PlayWireTest : public BodyTableFixture {
 protected:
  // The fixture gets the whole table here, which is why the round-trip and cut tests below name no
  // bodies of their own to check.
  PlayWireTest() : BodyTableFixture(ServerBodies()) {}
};

// Equal bytes show that encoding undoes decoding, not that a value landed in the right member: two
// fields of one size swapped in both directions would still match. The fight start therefore has a
// test of its own that looks at the values.
TEST_F(PlayWireTest, ServerBodiesReachTheOwnersAndEncodeToTheSameBytes) { ExpectBodiesRoundTrip(); }

TEST_F(PlayWireTest, ClientBodiesMatchTheirGoldenBytesAndEntryIsAnswered) {
  testing::TestRoad road(protocol_);  // the entry's answer is the road's
  conn_.SetTraceLog(true);
  // The script runs in this order, so the sends below must keep it. Numbers are little-endian:
  // 12345 is 0x3039 and goes out as 39 30 00 00. In the claim 15 is group 21, and each of its two
  // texts follows a length byte of 04. After the server's 05 04 the client has to answer 17 36,
  // which is 23/54.
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("02 01 68 69")))
            .Expect(BodyPattern::Exact(Hex("02 03 39 30 00 00 68 69")))
            .Expect(BodyPattern::Exact(Hex("15 02 04 56 5A 37 37 04 70 77 39 39")))
            .Send(Hex("05 04"))
            .Expect(BodyPattern::Exact(Hex("17 36")))
            .Close());
  // The first value becomes the sub-code. Only the second line, of kind 3, has its id on the wire;
  // the line of kind 1 goes out as the bare text after the two head bytes.
  net::SendChatLine({1, 0, "hi"}, true);
  net::SendChatLine({3, 12345, "hi"}, true);
  net::SendPrizeClaim({2, "VZ77", "pw99"});
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  // The claim is traced without its password.
  EXPECT_NE(std::find(log_.begin(), log_.end(), "send: 21/2 (carries a password; withheld)"), log_.end());
  // The search for the withheld line comes first because it proves the claim was logged at all;
  // without it this loop would also pass on an empty log.
  for (const std::string& line : log_) EXPECT_EQ(line.find("pw99"), std::string::npos) << line;
}

// The fight start: two whole records, the remainder ignored, the second
// fighter not placed.
TEST_F(PlayWireTest, FightStartWithATrailingRemainder) {
  // Ten bytes are fewer than the 37 of a fighter record, so they cannot be taken for a third
  // fighter.
  const std::string body = FightStartBody() + std::string(10, '\x55');
  ASSERT_EQ(body.size(), 15u + 2 * 37 + 10);
  Start(LoopbackScript().Send(body));
  // The script has no closing step here, so the wait ends on the first body the recorder has
  // stored rather than on the server being done.
  ASSERT_TRUE(RunFrames([&] { return !received_.empty(); })) << Transcript();
  const net::FightStart start = net::FightStart::Decode(net::BodyReader(received_[0]));
  ASSERT_EQ(start.Fighters.size(), 2u);
  EXPECT_EQ(start.Variant, 1);
  EXPECT_EQ(start.EntryId, 59010u);
  EXPECT_TRUE(start.SetupFlag);
  EXPECT_EQ(start.TurnTime(), 50);
  // The number 46 from the body is padded to four digits to make the file name.
  EXPECT_EQ(start.MusicFile(), "Sound\\BGM0046.wav");
  EXPECT_TRUE(start.Fighters[0].Placed());
  EXPECT_EQ(start.Fighters[0].Id, 5000u);
  // These two values are not passed in by FightStartBody; they come from the wire helper that
  // writes a fighter, and must change together with it.
  EXPECT_EQ(start.Fighters[0].Attributes[0], 100);
  EXPECT_EQ(start.Fighters[0].Attributes[22], 1);
  EXPECT_FALSE(start.Fighters[1].Placed());
  // Encoding gives the 89 bytes without the ten extra ones, so the remainder is dropped while
  // decoding. The check after it keeps only the 15 bytes of the head: the same head now yields no
  // fighters, so the whole records present decide how many are read.
  EXPECT_EQ(start.Encode(), FightStartBody());
  // No fighters at all.
  EXPECT_TRUE(net::FightStart::Decode(net::BodyReader(std::string_view(body).substr(0, 15))).Fighters.empty());
}

// Every cut of every body: short bodies fault with one "error: " line, the
// rest decode what they hold; the next body is always handled.
TEST_F(PlayWireTest, CutBodiesFaultOnceOrDecodeWhatTheyHold) {
  // The body sent after a cut one is a reminder, which decodes from its two head bytes alone. It
  // cannot fault for its own sake, so its arrival shows that the connection and the dispatcher go
  // on after a fault.
  ExpectCutsFaultOnceOrDecode(Wire(2, 12).Text("next").Body(), 1);
}

// The party and event senders on the wire, against their golden bytes.
struct PartyWindows {
  // 5001 is 0x1389, which is the 89 13 00 00 in the expected party request.
  uint32_t PartyTargetId() const { return 5001; }
  // Zero means that no request has come yet. The join test waits for this to change, so the id its
  // server sends must not be zero.
  uint32_t Asker = 0;
};

// Takes the place of the event manager for the message handlers and the trigger sender, which
// reach it as the seams::Events service. It keeps what they report as plain flags, so the test can
// play the manager's frame update itself.
class EventManagerFake : public seams::Events {
 public:
  uint8_t TriggerKind() override { return 1; }
  uint16_t TriggerIndex() override { return 12; }
  void SetAwaitingAnswer(bool on) override { Awaiting = on; }
  void SetStepDone(bool on) override { StepDone = on; }
  void RunScriptStep() override { StepDone = true; }  // the step finishes at once
  // Awaiting and StepDone are set through the seam by the code under test, StepDone also by the
  // fake's own RunScriptStep. Ended is set only by the test's receiver for 20/8.
  bool Awaiting = false, StepDone = false, Ended = false;
};

TEST_F(PlayWireTest, PartyAndMailRequestsMatchTheirGoldenBytes) {
  PartyWindows windows;
  // The letter is 0E 01, a count of 02, the ids 1 and 2 in four bytes each, then the text with no
  // length before it. The last body is 19/2 with nothing after the head.
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("0D 01 89 13 00 00")))
            .Expect(BodyPattern::Exact(Hex("0E 01 02 01 00 00 00 02 00 00 00 68 69")))
            .Expect(BodyPattern::Exact(Hex("13 02")))
            .Close());
  net::SendTeamId(1, windows.PartyTargetId());
  net::SendMail({{1, 2}, "hi"});
  protocol_.SendMsg(net::MsgPartnerDeploy, 2, 0);
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

// A join request nobody answers: the box closes itself after 5 seconds and
// the answer "no answer" goes back with the asker's id.
TEST_F(PlayWireTest, AnUnansweredJoinRequestIsAnsweredWithThree) {
  PartyWindows windows;
  uint32_t askedAt = 0;
  // The id and the time are stored in the same call, so once the asker is seen to be set, askedAt
  // is valid too. Both are captured by reference and live until the test ends.
  protocol_.RegisterReceiver(net::MsgTeam, 1, [&](const net::BodyReader& body) {
    windows.Asker = net::IdByteBody::Decode(body).Id;
    askedAt = clock_.TickCount();
  });
  // The asker 7001 is 0x1B59, hence 59 1B 00 00 at the end of the expected answer.
  Start(LoopbackScript()
            .Send(Wire(13, 1).U32(7001).U8(2).Body())
            .Wait(5000)
            .Expect(BodyPattern::Exact(Hex("0D 03 03 59 1B 00 00")))
            .Close());
  ASSERT_TRUE(RunFrames([&] { return windows.Asker != 0; })) << Transcript();
  // The test does the box's waiting itself, on the same clock that stamped the request. The 5000
  // ms count from the request's arrival, not from the start of the test.
  ASSERT_TRUE(RunFrames([&] { return clock_.TickCount() - askedAt >= 5000; }));
  // The two threes differ in role: Sub is the message's sub-code and Answer the value after it,
  // which gives 0D 03 03 on the wire.
  net::SendTeamAnswer({.Sub = 3, .Answer = 3, .PlayerId = windows.Asker});
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

// An event run: the trigger, a step, the next-step requests while steps
// finish, and the end.
TEST_F(PlayWireTest, AnEventRunsFromTheTriggerToItsEnd) {
  EventManagerFake manager;
  // The fake is declared before this registration and so outlives it. It has to be in place before
  // the trigger is sent or a step arrives, since both work on the current service.
  base::ScopedService<seams::Events> useManager(manager);
  net::RegisterPlayMessages(protocol_);  // the protocol's own handlers of group 20, not the recorders
  // Registered after the play messages, so that 20/8 ends in this receiver and not in one
  // registered before it.
  protocol_.RegisterReceiver(net::MsgEvent, 8, [&](const net::BodyReader&) { manager.Ended = true; });
  const std::string step = Wire(20, 1).U8(1).U16(2).U8(3).U8(1).U8(5).U16(6).U8(7).U32(8).U16(9).Body();
  // The trigger's kind 1 is its sub-code and its index 12 follows as 0C 00. The step is answered
  // with 20/6, the server's 20/10 must lead to a second 20/6, and 20/8 ends the run.
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("14 01 0C 00")))
            .Send(step)
            .Expect(BodyPattern::Exact(Hex("14 06")))
            .Send(Hex("14 0A"))
            .Expect(BodyPattern::Exact(Hex("14 06")))
            .Send(Hex("14 08"))
            .Close());
  net::SendEventTrigger({manager.TriggerKind(), manager.TriggerIndex()});
  // Checked before any frame runs, so it is the sender itself that has marked the manager as
  // waiting and not a message from the server.
  EXPECT_TRUE(manager.Awaiting);
  // The event manager's frame update: a finished step asks for the next one.
  ASSERT_TRUE(RunFrames([&] {
    // Both flags count: a step may be done while an answer is still due, and no request may go out
    // then.
    if (manager.StepDone && !manager.Awaiting) {
      // Cleared before the send, so one finished step gives one request. Left set, it would send
      // 20/6 again on the next frame, and the second request would no longer depend on 20/10.
      manager.StepDone = false;
      protocol_.SendMsg(net::MsgEvent, 6, 0);
    }
    // The script can be done before its last body is handled, so the wait also needs the 20/8
    // receiver to have run.
    return manager.Ended && server_->Done();
  })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  EXPECT_EQ(ErrorLines(), 0u);
}

}  // namespace
}  // namespace shell
