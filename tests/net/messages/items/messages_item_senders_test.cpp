// The group-23 requests of the furniture, fishing and cabin windows and of
// the player's other features, built from what their windows hold.
#include <functional>

#include "messages_fakes.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/equipment_messages.h"
#include "net/messages/items/item_use_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/simple_records.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/purse_messages.h"
#include "net/messages/trade/stall_messages.h"

namespace net::testing {
namespace {

// Adds a shortcut for requests that go through the connection's generic SendMsg instead of a
// sender function of their own.
class ItemSendersTest : public RoadTest {
 protected:
  // Clears the sink first, so the returned copy holds just what this one request queued; an empty
  // result means nothing was sent.
  std::vector<std::string> Sent(uint8_t sub, int32_t extra) {
    sink.Bodies.clear();
    connect.SendMsg(MsgItem, sub, extra);
    return sink.Bodies;
  }
};

TEST_F(ItemSendersTest, FurnitureFishingAndCabinRequestsAreExact) {
  const std::string park = Bytes({0x10, 0x27, 1, 2});
  struct Case {
    std::function<void()> send;
    std::string body;
  };
  // Returns a sender to be run later by the loop. The sub-code and the extra value are captured by
  // copy, because the parameters are gone by the time the inner lambda runs.
  const auto msg = [this](uint8_t sub, int32_t extra) {
    return [this, sub, extra] { connect.SendMsg(MsgItem, sub, extra); };
  };
  // The extra value of SendMsg is used according to the sub-code: 71, 72 and 100 go out bare,
  // while 99 writes it as a 16-bit word. The two fish tank rows pass the same arguments, but 97
  // sends just the 5 and 98 adds the 3.
  const Case cases[] = {
      {[] { SendFishingGear(14, 2); }, Bytes({23, 53, 14, 2})},
      {[] {
         SendUtensilRequest({55, 0x01020304, 0x1234});
       },
       Bytes({23, 55, 4, 3, 2, 1, 0x34, 0x12})},
      {[] {
         SendCoinRequest(Bytes({4, 3, 2, 1, 0x21, 0}));
       },
       Bytes({23, 69, 4, 3, 2, 1, 0x21, 0})},
      {msg(71, 0), Bytes({23, 71})},
      {msg(72, 0), Bytes({23, 72})},
      {[] { SendGatherSpot(6); }, Bytes({23, 73, 6})},
      {[] {
         SendUtensilClick({7, UtensilClick::kItem, 9});
       },
       Bytes({23, 80, 7, 0x8B, 0x98, 9})},
      {[&] { SendParkRequest(92, park); }, Bytes({23, 92, 0x10, 0x27, 1, 2})},
      {[] { SendCabinItem(12, 2); }, Bytes({23, 94, 12, 2})},
      {[] { SendFishTankAction(97, 5, 3); }, Bytes({23, 97, 5})},
      {[] { SendFishTankAction(98, 5, 3); }, Bytes({23, 98, 5, 3})},
      {msg(99, 0x1234), Bytes({23, 99, 0x34, 0x12})},
      {msg(100, 0), Bytes({23, 100})},
      {[] { SendStoveRequest(Bytes({3})); }, Bytes({23, 148, 3})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(static_cast<uint8_t>(c.body[1])));
    sink.Bodies.clear();
    c.send();
    ASSERT_EQ(sink.Bodies, std::vector<std::string>{c.body});
  }
  // Row 1 is 23/55 with both numbers and row 11 is 23/99 with the word alone; one record type must
  // read and write either form. A row inserted in the table shifts these indices.
  EXPECT_EQ(Dec<UtensilRequest>(cases[1].body).Encode(), cases[1].body);
  EXPECT_EQ(Dec<UtensilRequest>(cases[11].body).Encode(), cases[11].body);
  // The two middle bytes 0x8B, 0x98 are 0x988B, which is 39051, the value of UtensilClick::kItem.
  EXPECT_EQ(Dec<UtensilClick>(cases[6].body), (UtensilClick{7, 39051, 9}));
  // The take-out's slot index alone.
  sink.Bodies.clear();
  SendParkRequest(93, Bytes({3, 0}));
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({23, 93, 3, 0})});
  // Only the click itself sends 23/80: the sender builds nothing for it.
  for (int32_t extra : {0, 1, 2}) EXPECT_TRUE(Sent(80, extra).empty());
}

