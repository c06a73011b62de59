#pragma once
// The demo server's trade and stall answers: the second player takes the
// player's trade request at once and offers two items and gold; the player's
// agreement ends the trade as done. The player's own item stall opens as he
// asked for it and closes when he stops it; the second player keeps his
// stall only beside it, so at other times he takes trades and teams.
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "demo/login_scripts.h"
#include "net/messages/trade/trade_messages.h"
#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr int32_t kDemoTradeGold = 200;

// The second player's offer (25/3): a potion and a herb, and 200 gold.
net::TradeItems DemoTradeOffer();
// 25/1 for the second player: his 25/1 and 25/3; [25, 3, 1]: 25/2 code 4. The
// player's 23/30: the same body back (his stall opened) and the second
// player's stall beside it (23/31); 23/31: 23/32 for both. The goods a trade
// brings go into `role` as well (DemoRole::Gained).
LoopbackScript& AnswerTradeAndStall(LoopbackScript& script, uint32_t ownId, DemoRoleMemory role);
// The second player's item stall (23/32 with his id): the server's clock
// (23/140 kind 3), which the hat's time is counted against, and 23/33, the
// goods he has left. A purchase from it (23/33) is carried out: the pieces
// come into the bag (23/8 each), their price leaves the purse (26/2) and
// `role`'s gold, and the stall keeps fewer. A purchase of goods he does not
// hold, or dearer than the gold, is not answered.
LoopbackScript& AnswerItemStall(LoopbackScript& script, DemoRoleMemory role);

// The pieces of one of the second player's stalls sold so far, by his bag slot.
using DemoStallSales = std::map<uint8_t, uint32_t>;
// His offered goods less what was sold; goods sold out leave the list.
template <class Goods>
void DropSold(std::vector<Goods>& offered, const DemoStallSales& sold) {
  std::erase_if(offered, [&sold](Goods& g) {
    const auto at = sold.find(g.Slot);
    if (at != sold.end()) g.Count = static_cast<uint8_t>(g.Count - std::min<uint32_t>(at->second, g.Count));
    return g.Count == 0;
  });
}

}  // namespace testkit
