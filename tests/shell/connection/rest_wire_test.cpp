// The remaining message groups on the wire: server bodies written field by
// field, through the loopback server, the game connection and the real
// dispatcher, to recording handlers on the owners' lines; the client's bodies
// against their golden bytes.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "body_table_fixture.h"
#include "connection_fixture.h"
#include "guild/organ_emblems.h"
#include "net/messages/city/city_messages.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/gps_board_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/messages/minigames/arcade_messages.h"
#include "net/messages/minigames/minigame_messages.h"
#include "net/messages/minigames/table_game_messages.h"
#include "net/messages/missions/activity_messages.h"
#include "net/messages/missions/dungeon_messages.h"
#include "net/messages/missions/siege_messages.h"
#include "net/messages/play_messages.h"
#include "net/messages/player/progress_messages.h"
#include "net/messages/trade/mall_messages.h"
#include "rest_bodies.h"
#include "seams/chat.h"
#include "seams/city.h"
#include "seams/community.h"
#include "seams/crafting.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "seams/minigames.h"
#include "seams/missions.h"
#include "seams/shops.h"
#include "seams/tools.h"
#include "wire_body.h"

namespace shell {
namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

// A sent body as the loopback server must see it: the call and the golden bytes.
struct GoldenSend {
  // These two numbers are the first two bytes of the body, so 57 and 6 must open the golden text
  // as "39 06".
  uint8_t group, sub;
  // What reaches the wire of this integer depends on the call: 57/6 leaves it out, 88/9 with
  // 0x0107 sends the low byte 07, and 88/10 with 5 sends four bytes, 05 00 00 00.
  int32_t extra;
  // The whole body as hex text, head bytes included. It is matched exactly, so a byte too many or
  // too few fails just as a wrong value does.
  const char* hex;
};

// A body its owner queues through a typed sender: the call and the golden bytes.
struct TypedSend {
  // The closure runs in SendEach, after the whole table is built. Whatever it captures by
  // reference must therefore be declared before the table and outlive it.
  std::function<void()> send;
  const char* hex;
};

// A test lists its sends once, turns the list into the server's script with GoldenScript, passes
// the closed script to Start, replays the same list with SendEach and ends with
// ExpectScriptPassed. Script and sends must keep the same order, because the expectations are laid
// down one after another.
class RestWireTest : public BodyTableFixture {
 protected:
  // The table given to the base is what the round trip and cut tests run over, so a server body is
  // brought under both of them by adding it to that table.
  RestWireTest() : BodyTableFixture(RestBodies()) {}

