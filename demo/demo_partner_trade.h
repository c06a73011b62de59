#pragma once
// The demo server's partner and utensil trades with the second player: he
// takes the player's request at once and lays his own offer down (a partner
// and gold; a utensil of 2 x 2 cells and gold); the player's agreement ends
// the trade as done, his cancel as cancelled.
#include <cstdint>
#include <functional>
#include <string>

#include "demo/login_scripts.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr int32_t kDemoPartnerTradeGold = 150, kDemoUtensilTradeGold = 80;
inline constexpr uint8_t kDemoOfferedPartnerLevel = 12;
// The second player's partner stall: its name, the one partner's byte and price.
inline constexpr const char* kDemoPartnerStallNameUtf8 = "夥伴舖";
inline constexpr uint8_t kDemoStallPartnerByte = 4;
inline constexpr int32_t kDemoStallPartnerPrice = 300;

// His utensil stall: its name and the prices of his loom, wagon and two benches.
inline constexpr const char* kDemoUtensilStallNameUtf8 = "器具舖";
inline constexpr int32_t kDemoStallUtensilPrices[3] = {120, 900, 45};

// 25/12: the second player's partner, its 120-byte information block.
net::PartnerOffer DemoPartnerOffer();
// 23/113: the partner on the second player's stall.
net::PartnerStallGoods DemoPartnerStallGoods();
// 23/133: the loom, wagon and benches on the second player's utensil stall.
net::UtensilStallGoods DemoUtensilStallGoods();
// 25/41: the second player's utensil.
net::UtensilOffer DemoUtensilOffer();
// 25/10 for the second player: his 25/10 and 25/12; the player's offer
// (25/11) is kept, and [25, 12, 1] carries the trade out: 25/11 code 4, the
// offered partner leaving (15/2) and the gold (26/2), his partner joining
// (15/1) and his gold (26/1). 25/40 for him: his 25/40 and 25/41; the
// player's 25/41 is kept, and [25, 42, 1]: 25/42 code 4, the offered
// utensils leaving (23/9) and the gold, his loom (23/8) and gold coming;
// [25, 42, 2]: 25/42 code 3. The own partner stall: 23/60 is answered as
// opened under sign 1 (23/110 with the same name and partners), with the
// second player's partner stall beside it (23/111); 23/61 closes both
// (23/112); 23/62 for him is answered with his goods (23/113), and buying
// his partner (23/63) makes it join the player's (15/1) for its price
// (26/2), once. The utensil stall likewise with 23/65 (23/130, 23/131), 23/66
// (23/132) and 23/67 (23/133, what is left); utensils bought (23/68) come
// into the bag (23/8) for their price. The gold moved is kept in `role`; a
// purchase dearer than it is not answered.
LoopbackScript& AnswerPartnerAndUtensilTrade(LoopbackScript& script, uint32_t ownId, DemoRoleMemory role);

// The web consignment sale: 23/64 opens the hand-over window; the site list
// asked (23/42) is DemoSaleList and 23/65; the box sent (23/44) and goods
// taken back (23/43) are answered with 23/65 alone.
inline constexpr int32_t kDemoSiteAmount = 1200;
net::SaleNetList DemoSaleList();
std::string DemoWebSaleOpen();
// Answered only once the demo itself has opened the sale (`opened`).
LoopbackScript& AnswerWebSaleRequests(LoopbackScript& script, std::function<bool()> opened);

}  // namespace testkit
