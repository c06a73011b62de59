/*
 * Compares the shop, bank, gold and ATM bodies with exact bytes in both directions. Outgoing calls
 * leave their bodies in sink.Bodies, while incoming ones go through Receive and show up as text
 * lines in fakes.Calls. Both lists gather entries during a test, so they are cleared before a case
 * whose result is compared. Amounts are four bytes, low byte first. Two tests reuse a row of their
 * case table by index, so the order of the rows matters.
 */
#include <cstring>
#include <functional>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/trade/money_messages.h"
#include "testkit/little_endian.h"

namespace net::testing {
namespace {

class MoneyMessagesTest : public RoadTest {};

TEST_F(MoneyMessagesTest, PreparedBodiesGoOutUnchangedAndBankChoicesInOrder) {
  // The purchase is prepared without its first two bytes and SendShopPurchase puts 27, 1 in front;
  // the sale already carries 27, 2 and goes out as it is.
  const std::string purchase = Bytes({2, 5, 10, 7, 1});
  const std::string sale = Bytes({27, 2, 3, 9, 1});
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { SendShopPurchase(purchase); }, Bytes({27, 1, 2, 5, 10, 7, 1})},
      {[&] { SendShopSale(sale); }, Bytes({27, 2, 3, 9, 1})},
      {[] {
         SendBankSlotChoice({1, {1, 50}});
       },
       Bytes({30, 1, 1, 50})},
      {[] {
         SendBankSlotChoice({2, {3, 12}});
       },
       Bytes({30, 2, 3, 12})},
      {[] {
         SendMoneyAmount({29, 1, 1000});
       },
       Bytes({29, 1, 0xE8, 3, 0, 0})},
      {[] {
         SendMoneyAmount({29, 2, 1000});
       },
       Bytes({29, 2, 0xE8, 3, 0, 0})},
      {[] {
         // 70000 is 0x00011170, sent as 70 11 01 00; being above 65535, it would show up an amount
         // cut to two bytes.
         SendMoneyAmount({29, 3, 70000});
       },
       Bytes({29, 3, 0x70, 0x11, 1, 0})},
      {[] {
         SendMoneyAmount({29, 4, 70000});
       },
       Bytes({29, 4, 0x70, 0x11, 1, 0})},
      {[] {
         SendAtmTransferRequest({5001, 70000});
       },
       Bytes({29, 5, 0x89, 0x13, 0, 0, 0x70, 0x11, 1, 0})},
      // the gold form gives and takes; the sale window's two amount boxes
      {[] {
         SendMoneyAmount({26, 1, 5000});
       },
       Bytes({26, 1, 0x88, 0x13, 0, 0})},
      {[] {
         SendMoneyAmount({26, 2, 5000});
       },
       Bytes({26, 2, 0x88, 0x13, 0, 0})},
      {[] {
         SendMoneyAmount({26, 3, 12});
       },
       Bytes({26, 3, 12, 0, 0, 0})},
      {[] {
         SendMoneyAmount({26, 4, -1});
       },
       Bytes({26, 4, 0xFF, 0xFF, 0xFF, 0xFF})},
  };
  for (const auto& [send, body] : cases) {
    SCOPED_TRACE(body);
    sink.Bodies.clear();
    send();
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{body});
  }
  // Row 3 is the bank choice {2, {3, 12}}; a row inserted before it would hand this decoder
  // another kind of body.
  EXPECT_EQ(Dec<BankSlotChoice>(cases[3].second).Encode(), cases[3].second);
  // An empty sale is not sent.
  sink.Bodies.clear();
  SendShopSale("");
  EXPECT_TRUE(sink.Bodies.empty());
}