  // A script expecting each send's golden bytes, in order, after those it holds.
  static LoopbackScript GoldenScript(std::span<const GoldenSend> sends, LoopbackScript script = {}) {
    // The script comes in by value, grows at its end and is returned, which lets calls nest. In
    // GoldenScript(typed, GoldenScript(sends)) the inner call runs first, so the server expects
    // the plain sends and then the typed ones.
    for (const GoldenSend& send : sends) script.Expect(BodyPattern::Exact(Hex(send.hex)));
    return script;
  }
  static LoopbackScript GoldenScript(std::span<const TypedSend> sends, LoopbackScript script = {}) {
    for (const TypedSend& send : sends) script.Expect(BodyPattern::Exact(Hex(send.hex)));
    return script;
  }
  void SendEach(std::span<const GoldenSend> sends) {
    // Goes through the connection's general SendMsg, where a body is chosen by its two numbers.
    // The typed overload calls the message senders directly instead.
    for (const GoldenSend& send : sends) protocol_.SendMsg(send.group, send.sub, send.extra);
  }
  static void SendEach(std::span<const TypedSend> sends) {
    // Needs no fixture state: a closure that has to reach protocol_ has captured the fixture
    // itself.
    for (const TypedSend& send : sends) send.send();
  }
  // The server has run its whole script and seen what it expected.
  void ExpectScriptPassed() {
    // A failed ASSERT leaves only this helper and not the test that called it, which is why the
    // tests call it as their last statement. Done tells that the script has run to its end;
    // whether the bytes matched is asked separately through Passed.
    ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
    EXPECT_TRUE(server_->Passed()) << Transcript();
  }
};

TEST_F(RestWireTest, ServerBodiesReachTheOwnersAndEncodeToTheSameBytes) { ExpectBodiesRoundTrip(); }

// Every cut of every body: a cut that ends inside a field read as a byte
// faults with one "error: " line, the rest decode what they hold; the next
// body is always handled.
TEST_F(RestWireTest, CutBodiesFaultOnceOrDecodeWhatTheyHold) { ExpectCutsFaultOnceOrDecode(Wire(39, 20).Body(), 2); }

// Counts above what the bodies hold, and a lead byte ending a text.
TEST_F(RestWireTest, CountsAboveTheBodyAndDanglingLeadBytes) {
  // 39/2 announcing five entries with two deputies but holding two records.
  Wire org(39, 2);
  // The 2 is the deputy count and the 5 the entry count. Two records follow, so reading the third
  // runs off the end of the body, and the dispatch reports false instead of handing on a short
  // list.
  org.LenText("o").U8(2).U8(5);
  Member(org, 1, "a");
  Member(org, 2, "b");
  EXPECT_FALSE(protocol_.DispatchMsg(org.Body()));
  // 39/24 announcing three pairs with one.
  EXPECT_FALSE(protocol_.DispatchMsg(Wire(39, 24).U32(1).U8(3).U8(1).U8(1).Body()));
  // A name whose last byte is a Big5 lead byte keeps the bytes before it.
  const std::string update = Wire(39, 60).U32(5).LenText("abc\xA4").Fill(6, 0).U32(0).U32(0).U8(0).Body();
  // The text is four bytes long, 61 62 63 A4. The last one opens a two-byte character that has no
  // second byte, so decoding drops it and yields "abc", while the fields behind the text are still
  // read from their right places.
  EXPECT_TRUE(protocol_.DispatchMsg(update));
  // received_.back() is the body handed over last, so each decode here has to stand between its
  // own dispatch and the next one.
  EXPECT_EQ(net::MemberUpdate::Decode(net::BodyReader(received_.back())).Profile.Name, "abc");
  // 85/1 and 85/4 announcing more entries than they hold keep the whole ones.
  const std::string list = Wire(85, 1).U8(1).U8(1).U8(5).U16(10001).LenText("a").LenText("").U8(1).Body();
  // Unlike the two organisation bodies above, a list that ends early is no fault here: the
  // dispatch succeeds, and the shortage shows only in the decoded page's Truncated flag.
  EXPECT_TRUE(protocol_.DispatchMsg(list));
  const net::DungeonListPage page = net::DungeonListPage::Decode(net::BodyReader(received_.back()));
  // Five entries are announced and one is present in full (10001, "a", an empty text and a byte),
  // so one is kept.
  EXPECT_EQ(page.Entries.size(), 1u);
  EXPECT_TRUE(page.Truncated);
  const std::string details = Wire(85, 4).U16(10001).U8(9).LenText("a").U32(5).Body();
  EXPECT_TRUE(protocol_.DispatchMsg(details));
  EXPECT_TRUE(net::DungeonDetails::Decode(net::BodyReader(received_.back())).Truncated);
  // 90/1 and 90/10 announcing more entries than they hold keep the whole ones.
  EXPECT_TRUE(protocol_.DispatchMsg(CityListBody(5)));
  // The body announces five cities and holds two whole ones. Both survive, and the flag records
  // that the count was not met.
  const net::VillageCityList cities = net::VillageCityList::Decode(net::BodyReader(received_.back()));
  EXPECT_EQ(cities.Cities.size(), 2u);
  EXPECT_TRUE(cities.Truncated);
  // Nine bases are announced. The first has 520 bytes behind its lead byte and is whole; the
  // second breaks off after 100 bytes and is dropped entirely, not kept half filled.
  EXPECT_TRUE(protocol_.DispatchMsg(Wire(90, 10).U8(9).U8(1).Fill(520, 0x11).U8(2).Fill(100, 0).Body()));
  const net::NpcBaseList bases = net::NpcBaseList::Decode(net::BodyReader(received_.back()));
  EXPECT_EQ(bases.Bases.size(), 1u);
  EXPECT_TRUE(bases.Truncated);
  // The two lines belong to the failed dispatches of 39/2 and 39/24. The truncated lists and the
  // dangling lead byte must add none, so this also proves that they pass quietly.
  EXPECT_EQ(ErrorLines(), 2u);
}

TEST_F(RestWireTest, OrganisationClientBodiesMatchTheirGoldenBytes) {
  // Builds a send of nothing but the two head bytes. The inner closure copies sub, because it runs
  // long after the call to bare has returned.
  const auto bare = [this](uint8_t sub) { return [this, sub] { protocol_.SendMsg(net::MsgOrganization, sub, 0); }; };
  // Twelve ids go in, but the golden body of 27 1F ends with id 0A: one request carries at most
  // ten, and ids 11 and 12 are left out. The table's closure refers to this vector, so it must
  // live until the sends are done.
  std::vector<uint32_t> missing;
  for (uint32_t id = 1; id <= 12; ++id) missing.push_back(id);
  const TypedSend sends[] = {
      {[] { net::SendOrganText(1, "org"); }, "27 01 6F 72 67"},
      {[] { net::SendOrganId(2, 5001); }, "27 02 89 13 00 00"},
      {[] { net::SendOrganAnswer(3, 5001, 1); }, "27 03 89 13 00 00 01"},
      {[] {
         // The recipient count is a single byte here, then come the ids at four bytes each, then
         // the text with no length of its own. The wedding invitation, 45/1, looks alike but has a
         // four-byte count.
         net::SendOrganMail({{5002}, "hi"});
       },
       "27 04 01 8A 13 00 00 68 69"},
      {[] { net::SendOrganText(5, "hi"); }, "27 05 68 69"},
      {bare(6), "27 06"},
      {[] { net::SendOrganId(7, 5001); }, "27 07 89 13 00 00"},
      {bare(8), "27 08"},
      {[] { net::SendOrganText(9, "rr"); }, "27 09 72 72"},
      {[] { net::SendOrganId(10, 5001); }, "27 0A 89 13 00 00"},
      {[] { net::SendOrganId(11, 5001); }, "27 0B 89 13 00 00"},
      {[] { net::SendOrganId(12, 5001); }, "27 0C 89 13 00 00"},
      {[] { net::SendOrganAnswer(13, 5001, 1); }, "27 0D 89 13 00 00 01"},
      {[] { net::SendOrganAnswer(14, 5001, 1); }, "27 0E 89 13 00 00 01"},
      {[] {
         // The amount takes four bytes, low byte first: 1000 is 0x3E8 and goes out as E8 03 00 00.
         // The two slots follow as single bytes.
         net::SendDonation({1000, {3, 4}});
       },
       "27 0F E8 03 00 00 03 04"},
      {[] {
         // Behind the id comes the number of flags, 05, and then a pair for each flag, granted or
         // not: its position counted from 1 and its value. The third flag, false, becomes 03 00.
         net::SendRightsGrant({5001, {true, true, false, false, true}});
       },
       "27 10 89 13 00 00 05 01 01 02 01 03 00 04 00 05 01"},
      {[] { net::SendOrganByte(17, 0); }, "27 11 00"},
      {[&] { net::SendEmblemRequest(31, missing); },
       "27 1F 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00 "
       "08 00 00 00 09 00 00 00 0A 00 00 00"},
      {bare(32), "27 20"},
      {bare(33), "27 21"},
      {bare(50), "27 32"},
      {bare(51), "27 33"},
      {[] {
         // Empty boxes are skipped, and a filled one is sent as its position counted from 1 and
         // its number in two bytes. The second box, "3", gives 02 03 00; the seventh, "258" or
         // 0x0102, gives 07 02 01. No count precedes them.
         net::SendWeaponBankBoxes({"", "3", "", "", "", "", "258"});
       },
       "27 34 02 03 00 07 02 01"},
      {[] {
         net::SendWeaponBankSlots({{1, 25}});
       },
       "27 35 01 19"},
      {bare(54), "27 36"},
  };
  LoopbackScript script = GoldenScript(sends);
  // The emblem's bytes come from the same helper on both sides, so this expectation stands outside
  // the table. It is appended last, and SendEmblem must accordingly follow SendEach.
  script.Expect(BodyPattern::Exact(Hex("27 12") + Emblem(0x5A)));
  Start(script.Close());
  SendEach(sends);
  net::SendEmblem(Emblem(0x5A));
  ExpectScriptPassed();
}

TEST_F(RestWireTest, DungeonClientBodiesMatchTheirGoldenBytes) {
  const TypedSend sends[] = {
      {[this] { protocol_.SendMsg(net::MsgDungeon, 1, 0); }, "55 01"},
      {[] { net::SendDungeonByte(2, 2); }, "55 02 02"},
      {[] {
         // The id is a two-byte word, 10001 or 0x2711 sent as 11 27, and this text does carry a
         // length byte, 02.
         net::SendDungeonCreate({10001, "go"});
       },
       "55 03 11 27 02 67 6F"},
      {[] { net::SendDungeonWord(4, 10001); }, "55 04 11 27"},
      {[] { net::SendDungeonWord(5, 10002); }, "55 05 12 27"},
      {[this] { protocol_.SendMsg(net::MsgDungeon, 6, 0); }, "55 06"},
      {[this] { protocol_.SendMsg(net::MsgDungeon, 7, 0); }, "55 07"},
      {[] { net::SendDungeonWord(8, 10002); }, "55 08 12 27"},
      {[this] { protocol_.SendMsg(net::MsgDungeon, 9, 0); }, "55 09"},
      {[this] { protocol_.SendMsg(net::MsgDungeon, 10, 0); }, "55 0A"},
      {[] { net::SendDungeonByte(11, 1); }, "55 0B 01"},
      {[this] { protocol_.SendMsg(net::MsgDungeon, 12, 0); }, "55 0C"},
      {[] {
         // The fields differ in width: 10003 is a word, 13 27, while 5001 takes four bytes, 89 13
         // 00 00.
         net::SendDungeonKick({10003, 5001});
       },
       "55 0D 13 27 89 13 00 00"},
  };
  Start(GoldenScript(sends).Close());
  SendEach(sends);
  ExpectScriptPassed();
}

TEST_F(RestWireTest, AllianceRebirthAndMarriageClientBodiesMatchTheirGoldenBytes) {
  const GoldenSend sends[] = {{43, 3, 0, "2B 03"}, {43, 4, 0, "2B 04"}, {45, 4, 0, "2D 04"}};
  const TypedSend typed[] = {
      {[] { net::SendAllianceId(800); }, "2B 01 20 03 00 00"},
      {[] { net::SendAllianceAnswer(801, 3); }, "2B 02 21 03 00 00 03"},
      {[] { net::SendRebirthByte(2); }, "2C 01 02"},
      {[] {
         // The recipient count fills four bytes, 01 00 00 00, ahead of the ids. The text runs to
         // the end of the body without a length.
         net::SendWeddingInvitation({{5002}, "hi"});
       },
       "2D 01 01 00 00 00 8A 13 00 00 68 69"},
      {[] {
         net::SendCashGift({5001, 500});
       },
       "2D 02 89 13 00 00 F4 01 00 00"},
      {[] { net::SendProposalAnswer(5001, 1); }, "2D 03 89 13 00 00 01"},
  };
  // The nested call lays down the plain sends first, so SendEach(sends) has to run before
  // SendEach(typed).
  Start(GoldenScript(typed, GoldenScript(sends)).Close());
  SendEach(sends);
  SendEach(typed);
  ExpectScriptPassed();
}

TEST_F(RestWireTest, ContestCastleAndRoyaleClientBodiesMatchTheirGoldenBytes) {
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("45 03")))
            .Expect(BodyPattern::Exact(Hex("46 03")))
            .Expect(BodyPattern::Exact(Hex("46 04")))
            .Expect(BodyPattern::Exact(Hex("46 07")))
            .Expect(BodyPattern::Exact(Hex("4D 32")))
            .Close());
  protocol_.SendMsg(net::MsgContest, 3, 0);
  // One send per sub-code, in the order in which the script lists 46 03, 46 04 and 46 07.
  for (uint8_t sub : {3, 4, 7}) protocol_.SendMsg(net::MsgCastle, sub, 0);
  // Placed before the valid ticket on purpose of order: if 51 produced a body, it would arrive
  // where the script expects 4D 32 and the exact match would fail.
  net::SendRoyaleTicket(51);  // past the bag: nothing
  net::SendRoyaleTicket(50);
  ExpectScriptPassed();
}

