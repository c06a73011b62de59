#include "demo/demo_trade.h"

#include <memory>
#include <string>
#include <vector>

#include "demo/demo_shops.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/trade/money_messages.h"

namespace testkit {
namespace {

// The finished trade as the server carries it out: the role's offer leaves
// his bag and purse, the second player's comes into them.
std::vector<std::string> TradeDoneBodies(const net::TradeOffer& own, DemoBagCounts& bag) {
  std::vector<std::string> bodies{net::TradeState{.Sub = 2, .Code = 4}.Encode()};
  for (uint8_t slot : own.BagSlots) {
    if (slot == 0 || slot >= bag.size() || bag[slot] == 0) continue;
    bodies.push_back(net::BagSlotChange{9, slot, bag[slot], 0}.Encode());
    bag[slot] = 0;
  }
  if (own.Money > 0) bodies.push_back(net::MoneyAmount{net::MsgMoney, 2, own.Money}.Encode());
  const net::TradeItems peer = DemoTradeOffer();
  for (const net::TradeItem& item : peer.Items)
    bodies.push_back(net::BagItemGained{{0, item.ItemId, static_cast<uint8_t>(item.A), {}}}.Encode());
  if (peer.Money > 0) bodies.push_back(net::MoneyAmount{net::MsgMoney, 1, peer.Money}.Encode());
  return bodies;
}

}  // namespace

net::TradeItems DemoTradeOffer() {
  net::TradeItems offer{kDemoTradeGold, {}};
  offer.Items.push_back({.ItemId = mkdata::kDemoPotionId, .A = 3});
  offer.Items.push_back({.ItemId = mkdata::kDemoHerbId, .A = 1});
  return offer;
}

LoopbackScript& AnswerTradeAndStall(LoopbackScript& script, uint32_t ownId) {
  struct Deal {
    net::TradeOffer Own;
    DemoBagCounts Bag = DemoEntryBagCounts();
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
  script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgTrade), 3, 1}), [deal](const std::string&) {
    std::vector<std::string> bodies = TradeDoneBodies(deal->Own, deal->Bag);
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

}  // namespace testkit
