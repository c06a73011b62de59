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
#include "net/messages/city_messages.h"
#include "net/messages/dungeon_messages.h"
#include "net/messages/gps_board_messages.h"
#include "net/messages/organisation_messages.h"
#include "net/messages/play_messages.h"
#include "net/messages/utensil_messages.h"
#include "rest_bodies.h"
#include "seams/chat.h"
#include "seams/city.h"
#include "seams/community.h"
#include "seams/crafting.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/housing.h"
#include "seams/hud.h"
#include "seams/items_obtained.h"
#include "seams/minigames.h"
#include "seams/missions.h"
#include "seams/player.h"
#include "seams/shops.h"
#include "seams/tools.h"
#include "wire_body.h"

namespace shell {
namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

// A sent body as the loopback server must see it: the call and the golden
// bytes; a body its owner queues itself is sent by `send`.
struct GoldenSend {
  // SendEach reads group, sub and extra just for rows without a closure. With one set, these three
  // merely label the row, and the closure has to carry its own sub-code and values.
  uint8_t group, sub;
  int32_t extra;
  // The whole body in hex, head bytes included: a row for group 39, sub-code 1 begins "27 01".
  // Wider numbers are little-endian, so 5001 (0x1389) reads "89 13 00 00".
  const char* hex;
  // Empty by default, so a row of four values goes through SendMsg. A closure runs later, inside
  // SendEach, so whatever it holds by reference must live until then.
  std::function<void()> send = nullptr;
};

// The client tests share one order: register the windows that supply the values, build and close
// the script, Start it, send, then wait for the server to finish.
class RestWireTest : public BodyTableFixture {
 protected:
  // The table handed over here is what the inherited round-trip and cut checks work on; the two
  // tests that call them name no table of their own.
  RestWireTest() : BodyTableFixture(RestBodies()) {}