TEST_F(RestWireTest, ConsoleAndMonitorClientBodiesMatchTheirGoldenBytes) {
  const TypedSend sends[] = {
      {[] { net::SendGmPlayerQuery(5001, 150); }, "C7 01 89 13 00 00 96 00 00 00"},
      {[] {
         // The fields have mixed widths: 150 in four bytes, 2 in two, 5002 in four, then 0.0 as an
         // eight-byte double, so ten zero bytes stand between 8A 13 and the text.
         net::SendGmReply({150, 2, 5002, 0.0, "ok"});
       },
       "C7 03 96 00 00 00 02 00 8A 13 00 00 00 00 00 00 00 00 00 00 6F 6B"},
      {[] { net::SendGmMail(150, 5001, "hey"); }, "C7 04 96 00 00 00 89 13 00 00 68 65 79"},
      {[] { net::SendMonitorRequest(103, *net::MonitorTracePayload(1, 4500001, 3)); }, "C8 67 01 01 00 00 00 03 00"},
  };
  Start(GoldenScript(sends).Close());
  SendEach(sends);
  ExpectScriptPassed();
}

// Every monitor body is its button's prepared payload behind the two head bytes.
TEST_F(RestWireTest, MonitorClientBodiesCarryTheirButtonsPayloads) {
  struct Case {
    uint8_t sub;
    // Turned into bytes, this is the exact argument given to SendMonitorRequest. An empty text
    // gives an empty payload, and the body is then just its two head bytes.
    const char* payload;  // hex, may be empty
    const char* golden;
  };
  const Case cases[] = {
      {1, "01 00", "C8 01 01 00"},  // "設定監控" of the server page
      {1, "00 00", "C8 01 00 00"},  // "取消監控"
      {2, "", "C8 02"},
      {3, "", "C8 03"},
      {4, "", "C8 04"},
      {5, "", "C8 05"},
      {101, "89 13 00 00", "C8 65 89 13 00 00"},
      {102, "7F 00 00 01", "C8 66 7F 00 00 01"},
      {103, "02 89 13 00 00 00 00", "C8 67 02 89 13 00 00 00 00"},  // a page's trace cancelled
      {201, "03", "C8 C9 03"},
  };
  LoopbackScript script;
  // Expectations and sends both walk the same table from top to bottom, so a case can be added
  // anywhere without further changes.
  for (const Case& c : cases) script.Expect(BodyPattern::Exact(Hex(c.golden)));
  Start(script.Close());
  for (const Case& c : cases) net::SendMonitorRequest(c.sub, Hex(c.payload));
  ExpectScriptPassed();
}

