#pragma once
// The demo role's house in the demo conversation: what the server lists
// when the role walks in, and its answers to the owner's furniture requests.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "demo/login_scripts.h"
#include "testkit/furniture_rows.h"
#include "testkit/loopback_server.h"

namespace testkit {

// The pieces (utensil id, record): one stands on the cart, one is
// attached to the seat, the lamp is kept stored.
std::vector<std::pair<uint16_t, FurnitureBytes>> DemoHousePieces();
// The pieces the house list gives as stored.
std::set<uint16_t> DemoStoredPieceIds();
// The house list (62/4, ten pieces), the floor and wall coverings (62/14,
// 62/15), the pillars (65/11) and the zone kind of the room (65/12), in
// this order.
std::vector<std::string> DemoHouseBodies(uint32_t ownId);
// A move (62/3) and a take-back (62/2) are answered with the same body, but
// a stored piece placed (62/3 for an id still in `stored`) with its coming
// out of store (62/17); a
// bag item given to the recycling machine (62/5) with its leaving the bag
// (23/9); the
// house opened (65/3) or closed (65/4) with the state (65/7). The fish tank
// opened (62/56) answers with its money, food and fish list and feeding on;
// a feeding (23/97) drops food; a fish bought or removed (23/98) changes the
// tank the next opening lists. A fish the tank's money does not pay for is
// answered with that money (23/160 action 7) and a system line saying so.
// `stored` is shared with the entry that lists the house anew (none: the
// house as first listed). The maid's bank (76/1) opens on `role`'s bank,
// listed whole first (DemoBankListBodies).
LoopbackScript& AnswerHouse(LoopbackScript& script, std::shared_ptr<std::set<uint16_t>> stored = nullptr,
                            DemoRoleMemory role = nullptr);
inline constexpr uint8_t kDemoFishMoney = 200, kDemoFishFood = 9;
inline constexpr const char* kDemoFishMoneyShortUtf8 = "魚缸的錢不夠買這種魚。";
// Fish 3..10: a kind 3, a kind 5 and a sinking kind 6.
inline constexpr std::array<uint8_t, 8> kDemoFishKinds = {3, 5, 6, 0, 0, 0, 0, 0};

// The workbench's utensil id in the house, and the paused job the world
// entry lists (64/1): the bracelet, half of its hour done.
inline constexpr uint16_t kDemoWorkbenchUtensil = 9;
// The piggy bank's utensil id: a click opens its silver-coin store.
inline constexpr uint16_t kDemoPiggyUtensil = 20;
// The recycling machine's, in the room's far corner.
inline constexpr uint16_t kDemoRecyclerUtensil = 24;
inline constexpr int32_t kDemoRecyclerX = 44, kDemoRecyclerY = 49;
// The maid in her winter dress; a season dress for her joins the role's bag
// in this slot on each entry into the house. Her services open as asked and a dress change answers with
// the maid item it makes.
inline constexpr uint16_t kDemoMaidUtensil = 33;
inline constexpr int32_t kDemoMaidX = 35, kDemoMaidY = 41;
inline constexpr uint8_t kDemoMaidDressSlot = 38;
// The cabin's style kit comes with each entry too; its use opens the style window.
inline constexpr uint8_t kDemoCabinKitSlot = 39;
inline constexpr uint8_t kDemoMakingJob = 1;
inline constexpr int32_t kDemoMakingDoneMs = 1800000;
std::string DemoMakingJobBody();
// A job resumed at a table (64/2) starts; a pause (64/3) is confirmed; a
// job given up (64/4) is paused and given up (64/3, 64/5); finished now (23/148)
// it is finished (64/4) for the account's points, one a minute left, as the
// client's question counts them.
LoopbackScript& AnswerMakingJobs(LoopbackScript& script, DemoRoleMemory role);

}  // namespace testkit
