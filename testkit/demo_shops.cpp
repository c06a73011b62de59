/*
 * Plays the server's side of the demo's shops: the bodies that fill the windows, then the answers
 * to sales, the bank, the ATM account, the point store and the point exchange. The bank handlers
 * only turn the asked amount into answers and keep no balance. The ATM balance lives in a record
 * shared by its two handlers, and the points live in the role memory passed in by the caller.
 */
#include "testkit/demo_shops.h"

#include <memory>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/account_messages.h"
#include "net/messages/money_messages.h"
#include "net/messages/purse_messages.h"
#include "testkit/mkdata/sample_tables.h"

namespace testkit {
namespace {

// The signed amount follows the group and sub bytes. A body under 6 bytes gives 0 instead of a
// read past its end.
int32_t AmountOf(const std::string& body) {
  return body.size() >= 6 ? net::BodyReader(std::string_view(body)).I32(2) : 0;
}

std::string Money(uint8_t group, uint8_t sub, int32_t amount) { return net::MoneyAmount{group, sub, amount}.Encode(); }

}  // namespace

std::vector<DemoPointGoods> DemoPointStoreGoods() {
  return {{mkdata::kDemoPotionId, 10, 1}, {mkdata::kDemoHerbId, 30, 5}};
}

std::vector<std::string> DemoShopWindowBodies() {
  // A one-byte row count, then 7 bytes a row: id 2, price 4, bundle 1. The order of the rows
  // matters, because the cart names a row by its position in this same list.
  net::BodyWriter goods(net::MsgEightTwelve, 1);
  const std::vector<DemoPointGoods> list = DemoPointStoreGoods();
  goods.U8(static_cast<uint32_t>(list.size()));
  for (const DemoPointGoods& g : list) goods.U16(g.ItemId).I32(g.Price).U8(g.Bundle);
  return {Money(net::MsgAtm, 4, kDemoBankGold),
          Money(net::MsgMoney, 10, static_cast<int32_t>(kDemoAtmBalance)),
          net::BodyWriter(net::MsgNpcShop, 3).Take(),
          net::BodyWriter(net::MsgAtm, 5).Take(),
          net::BodyWriter(net::MsgItem, 46).Take(),
          goods.Take(),
          net::BodyWriter(net::MsgItem, 165).U8(1).Take(),
          Money(net::MsgItem, 200, kDemoExchangeRate)};
}

LoopbackScript& AnswerShopRequests(LoopbackScript& script, DemoRoleMemory role) {
  // What the server keeps between the answers; the points are the role's.
  struct Books {
    uint32_t Atm = kDemoAtmBalance;
  };
  // Held by shared pointer, so the record outlives this call and both ATM handlers work on one
  // balance.
  auto books = std::make_shared<Books>();
  // The body is not read: whatever is sold brings the same fixed gold.
  script.Answer(BodyPattern(net::MsgNpcShop, 2),
                {net::ShopResult{2, 0}.Encode(), Money(net::MsgMoney, 1, kDemoSaleGold)});
  // The bank: the gold moves, then the direction is free again.
  script.AnswerWith(BodyPattern(net::MsgAtm, 1).Size(6), [](const std::string& body) {
    const int32_t amount = AmountOf(body);
    return std::vector<std::string>{Money(net::MsgAtm, 2, amount), Money(net::MsgMoney, 1, amount),
                                    net::BodyWriter(net::MsgAtm, 7).Take()};
  });
  script.AnswerWith(BodyPattern(net::MsgAtm, 2).Size(6), [](const std::string& body) {
    const int32_t amount = AmountOf(body);
    return std::vector<std::string>{Money(net::MsgMoney, 2, amount), Money(net::MsgAtm, 1, amount),
                                    net::BodyWriter(net::MsgAtm, 8).Take()};
  });
  // The ATM's own account.
  script.AnswerWith(BodyPattern(net::MsgAtm, 3).Size(6), [books](const std::string& body) {
    const int32_t amount = AmountOf(body);
    // The role pays the amount, then hears the new total and not the change: 200 put into an
    // account of 1000 reports 1200.
    books->Atm += static_cast<uint32_t>(amount);
    return std::vector<std::string>{Money(net::MsgMoney, 2, amount),
                                    Money(net::MsgMoney, 10, static_cast<int32_t>(books->Atm))};
  });
  script.AnswerWith(BodyPattern(net::MsgAtm, 4).Size(6), [books](const std::string& body) {
    const int32_t amount = AmountOf(body);
    books->Atm -= static_cast<uint32_t>(amount);
    return std::vector<std::string>{Money(net::MsgMoney, 1, amount),
                                    Money(net::MsgMoney, 10, static_cast<int32_t>(books->Atm))};
  });
  // The points (their query is answered for every caller): the store's cart and the exchange.
  script.AnswerWith(BodyPattern(net::MsgEightTwelve, 1), [role](const std::string& body) {
    std::vector<std::string> answers;
    const std::vector<DemoPointGoods> list = DemoPointStoreGoods();
    // The cart is pairs of row and count from byte 3 on. Testing at + 1 drops a lone last byte: a
    // body of 7 bytes holds two pairs, one of 6 bytes only one.
    for (size_t at = 3; at + 1 < body.size(); at += 2) {
      const size_t row = static_cast<uint8_t>(body[at]);
      const uint8_t count = static_cast<uint8_t>(body[at + 1]);
      // Rows count from 1. A row of 0 or past the list is passed over, and the rest of the cart is
      // still served.
      if (row < 1 || row > list.size()) continue;
      const DemoPointGoods& g = list[row - 1];
      // A bundle costs its price once, whatever the count; single goods are paid by the piece.
      // Price 10, bundle 1 and count 3 cost 30, while price 30 with bundle 5 costs 30 for any
      // count.
      const int32_t cost = g.Bundle > 1 ? g.Price : g.Price * count;
      role->Points -= cost;
      answers.push_back(net::BodyWriter(net::MsgEightTwelve, 3).U16(g.ItemId).I32(cost).U8(count).Take());
    }
    return answers;
  });
  script.AnswerWith(BodyPattern(net::MsgItem, 109).Size(6), [role](const std::string& body) {
    const int32_t points = AmountOf(body);
    role->Points -= points;
    // The flat 1000 comes off after the multiplication. The answer carries the resulting gold
    // first, then the gain alone.
    const int32_t gained = points * kDemoExchangeRate - 1000;
    return std::vector<std::string>{net::ExchangeDone{role->Gold + gained, gained}.Encode()};
  });
  return script;
}

}  // namespace testkit