// The city groups put their two head bytes before the payload each sub-code
// names; the sub-codes without a line send nothing.
TEST_F(RestWireTest, CityClientBodiesCarryTheirPreparedPayloads) {
  struct Row {
    uint8_t group;
    // Each sub-code listed here makes one expected body and one send, all with the row's payload.
    std::vector<int> subs;
    // Used only when prepared is false. Of 0x0102, 90/103 sends just the low byte 02.
    int32_t extra;
    const char* payload;  // hex after the head bytes
    // Chooses the path under test: true calls SendPreparedCityBody with the payload, false calls
    // SendMsg, which has to produce the payload bytes from extra or send the head alone.
    bool prepared;        // sent typed with the payload
  };
  const Row rows[] = {
      {89, {200, 201}, 0, "73 31", true},
      {90, {1, 10, 13, 14, 100}, 0, "", false},
      {90, {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 17, 18, 19, 31, 32, 101, 102}, 0, "76 31", true},
      {90, {33}, 0, "74 31", true},
      {90, {103}, 0x0102, "02", false},
      {92, {2, 11, 31, 36, 42, 202, 203, 205, 206, 207, 208, 209, 210, 211, 250}, 0, "", false},
      {92, {3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 16, 33, 35, 37, 38, 40, 41, 200, 201}, 0, "73 31", true},
      {92, {7}, 0, "63 31", true},
      {92, {32}, 3, "03", false},
      {93, {1}, 0, "62 31", true},
      {93, {2}, 0, "73 32", true},
  };
  LoopbackScript script;
  for (const Row& row : rows)
    for (int sub : row.subs)
      script.Expect(BodyPattern::Exact(std::string{char(row.group), char(sub)} + Hex(row.payload)));
  // The entry request has its own sender and four bytes of id behind 5C 01. It is expected last
  // and so is sent last, after the rows.
  script.Expect(BodyPattern::Exact(Hex("5C 01 89 13 00 00")));
  Start(script.Close());
  // Each pair is tried by both paths, eight calls in all, ahead of the first expected body.
  // Anything they let out would reach the server where 89/200 is due.
  for (const auto& [group, sub] : std::vector<std::pair<uint8_t, uint8_t>>{{89, 2}, {90, 20}, {92, 34}, {93, 3}}) {
    protocol_.SendMsg(group, sub, 0);  // no line: nothing goes out
    net::SendPreparedCityBody(group, sub, "x");
  }
  for (const Row& row : rows)
    for (int sub : row.subs) {
      // The sub-codes are held as int and narrowed at the call; the largest in the table, 250,
      // still fits a byte.
      if (row.prepared)
        net::SendPreparedCityBody(row.group, static_cast<uint8_t>(sub), Hex(row.payload));
      else
        protocol_.SendMsg(row.group, static_cast<uint8_t>(sub), row.extra);
    }
  net::SendCityEntry(5001);
  ExpectScriptPassed();
}

// Mini-game moves of their step byte alone take it from the extra integer
// (13's step 2 the tick count of sending, 1000 ms, as a double); the games
// queue the rest typed; the dice bet has no sub byte.
TEST_F(RestWireTest, GameClientBodiesMatchTheirGoldenBytes) {
  // The 13/2 body depends on the clock: 1000.0 is 0x408F400000000000, sent low byte first as 00 00
  // 00 00 00 40 8F 40. The bytes hold only if the tick count is still 1000 when the send is made.
  const GoldenSend sends[] = {
      {57, 6, 0, "39 06"},     {57, 7, 0, "39 07"},     {57, 8, 1, "39 08 01"},
      {57, 8, 2, "39 08 02"},  {57, 9, 1, "39 09 01"},  {57, 9, 2, "39 09 02"},
      {57, 9, 4, "39 09 04"},  {57, 10, 1, "39 0A 01"}, {57, 10, 2, "39 0A 02"},
      {57, 11, 1, "39 0B 01"}, {57, 11, 2, "39 0B 02"}, {57, 11, 4, "39 0B 04"},
      {57, 11, 6, "39 0B 06"}, {57, 12, 0, "39 0C 00"}, {57, 12, 1, "39 0C 01"},
      {57, 12, 2, "39 0C 02"}, {57, 13, 1, "39 0D 01"}, {57, 13, 2, "39 0D 02 00 00 00 00 00 40 8F 40"},
      {57, 13, 5, "39 0D 05"}, {60, 2, 0, "3C 02"},     {60, 3, 0, "3C 03"},
  };
  // Widths are easy to mistake here. The stake 0x2710 leaves as its low byte 10, while the
  // riddle's 0x0304 keeps both bytes, 04 03. Arcade plays differ by sub-code too: 7, 9 and 20
  // append the third argument, 10 and 11 carry neither argument, and the others carry the second
  // alone.
  const TypedSend typed[] = {
      {[] { net::SendMiniGameByte(2); }, "39 01 02"},
      {[] { net::SendMiniGameId(4, 0x11223344); }, "39 04 44 33 22 11"},
      {[] { net::SendMiniGameId(5, 5001); }, "39 05 89 13 00 00"},
      {[] { net::SendRiddleAnswer(2, 0x0304); }, "39 08 03 02 04 03"},
      {[] { net::SendCardChoice(5); }, "39 09 03 05"},
      {[] { net::SendStake(16, 0x2710); }, "39 0B 03 10 10"},
      {[] { net::SendGobangMove(7); }, "39 0B 05 07"},
      {[] { net::SendDodgeFigure(0x0A0B0C0D, 0xEE); }, "39 0C 03 0D 0C 0B 0A EE"},
      {[] { net::SendBirdShot(1, 0x100); }, "39 0D 03 01 00 01 00 00"},
      {[] { net::SendBirdRound(3, 70000, 2.0); }, "39 0D 04 03 70 11 01 00 00 00 00 00 00 00 00 40"},
      {[] {
         // The second byte is the bet's own first value and not a sub-code, and the amount 1000
         // follows in four bytes.
         net::SendDiceBet({1, 1000});
       },
       "3A 01 E8 03 00 00"},
      {[] { net::SendThreeDiceBet(500); }, "3B 01 F4 01 00 00"},
      {[] { net::SendBoardMove("ab"); }, "3C 01 61 62"},
      {[] {
         // Five numbers of one byte each and no count: 40 and 42 leave as 28 and 2A.
         net::SendLottoBet({{1, 7, 13, 40, 42}});
       },
       "3D 01 01 07 0D 28 2A"},
      {[] { net::SendArcadePlay(6, 0x46, 0); }, "47 06 46"},
      {[] { net::SendArcadePlay(7, 0x47, 0x33); }, "47 07 47 33"},
      {[] { net::SendArcadePlay(8, 0x48, 0); }, "47 08 48"},
      {[] { net::SendArcadePlay(9, 0x49, 0x99); }, "47 09 49 99"},
      {[] { net::SendArcadePlay(10, 0x4A, 0); }, "47 0A"},
      {[] { net::SendArcadePlay(11, 0x4B, 0); }, "47 0B"},
      {[] { net::SendArcadePlay(12, 0x4C, 0); }, "47 0C 4C"},
      {[] { net::SendArcadePlay(14, 0x4E, 0); }, "47 0E 4E"},
      {[] { net::SendArcadePlay(16, 0x50, 0); }, "47 10 50"},
      {[] { net::SendArcadePlay(19, 0x53, 0); }, "47 13 53"},
      {[] { net::SendArcadePlay(20, 0x54, 0x99); }, "47 14 54 99"},
  };
  Start(GoldenScript(typed, GoldenScript(sends)).Close());
  SendEach(sends);
  SendEach(typed);
  ExpectScriptPassed();
}

