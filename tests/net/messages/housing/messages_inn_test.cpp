/*
 * Checks the inn messages of group 31 in both directions. Client requests go through their senders
 * into the sink, where the queued body is compared byte for byte; server bodies go through
 * Receive, and the effect is read from the recorded calls or the receive hold. Records without an
 * effect of their own are decoded and encoded again, or cut to show which lengths fault. The sink
 * and the call list gather entries, so the loops clear them before each case.
 */
#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/housing/inn_messages.h"

namespace net::testing {
namespace {

class InnMessagesTest : public RoadTest {};

TEST_F(InnMessagesTest, ClientBodiesCarryTheWindowsChoices) {
  struct Case {
    uint8_t sub;
    std::vector<uint8_t> lodge, takeBack;
    std::string body;
  };
  const std::vector<uint8_t> eleven{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // The first three rows also fill the list that their request must not carry: if the {4} to lodge
  // leaked into 31/2, the body would no longer match. Sub-code 4 writes a count before each list,
  // so two empty lists still give two zero bytes, and eleven partners are counted as 10.
  const Case cases[] = {
      {1, {4}, {5}, Bytes({31, 1})},
      {2, {4}, {5, 6}, Bytes({31, 2, 5, 6})},
      {3, {4, 7}, {5}, Bytes({31, 3, 4, 7})},
      {3, eleven, {}, Bytes({31, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},  // at most ten
      {4, {2, 3}, {9}, Bytes({31, 4, 2, 2, 3, 1, 9})},                 // two to lodge, one back
      {4, {}, {}, Bytes({31, 4, 0, 0})},
      {4, {}, eleven, Bytes({31, 4, 0, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.sub));
    sink.Bodies.clear();
    if (c.sub == 1) connect.SendMsg(MsgInn, 1, 0);
    if (c.sub == 2) SendInnPartnerList({2, c.takeBack});
    if (c.sub == 3) SendInnPartnerList({3, c.lodge});
    if (c.sub == 4) SendInnExchange({c.lodge, c.takeBack});
    ASSERT_EQ(sink.Bodies, std::vector<std::string>{c.body});
    // Sub-code 1 is bare and has no record to read back.
    if (c.sub == 2 || c.sub == 3) {
      EXPECT_EQ(Dec<InnPartnerList>(c.body).Encode(), c.body);
    }
    if (c.sub == 4) {
      EXPECT_EQ(Dec<InnExchange>(c.body).Encode(), c.body);
    }
  }
  // A count that promises more than the body holds faults.
  EXPECT_THROW(Dec<InnExchange>(Bytes({31, 4, 2, 2})), RangeFault);
}

TEST_F(InnMessagesTest, TheRestPriceAsksWithTheRightAlignedPrice) {
  const std::string tail = ", " + Big5("要住宿嗎? ");
  struct Case {
    int32_t price;
    std::optional<std::string> question;
  };
  // The price is padded on the left to six characters, so 120 gets three spaces, while a
  // seven-digit price keeps all its digits. Zero has its own wording, and a negative price asks
  // nothing.
  const Case cases[] = {
      {120, Big5("您休息需要 ") + "   120" + Big5("金") + tail},
      {1234567, Big5("您休息需要 ") + "1234567" + Big5("金") + tail},
      {0, Big5("你目前住宿免費") + tail},
      {-1, std::nullopt},
      {-2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    const std::string body = InnRestPrice{c.price}.Encode();
    EXPECT_EQ(body.size(), 6u);
    EXPECT_EQ(Dec<InnRestPrice>(body).Price, c.price);
    EXPECT_EQ(Dec<InnRestPrice>(body).Question(), c.question);
  }
  // A price cut short reads 0: the free night.
  EXPECT_EQ(Dec<InnRestPrice>(Bytes({31, 2, 120})).Price, 0);
}

TEST_F(InnMessagesTest, TheNightsRestHoldsTheQueueOnlyWhenItsScreenChangeRuns) {
  control.RecvHold = 0;
  EXPECT_TRUE(Receive(Bytes({31, 10})));
  EXPECT_EQ(control.RecvHold, kInnRestHold);
  EXPECT_TRUE(fakes.Called("inn rest"));
  // The hold is reset so that the value from the first rest cannot pass for a new one.
  control.RecvHold = 0;
  // With the screen change not running, the message still counts as handled but must leave the
  // queue free.
  fakes.RestRuns = false;
  EXPECT_TRUE(Receive(Bytes({31, 10})));
  EXPECT_EQ(control.RecvHold, 0);
}

TEST_F(InnMessagesTest, RefusalNoticesAndPairs) {
  const std::pair<uint8_t, const char*> notices[] = {{13, "在夥伴寄存員裡已經有一位相同的夥伴"},
                                                     {14, "小木屋中的床上已有相同的夥伴了"}};
  for (const auto& [sub, text] : notices) {
    fakes.Calls.clear();
    EXPECT_TRUE(Receive(Bytes({31, sub})));
    EXPECT_EQ(fakes.Calls, std::vector<std::string>{"notice " + Big5(text) + " 2000"});
  }
  for (uint8_t sub : {3, 5, 11, 15}) {
    SCOPED_TRACE(int(sub));
    const std::string body = Bytes({31, sub, 4, 9});
    EXPECT_EQ(Dec<InnPair>(body).Encode(), body);
    EXPECT_THROW(Dec<InnPair>(body.substr(0, 3)), RangeFault);
  }
  // The same 11 that faults here as the first value is accepted below under 31/15, so the bound
  // hangs on the sub-code.
  EXPECT_THROW(Dec<InnPair>(Bytes({31, 11, 11, 1})), RangeFault);
  EXPECT_EQ(Dec<InnPair>(Bytes({31, 15, 11, 1})).First, 11);  // only 31/11's index is bounded
  EXPECT_EQ(Dec<InnAnswer>(Bytes({31, 1, 2})).Encode(), Bytes({31, 1, 2}));
  EXPECT_THROW(Dec<InnAnswer>(Bytes({31, 1})), RangeFault);
  EXPECT_EQ(Dec<InnEntryCleared>(Bytes({31, 4, 7})).Encode(), Bytes({31, 4, 7}));
}

// Builds a record with fixed filler for the head and tail blocks, so that only the entry and the
// name vary between records.
LodgedPartners::Record Partner(uint8_t entry, std::string name) {
  return {entry, std::string(LodgedPartners::kHeadBytes, '\x11'), std::move(name),
          std::string(LodgedPartners::kTailBytes, '\x22')};
}

TEST_F(InnMessagesTest, LodgedPartnerRecordsStopAtACutOrABadEntry) {
  const LodgedPartners two{{Partner(0, Big5("小白")), Partner(10, "")}, false};
  const std::string body = two.Encode();
  // A record takes 103 bytes plus its name. The first name is two Big5 characters, four bytes, and
  // the second is empty.
  ASSERT_EQ(body.size(), 2u + (103 + 4) + 103);
  EXPECT_EQ(Dec<LodgedPartners>(body), two);
  // Cut at every field of the second record: the first stays, the list is bad.
  for (std::size_t size = 2 + 107 + 1; size < body.size(); ++size) {
    SCOPED_TRACE(size);
    const LodgedPartners cut = Dec<LodgedPartners>(std::string_view(body).substr(0, size));
    EXPECT_EQ(cut.Records, std::vector<LodgedPartners::Record>{two.Records[0]});
    EXPECT_TRUE(cut.Bad);
  }
  std::string bad = body;
  // Index 109 is the entry byte of the second record; the records before it must survive.
  bad[2 + 107] = 11;  // entry above 10
  const LodgedPartners stopped = Dec<LodgedPartners>(bad);
  EXPECT_EQ(stopped.Records.size(), 1u);
  EXPECT_TRUE(stopped.Bad);
}

}  // namespace
}  // namespace net::testing