// What the car park, seat, remote-controller and purse windows keep or hand
// their senders.
TEST_F(ItemSendersTest, WindowRecordsAreExact) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
  };
  // PayloadOf drops the group and sub-code, and gives an empty string for a body too short to hold
  // them. The purse amount is a signed 32-bit number, so 500 becomes 0xF4, 1, 0, 0 and -1 becomes
  // four 0xFF bytes.
  const Case cases[] = {
      {"parked", CarParkIn{0x2710, 1, 2}.Payload(), Bytes({0x10, 0x27, 1, 2})},
      {"taken out", CarParkOut{3}.Payload(), Bytes({3, 0})},
      {"seat left", SeatLeave{0x01020304, 0x0506}.Encode(), Bytes({23, 56, 4, 3, 2, 1, 6, 5})},
      {"remote controller", ByteBody{MsgItem, 76, 7}.Encode(), Bytes({23, 76, 7})},
      {"purse", PurseRequest{3, 12, 500}.Payload(), Bytes({3, 12, 0xF4, 1, 0, 0})},
      {"purse taken", PurseRequest{2, 50, -1}.Payload(), Bytes({2, 50, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"made at once", PayloadOf(WordBody{MsgItem, 152, 0x0102}.Encode()), Bytes({2, 1})},
      {"no head", PayloadOf(Bytes({23})), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.what;
  sink.Bodies.clear();
  // Row 4 is the purse payload as its window builds it. Passing it on shows that the record and
  // the sender fit together: the sender adds just the 23/140 head.
  SendPurseRequest(cases[4].bytes);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({23, 140, 3, 12, 0xF4, 1, 0, 0})});
}

TEST_F(ItemSendersTest, FeatureRequestsAreExact) {
  // Options 1, 3 and 11; HP 100 and 80, SP 50 and 30; bag 1..50.
  const AutoPlayStart autoPlay{0x0405, 10000080, 5000030, {7, 0x1234, 40000}, 1, 50};
  struct Case {
    uint8_t sub;
    std::function<void()> send;
    std::string body;
  };
  // A guide choice sends 8 alone under 129 and 137, but under 134 it sends both numbers with the
  // 31 in front. In the skill study rows the 3 goes out as 3, 0, followed by the skill as a word,
  // so 0x0107 ends the body as 7, 1.
  const Case cases[] = {
      {78, [&autoPlay] { SendAutoPlayStart(autoPlay); },
       Bytes({23, 78, 5, 4, 0xD0, 0x96, 0x98, 0, 0x5E, 0x4B, 0x4C, 0, 7, 0, 0x34, 0x12, 0x40, 0x9C, 1, 50})},
      {106, [] { SendMedalOutcome(1, 5); }, Bytes({23, 106, 1, 5})},
      {121,
       [] {
         SendRobotStyle({1, 2, 3});
       },
       Bytes({23, 121, 1, 2, 3})},
      {129, [] { SendGuideChoice(129, 8, 31); }, Bytes({23, 129, 8})},
      {134, [] { SendGuideChoice(134, 8, 31); }, Bytes({23, 134, 31, 8})},
      {137, [] { SendGuideChoice(137, 8, 31); }, Bytes({23, 137, 8})},
      {132, [] { SendMechLook(1); }, Bytes({23, 132, 1})},
      {136, [] { SendFightItemSlot(9); }, Bytes({23, 136, 9})},
      {138,
       [] {
         SendPartnerClassRequest({60001, {1, 0, 2}});
       },
       Bytes({23, 138, 0x61, 0xEA, 1, 0, 2})},
      {139,
       [] {
         SendSkillLearnRequest({1, 0x012C});
       },
       Bytes({23, 139, 1, 0x2C, 1})},
      {144,
       [] {
         SendMapItemUse({7, 640, 480});
       },
       Bytes({23, 144, 7, 0x80, 2, 0xE0, 1})},
      {146,
       [] {
         SendSkillStudyRequest({146, 1, 3, 0x0107});
       },
       Bytes({23, 146, 1, 3, 0, 7, 1})},
      {147,
       [] {
         SendStructInfoRequest(Bytes({1, 4}));
       },
       Bytes({23, 147, 1, 4})},
      {149,
       [] {
         SendSkillStudyRequest({149, 2, 4, 0x012D});
       },
       Bytes({23, 149, 2, 4, 0, 0x2D, 1})},
      {151,
       [] {
         SendStructChgRequest(Bytes({1, 2, 200}));
       },
       Bytes({23, 151, 1, 2, 200})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.sub));
    sink.Bodies.clear();
    c.send();
    ASSERT_EQ(sink.Bodies, std::vector<std::string>{c.body});
  }
  // Rows 0, 8, 10 and 13 are read back by position, so the order of the table matters here.
  EXPECT_EQ(Dec<AutoPlayStart>(cases[0].body), autoPlay);
  EXPECT_EQ(Dec<PartnerClassRequest>(cases[8].body).Encode(), cases[8].body);
  EXPECT_EQ(Dec<MapItemUse>(cases[10].body), (MapItemUse{7, 640, 480}));
  EXPECT_EQ(Dec<SkillStudyRequest>(cases[13].body), (SkillStudyRequest{149, 2, 4, 0x012D}));
  // A skill window that asks for nothing sends nothing.
  sink.Bodies.clear();
  // A default request, and study requests whose second field is 0, must be dropped before anything
  // is queued.
  SendSkillLearnRequest({});
  SendSkillStudyRequest({146, 0, 3, 0x0107});
  SendSkillStudyRequest({149, 0, 4, 0x012D});
  EXPECT_TRUE(sink.Bodies.empty());
}