// A cart entry of quantity 0 is neither sent nor counted; both calculator
// requests are 21 bytes without a sub byte.
TEST_F(RestWireTest, MallComputerAndEightTwelveClientBodiesMatchTheirGoldenBytes) {
  // The three cart requests write the count 02 and then five bytes per entry: 1001 gives E9 03 02
  // 03 04 and 0x0102 gives 02 01 07 01 08. Item 1002 has 0 as its third value, the quantity, and
  // vanishes from both count and list. The closures refer to this vector, so it must outlive the
  // table.
  const std::vector<net::MallCart::Entry> cart = {{1001, 2, 3, 4}, {1002, 5, 0, 6}, {0x0102, 7, 1, 8}};
  const GoldenSend sends[] = {{75, 4, 16, "4B 04 10"}, {80, 2, 0, "50 02"}, {80, 3, 0, "50 03"}};
  const TypedSend typed[] = {
      {[&] { net::SendMallCart(1, cart); }, "4B 01 02 E9 03 02 03 04 02 01 07 01 08"},
      {[] { net::SendMallByte(3, 4); }, "4B 03 04"},
      {[&] { net::SendMallCart(5, cart); }, "4B 05 02 E9 03 02 03 04 02 01 07 01 08"},
      {[&] { net::SendMallCart(6, cart); }, "4B 06 02 E9 03 02 03 04 02 01 07 01 08"},
      {[] {
         // The first value is the sub-code. Behind the receiver's id the bytes have the shape of a
         // cart with one entry: count 01, item E9 03, 02, quantity 01 and 03. Both 01 bytes come
         // from the sender and are not passed in.
         net::SendMallGift({7, 5001, 1001, 2, 3});
       },
       "4B 07 89 13 00 00 01 E9 03 02 01 03"},
      {[] {
         net::SendMallGift({8, 5001, 1001, 2, 3});
       },
       "4B 08 89 13 00 00 01 E9 03 02 01 03"},
      {[] {
         net::SendMallGift({9, 5001, 1001, 2, 3});
       },
       "4B 09 89 13 00 00 01 E9 03 02 01 03"},
      {[] { net::SendMallItem(0x1234); }, "4B 0A 34 12"},
      {[] {
         // One head byte, two doubles and a four-byte integer make 1 + 8 + 8 + 4 = 21 bytes. 1.5
         // ends in F8 3F and 2.0 in 00 40; the last integer alone tells the two requests apart.
         net::SendComputerRequest({1.5, 2.0, 3});
       },
       "4E 00 00 00 00 00 00 F8 3F 00 00 00 00 00 00 00 40 03 00 00 00"},
      {[] {
         net::SendComputerRequest({1.5, 2.0, 4});
       },
       "4E 00 00 00 00 00 00 F8 3F 00 00 00 00 00 00 00 40 04 00 00 00"},
      {[] {
         // A count byte, 02, and then two bytes per entry.
         net::SendEightTwelveCart({{{3, 1}, {5, 2}}});
       },
       "50 01 02 03 01 05 02"},
      {[] { net::SendObtainedRequest("xy"); }, "50 15 78 79"},
  };
  Start(GoldenScript(typed, GoldenScript(sends)).Close());
  protocol_.SendMsg(net::MsgMall, 2, 0);  // asked for, builds nothing
  SendEach(sends);
  SendEach(typed);
  ExpectScriptPassed();
}

class HouseWindows : public seams::HousingUtensils {
 public:
  HouseWindows() {
    request.Target = 0x0105;
    request.CellX = 1;
    request.CellY = 2;
    request.CellZ = -1;
    request.Turn = 3;
    request.Value = 0x1001;
    request.Count = 4;
    request.Service = 1;
    request.ServiceArg = 2;
    request.CurrentUtensilId = 0x0123;
    request.NearTv = 0x0207;
    request.TvService = 9;
    request.HouseOwnerId = 5001;
    request.ClickedUtensilId = 0x0456;
    request.Entry = 0x11;
    request.RetainedNumber = 0x22;
    request.GarageBagSlot = 5;
    request.GarageColumn = 6;
    request.GarageRow = 7;
    request.GarageNumber = 0x0102;
    request.StallSlot = 3;
    request.StallCount = 2;
    request.StallItemId = 1001;
    request.StallPrice = 500;
    request.RoleWindowSlot = 9;
    request.IceBox = {1, 2, 3};
    request.PianoKey = 12;
    request.Track = 7;
    request.TrackTitle = "song";
    request.WindowText = "ab";
  }
  UtensilRequest PendingUtensilRequest() override { return request; }
  UtensilRequest request;
};