  // A script expecting each send's golden bytes, in order.
  static LoopbackScript GoldenScript(std::span<const GoldenSend> sends) {
    // The script is returned still open, so that a test can append bodies its table does not hold,
    // as the organisation test does for 39/18, before calling Close().
    LoopbackScript script;
    for (const GoldenSend& send : sends) script.Expect(BodyPattern::Exact(Hex(send.hex)));
    return script;
  }
  // Sends in table order, which is also the order GoldenScript expects. Keep both on the same
  // array: a reordered copy would put each body up against another row's bytes.
  void SendEach(std::span<const GoldenSend> sends) {
    for (const GoldenSend& send : sends) {
      if (send.send)
        send.send();
      else
        protocol_.SendMsg(send.group, send.sub, send.extra);
    }
  }
  // The server has run its whole script and seen what it expected.
  void ExpectScriptPassed() {
    // Frames run until the server is done with its script. If that does not happen, ASSERT_TRUE
    // leaves just this helper and not the calling test, so call it last, or repeat the check in
    // the test when more depends on it.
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
  // The 2 announces the deputies and the 5 the entries. Only two Member records follow, so reading
  // the third runs out of bytes and the whole message is refused rather than shortened to two.
  org.LenText("o").U8(2).U8(5);
  Member(org, 1, "a");
  Member(org, 2, "b");
  EXPECT_FALSE(protocol_.DispatchMsg(org.Body()));
  // 39/24 announcing three pairs with one.
  EXPECT_FALSE(protocol_.DispatchMsg(Wire(39, 24).U32(1).U8(3).U8(1).U8(1).Body()));
  // A name whose last byte is a Big5 lead byte keeps the bytes before it.
  const std::string update = Wire(39, 60).U32(5).LenText("abc\xA4").Fill(6, 0).U32(0).U32(0).U8(0).Body();
  // The name is four bytes, "abc" and 0xA4. A lead byte needs a second byte to form a character,
  // and the name ends before it, so the half character is dropped while the message itself is
  // accepted.
  EXPECT_TRUE(protocol_.DispatchMsg(update));
  // received_.back() stands for the body just dispatched, so it has to be decoded before the next
  // DispatchMsg adds another.
  EXPECT_EQ(net::MemberUpdate::Decode(net::BodyReader(received_.back())).Profile.Name, "abc");
  // 85/1 and 85/4 announcing more entries than they hold keep the whole ones.
  const std::string list = Wire(85, 1).U8(1).U8(1).U8(5).U16(10001).LenText("a").LenText("").U8(1).Body();
  // Five entries are announced and one is present. Unlike 39/2 and 39/24 above, this still
  // dispatches: the page holds the one entry, and Truncated tells the reader that the others did
  // not arrive.
  EXPECT_TRUE(protocol_.DispatchMsg(list));
  const net::DungeonListPage page = net::DungeonListPage::Decode(net::BodyReader(received_.back()));
  EXPECT_EQ(page.Entries.size(), 1u);
  EXPECT_TRUE(page.Truncated);
  const std::string details = Wire(85, 4).U16(10001).U8(9).LenText("a").U32(5).Body();
  // The same rule with a count of nine and a single entry, "a" with 5: the dispatch succeeds and
  // the shortage shows in Truncated.
  EXPECT_TRUE(protocol_.DispatchMsg(details));
  EXPECT_TRUE(net::DungeonDetails::Decode(net::BodyReader(received_.back())).Truncated);
  // 90/1 and 90/10 announcing more entries than they hold keep the whole ones.
  EXPECT_TRUE(protocol_.DispatchMsg(CityListBody(5)));
  const net::VillageCityList cities = net::VillageCityList::Decode(net::BodyReader(received_.back()));
  EXPECT_EQ(cities.Cities.size(), 2u);
  EXPECT_TRUE(cities.Truncated);
  // Nine bases are announced. The first has its leading byte and 520 more; the second has its
  // leading byte but just 100 more, so it is incomplete and left out, and Bases ends up with one
  // element.
  EXPECT_TRUE(protocol_.DispatchMsg(Wire(90, 10).U8(9).U8(1).Fill(520, 0x11).U8(2).Fill(100, 0).Body()));
  const net::NpcBaseList bases = net::NpcBaseList::Decode(net::BodyReader(received_.back()));
  EXPECT_EQ(bases.Bases.size(), 1u);
  EXPECT_TRUE(bases.Truncated);
  // The two lines belong to 39/2 and 39/24, the dispatches that returned false. Shortened lists
  // and the cut name must not log an error, or this total would rise.
  EXPECT_EQ(ErrorLines(), 2u);
}

// Supplies the organisation bodies with values that can be told apart on the wire: the target 5001
// appears as 89 13 00 00 and the mail recipient 5002 as 8A 13 00 00, so mixing up the two methods
// changes the bytes.
class OrganWindows : public seams::Guild, public seams::Community {
 public:
  uint32_t TargetId() override { return 5001; }
  uint8_t ChoiceByte() override { return 1; }
  std::string CreationName() override { return "org"; }
  // Sent as four bytes ahead of the slots: 1000 is 0x3E8, so 39/15 carries E8 03 00 00 and then 03
  // 04.
  int32_t DonationMoney() override { return 1000; }
  std::vector<uint8_t> DonationSlots() override { return {3, 4}; }
  // 39/16 sends these after the target as a count and then pairs of a number from 1 and a flag:
  // 05, 01 01, 02 01, 03 00, 04 00, 05 01. Refused rights are sent too, with flag 0.
  std::array<bool, 5> GrantedRights() override { return {true, true, false, false, true}; }
  std::string EmblemDrawing() override { return Emblem(0x5A); }
  // Hands out ids 1 to 12, at most `max` a call, and remembers where it stopped. With a limit of
  // ten the first call gives 1 to 10, the second 11 and 12, and later calls an empty list.
  std::vector<uint32_t> TakeMissingEmblems(std::size_t max) override {
    std::vector<uint32_t> taken;
    while (next <= 12 && taken.size() < max) taken.push_back(next++);
    return taken;
  }
  // The texts are parsed as numbers and sent with the box's position counted from 1. "3" in the
  // second box becomes 02 03 00 and "258" (0x0102) in the seventh becomes 07 02 01, so a value
  // takes two bytes.
  std::array<std::string, 7> WeaponBankBoxes() override { return {"", "3", "", "", "", "", "258"}; }
  uint32_t OrganMailRecipient() override { return 5002; }
  std::string OrganMailText() override { return "hi"; }
  std::string RulesText() override { return "rr"; }
  std::vector<uint8_t> WeaponBankSlots() override { return {1, 25}; }
  // Never reset, so ids already taken are not offered again by the same object; each test
  // therefore makes its own.
  uint32_t next = 1;
};

// 39/31 asks for emblems as 39/19 does, through the same once-a-second pacing.
TEST_F(RestWireTest, OrganisationClientBodiesMatchTheirGoldenBytes) {
  OrganWindows windows;
  // One object serves two interfaces, and each interface is registered on its own. The
  // registrations are declared after the object, so they are destroyed before it.
  base::ScopedService<seams::Guild> useGuild(windows);
  base::ScopedService<seams::Community> useCommunity(windows);
  const GoldenSend sends[] = {
      {39, 1, 0, "27 01 6F 72 67"},
      {39, 2, 0, "27 02 89 13 00 00"},
      {39, 3, 0, "27 03 89 13 00 00 01"},
      {39, 4, 0, "27 04 01 8A 13 00 00 68 69"},
      {39, 5, 0, "27 05 68 69"},
      {39, 6, 0, "27 06"},
      {39, 7, 0, "27 07 89 13 00 00"},
      {39, 8, 0, "27 08"},
      {39, 9, 0, "27 09 72 72"},
      {39, 10, 0, "27 0A 89 13 00 00"},
      {39, 11, 0, "27 0B 89 13 00 00"},
      {39, 12, 0, "27 0C 89 13 00 00"},
      {39, 13, 0, "27 0D 89 13 00 00 01"},
      {39, 14, 0, "27 0E 89 13 00 00 01"},
      {39, 15, 0, "27 0F E8 03 00 00 03 04"},
      {39, 16, 0, "27 10 89 13 00 00 05 01 01 02 01 03 00 04 00 05 01"},
      {39, 17, 0, "27 11 00"},
      {39, 31, 0,
       "27 1F 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00 "
       "08 00 00 00 09 00 00 00 0A 00 00 00"},
      {39, 32, 0, "27 20"},
      {39, 33, 0, "27 21"},
      {39, 50, 0, "27 32"},
      {39, 51, 0, "27 33"},
      {39, 52, 0, "27 34 02 03 00 07 02 01"},
      {39, 53, 0, "27 35 01 19"},
      {39, 54, 0, "27 36"},
  };
  LoopbackScript script = GoldenScript(sends);
  // 39/18 stays out of the table because its body ends in the generated Emblem(0x5A) rather than
  // in literal hex. It is expected last and so must also be sent last, after SendEach.
  script.Expect(BodyPattern::Exact(Hex("27 12") + Emblem(0x5A)));
  Start(script.Close());
  SendEach(sends);
  protocol_.SendMsg(net::MsgOrganization, 18, 0);
  ExpectScriptPassed();
}

// Three different scene numbers show which method feeds which sub-code: 10001 (11 27) goes into
// 85/4, 10002 (12 27) into 85/5 and 85/8, and 10003 (13 27) into 85/13, where the kick target
// follows it.
class DungeonWindows : public seams::Missions {
 public:
  uint8_t ListPage() override { return 2; }
  uint8_t MemberPage() override { return 1; }
  // Already encoded: 85/3 sends these bytes unchanged behind its two head bytes.
  std::string CreateRequestText() override { return Hex("11 27 02 67 6F"); }
  uint16_t RequestedScene() override { return 10001; }
  uint16_t DetailScene() override { return 10002; }
  uint16_t DupScene() override { return 10003; }
  uint32_t KickTarget() override { return 5001; }
};

TEST_F(RestWireTest, DungeonClientBodiesMatchTheirGoldenBytes) {
  DungeonWindows windows;
  base::ScopedService<seams::Missions> useMissions(windows);
  const char* golden[] = {"55 01",
                          "55 02 02",
                          "55 03 11 27 02 67 6F",
                          "55 04 11 27",
                          "55 05 12 27",
                          "55 06",
                          "55 07",
                          "55 08 12 27",
                          "55 09",
                          "55 0A",
                          "55 0B 01",
                          "55 0C",
                          "55 0D 13 27 89 13 00 00"};
  LoopbackScript script;
  for (const char* hex : golden) script.Expect(BodyPattern::Exact(Hex(hex)));
  Start(script.Close());
  // The golden array has no sub-codes of its own: its first element belongs to sub-code 1 and its
  // thirteenth to 13. A new line in the array needs this bound raised as well, or the script would
  // wait for a body that is not sent.
  for (uint8_t sub = 1; sub <= 13; ++sub) protocol_.SendMsg(net::MsgDungeon, sub, 0);
  ExpectScriptPassed();
}

// The alliance target 800 and the general target 801 differ by one, so 43/1 must show 20 03 00 00
// and 43/2 must show 21 03 00 00, followed by the choice byte 3.
class MarriageWindows : public seams::Guild, public seams::Community, public seams::LocalPlayer {
 public:
  uint32_t AllianceTarget() override { return 800; }
  uint32_t TargetId() override { return 801; }
  uint8_t ChoiceByte() override { return 3; }
  uint8_t RebirthSlot() override { return 2; }
  uint32_t ProposerId() override { return 5001; }
  uint8_t ProposalAnswer() override { return 1; }
  // A prepared payload, sent unchanged after the head bytes of 45/1.
  std::string WeddingInvitation() override { return Hex("01 00 00 00 8A 13 00 00 68 69"); }
  uint32_t CashGiftReceiver() override { return 5001; }
  // Follows the receiver's four bytes in 45/2 and takes four itself: 500 is 0x1F4, hence F4 01 00
  // 00.
  int32_t CashGiftAmount() override { return 500; }
};

TEST_F(RestWireTest, AllianceRebirthAndMarriageClientBodiesMatchTheirGoldenBytes) {
  MarriageWindows windows;
  base::ScopedService<seams::Guild> useGuild(windows);
  base::ScopedService<seams::Community> useCommunity(windows);
  base::ScopedService<seams::LocalPlayer> usePlayer(windows);
  const std::pair<std::pair<uint8_t, uint8_t>, const char*> golden[] = {
      {{43, 1}, "2B 01 20 03 00 00"},
      {{43, 2}, "2B 02 21 03 00 00 03"},
      {{43, 3}, "2B 03"},
      {{43, 4}, "2B 04"},
      {{44, 1}, "2C 01 02"},
      {{45, 1}, "2D 01 01 00 00 00 8A 13 00 00 68 69"},
      {{45, 2}, "2D 02 89 13 00 00 F4 01 00 00"},
      {{45, 3}, "2D 03 89 13 00 00 01"},
      {{45, 4}, "2D 04"},
  };
  LoopbackScript script;
  for (const auto& [pair, hex] : golden) script.Expect(BodyPattern::Exact(Hex(hex)));
  Start(script.Close());
  for (const auto& [pair, hex] : golden) protocol_.SendMsg(pair.first, pair.second, 0);
  ExpectScriptPassed();
}

class RoyaleTicketHolder : public seams::LocalPlayer {
 public:
  // The slot takes the place of the sub-code in the body: the test sends sub-code 0, yet the
  // second byte is 0x32, which is 50.
  uint8_t RoyaleTicketSlot() override { return 50; }
};

TEST_F(RestWireTest, ContestCastleAndRoyaleClientBodiesMatchTheirGoldenBytes) {
  RoyaleTicketHolder holder;
  base::ScopedService<seams::LocalPlayer> usePlayer(holder);
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("45 03")))
            .Expect(BodyPattern::Exact(Hex("46 03")))
            .Expect(BodyPattern::Exact(Hex("46 04")))
            .Expect(BodyPattern::Exact(Hex("46 07")))
            .Expect(BodyPattern::Exact(Hex("4D 32")))
            .Close());
  protocol_.SendMsg(net::MsgContest, 3, 0);
  for (uint8_t sub : {3, 4, 7}) protocol_.SendMsg(net::MsgCastle, sub, 0);
  protocol_.SendMsg(net::MsgBattleRoyale, 0, 0);
  ExpectScriptPassed();
}

