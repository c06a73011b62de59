#pragma once
// The demo house's goods: a stall added after the house list with two goods
// for sale on it. The lamp kept stored comes with the house list.
#include <cstdint>
#include <string>
#include <vector>

#include "demo/login_scripts.h"

namespace testkit {

inline constexpr uint16_t kDemoStallUtensil = 10, kDemoStoredUtensil = 11;
inline constexpr int32_t kDemoStallX = 37, kDemoStallY = 41;
inline constexpr uint16_t kDemoCoatGood = 1, kDemoPotionGood = 2;

// The pieces with windows: the computer, the blackboard, the doorplate,
// the cupboard and the bookcase, and their cells.
inline constexpr uint16_t kDemoComputerUtensil = 12, kDemoBoardUtensil = 13, kDemoDoorplateUtensil = 14,
                          kDemoCupboardUtensil = 15, kDemoBookcaseUtensil = 16;
inline constexpr int32_t kDemoBoardX = 32, kDemoBoardY = 41;
// The display platform showing the coat, the training machine and the
// exhibit stand.
inline constexpr uint16_t kDemoPlatformUtensil = 17, kDemoTrainerUtensil = 18, kDemoExhibitUtensil = 19;
// The vending machine with its good, the ice box and the car case.
inline constexpr uint16_t kDemoVendingUtensil = 21, kDemoIceBoxUtensil = 22, kDemoCarCaseUtensil = 23;
inline constexpr uint16_t kDemoVendingGood = 1;
// The piano, with a free cell left of it for its seat, and the music centre.
inline constexpr uint16_t kDemoPianoUtensil = 31, kDemoMusicCentreUtensil = 32;
inline constexpr int32_t kDemoPianoX = 40, kDemoPianoY = 50;
// The fish tank.
inline constexpr uint16_t kDemoFishTankUtensil = 41;

// 62/1 the stall, then 62/21 for the coat (cell 1)
// and the potions (cell 2), offered by the house's owner; then 62/1 for
// each piece with a window and the three exhibit pieces, and 62/55 with the
// coat on the platform; the vending machine's potions (62/21) and the ice
// box's (62/57).
// The offered potions are carried in the first cell of `bag` holding them.
std::vector<std::string> DemoHouseGoodsBodies(uint32_t ownId, const DemoBag& bag);
// 81/1: the role's potion on the second spot of the special floor of kind 1.
inline constexpr uint8_t kDemoFloorSpot = 2;
std::string DemoSpecialFloorItem(uint32_t ownId);

// The neighbour's house (the second player's): a stall with potions, a
// vending machine with a potion and a running capsule machine of ten stacks.
inline constexpr uint16_t kNeighbourStallUtensil = 1, kNeighbourVendingUtensil = 2, kNeighbourCapsuleUtensil = 3;
inline constexpr uint16_t kNeighbourPotionGood = 4;
inline constexpr uint32_t kNeighbourPotionPrice = 10, kNeighbourCapsulePrice = 20;
inline constexpr uint32_t kNeighbourPotionSerial = 0x11223344;
// The goods as `role` left them: a sold-out good is not listed.
std::vector<std::string> DemoNeighbourHouseBodies(const DemoRole& role);
// A visitor's buying there: his stall's and vending machine's potions
// (62/23, 62/26) are sold with 62/24, the price taken and the potions given;
// a capsule turn (62/33) takes its price and gives one potion. A request for
// more than is left is refused with 62/25 code 1.
LoopbackScript& AnswerNeighbourGoods(LoopbackScript& script, const DemoRoleMemory& role);

}  // namespace testkit