// Byte-sized fields take the low byte of wider values; an empty door plate
// sends 45's two bytes; an ice box action other than 1 or 2 sends nothing.
TEST_F(RestWireTest, UtensilClientBodiesMatchTheirGoldenBytes) {
  using namespace net;
  // Action 1 sends all three of these bytes, action 2 only the first two, so the goldens end in 01
  // 02 03 and 01 02.
  const std::array<uint8_t, 3> iceBox{1, 2, 3};
  const std::string text = "ab";
  // These small builders return closures that copy their arguments, since the arguments are gone
  // by the time SendEach runs the table.
  const auto word = [](uint8_t sub, uint16_t value) { return [=] { SendUtensilWord(sub, value); }; };
  const auto byte = [](uint8_t sub, uint8_t value) { return [=] { SendUtensilByte(sub, value); }; };
  const auto prepared = [&text](uint8_t sub) { return [=] { SendUtensilText(sub, text); }; };
  const auto signal = [this](uint8_t sub) { return [this, sub] { protocol_.SendMsg(MsgUtensil, sub, 0); }; };
  // The same values serve three sub-codes with two layouts: 23 and 26 include the item id E9 03
  // between the count and the price, while 59 leaves it out and goes from 02 straight to F4 01 00
  // 00.
  const auto buy = [](uint8_t sub) { return [=] { SendStallPurchase({sub, 5001, 3, 2, 1001, 500}); }; };
  const auto garage = [](uint8_t sub) { return [=] { SendGarageAction({sub, 5, 6, 7, 0x0102}); }; };
  const TypedSend sends[] = {
      {[] {
         // Sub-code 1 writes only the low byte of the target 0x0105, so 05 is followed at once by
         // the first cell coordinate, 01 00 00 00. The coordinates are signed four-byte values,
         // and -1 goes out as FF FF FF FF.
         SendUtensilPlace({1, 0x0105, 1, 2, -1, 3});
       },
       "3E 01 05 01 00 00 00 02 00 00 00 FF FF FF FF 03"},
      {word(2, 0x0105), "3E 02 05 01"},
      {[] {
         // With the same values sub-code 3 writes the target as a full word, 05 01, which makes
         // its body one byte longer than that of sub-code 1.
         SendUtensilPlace({3, 0x0105, 1, 2, -1, 3});
       },
       "3E 03 05 01 01 00 00 00 02 00 00 00 FF FF FF FF 03"},
      {[] {
         // The count 4 is given but not sent: sub-code 4 has only the byte 05 and the word 01 10.
         SendUtensilTake({4, 0x05, 4, 0x1001, 0});
       },
       "3E 04 05 01 10"},
      {[] {
         // Sub-code 5 does send the count, as 04 between the byte and the word. The last value is
         // left out here too.
         SendUtensilTake({5, 0x05, 4, 0x1001, 0});
       },
       "3E 05 05 04 01 10"},
      {[] {
         SendUtensilConfirm({0x0105, 0x1001});
       },
       "3E 06 05 01 01 10"},
      {garage(7), "3E 07 05 06 07 02 01"},
      {garage(8), "3E 08 05 06 07 02 01"},
      {garage(9), "3E 09 05 06 07 02 01"},
      {byte(10, 0x05), "3E 0A 05"},
      {byte(11, 0x05), "3E 0B 05"},
      {[] {
         // Only sub-code 12 of the three take requests carries the last value, appended as the
         // word 02 01.
         SendUtensilTake({12, 0x05, 4, 0x1001, 0x0102});
       },
       "3E 0C 05 04 01 10 02 01"},
      {word(13, 0x22), "3E 0D 22 00"},
      {word(14, 0x0456), "3E 0E 56 04"},
      {prepared(21), "3E 15 61 62"},
      {word(22, 0x11), "3E 16 11 00"},
      {buy(23), "3E 17 89 13 00 00 03 00 02 E9 03 F4 01 00 00"},
      {prepared(24), "3E 18 61 62"},
      {word(25, 0x11), "3E 19 11 00"},
      {buy(26), "3E 1A 89 13 00 00 03 00 02 E9 03 F4 01 00 00"},
      {prepared(31), "3E 1F 61 62"},
      {prepared(32), "3E 20 61 62"},
      {prepared(33), "3E 21 61 62"},
      {byte(34, 9), "3E 22 09"},
      {prepared(35), "3E 23 61 62"},
      {prepared(36), "3E 24 61 62"},
      {prepared(41), "3E 29 61 62"},
      {prepared(42), "3E 2A 61 62"},
      {prepared(43), "3E 2B 61 62"},
      {prepared(44), "3E 2C 61 62"},
      {[] { SendDoorPlate(""); }, "3E 2D"},
      {prepared(47), "3E 2F 61 62"},
      {prepared(48), "3E 30 61 62"},
      {prepared(49), "3E 31 61 62"},
      {signal(50), "3E 32"},
      {word(51, 0x0456), "3E 33 56 04"},
      {[&iceBox] { SendIceBoxAction(1, iceBox); }, "3E 34 01 01 02 03"},
      {[&iceBox] { SendIceBoxAction(2, iceBox); }, "3E 34 02 01 02"},
      {[] {
         SendUtensilService({1, 2});
       },
       "3E 35 01 02"},
      {[] {
         SendTvService({0x23, TvService::kTvItem, 0x07, 9});
       },
       "3E 36 23 8B 98 07 09"},
      {word(55, 0x0456), "3E 37 56 04"},
      {signal(56), "3E 38"},
      {byte(57, 12), "3E 39 0C"},
      {[&text] { SendUtensilChoiceText(3, text); }, "3E 3A 03 61 62"},
      {buy(59), "3E 3B 89 13 00 00 03 00 02 F4 01 00 00"},
      {signal(60), "3E 3C"},
      {[] {
         // The track number is widened to four bytes, and the title follows without a length byte.
         SendMusicTrack({7, "song"});
       },
       "3E 3D 07 00 00 00 73 6F 6E 67"},
      {word(62, 0x0304), "3E 3E 04 03"},
  };
  LoopbackScript script = GoldenScript(sends);
  // A door plate with text uses sub-code 46 (2E), while the empty one in the table uses 45 (2D):
  // the text itself decides the sub-code.
  script.Expect(BodyPattern::Exact(Hex("3E 2E 68 69")));
  Start(script.Close());
  SendEach(sends);
  // Sent between the table and the door plate, so a body from it would meet the expectation for 3E
  // 2E and fail the match.
  SendIceBoxAction(3, iceBox);  // builds nothing
  SendDoorPlate("hi");
  ExpectScriptPassed();
}