// The own id 150 (96 00 00 00) and the target 5001 change places between the commands: 199/1 sends
// the target first and then the id, 199/4 the id, the target and then the text.
class GmTools : public seams::Tools, public seams::LocalPlayer {
 public:
  uint32_t Id() override { return 150; }
  GmTargets Targets() override { return {0, 0, 0, 5001, 0, {}}; }
  // Every control but StrEdit answers "no", so taking the text of 199/4 from a different control
  // would change its last bytes from "hey".
  std::string ControlText(Control control) override { return control == Control::StrEdit ? "hey" : "no"; }
  // In 199/3 these follow the own id in this order: 2 in two bytes, 5002 in four, the 0.0 as an
  // eight-byte double, and the text without a length or an end mark.
  seams::GmReplySlot CurrentReply() override { return {2, 5002, 0.0, "ok"}; }
  // The number 4500001 arrives as 01 00 00 00 in the expected body, between the byte 01 and the 03
  // 00 of the last argument. The result is dereferenced unchecked, so the arguments must be ones
  // that give a payload.
  std::string MonitorRequest() override { return *net::MonitorTracePayload(1, 4500001, 3); }
};

TEST_F(RestWireTest, ConsoleAndMonitorClientBodiesMatchTheirGoldenBytes) {
  GmTools tools;
  base::ScopedService<seams::Tools> useTools(tools);
  base::ScopedService<seams::LocalPlayer> usePlayer(tools);
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("C7 01 89 13 00 00 96 00 00 00")))
            .Expect(BodyPattern::Exact(Hex("C7 03 96 00 00 00 02 00 8A 13 00 00 00 00 00 00 00 00 00 00 6F 6B")))
            .Expect(BodyPattern::Exact(Hex("C7 04 96 00 00 00 89 13 00 00 68 65 79")))
            .Expect(BodyPattern::Exact(Hex("C8 67 01 01 00 00 00 03 00")))
            .Close());
  for (uint8_t sub : {1, 3, 4}) protocol_.SendMsg(net::MsgGmCommand, sub, 0);
  protocol_.SendMsg(net::MsgMonitor, 103, 0);
  ExpectScriptPassed();
}

class MonitorForm : public seams::Tools {
 public:
  std::string MonitorRequest() override { return request; }
  // Overwritten before each send, so that one registered object can serve all the cases in turn.
  std::string request;
};