// Values 5, 6 and 7 go out as 16-bit words: whatever the settings hold, a
// word never wraps.
TEST_F(ItemSendersTest, AutomaticPlayWordsAreCappedAt65535) {
  struct Case {
    int32_t value;
    uint16_t sent;
  };
  // Without the cap 65536 would go out as 0 and 1000000 as 16960. Negative values are raised to 0,
  // since -1 would otherwise read as 65535.
  const Case cases[] = {{0, 0}, {40000, 40000}, {65535, 65535}, {65536, 65535}, {1000000, 65535}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    sink.Bodies.clear();
    SendAutoPlayStart({0x0405, 10000080, 5000030, {c.value, c.value, c.value}, 1, 50});
    ASSERT_EQ(sink.Bodies.size(), 1u);
    // Two head bytes, the option word, two 32-bit numbers, three words and the two bag bytes make
    // 20. A limit written wider than a word would change this size.
    ASSERT_EQ(sink.Bodies[0].size(), 20u);
    const AutoPlayStart back = Dec<AutoPlayStart>(sink.Bodies[0]);
    EXPECT_EQ(back.Limits, (std::array<int32_t, 3>{c.sent, c.sent, c.sent}));
    EXPECT_EQ(back.BagLast, 50) << "the words end where the bag range begins";
  }
}

