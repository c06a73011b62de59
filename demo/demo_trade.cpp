#include "demo/demo_trade.h"

#include <string>
#include <vector>

#include "demo/login_scripts.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"

namespace testkit {

net::TradeItems DemoTradeOffer() {
  net::TradeItems offer{kDemoTradeGold, {}};
  offer.Items.push_back({.ItemId = mkdata::kDemoPotionId, .A = 3});
  offer.Items.push_back({.ItemId = mkdata::kDemoHerbId, .A = 1});
  return offer;
}

LoopbackScript& AnswerTradeAndStall(LoopbackScript& script, uint32_t ownId) {
  script.Answer(BodyPattern(net::MsgTrade, 1).U32(2, kDemoSecondPlayerId).Size(6),
                {net::TradePlayer{.Sub = 1, .PlayerId = kDemoSecondPlayerId}.Encode(), DemoTradeOffer().Encode()});
  script.Answer(BodyPattern::Exact(std::string{char(net::MsgTrade), 3, 1}),
                {net::TradeState{.Sub = 2, .Code = 4}.Encode()});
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