// The sale windows' list, the ATM transfer the window keeps until it is
// confirmed, and the table game's winnings shown as the money bodies.
TEST_F(MoneyMessagesTest, WindowBodiesAreExact) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
  };
  // PayloadOf leaves off the leading 29, 5, which HandedBody puts back below when the kept
  // transfer is sent.
  const std::string transfer = PayloadOf(AtmTransferRequest{0x01020304, -2}.Encode());
  // A sale writes its list straight after 27, 2 without a count, then the last byte: {1, 7, 50}
  // and 0 give 1, 7, 50, 0.
  const Case cases[] = {
      {"one item", ShopSale{{5}, 1}.Encode(), Bytes({27, 2, 5, 1})},
      {"three items", ShopSale{{1, 7, 50}, 0}.Encode(), Bytes({27, 2, 1, 7, 50, 0})},
      {"transfer kept", transfer, Bytes({4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF})},
      {"transfer sent", HandedBody{MsgAtm, 5, transfer}.Encode(), Bytes({29, 5, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF})},
      {"won", MoneyAmount{MsgMoney, 1, 500}.Encode(), Bytes({26, 1, 0xF4, 1, 0, 0})},
      {"lost", MoneyAmount{MsgMoney, 2, 500}.Encode(), Bytes({26, 2, 0xF4, 1, 0, 0})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.what;
  const AtmTransferRequest back = Dec<AtmTransferRequest>(cases[3].bytes);
  EXPECT_EQ(back.ReceiverId, 0x01020304u);
  EXPECT_EQ(back.Amount, -2);
}

TEST_F(MoneyMessagesTest, TheAtmBalanceIsCappedAndNeverNegative) {
  struct Case {
    uint8_t sub;
    uint32_t balance;
    int32_t amount;
    std::optional<uint32_t> after;  // none: a fault
  };
  // Sub 8 adds the amount and stops at 400000000: 399999000 + 5000 would be 400004000. A sum below
  // zero is a fault, as 10 - 11 shows, yet 10 - 10 gives 0. Sub 9 subtracts and stops at 0 without
  // a fault, so 100 - 250 gives 0.
  const Case cases[] = {
      {8, 399999000, 5000, 400000000u},
      {8, 10, 5, 15u},
      {8, 10, -10, 0u},
      {8, 10, -11, std::nullopt},
      {9, 100, 250, 0u},
      {9, 100, 40, 60u},
      {9, 0, 1, 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + ": " + std::to_string(c.balance) + " " + std::to_string(c.amount));
    const std::string body = AtmTransfer{c.sub, c.amount, 77}.Encode();
    EXPECT_EQ(body.size(), 10u);
    const AtmTransfer transfer = Dec<AtmTransfer>(body);
    EXPECT_EQ(transfer.OtherId, 77u);
    if (c.after) {
      EXPECT_EQ(transfer.Applied(c.balance), *c.after);
    } else {
      EXPECT_THROW(transfer.Applied(c.balance), RangeFault);
    }
  }
  // 01 02 00 00 reads as 0x201, or 513. The final 0x80 sets the sign bit, and such a balance is
  // refused instead of being taken as a huge unsigned number.
  const std::string balance = Bytes({26, 10, 1, 2, 0, 0}), negative = Bytes({26, 10, 0, 0, 0, 0x80});
  EXPECT_EQ(AtmBalance(BodyReader(balance)), 0x201u);
  EXPECT_THROW(AtmBalance(BodyReader(negative)), RangeFault);
  const std::string request = AtmTransferRequest{9, 500}.Encode();
  EXPECT_EQ(request, Bytes({29, 5, 9, 0, 0, 0, 0xF4, 1, 0, 0}));
  EXPECT_EQ(Dec<AtmTransferRequest>(request).Encode(), request);
  EXPECT_EQ(Dec<MoneyAmount>(Bytes({29, 2, 1, 0, 0, 0})).Encode(), Bytes({29, 2, 1, 0, 0, 0}));
}

TEST_F(MoneyMessagesTest, ShopResultsAndNotices) {
  struct Case {
    std::string body;
    const char* text;
  };
  const Case cases[] = {
      {Bytes({27, 1, 0}), nullptr},
      {Bytes({27, 1, 3}), "抱歉，你買的數量物品欄放不下喔！"},
      {Bytes({27, 2, 1}), "抱歉，你的金錢已經滿了！"},
      {Bytes({27, 2, 5}), "身上空間不足"},
      {Bytes({27, 1, 6}), nullptr},  // above 5: nothing, not an empty notice
      {Bytes({27, 2, 200}), nullptr},
      {Bytes({26, 3}), "身上金錢已達上限.."},
      {Bytes({26, 11}), "對方已超過ATM的存款額度"},
      {Bytes({29, 3}), "錢莊容量不足.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    fakes.Calls.clear();
    EXPECT_TRUE(Receive(c.body));
    EXPECT_EQ(fakes.Calls,
              c.text ? std::vector<std::string>{"notice " + Big5(c.text) + " 2000"} : std::vector<std::string>{});
  }
  EXPECT_FALSE(Receive(Bytes({27, 1})));
  EXPECT_EQ(ErrorLines(), 1);
}

// A bank entry as the server writes it: the slot, then the item in the bank's order.
std::vector<uint8_t> BankEntry(uint8_t slot) {
  // The entry is 27 bytes: slot 1, id 2, four single bytes, 2, the double's 8, two single bytes,
  // then 2, 4 and 2.
  std::vector<uint8_t> b{slot};
  testkit::PutLe16(b, 20001);
  for (uint8_t v : {1, 2, 3, 4}) b.push_back(v);
  testkit::PutLe16(b, 500);
  const double time = 45000.25;
  uint8_t raw[8];
  // Copies the double in the host's byte order, so this matches the little-endian fields around it
  // on a little-endian host; 45000.25 is exact in binary and can be compared with ==.
  std::memcpy(raw, &time, 8);
  b.insert(b.end(), raw, raw + 8);
  b.push_back(5);
  b.push_back(6);
  testkit::PutLe16(b, 600);
  testkit::PutLe32(b, 123456);
  testkit::PutLe16(b, 20002);
  return b;
}

TEST_F(MoneyMessagesTest, BankListsReadWholeEntries) {
  std::vector<uint8_t> raw{30, 1};
  const std::vector<uint8_t> entry = BankEntry(7);
  raw.insert(raw.end(), entry.begin(), entry.end());
  raw.push_back(99);  // 30 bytes: one entry and a stray byte
  const std::string body(raw.begin(), raw.end());
  ASSERT_EQ(body.size(), 30u);
  const BankSlotItems list = Dec<BankSlotItems>(body);
  ASSERT_EQ(list.Entries.size(), 1u);
  EXPECT_EQ(list.Entries[0].first, 7);
  EXPECT_EQ(list.Entries[0].second, (BankItem{20001, 1, 2, 3, 4, 500, 45000.25, 5, 6, 600, 123456, 20002}));
  EXPECT_EQ(list.Encode(), body.substr(0, 29));
  // Lengths from 2 to 28 hold less than one entry and must give an empty list, not a fault.
  for (std::size_t size = 2; size < 29; ++size)
    EXPECT_TRUE(Dec<BankSlotItems>(std::string_view(body).substr(0, size)).Entries.empty()) << size;
}

}  // namespace
}  // namespace net::testing