TEST_F(ItemSendersTest, MoneyRequestsAreExactAndASmallDropIsNotSent) {
  struct Case {
    std::function<void()> send;
    std::vector<std::string> bodies;
  };
  // Ten is the smallest drop that is sent; 9 and a negative amount queue nothing. The expected
  // value is a list of bodies, so that an empty list can stand for a request that was held back.
  const Case cases[] = {
      {[] { SendDropMoney(9); }, {}},
      {[] { SendDropMoney(10); }, {Bytes({23, 16, 10, 0, 0, 0})}},
      {[] { SendDropMoney(-20); }, {}},
      {[] {
         SendMoneyAmount({MsgItem, 109, 5000});
       },
       {Bytes({23, 109, 0x88, 0x13, 0, 0})}},
      {[] {
         SendPiggyRequest({1, 7, 40000});
       },
       {Bytes({23, 133, 1, 7, 0x40, 0x9C, 0, 0})}},
      {[] {
         SendPurseRequest(Bytes({1, 3, 12, 0x10, 0x27}));
       },
       {Bytes({23, 140, 1, 3, 12, 0x10, 0x27})}},
  };
  for (const Case& c : cases) {
    sink.Bodies.clear();
    c.send();
    EXPECT_EQ(sink.Bodies, c.bodies);
  }
  EXPECT_EQ(Dec<MoneyAmount>(cases[1].bodies[0]).Amount, 10);
  EXPECT_EQ(Dec<MoneyAmount>(cases[1].bodies[0]).Encode(), cases[1].bodies[0]);
  EXPECT_EQ(Dec<MoneyAmount>(cases[3].bodies[0]).Encode(), cases[3].bodies[0]);
  EXPECT_EQ(Dec<PiggyRequest>(cases[4].bodies[0]).Encode(), cases[4].bodies[0]);
  // These amounts go out through their own senders; asking for the same sub-codes by the generic
  // route must queue nothing.
  for (uint8_t sub : {16, 109, 133, 140}) EXPECT_TRUE(Sent(sub, 0).empty()) << int(sub);
}

TEST_F(ItemSendersTest, TheCapsuleMachineIsEmpty) {
  // From the server a bare 23/71 raises this notice, while the client sends the same two bytes for
  // a used seat.
  fakes.Calls.clear();
  EXPECT_TRUE(Receive(Bytes({23, 71})));
  EXPECT_EQ(fakes.Calls, std::vector<std::string>{"notice " + Big5("轉蛋機沒蛋可以轉了") + " 2000"});
}

// The request records read back what their senders wrote; a stall's name
// that its length byte cannot hold is cut on a whole character.
TEST(ItemRequestRecords, RequestsReadBackWhatTheirSendersWrote) {
  const DebugItemRequest debug{30001, 20, 1, 9};
  EXPECT_EQ(Dec<DebugItemRequest>(debug.Encode()), debug);
  const HotKeyTargetUse hotKey{5, 34001, 1, 4, 2, 60001};
  EXPECT_EQ(Dec<HotKeyTargetUse>(hotKey.Encode()), hotKey);
  const RepairRequest repair{26001, 8, 11};
  EXPECT_EQ(Dec<RepairRequest>(repair.Encode()), repair);
  // Only the equipment requests have a body.
  EXPECT_EQ(EquipRequest{}.Body(14), "");
  // The second field is wider than a byte and is cut to its low one: 0x201 goes out as 1.
  EXPECT_EQ((EquipRequest{3, 0x201, 0, 0, 0}.Body(17)), Bytes({23, 17, 3, 1}));

  // The second price, 70000, does not fit 16 bits, so reading it back equal also shows that prices
  // are written wider than a word.
  const StallOpening stall{60, Big5("小攤"), 2, {{1, 1000}, {2, 70000}}};
  const std::string body = stall.Encode();
  EXPECT_EQ(Dec<StallOpening>(body), stall);
  // Goods cut short are not read; a cut before the byte after the name faults.
  EXPECT_EQ(Dec<StallOpening>(body.substr(0, body.size() - 1)).Offered.size(), 1u);
  // Two head bytes, the length byte and the four bytes of the name make seven, so nothing is left
  // for the byte that follows the name.
  EXPECT_THROW(Dec<StallOpening>(body.substr(0, 7)), RangeFault);
  std::string longName = "x";
  // The name grows to 1 + 150 * 2 = 301 bytes, more than a length byte can hold. The leading
  // single byte puts character ends at odd offsets, so 255 = 1 + 127 * 2 is itself a
  // whole-character cut and the full 255 bytes are used.
  for (int i = 0; i < 150; ++i) longName += Big5("攤");
  const std::string cut = StallOpening{30, longName, 1, {}}.Encode();
  ASSERT_EQ(static_cast<uint8_t>(cut[2]), 255);
  EXPECT_EQ(Dec<StallOpening>(cut).Name, longName.substr(0, 255));
  // The byte after the name still reads 1, so the shortened name and its length byte agree.
  EXPECT_EQ(Dec<StallOpening>(cut).StyleOrCount, 1);
}

}  // namespace
}  // namespace net::testing
