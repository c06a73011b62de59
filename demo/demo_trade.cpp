#include "demo/demo_trade.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_shops.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "platform/system/clock.h"

namespace testkit {
namespace {

// The finished trade as the server carries it out: the role's offer leaves
// his bag and purse, the second player's comes into them.
std::vector<std::string> TradeDoneBodies(const net::TradeOffer& own, DemoRole& role) {
  std::vector<std::string> bodies{net::TradeState{.Sub = 2, .Code = 4}.Encode()};
  for (uint8_t slot : own.BagSlots)
    if (const uint8_t count = role.Bag.TakeAll(slot)) bodies.push_back(net::BagSlotChange{9, slot, count, 0}.Encode());
  if (own.Money > 0) {
    bodies.push_back(net::MoneyAmount{net::MsgMoney, 2, own.Money}.Encode());
    role.Gold -= own.Money;
  }
  const net::TradeItems peer = DemoTradeOffer();
  for (const net::TradeItem& item : peer.Items) {
    bodies.push_back(net::BagItemGained{{0, item.ItemId, static_cast<uint8_t>(item.A), {}}}.Encode());
    role.Bag.Gain(item.ItemId, static_cast<uint8_t>(item.A));
  }
  if (peer.Money > 0) {
    bodies.push_back(net::MoneyAmount{net::MsgMoney, 1, peer.Money}.Encode());
    role.Gold += peer.Money;
  }
  return bodies;
}

// The goods' attributes as the bag keeps them: the stall's record read back
// the way the stall window wrote it from a carried item.
net::ItemAttributes CarriedAttributes(const net::StallGoods::Goods& g) {
  return {.Wear = g.Wear,
          .ExtByteA = g.ExtByteB,
          .ExtByteB = g.PlusLevel,
          .ExtInt = static_cast<int32_t>(g.Instance),
          .ExtWordA = static_cast<uint16_t>(g.Echo),
          .ExtWordB = g.InlaidId,
          .ExpireTime = g.ExpireTime,
          .PlusLevel = g.Refine,
          .ExtByteC = g.Adjust,
          .ExtWordC = g.LookId};
}

net::StallGoods GoodsLeft(const DemoStallSales& sold, double now) {
  net::StallGoods goods = DemoStallGoods(now);
  DropSold(goods.Offered, sold);
  return goods;
}

// A purchase as the server carries it out, or nothing when a row names goods
// the stall does not hold or the purse is short: each row's pieces come into
// the bag and the price leaves the purse.
std::vector<std::string> Purchase(const std::string& body, DemoStallSales& sold, DemoRole& role) {
  const net::BodyReader reader{std::string_view(body)};
  const net::StallGoods left = GoodsLeft(sold, platform::GetClock().Now());
  std::vector<std::string> gained;
  DemoStallSales bought;
  int64_t total = 0;
  for (std::size_t at = 6; at + 8 <= reader.Size(); at += 8) {
    const uint8_t slot = reader.U8(at), pieces = reader.U8(at + 1);
    const uint16_t item = reader.U16(at + 2);
    const auto goods = std::find_if(left.Offered.begin(), left.Offered.end(), [&](const net::StallGoods::Goods& g) {
      return g.Slot == slot && g.ItemId == item;
    });
    if (goods == left.Offered.end() || pieces == 0 || bought[slot] + pieces > goods->Count) return {};
    bought[slot] += pieces;
    total += int64_t{pieces} * goods->Price;
    gained.push_back(net::BagItemGained{{0, item, pieces, CarriedAttributes(*goods)}}.Encode());
  }
  if (gained.empty() || total > role.Gold) return {};
  for (const auto& [slot, pieces] : bought) sold[slot] += pieces;
  for (const net::StallGoods::Goods& g : left.Offered)
    if (bought.contains(g.Slot)) role.Bag.Gain(g.ItemId, bought[g.Slot]);
  role.Gold -= static_cast<int32_t>(total);
  gained.push_back(net::MoneyAmount{net::MsgMoney, 2, static_cast<int32_t>(total)}.Encode());
  return gained;
}

}  // namespace

net::TradeItems DemoTradeOffer() {
  net::TradeItems offer{kDemoTradeGold, {}};
  offer.Items.push_back({.ItemId = mkdata::kDemoPotionId, .A = 3});
  offer.Items.push_back({.ItemId = mkdata::kDemoHerbId, .A = 1});
  return offer;
}

LoopbackScript& AnswerTradeAndStall(LoopbackScript& script, uint32_t ownId, DemoRoleMemory role) {
  struct Deal {
    net::TradeOffer Own;
  };
  auto deal = std::make_shared<Deal>();
  script.AnswerWith(BodyPattern(net::MsgTrade, 1).U32(2, kDemoSecondPlayerId).Size(6), [deal](const std::string&) {
    deal->Own = {};
    return std::vector<std::string>{net::TradePlayer{.Sub = 1, .PlayerId = kDemoSecondPlayerId}.Encode(),
                                    DemoTradeOffer().Encode()};
  });
  // The role's offer, kept for the agreement.
  script.AnswerWith(BodyPattern(net::MsgTrade, 2), [deal](const std::string& body) {
    deal->Own = net::TradeOffer::Decode(net::BodyReader(std::string_view(body)));
    return std::vector<std::string>{};
  });
  script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgTrade), 3, 1}), [deal, role](const std::string&) {
    std::vector<std::string> bodies = TradeDoneBodies(deal->Own, *role);
    deal->Own = {};
    return bodies;
  });
  // The second player keeps his stall beside the player's own while it is open.
  script.AnswerWith(BodyPattern(net::MsgItem, 30), [](const std::string& body) {
    return std::vector<std::string>{body, DemoStallSignBody()};
  });
  script.Answer(BodyPattern::Exact(std::string{char(net::MsgItem), 31}),
                {net::BodyWriter(net::MsgItem, 32).U32(ownId).Take(),
                 net::BodyWriter(net::MsgItem, 32).U32(kDemoSecondPlayerId).Take()});
  return script;
}

LoopbackScript& AnswerItemStall(LoopbackScript& script, DemoRoleMemory role) {
  auto sold = std::make_shared<DemoStallSales>();
  script.AnswerWith(BodyPattern(net::MsgItem, 32).U32(2, kDemoSecondPlayerId).Size(6), [sold](const std::string&) {
    // The server's clock first (23/140 kind 3), which the hat's time is counted against.
    const double now = platform::GetClock().Now();
    return std::vector<std::string>{net::ItemStateReport{net::ItemStateReport::kClock, now}.Encode(),
                                    GoodsLeft(*sold, now).Encode()};
  });
  return script.AnswerWith(BodyPattern(net::MsgItem, 33).U32(2, kDemoSecondPlayerId),
                           [sold, role](const std::string& body) { return Purchase(body, *sold, *role); });
}

}  // namespace testkit