// 64/1 is the making window's prepared text, head included, and the maker's
// 7 bytes; without a prepared head, or with a cabin style out of range of
// its kind, nothing goes out.
TEST_F(RestWireTest, MakingCabinBoardMaidAndFloorClientBodiesMatchTheirGoldenBytes) {
  // These seven bytes, 01 02 03 89 13 00 00, close both 64/1 and 64/2.
  const net::MakerFields maker{1, 2, 3, 5001};
  // Already starts with the head bytes 40 01, so the sender must add only the maker's bytes and
  // not a second head.
  const std::string makeText = Hex("40 01 11 27 02 00 05");
  const TypedSend sends[] = {
      {[&] { net::SendMakeRequest(makeText, maker); }, "40 01 11 27 02 00 05 01 02 03 89 13 00 00"},
      {[&] {
         net::SendMakeAtTable({0x0123, 1, maker});
       },
       "40 02 23 01 01 01 02 03 89 13 00 00"},
      {[] { net::SendMakeJob(3, 1); }, "40 03 01"},
      {[] { net::SendMakeJob(4, 1); }, "40 04 01"},
      {[] {
         // The first value takes four bytes and the second two, so 7 goes out as 07 00.
         net::SendCampRequest({0x01020304, 7});
       },
       "41 01 04 03 02 01 07 00"},
      {[] { net::SendCampByte(2, 9); }, "41 02 09"},
      {[] { net::SendCampWord(3, 0x0123); }, "41 03 23 01"},
      {[] { net::SendCampWord(4, 0x0123); }, "41 04 23 01"},
      {[] { net::SendCampByte(5, 6); }, "41 05 06"},
      {[] { net::SendPillarText(Hex("01 AA")); }, "41 0B 01 AA"},
      {[] {
         net::SendCabinStyle({11, 50, 1});
       },
       "41 0C 0B 32 01"},
      {[] { net::SendBlackboardOwner(5001); }, "48 01 89 13 00 00"},
      {[] {
         net::SendBlackboardWrite({2, 5001, 3, "hi"});
       },
       "48 02 89 13 00 00 03 68 69"},
      {[] {
         // An empty text adds nothing, not even a length byte, and the body ends with the 03
         // before it.
         net::SendBlackboardWrite({3, 5001, 3, ""});
       },
       "48 03 89 13 00 00 03"},
      {[] {
         net::SendMaidService({1, 4, "ok"});
       },
       "4C 01 04 6F 6B"},
      {[] {
         net::SendMaidService({2, 4, "ok"});
       },
       "4C 02 04 6F 6B"},
      {[] {
         net::SendMaidService({3, 4, "ok"});
       },
       "4C 03 04 6F 6B"},
      {[] {
         net::SendMaidService({250, 4, "ok"});
       },
       "4C FA 04 6F 6B"},
      {[this] { protocol_.SendMsg(net::MsgSpecialFloor, 1, 0); }, "51 01"},
  };
  Start(GoldenScript(sends).Close());
  SendEach(sends);
  net::SendCabinStyle({11, 50, 2});  // style 11 is beyond kind 2's eight
  net::SendPillarText("");
  net::SendMakeRequest("", maker);
  // The checks of ExpectScriptPassed are written out here, so that a failed ASSERT ends the test
  // itself and the error count below is not reached with the script unfinished.
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  // The three refused requests above leave one error line between them, so not every refusal is
  // reported.
  EXPECT_EQ(ErrorLines(), 1u);
}

// 88/7 is passed by the stage menu but builds nothing; the windows queue
// their values typed.
TEST_F(RestWireTest, ActivityClientBodiesMatchTheirGoldenBytes) {
  // The width of the extra integer goes by sub-code: 9 cuts 0x0107 to the byte 07, while 10, 11,
  // 16, 17 and 18 send all four bytes. The remaining ones ignore it.
  const GoldenSend sends[] = {
      {88, 1, 0, "58 01"},
      {88, 3, 0, "58 03"},
      {88, 4, 0, "58 04"},
      {88, 5, 0, "58 05"},
      {88, 6, 0, "58 06"},
      {88, 8, 0, "58 08"},
      {88, 9, 0x0107, "58 09 07"},
      {88, 10, 5, "58 0A 05 00 00 00"},
      {88, 11, 0x01020304, "58 0B 04 03 02 01"},
      {88, 16, 0x0A0B0C0D, "58 10 0D 0C 0B 0A"},
      {88, 17, 3, "58 11 03 00 00 00"},
      {88, 18, 9, "58 12 09 00 00 00"},
      {88, 21, 0, "58 15"},
  };
  const TypedSend typed[] = {
      {[] {
         // One four-byte value and two words, eight bytes behind the head.
         net::SendStageRecord({0x01020304, 5, 6});
       },
       "58 02 04 03 02 01 05 00 06 00"},
      {[] { net::SendActivityWord(12, 1001); }, "58 0C E9 03"},
      {[] { net::SendActivityByte(13, 4); }, "58 0D 04"},
      {[] { net::SendActivityBody(14, "ab"); }, "58 0E 61 62"},
      {[] { net::SendActivityWord(15, 0x0102); }, "58 0F 02 01"},
      {[] { net::SendActivityWord(19, 0x0304); }, "58 13 04 03"},
      {[] { net::SendActivityWord(20, 5); }, "58 14 05 00"},
  };
  Start(GoldenScript(typed, GoldenScript(sends)).Close());
  // Asked for before the listed sends, so that a body from it would arrive ahead of 58 01 and
  // break the match.
  protocol_.SendMsg(net::MsgActivity, 7, 0);
  SendEach(sends);
  SendEach(typed);
  ExpectScriptPassed();
}

// 79/2 carries the second item's slot before the first's.
TEST_F(RestWireTest, RevivalSkillPackAndCareerClientBodiesMatchTheirGoldenBytes) {
  const TypedSend sends[] = {
      {[] {
         // The first two values are the group and sub-code themselves, since this sender serves
         // more than one group: 66 becomes 42.
         net::SendProgressWord({66, 11, 0x0102});
       },
       "42 0B 02 01"},
      {[] {
         net::SendProgressWord({66, 23, 0x0304});
       },
       "42 17 04 03"},
      {[] {
         net::SendProgressWord({66, 24, 0x0304});
       },
       "42 18 04 03"},
      {[] {
         net::SendProgressByte({67, 1, 200});
       },
       "43 01 C8"},
      {[] {
         net::SendPackMove({1, 25, 6, 7});
       },
       "44 01 19 06 07"},
      {[] {
         net::SendPackMove({2, 25, 6, 7});
       },
       "44 02 19 06 07"},
      {[] {
         net::SendPackMove({3, 25, 6, 7});
       },
       "44 03 19 06 07"},
      {[] {
         net::SendProgressByte({68, 4, 25});
       },
       "44 04 19"},
      {[] {
         net::SendProgressByte({79, 1, 3});
       },
       "4F 01 03"},
      {[] {
         // The initialiser is already in wire order, 3, 12, 11, so the sender must not swap the
         // two slots again.
         net::SendCareerChange({3, 12, 11});
       },
       "4F 02 03 0C 0B"},
  };
  Start(GoldenScript(sends).Close());
  SendEach(sends);
  ExpectScriptPassed();
}

