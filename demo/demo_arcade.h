#pragma once
// The demo server's arcade machines (--minigame ID for ids 6..12, 14, 16,
// 19, 20): each play request is charged and answered with a scripted result
// and prize, the card-flip machine's picks with their faces and its end with
// the reveal. The points query is answered by the demo's one rule
// (demo_mall.h).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

// The token items the demo bag carries.
inline constexpr uint16_t kDemoToken1 = 34007, kDemoToken2 = 34008;
inline constexpr uint8_t kDemoToken1Slot = 41, kDemoToken2Slot = 42;
inline constexpr uint8_t kDemoToken1Count = 30, kDemoToken2Count = 10;
// The consolation item of the claw, boxing, card-flip and slot machines,
// and what a gripped doll and a won bout bring.
inline constexpr uint16_t kDemoConsolationItem = 30063, kDemoDollPrize = 30065, kDemoBoutPrize = 61044;
// The capsule's prize index; a slot machine's prize and reels; a reel
// machine's prize and symbols; what a dig finds.
inline constexpr uint8_t kDemoCapsulePrize = 3, kDemoSlotPrize = 2;
inline constexpr std::array<uint8_t, 3> kDemoSlotReels = {4, 9, 14};
inline constexpr uint8_t kDemoReelPrize = 1;
inline constexpr std::array<uint8_t, 3> kDemoReelSymbols = {2, 5, 7};
inline constexpr uint16_t kDemoDigItem = 32162;
inline constexpr uint8_t kDemoDigCount = 2;
// The card-flip machine's cards 1..8: pairs 1-3, 2-5, 4-7 and 6-8.
inline constexpr std::array<uint8_t, 8> kDemoCardFaces = {3, 5, 3, 9, 5, 11, 9, 11};

// The machines the answers are for.
bool IsDemoArcade(uint8_t id);
// What a try costs at machine `id`, as its payment question names it: account
// points, or tokens of either kind (0: it takes none). The capsule machine
// and the second slot machine name no price, and the demo charges them
// nothing.
struct DemoTryPrice {
  int32_t Points = 0;
  uint8_t Tokens = 0;
};
std::optional<DemoTryPrice> DemoArcadePrice(uint8_t id);
// What the machines charge: the role's account points and the tokens of its
// bag (kDemoToken1 and kDemoToken2), off the first stack that holds the price.
struct DemoArcadeWallet {
  DemoRoleMemory Role;
};
// The card-flip machine's play: the faces told so far, 1..4 (0 before the
// first and after the play is left).
struct DemoCardPlay {
  uint8_t Turn = 0;
  // The player leaves after the first pair and before the fourth card: the
  // consolation prize is owed, and must reach the game before its end.
  bool LeftEarly() const { return Turn == 2 || Turn == 3; }
};
// The standing answers of machine `id`. Each play is charged as the server
// charges it: the price in points off the account, told with the balance
// (35/4), or in tokens off their cell (23/9); short of either, the play is
// refused ([71][id][2]). Every prize announced comes into the role's bag
// behind its announcement (23/8). The card-flip machine's play is kept in
// `cards`.
LoopbackScript& DemoArcadeSteps(LoopbackScript& script, uint8_t id, const DemoArcadeWallet& wallet,
                                const std::shared_ptr<DemoCardPlay>& cards);

}  // namespace testkit
