#pragma once
// The demo server's partner and utensil trades with the second player: he
// takes the player's request at once and lays his own offer down (a partner
// and gold; a utensil of 2 x 2 cells and gold); the player's agreement ends
// the trade as done, his cancel as cancelled.
#include <cstdint>
#include <string>

#include "net/messages/trade_messages.h"
#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr int32_t kDemoPartnerTradeGold = 150, kDemoUtensilTradeGold = 80;
inline constexpr uint8_t kDemoOfferedPartnerLevel = 12;

// 25/12: the second player's partner, its 120-byte information block.
net::PartnerOffer DemoPartnerOffer();
// 25/41: the second player's utensil.
net::UtensilOffer DemoUtensilOffer();
// 25/10 for the second player: his 25/10 and 25/12; [25, 12, 1]: 25/11 code 4.
// 25/40 for him: his 25/40 and 25/41; [25, 42, 1]: 25/42 code 4; [25, 42, 2]:
// 25/42 code 3.
LoopbackScript& AnswerPartnerAndUtensilTrade(LoopbackScript& script);

}  // namespace testkit