// A reply to a note with an empty title carries the length byte 0; the
// top-100 window queues its entry body itself.
TEST_F(RestWireTest, GpsBoardAndRankingClientBodiesMatchTheirGoldenBytes) {
  const GoldenSend sends[] = {
      {74, 1, 0, "4A 01"},
      {74, 2, 0, "4A 02"},
      {74, 3, 0x0105, "4A 03 05"},
      {74, 4, 0, "4A 04"},
  };
  const TypedSend typed[] = {
      {[] {
         // The text has no length although a byte follows it: the final byte of the body is the 9,
         // and everything between head and that byte is the text.
         net::SendNoteWrite({1, "pt", 9});
       },
       "52 01 70 74 09"},
      {[] {
         net::SendBoardPage({2, 2, 1});
       },
       "52 02 02 01"},
      {[] {
         // Two four-byte ids, the double 1.5 in eight bytes and a closing byte, which makes 17
         // bytes behind the head.
         net::SendNoteChoice({3, 7, 5001, 1.5, 1});
       },
       "52 03 07 00 00 00 89 13 00 00 00 00 00 00 00 00 F8 3F 01"},
      {[] {
         net::SendNoteChoice({4, 7, 5001, 1.5, 6});
       },
       "52 04 07 00 00 00 89 13 00 00 00 00 00 00 00 00 F8 3F 06"},
      {[] { net::SendBoardKind(5, 1); }, "52 05 01"},
      {[] {
         net::SendNoteReply({6, 5001, "", "memo"});
       },
       "52 06 89 13 00 00 00 6D 65 6D 6F"},
      {[] {
         net::SendNoteWrite({7, "ot", 4});
       },
       "52 07 6F 74 04"},
      {[] {
         net::SendBoardPage({8, 3, 4});
       },
       "52 08 03 04"},
      {[] {
         net::SendNoteChoice({9, 8, 5002, 2.0, 4});
       },
       "52 09 08 00 00 00 8A 13 00 00 00 00 00 00 00 00 00 40 04"},
      {[] {
         net::SendNoteChoice({10, 8, 5002, 2.0, 4});
       },
       "52 0A 08 00 00 00 8A 13 00 00 00 00 00 00 00 00 00 40 04"},
      {[] { net::SendBoardKind(11, 4); }, "52 0B 04"},
      {[] {
         net::SendRankingPage({2, 3});
       },
       "54 01 02 03"},
      {[] {
         // The title has a length byte, 01 74, and the memo takes the rest of the body. Without
         // that length the two texts could not be told apart.
         net::SendNoteReply({12, 5001, "t", "memo"});
       },
       "52 0C 89 13 00 00 01 74 6D 65 6D 6F"},
  };
  LoopbackScript script = GoldenScript(typed, GoldenScript(sends));
  // Page and row are folded into one byte, 0x12 or 18, for page 2 and row 3. It is expected last
  // because the body is queued after both tables.
  script.Expect(BodyPattern::Exact(Hex("54 02 12")));
  Start(script.Close());
  SendEach(sends);
  SendEach(typed);
  // Goes straight into the connection's send queue, with the body complete and its head bytes
  // included.
  conn_.NB_AddSedQueue(net::RankingEntryBody(2, 3));  // row 3 of page 2
  ExpectScriptPassed();
}

// A formation sub-code the window has no payload for goes out as two bytes
// (the line-up's own 86/11..13 are queued typed by the window).
TEST_F(RestWireTest, FormationAndSightseeingClientBodiesMatchTheirGoldenBytes) {
  const GoldenSend sends[] = {
      {86, 2, 0, "56 02"}, {86, 7, 0, "56 07"}, {87, 11, 0, "57 0B"}, {87, 12, 0, "57 0C"}, {87, 21, 0, "57 15"},
  };
  const TypedSend typed[] = {{[] { net::SendSightseeingByte(4); }, "57 01 04"}};
  Start(GoldenScript(typed, GoldenScript(sends)).Close());
  SendEach(sends);
  SendEach(typed);
  ExpectScriptPassed();
}

// The emblem store's requests: ten ids, then the last two a second later,
// however often the store is asked.
TEST_F(RestWireTest, EmblemRequestsArePacedByTheClock) {
  guild::TOrgEmblems emblems(nullptr);
  // The queue is filled by hand with two more ids than the ten that fit one request, so a second
  // request is needed.
  for (uint32_t id = 1; id <= 12; ++id) emblems.EmblemQueue.push_back(id);
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("27 13 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 "
                                           "06 00 00 00 07 00 00 00 08 00 00 00 09 00 00 00 0A 00 00 00")))
            .Expect(BodyPattern::Exact(Hex("27 13 0B 00 00 00 0C 00 00 00")))
            .Close());
  // Past the connection's own pause between two sends, so the wire shows the pacing.
  ASSERT_TRUE(RunFrames([&] { return clock_.TickCount() >= kStartTick + 300; }));
  // RequestEmblems is called each time the condition is tested, far more often than requests may
  // go out. The exact script and the frame count below show that the extra calls send nothing.
  ASSERT_TRUE(RunFrames([&] {
    emblems.RequestEmblems();
    return server_->Done();
  })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  // Must stop the test when it fails, since the lines below index the second frame.
  ASSERT_EQ(server_->Frames().size(), 2u);
  // The lower bound is the store's pause of one second between requests; the upper one leaves
  // under 100 ms of slack, so a request that is merely late fails as well.
  EXPECT_GE(server_->Frames()[1].Tick - server_->Frames()[0].Tick, 1000u);
  EXPECT_LT(server_->Frames()[1].Tick - server_->Frames()[0].Tick, 1100u);
}

}  // namespace
}  // namespace shell
