#pragma once
// The demo server's shop and money windows: the second scene's market row
// opens the bank (29/5), the sale window (27/3), the city warehouse (23/46)
// and the point store (80/1), one for each keeper, and each request is
// answered with the new amounts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr int32_t kDemoPoints = 900;
// The point store's goods: (item, price in points, bundle count).
struct DemoPointGoods {
  uint16_t ItemId = 0;
  int32_t Price = 0;
  uint8_t Bundle = 0;
};
std::vector<DemoPointGoods> DemoPointStoreGoods();

// The second scene's market row, one window for each keeper's click (the
// event NPC index): the bank (the account's amount first when one is given),
// the sale window, the city warehouse, the point store. None for any other
// index.
std::vector<std::string> DemoMarketKeeperBodies(uint16_t npcIndex, std::optional<int32_t> bankAmount);
// The standing answers: a sale, both bank directions, the points query and
// the point store's cart; the gold they move is kept in `role` as well, the
// account's too (an amount more than the account or the purse holds moves
// nothing).
// The city warehouse's moves as well: a bag slot put in goes to the first
// free warehouse slot (23/9, 23/43), a warehouse slot taken out to the
// first bag cell free in `role`'s bag (23/45, 23/8).
// A sale to the NPC (27/2) pays each sold stack's count times its item's
// sample sell price (`mkdata::SampleSellPrice`, what the sale window totals)
// and takes the stack out of the bag (23/9 with the count the server holds);
// a sale naming a stack without a price is refused whole (27/2 code 4).
// A purchase at the pedlar's store (27/1) puts each row's goods into the
// first free bag cell (23/8) and takes their sample buy price in silver
// coins off the bag (23/7), then 27/1 code 0; too few coins are refused with
// code 1, a bag without room with code 2.
LoopbackScript& AnswerShopRequests(LoopbackScript& script, DemoRoleMemory role);
// The piggy bank (23/133) and the purse (23/140) in every demo: coins
// stored leave the bag by item (23/7), coins taken come back (23/8 into any
// cell), and the content follows (23/240, 15/31).
LoopbackScript& AnswerSilverCoinRequests(LoopbackScript& script, DemoRoleMemory role);

}  // namespace testkit
