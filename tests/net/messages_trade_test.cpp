/*
 * Checks trading from both sides. Requests are sent through the connection while fake windows
 * supply target, money, slots, decision and ready-made bodies, and the sink shows the exact bytes.
 * Server bodies are either decoded directly, to see which fields survive a cut, or passed to
 * Receive, to see which notices and permissions follow. The offer bodies are built by hand, field
 * by field, so that the decoders are not tested against their own encoders alone.
 */
#include <array>
#include <cstring>
#include <map>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/trade_messages.h"
#include "seams/crafting.h"
#include "seams/trade.h"
#include "testkit/little_endian.h"

namespace net::testing {
namespace {

std::string Str(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Prepared is keyed by sub-code, and 41 serves the utensil trade. Looking up a missing key yields
// an empty string, which is how the tests express that a window has nothing ready.
class TradeWindows : public seams::Trade {
 public:
  uint32_t TradeTargetId() override { return Target; }
  std::string TradeMoneyText() override { return Money; }
  std::vector<uint8_t> TradeOfferSlots() override { return Slots; }
  uint8_t TradeDecision() override { return Decision; }
  std::string PreparedBuyRequest(uint8_t sub) override { return Prepared[sub]; }
  std::string PreparedUtensilTrade() override { return Prepared[41]; }
  std::map<uint8_t, std::string> Prepared;
  uint32_t Target = 0;
  std::string Money;
  std::vector<uint8_t> Slots;
  uint8_t Decision = 0;
};

// The windows are declared before the service bound to them, so the binding ends first.
class TradeMessagesTest : public RoadTest {
 protected:
  TradeWindows windows;
  base::ScopedService<seams::Trade> trade_{windows};
};

TEST_F(TradeMessagesTest, ClientBodiesAreExact) {
  struct Case {
    const char* name;
    uint8_t sub;
    std::string money;
    std::vector<uint8_t> slots;
    std::string body;
  };
  windows.Target = 0x01020304;
  windows.Decision = 2;
  // The money is always 32 bits, low byte first: an empty box gives four zeros, and "1000" = 0x3E8
  // gives E8 03 00 00. The slot numbers follow without a count, in the order the window lists
  // them. The three requests send the target id, the three decisions a single byte.
  const Case cases[] = {
      {"an empty money box and no item", 2, "", {}, Bytes({25, 2, 0, 0, 0, 0})},
      {"offer slots 3 and 7 in their order", 2, "1000", {14, 9}, Bytes({25, 2, 0xE8, 3, 0, 0, 14, 9})},
      {"ask for items", 1, "", {}, Bytes({25, 1, 4, 3, 2, 1})},
      {"ask for partners", 10, "", {}, Bytes({25, 10, 4, 3, 2, 1})},
      {"ask for utensils", 40, "", {}, Bytes({25, 40, 4, 3, 2, 1})},
      {"item decision", 3, "", {}, Bytes({25, 3, 2})},
      {"partner decision", 12, "", {}, Bytes({25, 12, 2})},
      {"utensil decision", 42, "", {}, Bytes({25, 42, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink.Bodies.clear();
    windows.Money = c.money;
    windows.Slots = c.slots;
    connect.SendMsg(MsgTrade, c.sub, 0);
    ASSERT_EQ(sink.Bodies, std::vector<std::string>{c.body});
  }
  // Entries 1, 2 and 5 stand for the offer, the request and the decision; adding a case before
  // them shifts these indices.
  EXPECT_EQ(Dec<TradeOffer>(cases[1].body).Encode(), cases[1].body);
  EXPECT_EQ(Dec<TradePlayer>(cases[2].body).Encode(), cases[2].body);
  EXPECT_EQ(Dec<TradeDecision>(cases[5].body).Encode(), cases[5].body);
  // A money box that holds no number sends nothing.
  sink.Bodies.clear();
  windows.Money = "12a";
  // The fault leaves SendMsg and reaches the caller, and it occurs before anything is queued.
  EXPECT_THROW(connect.SendMsg(MsgTrade, 2, 0), RangeFault);
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(TradeMessagesTest, PreparedBodiesGoOutAsTheWindowsMadeThem) {
  class Compound : public seams::Crafting {
   public:
    std::string PreparedCompoundRequest() override { return Body; }
    std::string Body;
  } compound;
  // Declared after the compound fake, so the seam is released before the fake is destroyed.
  base::ScopedService<seams::Crafting> crafting(compound);
  // A middle-level compound request starts 23, 87 though asked as 23/14.
  compound.Body = Bytes({23, 87, 1, 2, 3});
  // These bodies already begin with their group and sub-code. The connection must pass them on as
  // they are; adding its own header would double the first two bytes.
  windows.Prepared = {{33, Bytes({23, 33, 0x89, 0x13, 0, 0, 4, 1, 9, 2})},
                      {63, Bytes({23, 63, 0x89, 0x13, 0, 0, 2, 3})},
                      {68, Bytes({23, 68, 0x89, 0x13, 0, 0, 7})},
                      {41, Bytes({25, 41, 0x10, 0x27, 0, 0, 5, 6})}};
  // The table holds copies of the bodies, so clearing the windows further down does not change it
  // and the same pairs can be asked again.
  const std::pair<std::pair<uint8_t, uint8_t>, std::string> cases[] = {
      {{23, 14}, compound.Body},        {{23, 33}, windows.Prepared[33]}, {{23, 63}, windows.Prepared[63]},
      {{23, 68}, windows.Prepared[68]}, {{25, 41}, windows.Prepared[41]},
  };
  for (const auto& [pair, body] : cases) {
    SCOPED_TRACE(body);
    sink.Bodies.clear();
    connect.SendMsg(pair.first, pair.second, 0);
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{body});
  }
  // Nothing prepared, nothing sent.
  sink.Bodies.clear();
  compound.Body.clear();
  windows.Prepared.clear();
  for (const auto& [pair, body] : cases) connect.SendMsg(pair.first, pair.second, 0);
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(TradeMessagesTest, StateCodesNameTheirTrade) {
  struct Case {
    uint8_t sub, code;
    bool windowShown;
    const char* text;
    int32_t ms;
  };
  // The same code can mean different things. Code 12 is a system interruption for 2, shown for
  // 1000 ms, but a partner without life for 11 and 42, shown for 3000 ms. For code 3 with the
  // window hidden, 2 and 11 give one wording of the cancellation and 42 the other.
  const Case cases[] = {
      {2, 12, true, "系統中斷交易", 1000},  {11, 12, true, "夥伴生命為0不可交易", 3000},
      {42, 12, true, "夥伴生命為0不可交易", 3000}, {2, 15, true, "系統中斷交易", 1000},
      {2, 3, true, "對方取消交易", 3000},   {2, 3, false, "取消交易", 3000},
      {11, 3, false, "取消交易", 3000},     {42, 3, false, "對方取消交易", 3000},
      {42, 7, true, "取消交易", 3000},      {2, 4, true, "雙方交易完成", 3000},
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
  // The header and money take 6 bytes and the single item 26: 2+1+1+4+2+1+1+2+8+1+1+2.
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
  // This value has an exact binary form, so the decoded time can be compared for equality.
  const double time = 46000.5;
  uint8_t raw[8];
  // Copies the double in the byte order of the host, unlike the PutLe calls around it.
  std::memcpy(raw, &time, 8);
  b.insert(b.end(), raw, raw + 8);
  b.push_back(5);
  b.push_back(6);
  testkit::PutLe16(b, 30002);  // look
  return b;
}

TEST_F(TradeMessagesTest, TheOtherSidesOfferIsReadRecordByRecord) {
  const std::string body = Str(OfferBody());
  // Confirms that the handmade body holds exactly one full record before its fields are compared.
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
  // The count is written as given, but two records always follow. Passing 3 therefore makes a body
  // that promises more than it holds.
  std::vector<uint8_t> b{25, 12};
  testkit::PutLe32(b, 1000);
  testkit::PutLe16(b, 12);
  b.push_back(1);
  for (uint16_t v : {10, 20, 30, 40}) testkit::PutLe16(b, v);
  // The length of the skipped text; the decoder needs it to find the fields behind "abc".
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
  // Bytes behind the counted records are kept in Rest, so that encoding gives back the same body.
  const std::string body = Str(PartnerOfferBody(2)) + "tail";
  const PartnerOffer offer = Dec<PartnerOffer>(body);
  EXPECT_EQ(offer.Money, 1000);
  EXPECT_EQ(offer.Values, (std::array<uint16_t, 4>{10, 20, 30, 40}));
  EXPECT_EQ(offer.Skipped, "abc");
  EXPECT_EQ(offer.Sublimations, 3);
  ASSERT_EQ(offer.Equipment.size(), 2u);
  // The second record is compared because it can only be right if the first was read with its
  // exact length of 19 bytes.
  EXPECT_EQ(offer.Equipment[1], (EquipRecord{30002, 50, 1, 2, 300, 46000.5, 3, 4, 30002}));
  EXPECT_EQ(offer.Rest, "tail");
  EXPECT_FALSE(offer.Cut);
  EXPECT_EQ(offer.Encode(), body);
  // A count above the records held keeps the whole ones.
  const PartnerOffer over = Dec<PartnerOffer>(Str(PartnerOfferBody(3)));
  EXPECT_EQ(over.Equipment.size(), 2u);
  EXPECT_TRUE(over.Cut);
  // Cut anywhere before the count: one of its one-byte fields (the byte at 8,
  // the skipped length, the three bytes and the count) is missing, a fault.
  const std::string head = Str(PartnerOfferBody(2)).substr(0, 25);
  for (std::size_t size = 2; size < head.size(); ++size)
    EXPECT_THROW(Dec<PartnerOffer>(std::string_view(head).substr(0, size)), RangeFault) << size;
  // The count still says 2 and no record follows, yet this is no fault: missing records are
  // tolerated, missing one-byte fields are not.
  EXPECT_NO_THROW(Dec<PartnerOffer>(head));
}

TEST_F(TradeMessagesTest, RefusalsAndThePermission) {
  // Values 1 and 4 have a text; 0 and 5, just outside them, are accepted without any call.
  const std::pair<uint8_t, const char*> refusals[] = {
      {1, "有一方玩家Lv未滿10級！"}, {4, "對方玩家等級未滿十級，無法交易"}, {0, nullptr}, {5, nullptr}};
  for (const auto& [value, text] : refusals) {
    fakes.Calls.clear();
    EXPECT_TRUE(Receive(Bytes({25, 43, value})));
    EXPECT_EQ(fakes.Calls, text ? std::vector<std::string>{"notice " + Big5(text) + " 2000"}
                                : std::vector<std::string>{});
  }
  // The byte is not a yes/no flag: 1 forbids trading, 2 allows it, and 0 and 3 change nothing.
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