// Every monitor body is its button's prepared payload behind the two head bytes.
TEST_F(RestWireTest, MonitorClientBodiesCarryTheirButtonsPayloads) {
  MonitorForm form;
  base::ScopedService<seams::Tools> useTools(form);
  struct Case {
    uint8_t sub;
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
  for (const Case& c : cases) script.Expect(BodyPattern::Exact(Hex(c.golden)));
  Start(script.Close());
  for (const Case& c : cases) {
    // Set before SendMsg, which must take the payload during the call: the next round overwrites
    // the string before any frames are run for the server.
    form.request = Hex(c.payload);
    protocol_.SendMsg(net::MsgMonitor, c.sub, 0);
  }
  ExpectScriptPassed();
}

// Each text is different, so the expected bytes show which method was asked: "s1" is 73 31, "v1"
// is 76 31, "t1" is 74 31, "c1" is 63 31, "b1" is 62 31 and "s2" is 73 32.
class CityWindows : public seams::City, public seams::LocalPlayer {
 public:
  uint32_t Id() override { return 5001; }
  std::string StructRequest() override { return "s1"; }
  std::string VillageRequest() override { return "v1"; }
  std::string TacticText() override { return "t1"; }
  std::string ChangeText() override { return "c1"; }
  std::string ShopBuyText() override { return "b1"; }
  std::string ShopSaleText() override { return "s2"; }
};

// The city groups put their two head bytes before the payload each sub-code
// names; the sub-codes without a line send nothing.
TEST_F(RestWireTest, CityClientBodiesCarryTheirPreparedPayloads) {
  CityWindows windows;
  base::ScopedService<seams::City> useCity(windows);
  base::ScopedService<seams::LocalPlayer> usePlayer(windows);
  struct Row {
    uint8_t group;
    // Held as int so that the lists can be written plainly; the values must fit a byte, as they
    // are cast to one for both the script and the send.
    std::vector<int> subs;
    // The rows with a value here put its low byte into the body: 90/103 turns 0x0102 into 02, and
    // 92/32 turns 3 into 03.
    int32_t extra;
    const char* payload;  // hex after the head bytes
  };
  const Row rows[] = {
      {89, {200, 201}, 0, "73 31"},
      {90, {1, 10, 13, 14, 100}, 0, ""},
      {90, {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 17, 18, 19, 31, 32, 101, 102}, 0, "76 31"},
      {90, {33}, 0, "74 31"},
      {90, {103}, 0x0102, "02"},
      {92, {1}, 0, "89 13 00 00"},
      {92, {2, 11, 31, 36, 42, 202, 203, 205, 206, 207, 208, 209, 210, 211, 250}, 0, ""},
      {92, {3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 16, 33, 35, 37, 38, 40, 41, 200, 201}, 0, "73 31"},
      {92, {7}, 0, "63 31"},
      {92, {32}, 3, "03"},
      {93, {1}, 0, "62 31"},
      {93, {2}, 0, "73 32"},
  };
  LoopbackScript script;
  // The script is filled with the same nested loops that send below, so both run through the rows
  // in the same order. The braces around the two chars make a two-byte string; parentheses would
  // mean a repeat count and a character.
  for (const Row& row : rows)
    for (int sub : row.subs)
      script.Expect(BodyPattern::Exact(std::string{char(row.group), char(sub)} + Hex(row.payload)));
  Start(script.Close());
  // Sent ahead of the real rows, so a body wrongly built for one of these would reach the server
  // before the first expected one and break the match.
  for (const auto& [group, sub] : std::vector<std::pair<uint8_t, uint8_t>>{{89, 2}, {90, 20}, {92, 34}, {93, 3}})
    protocol_.SendMsg(group, sub, 0);  // no line: nothing goes out
  for (const Row& row : rows)
    for (int sub : row.subs) protocol_.SendMsg(row.group, static_cast<uint8_t>(sub), row.extra);
  ExpectScriptPassed();
}

// Multi-byte values have different bytes in each place, so a wrong byte order or width shows:
// PlayerValue 0x11223344 must go out in 57/4 as 44 33 22 11.
class GameObjects : public seams::MiniGames, public seams::LocalPlayer {
 public:
  uint32_t Id() override { return 5001; }
  uint8_t ResultByte() override { return 2; }
  uint8_t StakeNumber() override { return 16; }
  // Answers for stake number 16 alone, the one StakeNumber() returns; asking with another number
  // gives 0. BirdRoundValue() is tied to round 3 in the same way.
  uint32_t StakeValue(uint8_t number) override { return number == 16 ? 0x2710 : 0; }
  uint8_t BirdRound() override { return 3; }
  // 57/13 step 4 sends the round, this value and the time: 03, then 70000 (0x11170) as 70 11 01
  // 00, then 2.0 as an eight-byte double ending in 40.
  uint32_t BirdRoundValue(uint8_t round) override { return round == 3 ? 70000 : 0; }
  double BirdTime() override { return 2.0; }
  uint8_t DiceBetSide() override { return 1; }
  uint32_t DiceStake() override { return 1000; }
  uint32_t ThreeDiceStake() override { return 500; }
  std::string BoardMoveText() override { return "ab"; }
  std::array<uint8_t, 5> LottoNumbers() override { return {1, 7, 13, 40, 42}; }
  // Makes the argument visible in the result: group 71 passes its sub-code, so 71/6 carries 46 and
  // 71/20 carries 54. A fixed or wrong argument would give a different byte.
  uint8_t PlayChoice(uint8_t game) override { return game + 0x40; }
  // The second choice is the constant 0x99, whatever the game, and shows up behind the first
  // choice in 71/9 and 71/20 only; 71/7 has DollTarget's 0x33 in that place.
  uint8_t PlayChoice2(uint8_t) override { return 0x99; }
  uint8_t DollTarget() override { return 0x33; }
  uint32_t PlayerValue() override { return 0x11223344; }
  uint8_t RiddleAnswer() override { return 2; }
  uint16_t RiddleValue() override { return 0x0304; }
  uint8_t CardChoice() override { return 5; }
  uint8_t GobangMove() override { return 7; }
  uint32_t DodgeFigureValue() override { return 0x0A0B0C0D; }
  uint8_t DodgeFigureByte() override { return 0xEE; }
  uint8_t ShotByte() override { return 1; }
  uint32_t BirdFigureValue() override { return 0x100; }
};

// Mini-game moves take their step from the extra integer (13's step 2 the
// tick count of sending, 1000 ms, as a double); the dice bet has no sub byte.
TEST_F(RestWireTest, GameClientBodiesMatchTheirGoldenBytes) {
  GameObjects games;
  base::ScopedService<seams::MiniGames> useGames(games);
  base::ScopedService<seams::LocalPlayer> usePlayer(games);
  // For most of group 57 the third value is the step and comes back as the third byte, but not in
  // 57/1, where the body holds ResultByte's 2 although 4 is passed. The double of 57/13 step 2 is
  // 1000.0, so the clock must still read 1000 when that body is built.
  const GoldenSend sends[] = {
      {57, 1, 4, "39 01 02"},
      {57, 4, 0, "39 04 44 33 22 11"},
      {57, 5, 0, "39 05 89 13 00 00"},
      {57, 6, 0, "39 06"},
      {57, 7, 0, "39 07"},
      {57, 8, 1, "39 08 01"},
      {57, 8, 2, "39 08 02"},
      {57, 8, 3, "39 08 03 02 04 03"},
      {57, 9, 1, "39 09 01"},
      {57, 9, 2, "39 09 02"},
      {57, 9, 3, "39 09 03 05"},
      {57, 9, 4, "39 09 04"},
      {57, 10, 1, "39 0A 01"},
      {57, 10, 2, "39 0A 02"},
      {57, 11, 1, "39 0B 01"},
      {57, 11, 2, "39 0B 02"},
      {57, 11, 3, "39 0B 03 10 10"},
      {57, 11, 4, "39 0B 04"},
      {57, 11, 5, "39 0B 05 07"},
      {57, 11, 6, "39 0B 06"},
      {57, 12, 0, "39 0C 00"},
      {57, 12, 1, "39 0C 01"},
      {57, 12, 2, "39 0C 02"},
      {57, 12, 3, "39 0C 03 0D 0C 0B 0A EE"},
      {57, 13, 1, "39 0D 01"},
      {57, 13, 2, "39 0D 02 00 00 00 00 00 40 8F 40"},
      {57, 13, 3, "39 0D 03 01 00 01 00 00"},
      {57, 13, 4, "39 0D 04 03 70 11 01 00 00 00 00 00 00 00 00 40"},
      {57, 13, 5, "39 0D 05"},
      {58, 0, 0, "3A 01 E8 03 00 00"},
      {59, 1, 0, "3B 01 F4 01 00 00"},
      {60, 1, 0, "3C 01 61 62"},
      {60, 2, 0, "3C 02"},
      {60, 3, 0, "3C 03"},
      {61, 1, 0, "3D 01 01 07 0D 28 2A"},
      {71, 6, 0, "47 06 46"},
      {71, 7, 0, "47 07 47 33"},
      {71, 8, 0, "47 08 48"},
      {71, 9, 0, "47 09 49 99"},
      {71, 10, 0, "47 0A"},
      {71, 11, 0, "47 0B"},
      {71, 12, 0, "47 0C 4C"},
      {71, 14, 0, "47 0E 4E"},
      {71, 16, 0, "47 10 50"},
      {71, 19, 0, "47 13 53"},
      {71, 20, 0, "47 14 54 99"},
  };
  LoopbackScript script = GoldenScript(sends);
  Start(script.Close());
  SendEach(sends);
  ExpectScriptPassed();
}

class MallWindows : public seams::Shops, public seams::Hud, public seams::ItemsObtained {
 public:
  std::string ObtainedRequest() override { return "xy"; }
  // An entry is an item number in two bytes and three single bytes, the middle one of which is the
  // quantity. The body starts with 03 for all three entries, then holds just the first, E9 03 02
  // 03 04, and the third, 02 01 07 01 08.
  std::vector<CartEntry> MallCart() override { return {{1001, 2, 3, 4}, {1002, 5, 0, 6}, {0x0102, 7, 1, 8}}; }
  uint8_t MallChosenTab() override { return 4; }
  uint16_t MallEnhanceItem() override { return 0x1234; }
  // Goes out as the receiver 5001, a 01, the item 1001, the 2, another 01 and the 3. The two 01
  // bytes are not among these values.
  Gift MallGift() override { return {5001, 1001, 2, 3}; }
  // Sent as a count and then the pairs in order: 02, 03 01, 05 02.
  std::vector<std::pair<uint8_t, uint8_t>> EightTwelveCart() override { return {{3, 1}, {5, 2}}; }
  // Both calculator requests send this, the operand and an operator in four bytes; the extra
  // integer picks the operator, 1 for the pending one (3) and 2 for the new one (4). With the
  // group byte that makes 1 + 8 + 8 + 4 = 21 bytes.
  double CalcAccumulator() override { return 1.5; }
  double CalcOperand() override { return 2.0; }
  uint32_t CalcPendingOperator() override { return 3; }
  uint32_t CalcNewOperator() override { return 4; }
};

// A cart entry of quantity 0 is counted but not sent; both calculator
// requests are 21 bytes without a sub byte.
TEST_F(RestWireTest, MallComputerAndEightTwelveClientBodiesMatchTheirGoldenBytes) {
  MallWindows windows;
  base::ScopedService<seams::Shops> useShops(windows);
  base::ScopedService<seams::Hud> useHud(windows);
  base::ScopedService<seams::ItemsObtained> useItems(windows);
  const GoldenSend sends[] = {
      {75, 1, 0, "4B 01 03 E9 03 02 03 04 02 01 07 01 08"},
      {75, 3, 0, "4B 03 04"},
      {75, 4, 16, "4B 04 10"},
      {75, 5, 0, "4B 05 03 E9 03 02 03 04 02 01 07 01 08"},
      {75, 6, 0, "4B 06 03 E9 03 02 03 04 02 01 07 01 08"},
      {75, 7, 0, "4B 07 89 13 00 00 01 E9 03 02 01 03"},
      {75, 8, 0, "4B 08 89 13 00 00 01 E9 03 02 01 03"},
      {75, 9, 0, "4B 09 89 13 00 00 01 E9 03 02 01 03"},
      {75, 10, 0, "4B 0A 34 12"},
      {78, 0, 1, "4E 00 00 00 00 00 00 F8 3F 00 00 00 00 00 00 00 40 03 00 00 00"},
      {78, 0, 2, "4E 00 00 00 00 00 00 F8 3F 00 00 00 00 00 00 00 40 04 00 00 00"},
      {80, 1, 0, "50 01 02 03 01 05 02"},
      {80, 2, 0, "50 02"},
      {80, 3, 0, "50 03"},
      {80, 21, 0, "50 15 78 79"},
  };
  LoopbackScript script = GoldenScript(sends);
  Start(script.Close());
  // Placed first, so a body built for 75/2 by mistake would arrive where 75/1 is expected and fail
  // the script.
  protocol_.SendMsg(net::MsgMall, 2, 0);  // asked for, builds nothing
  SendEach(sends);
  ExpectScriptPassed();
}

// Fills one request with a separate value per field, for the messages that read their arguments
// from the housing windows instead of getting them in a typed call.
class HouseWindows : public seams::Housing {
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
    // Appears as 23 01 in 64/2, 65/3 and 65/4 of the making and cabin test.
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
  const std::array<uint8_t, 3> iceBox{1, 2, 3};
  const std::string text = "ab";
  // These helpers send nothing themselves; they return closures that SendEach runs later. The
  // inner lambdas copy the sub-code and the value, since the parameters are gone by then.
  const auto word = [](uint8_t sub, uint16_t value) { return [=] { SendUtensilWord(sub, value); }; };
  const auto byte = [](uint8_t sub, uint8_t value) { return [=] { SendUtensilByte(sub, value); }; };
  // The outer lambda refers to `text`, while each closure it returns holds its own copy of it.
  const auto prepared = [&text](uint8_t sub) { return [=] { SendUtensilText(sub, text); }; };
  // For sub-codes that consist of the two head bytes; these go through SendMsg and need the
  // fixture, hence the captured `this`.
  const auto signal = [this](uint8_t sub) { return [=] { protocol_.SendMsg(MsgUtensil, sub, 0); }; };
  // Seller, slot in two bytes, count, item and price. Sub-codes 23 and 26 send all of them; 59
  // takes the same arguments but leaves out the item, so E9 03 is absent there.
  const auto buy = [](uint8_t sub) { return [=] { SendStallPurchase({sub, 5001, 3, 2, 1001, 500}); }; };
  const auto garage = [](uint8_t sub) { return [=] { SendGarageAction({sub, 5, 6, 7, 0x0102}); }; };
  const GoldenSend sends[] = {
      {62, 1, 0, "3E 01 05 01 00 00 00 02 00 00 00 FF FF FF FF 03",
       [] {
         // The target takes two bytes, the three coordinates four each and the turn one. The
         // negative third coordinate checks the sign: -1 goes out as FF FF FF FF.
         SendUtensilPlace({1, 0x0105, 1, 2, -1, 3});
       }},
      {62, 2, 0, "3E 02 05 01", word(2, 0x0105)},
      {62, 3, 0, "3E 03 05 01 01 00 00 00 02 00 00 00 FF FF FF FF 03",
       [] {
         SendUtensilPlace({3, 0x0105, 1, 2, -1, 3});
       }},
      {62, 4, 0, "3E 04 05 01 10",
       [] {
         // Sub-code 4 leaves out the count: the 4 passed here does not appear, and 0x1001 follows
         // the 05 directly as 01 10.
         SendUtensilTake({4, 0x05, 4, 0x1001, 0});
       }},
      {62, 5, 0, "3E 05 05 04 01 10",
       [] {
         // The same arguments as for sub-code 4, but here the count is sent, as 04 between the
         // first byte and the 01 10.
         SendUtensilTake({5, 0x05, 4, 0x1001, 0});
       }},
      {62, 6, 0, "3E 06 05 01 01 10",
       [] {
         SendUtensilConfirm({0x0105, 0x1001});
       }},
      {62, 7, 0, "3E 07 05 06 07 02 01", garage(7)},
      {62, 8, 0, "3E 08 05 06 07 02 01", garage(8)},
      {62, 9, 0, "3E 09 05 06 07 02 01", garage(9)},
      {62, 10, 0, "3E 0A 05", byte(10, 0x05)},
      {62, 11, 0, "3E 0B 05", byte(11, 0x05)},
      {62, 12, 0, "3E 0C 05 04 01 10 02 01",
       [] {
         // Sub-code 12 is the longest form: count and value as in 5, then the last argument 0x0102
         // as 02 01, which 4 and 5 do not send.
         SendUtensilTake({12, 0x05, 4, 0x1001, 0x0102});
       }},
      {62, 13, 0, "3E 0D 22 00", word(13, 0x22)},
      {62, 14, 0, "3E 0E 56 04", word(14, 0x0456)},
      {62, 21, 0, "3E 15 61 62", prepared(21)},
      {62, 22, 0, "3E 16 11 00", word(22, 0x11)},
      {62, 23, 0, "3E 17 89 13 00 00 03 00 02 E9 03 F4 01 00 00", buy(23)},
      {62, 24, 0, "3E 18 61 62", prepared(24)},
      {62, 25, 0, "3E 19 11 00", word(25, 0x11)},
      {62, 26, 0, "3E 1A 89 13 00 00 03 00 02 E9 03 F4 01 00 00", buy(26)},
      {62, 31, 0, "3E 1F 61 62", prepared(31)},
      {62, 32, 0, "3E 20 61 62", prepared(32)},
      {62, 33, 0, "3E 21 61 62", prepared(33)},
      {62, 34, 0, "3E 22 09", byte(34, 9)},
      {62, 35, 0, "3E 23 61 62", prepared(35)},
      {62, 36, 0, "3E 24 61 62", prepared(36)},
      {62, 41, 0, "3E 29 61 62", prepared(41)},
      {62, 42, 0, "3E 2A 61 62", prepared(42)},
      {62, 43, 0, "3E 2B 61 62", prepared(43)},
      {62, 44, 0, "3E 2C 61 62", prepared(44)},
      {62, 45, 0, "3E 2D", [] { SendDoorPlate(""); }},
      {62, 47, 0, "3E 2F 61 62", prepared(47)},
      {62, 48, 0, "3E 30 61 62", prepared(48)},
      {62, 49, 0, "3E 31 61 62", prepared(49)},
      {62, 50, 0, "3E 32", signal(50)},
      {62, 51, 0, "3E 33 56 04", word(51, 0x0456)},
      {62, 52, 1, "3E 34 01 01 02 03", [&iceBox] { SendIceBoxAction(1, iceBox); }},
      {62, 52, 2, "3E 34 02 01 02", [&iceBox] { SendIceBoxAction(2, iceBox); }},
      {62, 53, 0, "3E 35 01 02",
       [] {
         SendUtensilService({1, 2});
       }},
      {62, 54, 0, "3E 36 23 8B 98 07 09",
       [] {
         // The item constant is sent in two bytes between the first and third values; the expected
         // 8B 98 fixes it at 0x988B, so changing the constant changes this body.
         SendTvService({0x23, TvService::kTvItem, 0x07, 9});
       }},
      {62, 55, 0, "3E 37 56 04", word(55, 0x0456)},
      {62, 56, 0, "3E 38", signal(56)},
      {62, 57, 0, "3E 39 0C", byte(57, 12)},
      {62, 58, 3, "3E 3A 03 61 62", [&text] { SendUtensilChoiceText(3, text); }},
      {62, 59, 0, "3E 3B 89 13 00 00 03 00 02 F4 01 00 00", buy(59)},
      {62, 60, 0, "3E 3C", signal(60)},
      {62, 61, 0, "3E 3D 07 00 00 00 73 6F 6E 67",
       [] {
         // The track number takes four bytes, and the title follows with no length before it, so
         // it runs to the end of the body.
         SendMusicTrack({7, "song"});
       }},
      {62, 62, 0x0304, "3E 3E 04 03", word(62, 0x0304)},
  };
  LoopbackScript script = GoldenScript(sends);
  // A second form of 62/46, with a text this time: the plate goes out under sub-code 46, while the
  // row for an empty one expects 45.
  script.Expect(BodyPattern::Exact(Hex("3E 2E 68 69")));
  Start(script.Close());
  SendEach(sends);
  // Sent before the last expected body, so that a body built here by mistake would be compared
  // with the door plate's and fail.
  SendIceBoxAction(3, iceBox);  // builds nothing
  SendDoorPlate("hi");
  ExpectScriptPassed();
}

// Adds the making, cabin, blackboard and maid values to the utensil request it inherits, so one
// object can serve all three registered interfaces.
class HouseFeatureWindows : public HouseWindows, public seams::Crafting, public seams::LocalPlayer {
 public:
  MakingRequest PendingMaking() override { return making; }
  Maker ChosenMaker() override { return {3, 5001}; }
  uint8_t HouseMode() override { return 6; }
  // 65/1 sends the first two values, 04 03 02 01 and 07 00; 65/2 sends the 9 alone in one byte.
  CampRequest PendingCampRequest() override { return {0x01020304, 7, 9}; }
  std::string PillarText() override { return Hex("01 AA"); }
  CabinStyle ChosenCabinStyle() override { return style; }
  std::string BlackboardText() override { return "hi"; }
  uint8_t MaidServiceByte() override { return 4; }
  std::string MaidServiceText() override { return "ok"; }
  // The text already begins with the head 40 01, so 64/1 must not add another. Behind it come the
  // 1, the 2 and the chosen maker, 03 and 5001: seven bytes. 64/2 ends in the same seven after its
  // own fields.
  MakingRequest making{Hex("40 01 11 27 02 00 05"), 1, 2};
  // Kept as a field because the test changes its kind after the valid 65/12, whose three values go
  // out as 0B 32 01.
  CabinStyle style{11, 50, 1};
};

// 64/1 is the making window's prepared text, head included, and the maker's
// 7 bytes; without a prepared head, or with a cabin style out of range of
// its kind, nothing goes out.
TEST_F(RestWireTest, MakingCabinBoardMaidAndFloorClientBodiesMatchTheirGoldenBytes) {
  HouseFeatureWindows windows;
  base::ScopedService<seams::Housing> useHousing(windows);
  base::ScopedService<seams::Crafting> useCrafting(windows);
  base::ScopedService<seams::LocalPlayer> usePlayer(windows);
  const GoldenSend sends[] = {
      {64, 1, 0, "40 01 11 27 02 00 05 01 02 03 89 13 00 00"},
      {64, 2, 0, "40 02 23 01 01 01 02 03 89 13 00 00"},
      {64, 3, 0, "40 03 01"},
      {64, 4, 0, "40 04 01"},
      {65, 1, 0, "41 01 04 03 02 01 07 00"},
      {65, 2, 0, "41 02 09"},
      {65, 3, 0, "41 03 23 01"},
      {65, 4, 0, "41 04 23 01"},
      {65, 5, 0, "41 05 06"},
      {65, 11, 0, "41 0B 01 AA"},
      {65, 12, 0, "41 0C 0B 32 01"},
      {72, 1, 0, "48 01 89 13 00 00"},
      {72, 2, 0, "48 02 89 13 00 00 68 69"},
      {72, 3, 0, "48 03 89 13 00 00 68 69"},
      {76, 1, 0, "4C 01 04 6F 6B"},
      {76, 2, 0, "4C 02 04 6F 6B"},
      {76, 3, 0, "4C 03 04 6F 6B"},
      {76, 250, 0, "4C FA 04 6F 6B"},
      {81, 1, 0, "51 01"},
  };
  LoopbackScript script = GoldenScript(sends);
  Start(script.Close());
  SendEach(sends);
  // The two refused cases come after SendEach, since changing the style or clearing the text
  // earlier would also stop the valid 65/12 and 64/1 that the script waits for.
  windows.style.Kind = 2;  // style 11 is beyond kind 2's eight
  protocol_.SendMsg(net::MsgCamp, 12, 0);
  windows.making.MakeText.clear();
  protocol_.SendMsg(net::MsgMakeThing, 1, 0);
  // Written out instead of calling ExpectScriptPassed(), so that a script that does not finish
  // ends the test here, before the error lines are counted.
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  // The two refused sends together log one error line, and the valid sends before them none.
  EXPECT_EQ(ErrorLines(), 1u);
}

class ActivityWindows : public seams::Missions, public seams::Tools, public seams::LocalPlayer {
 public:
  // 88/2 sends the first number in four bytes and the other two in two each: 04 03 02 01, 05 00,
  // 06 00.
  StageRecord StageMenuRecord() override { return {0x01020304, 5, 6}; }
  uint16_t GuideItemId() override { return 1001; }
  uint8_t RouteStep() override { return 4; }
  std::string ActivityText() override { return "ab"; }
  // Used by 88/15 as 02 01, while 88/19 uses the second number as 04 03; the different values keep
  // the two from being confused.
  uint16_t MissionNumber() override { return 0x0102; }
  uint16_t MissionSecondNumber() override { return 0x0304; }
  // Returned as a byte but sent in two: 88/20 carries 05 00.
  uint8_t ForumTopic() override { return 5; }
};

// 88/7 is passed by the stage menu but builds nothing.
TEST_F(RestWireTest, ActivityClientBodiesMatchTheirGoldenBytes) {
  ActivityWindows windows;
  base::ScopedService<seams::Missions> useMissions(windows);
  base::ScopedService<seams::Tools> useTools(windows);
  base::ScopedService<seams::LocalPlayer> usePlayer(windows);
  // Where the third value is set, it is the payload. 88/9 keeps just its low byte, so 0x0107
  // becomes 07, while 88/10, 11, 16, 17 and 18 send all four bytes.
  const GoldenSend sends[] = {
      {88, 1, 0, "58 01"},
      {88, 2, 0, "58 02 04 03 02 01 05 00 06 00"},
      {88, 3, 0, "58 03"},
      {88, 4, 0, "58 04"},
      {88, 5, 0, "58 05"},
      {88, 6, 0, "58 06"},
      {88, 8, 0, "58 08"},
      {88, 9, 0x0107, "58 09 07"},
      {88, 10, 5, "58 0A 05 00 00 00"},
      {88, 11, 0x01020304, "58 0B 04 03 02 01"},
      {88, 12, 0, "58 0C E9 03"},
      {88, 13, 0, "58 0D 04"},
      {88, 14, 0, "58 0E 61 62"},
      {88, 15, 0, "58 0F 02 01"},
      {88, 16, 0x0A0B0C0D, "58 10 0D 0C 0B 0A"},
      {88, 17, 3, "58 11 03 00 00 00"},
      {88, 18, 9, "58 12 09 00 00 00"},
      {88, 19, 0, "58 13 04 03"},
      {88, 20, 0, "58 14 05 00"},
      {88, 21, 0, "58 15"},
  };
  LoopbackScript script = GoldenScript(sends);
  Start(script.Close());
  // Sent ahead of the table, so that a body built by mistake would meet the first expectation, 58
  // 01, and fail.
  protocol_.SendMsg(net::MsgActivity, 7, 0);
  SendEach(sends);
  ExpectScriptPassed();
}

class ProgressWindows : public seams::LocalPlayer, public seams::Hud, public seams::Crafting {
 public:
  uint16_t RevivalChosenPartner() override { return 0x0102; }
  // Shared by 66/23 and 66/24, which both carry 04 03; 66/11 sends the chosen partner, 02 01,
  // instead.
  uint16_t RevivalTarget() override { return 0x0304; }
  uint8_t DebugCommandNumber() override { return 200; }
  // Sub-codes 1 to 3 of group 68 send all three values, 19 06 07, whereas 68/4 sends only the
  // first.
  PackMove PendingPackMove() override { return {25, 6, 7}; }
  // The career 3 is followed in 79/2 by 0C and 0B, that is 12 before 11. Two different slots are
  // needed here, as equal ones would hide a wrong order.
  CareerChoice ChosenCareer() override { return {3, 11, 12}; }
};

// 79/2 carries the second item's slot before the first's.
TEST_F(RestWireTest, RevivalSkillPackAndCareerClientBodiesMatchTheirGoldenBytes) {
  ProgressWindows windows;
  base::ScopedService<seams::LocalPlayer> usePlayer(windows);
  base::ScopedService<seams::Hud> useHud(windows);
  base::ScopedService<seams::Crafting> useCrafting(windows);
  const GoldenSend sends[] = {
      {66, 11, 0, "42 0B 02 01"},   {66, 23, 0, "42 17 04 03"},   {66, 24, 0, "42 18 04 03"},   {67, 1, 0, "43 01 C8"},
      {68, 1, 0, "44 01 19 06 07"}, {68, 2, 0, "44 02 19 06 07"}, {68, 3, 0, "44 03 19 06 07"}, {68, 4, 0, "44 04 19"},
      {79, 1, 0, "4F 01 03"},       {79, 2, 0, "4F 02 03 0C 0B"},
  };
  LoopbackScript script = GoldenScript(sends);
  Start(script.Close());
  SendEach(sends);
  ExpectScriptPassed();
}

class BoardWindows : public seams::Chat, public seams::Community, public seams::Hud, public seams::LocalPlayer {
 public:
  uint32_t Id() override { return 5001; }
  // The personal and the organisation board differ in every field, so asking with the wrong flag
  // shows: 82/3 must carry 7, 5001 and 1.5, and 82/9 must carry 8, 5002 and 2.0.
  BoardFields NoticeBoard(bool org) override {
    return org ? BoardFields{3, 4, 8, 5002, 2.0} : BoardFields{2, 1, 7, 5001, 1.5};
  }
  std::string NoteText(bool org) override { return org ? "ot" : "pt"; }
  uint8_t NoteKind() override { return 9; }
  // Takes the last byte of 82/4, where 82/3, with otherwise the same fields, ends in the board's
  // own 01.
  uint8_t ReadNoteChoice() override { return 6; }
  std::string ReadNoteTitle() override { return title; }
  std::string MailMemoText() override { return "memo"; }
  uint8_t Top100Kind() override { return 2; }
  uint8_t Top100Page() override { return 3; }
  // A field rather than a constant, as 82/6 and 82/12 are expected with different titles.
  std::string title;
};

// A reply to a note with an empty title carries the length byte 0; the
// top-100 window queues its entry body itself.
TEST_F(RestWireTest, GpsBoardAndRankingClientBodiesMatchTheirGoldenBytes) {
  BoardWindows windows;
  base::ScopedService<seams::Chat> useChat(windows);
  base::ScopedService<seams::Community> useCommunity(windows);
  base::ScopedService<seams::Hud> useHud(windows);
  base::ScopedService<seams::LocalPlayer> usePlayer(windows);
  const GoldenSend sends[] = {
      {74, 1, 0, "4A 01"},
      {74, 2, 0, "4A 02"},
      {74, 3, 0x0105, "4A 03 05"},
      {74, 4, 0, "4A 04"},
      {82, 1, 0, "52 01 70 74 09"},
      {82, 2, 0, "52 02 02 01"},
      {82, 3, 0, "52 03 07 00 00 00 89 13 00 00 00 00 00 00 00 00 F8 3F 01"},
      {82, 4, 0, "52 04 07 00 00 00 89 13 00 00 00 00 00 00 00 00 F8 3F 06"},
      {82, 5, 0, "52 05 01"},
      {82, 6, 0, "52 06 89 13 00 00 00 6D 65 6D 6F"},
      {82, 7, 0, "52 07 6F 74 04"},
      {82, 8, 0, "52 08 03 04"},
      {82, 9, 0, "52 09 08 00 00 00 8A 13 00 00 00 00 00 00 00 00 00 40 04"},
      {82, 10, 0, "52 0A 08 00 00 00 8A 13 00 00 00 00 00 00 00 00 00 40 04"},
      {82, 11, 0, "52 0B 04"},
      {84, 1, 0, "54 01 02 03"},
  };
  LoopbackScript script = GoldenScript(sends);
  script.Expect(BodyPattern::Exact(Hex("52 0C 89 13 00 00 01 74 6D 65 6D 6F")));
  script.Expect(BodyPattern::Exact(Hex("54 02 12")));
  Start(script.Close());
  SendEach(sends);
  // Changed after SendEach because the 82/6 row expects a title length of 0. For 82/12 the title
  // goes out as its length 01 and 74, with the memo text behind it and no length of its own.
  windows.title = "t";
  protocol_.SendMsg(net::MsgNoticeBoard, 12, 0);
  // Queued on the connection directly, without going through SendMsg. Page and row are folded into
  // one byte: page 2, row 3 gives 0x12, or 18.
  conn_.NB_AddSedQueue(net::RankingEntryBody(2, 3));  // row 3 of page 2
  ExpectScriptPassed();
}

// Overrides nothing of the fight interface, so 86/2 and 86/7 are built from its defaults; the
// sightseeing spot is the one value given here, sent by 87/1.
class FormationWindows : public seams::Fight, public seams::Community {
 public:
  uint8_t SightseeingSpot() override { return 4; }
};

// A formation sub-code the window has no payload for goes out as two bytes
// (the line-up's own 86/11..13 are queued typed by the window).
TEST_F(RestWireTest, FormationAndSightseeingClientBodiesMatchTheirGoldenBytes) {
  FormationWindows windows;
  base::ScopedService<seams::Fight> useFight(windows);
  base::ScopedService<seams::Community> useCommunity(windows);
  const GoldenSend sends[] = {
      {86, 2, 0, "56 02"},  {86, 7, 0, "56 07"},  {87, 1, 0, "57 01 04"},
      {87, 11, 0, "57 0B"}, {87, 12, 0, "57 0C"}, {87, 21, 0, "57 15"},
  };
  LoopbackScript script = GoldenScript(sends);
  Start(script.Close());
  SendEach(sends);
  ExpectScriptPassed();
}

// The emblem requests: ten ids, then the last two a second later, however
// often the manager asks.
TEST_F(RestWireTest, EmblemRequestsArePacedByTheClock) {
  // A fresh object starts again at id 1, and its twelve ids split into the ten and the two that
  // the script expects.
  OrganWindows windows;
  base::ScopedService<seams::Guild> useGuild(windows);
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("27 13 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 "
                                           "06 00 00 00 07 00 00 00 08 00 00 00 09 00 00 00 0A 00 00 00")))
            .Expect(BodyPattern::Exact(Hex("27 13 0B 00 00 00 0C 00 00 00")))
            .Close());
  // Past the connection's own pause between two sends, so the wire shows the pacing.
  ASSERT_TRUE(RunFrames([&] { return clock_.TickCount() >= kStartTick + 300; }));
  // The condition sends before it looks at the server, so 39/19 is asked for again on each frame.
  // Requests made too early must neither send a body nor take ids from the window, or the second
  // body would not be exactly 11 and 12.
  ASSERT_TRUE(RunFrames([&] {
    protocol_.SendMsg(net::MsgOrganization, 19, 0);
    return server_->Done();
  })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  // Has to be an ASSERT, as the checks below index the second frame.
  ASSERT_EQ(server_->Frames().size(), 2u);
  EXPECT_GE(server_->Frames()[1].Tick - server_->Frames()[0].Tick, 1000u);
  // The upper limit shows that the second request goes out soon after the second has passed:
  // frames 1000 to 1099 ms apart are accepted.
  EXPECT_LT(server_->Frames()[1].Tick - server_->Frames()[0].Tick, 1100u);
}

}  // namespace
}  // namespace shell
