/*
 * Holds the trade bodies to exact bytes, from the offers, decisions and express requests the
 * client sends to the records and codes it receives. Client calls run through Sent, which returns
 * what reached sink.Bodies; incoming bodies are either decoded directly with Dec or passed to
 * Receive, whose effects appear in fakes.Calls. Helper functions write the larger incoming bodies
 * field by field, independently of Encode. Cutting bodies short fixes which losses raise
 * RangeFault and which merely shorten the result.
 */
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "testkit/little_endian.h"

namespace net::testing {
namespace {

std::string Str(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class TradeMessagesTest : public RoadTest {
 protected:
  // Empties the sink first, so the result holds what this one call sent, in order; it is a copy
  // and outlives the next clear.
  std::vector<std::string> Sent(const std::function<void()>& send) {
    sink.Bodies.clear();
    send();
    return sink.Bodies;
  }
};

TEST_F(TradeMessagesTest, ClientBodiesAreExact) {
  const uint32_t target = 0x01020304;
  struct Case {
    const char* name;
    std::function<void()> send;
    std::string body;
  };
  // Rows 1, 2 and 5 are decoded again below, so new rows belong at the end. The subs tell the
  // trades apart: 1, 10 and 40 ask for items, partners and utensils, and 3, 12 and 42 carry the
  // matching decisions in one shared layout.
  const Case cases[] = {
      {"an empty money box and no item", [] { SendTradeOffer("", {}); }, Bytes({25, 2, 0, 0, 0, 0})},
      {"offer slots 3 and 7 in their order",
       [] {
         // The box's text is read as a number: "1000" becomes 0x3E8 in four bytes. The slots 14, 9
         // are not sorted on the way out.
         SendTradeOffer("1000", {14, 9});
       },
       Bytes({25, 2, 0xE8, 3, 0, 0, 14, 9})},
      {"ask for items",
       [] {
         SendTradePlayer({1, target});
       },
       Bytes({25, 1, 4, 3, 2, 1})},
      {"ask for partners",
       [] {
         SendTradePlayer({10, target});
       },
       Bytes({25, 10, 4, 3, 2, 1})},
      {"ask for utensils",
       [] {
         SendTradePlayer({40, target});
       },
       Bytes({25, 40, 4, 3, 2, 1})},
      {"item decision",
       [] {
         SendTradeDecision({3, 2});
       },
       Bytes({25, 3, 2})},
      {"partner decision",
       [] {
         SendTradeDecision({12, 2});
       },
       Bytes({25, 12, 2})},
      {"utensil decision",
       [] {
         SendTradeDecision({42, 2});
       },
       Bytes({25, 42, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Sent(c.send), std::vector<std::string>{c.body});
  }
  EXPECT_EQ(Dec<TradeOffer>(cases[1].body).Encode(), cases[1].body);
  EXPECT_EQ(Dec<TradePlayer>(cases[2].body).Encode(), cases[2].body);
  EXPECT_EQ(Dec<TradeDecision>(cases[5].body).Encode(), cases[5].body);
  // Twenty offer slots at most.
  std::vector<uint8_t> many;
  // One slot beyond the limit: the offer is still sent, with slot 21 left off.
  for (uint8_t slot = 1; slot <= 21; ++slot) many.push_back(slot);
  const std::vector<std::string> offered = Sent([&] { SendTradeOffer("", many); });
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(Dec<TradeOffer>(offered[0]).BagSlots, std::vector<uint8_t>(many.begin(), many.begin() + 20));
  // A money box that holds no number sends nothing.
  sink.Bodies.clear();
  // An empty box counts as 0, but digits followed by a letter fault before a body is handed over,
  // so no offer goes out with part of the number.
  EXPECT_THROW(SendTradeOffer("12a", {}), RangeFault);
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(TradeMessagesTest, PartnerOfferExpressAndFlowerBodiesAreExact) {
  struct Case {
    const char* name;
    std::function<void()> send;
    std::vector<std::string> bodies;
  };
  // The prepared request starts after 25, 20: the value 1 in four bytes, the id 0x1389 (5001) in
  // four, then the pairs {7, 2} and {9, 1} with no count.
  const std::string express = Bytes({1, 0, 0, 0, 0x89, 0x13, 0, 0, 7, 2, 9, 1});
  // Rows 0 and 2 are decoded below. An unprepared express expects an empty list, meaning no body
  // at all, and the withdrawal is two bytes, so the 0 given to SendMsg adds nothing.
  const Case cases[] = {
      {"partner offer", [] { SendPartnerTradeOffer("300", 3); }, {Bytes({25, 11, 0x2C, 1, 0, 0, 3})}},
      {"partner offer, empty money box", [] { SendPartnerTradeOffer("", 3); }, {Bytes({25, 11, 0, 0, 0, 0, 3})}},
      {"express with two items", [&] { SendExpressRequest(express); }, {Bytes({25, 20}) + express}},
      {"express not prepared", [] { SendExpressRequest(""); }, {}},
      {"express withdrawn", [this] { connect.SendMsg(MsgTrade, 21, 0); }, {Bytes({25, 21})}},
      {"flowers",
       [] {
         SendTradePlayer({31, 0x0A0B0C0D});
       },
       {Bytes({25, 31, 0x0D, 0x0C, 0x0B, 0x0A})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Sent(c.send), c.bodies);
  }
  EXPECT_EQ(Dec<PartnerTradeOffer>(cases[0].bodies[0]).Encode(), cases[0].bodies[0]);
  const ExpressRequest request = Dec<ExpressRequest>(cases[2].bodies[0]);
  EXPECT_EQ(request, (ExpressRequest{1, 5001, {{7, 2}, {9, 1}}}));
  EXPECT_EQ(request.Encode(), cases[2].bodies[0]);
  // A partner money box that holds no number sends nothing.
  sink.Bodies.clear();
  EXPECT_THROW(SendPartnerTradeOffer("1e3", 3), RangeFault);
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(TradeMessagesTest, ExpressFigureAndFlowerRecords) {
  // An id and a state byte: the partner figures, the express and the couriers.
  for (uint8_t sub : {8, 14, 20, 21, 33}) {
    SCOPED_TRACE(int(sub));
    const std::string body = Bytes({25, sub, 0x89, 0x13, 0, 0, 2});
    const TradeIdState state = Dec<TradeIdState>(body);
    EXPECT_EQ(state.Id, 5001u);
    EXPECT_EQ(state.State, 2);
    EXPECT_EQ(state.Encode(), body);
    EXPECT_THROW(Dec<TradeIdState>(std::string_view(body).substr(0, 6)), RangeFault);
  }
  // After 25, 23 come the kind 2, the id 5001 in four bytes, the item 0x7531 (30001) in two and
  // the count 5: ten bytes, so cutting to nine loses just the count.
  const std::string received = Bytes({25, 23, 2, 0x89, 0x13, 0, 0, 0x31, 0x75, 5});
  const ExpressReceived delivered = Dec<ExpressReceived>(received);
  EXPECT_EQ(delivered.Kind, 2);
  EXPECT_EQ(delivered.OtherId, 5001u);
  EXPECT_EQ(delivered.ItemId, 30001);
  EXPECT_EQ(delivered.Count, 5);
  EXPECT_EQ(delivered.Encode(), received);
  EXPECT_THROW(Dec<ExpressReceived>(std::string_view(received).substr(0, 9)), RangeFault);
  // Flowers: the sender's id and the result byte.
  EXPECT_EQ(Dec<TradePlayer>(Bytes({25, 32, 0x89, 0x13, 0, 0})).PlayerId, 5001u);
  EXPECT_EQ(Dec<TradeNote>(Bytes({25, 31, 4})).Value, 4);
}

TEST_F(TradeMessagesTest, ExpressRefusalsNameTheirReason) {
  const std::string name = Big5("木材");
  // The caller passes in the item's name, and of these reasons 1 alone puts it in front of its
  // text; 2 and 7 ignore it. Reasons 0 and 8 give no notice, even when item bytes follow the 8.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {Bytes({25, 22, 1, 0x31, 0x75}), name + Big5("數量不足,取消快遞")},
      {Bytes({25, 22, 2}), Big5("對方不在線上,取消快遞")},
      {Bytes({25, 22, 7}), Big5("對方在小遊戲中,取消快遞")},
      {Bytes({25, 22, 0}), std::nullopt},
      {Bytes({25, 22, 8, 0x31, 0x75}), std::nullopt},
  };
  for (const auto& [body, notice] : cases) {
    SCOPED_TRACE(body);
    EXPECT_EQ(Dec<ExpressRefused>(body).Notice(name), notice);
  }
  EXPECT_EQ(Dec<ExpressRefused>(cases[0].first).ItemId, 30001);
  EXPECT_EQ(Dec<ExpressRefused>(cases[0].first).Encode(), cases[0].first);
  // Reason 1 cut inside its item id names item 0; without the reason, a fault.
  EXPECT_EQ(Dec<ExpressRefused>(Bytes({25, 22, 1, 0x31})).ItemId, 0);
  EXPECT_THROW(Dec<ExpressRefused>(Bytes({25, 22})), RangeFault);
}

TEST_F(TradeMessagesTest, HumanValuesReadWholeRecords) {
  for (uint8_t sub : {15, 34}) {
    // Two records of six bytes, a four-byte id and a two-byte value; 0xFFFF must come back as
    // 65535 and not as a negative number.
    std::vector<uint8_t> b{25, sub};
    testkit::PutLe32(b, 5001);
    testkit::PutLe16(b, 7);
    testkit::PutLe32(b, 5002);
    testkit::PutLe16(b, 0xFFFF);
    const std::string body = Str(b);
    const HumanValues values = Dec<HumanValues>(body);
    EXPECT_EQ(values, (HumanValues{sub, {{5001, 7}, {5002, 0xFFFF}}}));
    EXPECT_EQ(values.Encode(), body);
    // Whole records are counted and the remainder is ignored: sizes 2 to 7 give none, 8 to 13 give
    // one.
    for (std::size_t size = 2; size < body.size(); ++size)
      EXPECT_EQ(Dec<HumanValues>(std::string_view(body).substr(0, size)).Values.size(), (size - 2) / 6) << size;
  }
}

// 25/24 ends the express and changes nothing: no call, no "not handled yet".
TEST_F(TradeMessagesTest, TheExpressEndChangesNothing) {
  EXPECT_TRUE(Receive(Bytes({25, 24})));
  EXPECT_TRUE(Receive(Bytes({25, 24, 1, 2, 3})));
  EXPECT_TRUE(fakes.Calls.empty());
  EXPECT_TRUE(Log.empty());
}

TEST_F(TradeMessagesTest, PreparedBodiesGoOutAsTheWindowsMadeThem) {
  // A middle-level compound request starts 23, 87 though the window is the 23/14 one.
  const std::string compound = Bytes({23, 87, 1, 2, 3});
  // One call serves three kinds of purchase: the sub, 33, 63 or 68, is already in the body, and
  // SendStallBuyRequest adds nothing in front.
  const std::string buys[] = {Bytes({23, 33, 0x89, 0x13, 0, 0, 4, 1, 9, 2}), Bytes({23, 63, 0x89, 0x13, 0, 0, 2, 3}),
                              Bytes({23, 68, 0x89, 0x13, 0, 0, 7})};
  // The utensil trade's body goes out as its window made it.
  const std::string utensil = Bytes({25, 41, 0x10, 0x27, 0, 0, 5, 6});
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { SendCompoundRequest(compound); }, compound}, {[&] { SendStallBuyRequest(buys[0]); }, buys[0]},
      {[&] { SendStallBuyRequest(buys[1]); }, buys[1]},   {[&] { SendStallBuyRequest(buys[2]); }, buys[2]},
      {[&] { SendUtensilTrade(utensil); }, utensil},
  };
  for (const auto& [send, body] : cases) {
    SCOPED_TRACE(body);
    EXPECT_EQ(Sent(send), std::vector<std::string>{body});
  }
  // Nothing prepared, nothing sent.
  EXPECT_TRUE(Sent([] { SendCompoundRequest(""); }).empty());
  EXPECT_TRUE(Sent([] { SendStallBuyRequest(""); }).empty());
  EXPECT_TRUE(Sent([] { SendUtensilTrade(""); }).empty());
}

// The buying windows', the compound window's and the utensil trade's
// bodies from the values they chose.
TEST_F(TradeMessagesTest, WindowBodiesFromTheirValues) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
  };
  // An item's last value has a four-byte field but keeps its low 16 bits: 0x12345678 goes out as
  // 78 56 00 00. The compound body is the number of pairs, a helper flag, the helper's byte, then
  // the pairs; without the helper the flag and that byte are both 0, so the 9 passed in is not
  // sent. The buying lists and the utensil trade carry no count and run to the end of the body.
  const Case cases[] = {
      {"items bought", ItemStallBuy{0x01020304, {{2, 3, 0x0506, 0x12345678}, {9, 1, 7, 0xFFFF}}}.Encode(),
       Bytes({23, 33, 4, 3, 2, 1, 2, 3, 6, 5, 0x78, 0x56, 0, 0, 9, 1, 7, 0, 0xFF, 0xFF, 0, 0})},
      {"partners bought", PartnerStallBuy{5001, {2, 4}}.Encode(), Bytes({23, 63, 0x89, 0x13, 0, 0, 2, 4})},
      {"utensils bought", UtensilStallBuy{5001, {{7, 1}, {9, 3}}}.Encode(),
       Bytes({23, 68, 0x89, 0x13, 0, 0, 7, 1, 9, 3})},
      {"compound with the helper", CompoundRequest{87, true, 9, {{3, 1}, {5, 2}}}.Encode(),
       Bytes({23, 87, 2, 1, 9, 3, 1, 5, 2})},
      {"compound without", CompoundRequest{14, false, 9, {{3, 1}, {5, 2}, {6, 4}}}.Encode(),
       Bytes({23, 14, 3, 0, 0, 3, 1, 5, 2, 6, 4})},
      {"utensil trade", UtensilTradeOffer{-1, {3, 8}}.Encode(), Bytes({25, 41, 0xFF, 0xFF, 0xFF, 0xFF, 3, 8})},
      {"gold only", UtensilTradeOffer{100, {}}.Encode(), Bytes({25, 41, 100, 0, 0, 0})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.what;
}

TEST_F(TradeMessagesTest, StateCodesNameTheirTrade) {
  struct Case {
    uint8_t sub, code;
    bool windowShown;
    const char* text;
    int32_t ms;
  };
  // The text depends on more than the code. Code 12 is a system break for sub 2, shown for 1000
  // ms, but a dead partner for 11 and 42. For code 3, sub 2 names the other side while the window
  // is shown; without the window, subs 2 and 11 give the neutral text, yet sub 42 still names the
  // other side.
  const Case cases[] = {
      {2, 12, true, "系統中斷交易", 1000},
      {11, 12, true, "夥伴生命為0不可交易", 3000},
      {42, 12, true, "夥伴生命為0不可交易", 3000},
      {2, 15, true, "系統中斷交易", 1000},
      {2, 3, true, "對方取消交易", 3000},
      {2, 3, false, "取消交易", 3000},
      {11, 3, false, "取消交易", 3000},
      {42, 3, false, "對方取消交易", 3000},
      {42, 7, true, "取消交易", 3000},
      {2, 4, true, "雙方交易完成", 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + "/" + std::to_string(c.code));
    const std::string body = TradeState{c.sub, c.code}.Encode();
    EXPECT_EQ(body, Bytes({25, c.sub, c.code}));
    EXPECT_EQ(Dec<TradeState>(body).Notice(c.windowShown), std::make_pair(Big5(c.text), c.ms));
  }
  EXPECT_THROW(Dec<TradeState>(Bytes({25, 2})), RangeFault);
}

// The other side's offer as the server writes it, field by field.
std::vector<uint8_t> OfferBody() {
  // Four bytes of money follow 25, 3, then one item of 2+1+1+4+2+1+1+2+8+1+1+2 = 26 bytes. The
  // order here must stay that of the TradeItem members compared below.
  std::vector<uint8_t> b{25, 3};
  testkit::PutLe32(b, 5000);
  testkit::PutLe16(b, 30001);  // item id
  b.push_back(1);
  b.push_back(2);
  testkit::PutLe32(b, 70000);
  testkit::PutLe16(b, 300);
  b.push_back(3);
  b.push_back(4);
  testkit::PutLe16(b, 400);
  const double time = 46000.5;
  uint8_t raw[8];
  std::memcpy(raw, &time, 8);
  b.insert(b.end(), raw, raw + 8);
  b.push_back(5);
  b.push_back(6);
  testkit::PutLe16(b, 30002);  // look
  return b;
}

TEST_F(TradeMessagesTest, TheOtherSidesOfferIsReadRecordByRecord) {
  const std::string body = Str(OfferBody());
  // Stops at once if the hand-written record and kBytes disagree, since the cuts below would then
  // mean something else.
  ASSERT_EQ(body.size(), 6u + TradeItem::kBytes);
  const TradeItems offer = Dec<TradeItems>(body);
  ASSERT_EQ(offer.Items.size(), 1u);
  EXPECT_EQ(offer.Money, 5000);
  EXPECT_EQ(offer.Items[0], (TradeItem{30001, 1, 2, 70000, 300, 3, 4, 400, 46000.5, 5, 6, 30002}));
  EXPECT_EQ(offer.Encode(), body);
  // Cut at every byte: whole records only, the money cut to 0, never a fault.
  for (std::size_t size = 2; size < body.size(); ++size) {
    SCOPED_TRACE(size);
    const TradeItems cut = Dec<TradeItems>(std::string_view(body).substr(0, size));
    EXPECT_TRUE(cut.Items.empty());
    EXPECT_EQ(cut.Money, size >= 6 ? 5000 : 0);
  }
}

// The partner offer as the server writes it, with two worn items.
std::vector<uint8_t> PartnerOfferBody(uint8_t count) {
  // The count is written as given while two equipment records follow regardless, so a caller can
  // make it promise more than the body holds. The part up to and including the count is 25 bytes;
  // a record takes 19.
  std::vector<uint8_t> b{25, 12};
  testkit::PutLe32(b, 1000);
  testkit::PutLe16(b, 12);
  b.push_back(1);
  for (uint16_t v : {10, 20, 30, 40}) testkit::PutLe16(b, v);
  // Length of the skipped text that follows; the reader needs it to find the three bytes and the
  // count behind it.
  b.push_back(3);
  for (char c : std::string("abc")) b.push_back(static_cast<uint8_t>(c));
  for (uint8_t v : {1, 2, 3}) b.push_back(v);
  b.push_back(count);
  for (int i = 0; i < 2; ++i) {
    testkit::PutLe16(b, static_cast<uint16_t>(30001 + i));
    for (uint8_t v : {50, 1, 2}) b.push_back(v);
    testkit::PutLe16(b, 300);
    const double time = 46000.5;
    uint8_t raw[8];
    std::memcpy(raw, &time, 8);
    b.insert(b.end(), raw, raw + 8);
    b.push_back(3);
    b.push_back(4);
    testkit::PutLe16(b, 30002);
  }
  return b;
}

TEST_F(TradeMessagesTest, APartnerOfferReadsItsWornItemsByTheirCount) {
  const std::string body = Str(PartnerOfferBody(2)) + "tail";
  const PartnerOffer offer = Dec<PartnerOffer>(body);
  EXPECT_EQ(offer.Money, 1000);
  EXPECT_EQ(offer.Values, (std::array<uint16_t, 4>{10, 20, 30, 40}));
  EXPECT_EQ(offer.Skipped, "abc");
  EXPECT_EQ(offer.Sublimations, 3);
  ASSERT_EQ(offer.Equipment.size(), 2u);
  EXPECT_EQ(offer.Equipment[1], (EquipRecord{30002, 50, 1, 2, 300, 46000.5, 3, 4, 30002}));
  EXPECT_EQ(offer.Rest, "tail");
  EXPECT_FALSE(offer.Cut);
  EXPECT_EQ(offer.Encode(), body);
  // A count above the records held keeps the whole ones.
  const PartnerOffer over = Dec<PartnerOffer>(Str(PartnerOfferBody(3)));
  EXPECT_EQ(over.Equipment.size(), 2u);
  // Three were promised and two held, so Cut tells a short body from one that really has two
  // items.
  EXPECT_TRUE(over.Cut);
  // Cut anywhere before the count: one of its one-byte fields (the byte at 8,
  // the skipped length, the three bytes and the count) is missing, a fault.
  const std::string head = Str(PartnerOfferBody(2)).substr(0, 25);
  for (std::size_t size = 2; size < head.size(); ++size)
    EXPECT_THROW(Dec<PartnerOffer>(std::string_view(head).substr(0, size)), RangeFault) << size;
  // With the count present, missing records are no fault, though it promises two.
  EXPECT_NO_THROW(Dec<PartnerOffer>(head));
}

TEST_F(TradeMessagesTest, RefusalsAndThePermission) {
  const std::pair<uint8_t, const char*> refusals[] = {
      {1, "有一方玩家Lv未滿10級！"}, {4, "對方玩家等級未滿十級，無法交易"}, {0, nullptr}, {5, nullptr}};
  for (const auto& [value, text] : refusals) {
    fakes.Calls.clear();
    EXPECT_TRUE(Receive(Bytes({25, 43, value})));
    EXPECT_EQ(fakes.Calls,
              text ? std::vector<std::string>{"notice " + Big5(text) + " 2000"} : std::vector<std::string>{});
  }
  // 1 forbids and 2 allows, so the byte must not be read as a plain true or false; 0 and 3 cause
  // no call.
  const std::pair<uint8_t, std::vector<std::string>> permissions[] = {
      {1, {"may not trade"}}, {2, {"may trade"}}, {0, {}}, {3, {}}};
  for (const auto& [value, calls] : permissions) {
    fakes.Calls.clear();
    EXPECT_TRUE(Receive(Bytes({25, 44, value})));
    EXPECT_EQ(fakes.Calls, calls);
  }
  // Without the byte: a fault, then the next body is handled.
  EXPECT_FALSE(Receive(Bytes({25, 44})));
  fakes.Calls.clear();
  EXPECT_TRUE(Receive(Bytes({25, 44, 2})));
  EXPECT_EQ(fakes.Calls, std::vector<std::string>{"may trade"});
}

}  // namespace
}  // namespace net::testing
