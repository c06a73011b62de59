#pragma once
// The demo server's item pack: two rows unlocked (5/34) and the pack's
// content (68/4): the 2 x 2 armour in cell 1 and a stack of potions in cell
// 10. A move request (68/1..3) is echoed as done; a take-out (68/4 sent) is
// answered as a move of the whole stack into a bag slot the client picks
// (68/1 with bag slot 0). The potions that come out onto the bag's potion
// cell and those that go in from it leave and come into `role` as well.
// The forage item lies in the bag (23/8); a partner sent to search (23/88)
// finds one of the item it looks for (23/146).
// Enhancement pills lie in the bag (23/8); every enhancement asked for
// (23/135) fails and wears the piece by 50 (23/250).
#include <cstdint>

#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr uint8_t kDemoPackRows = 2;
inline constexpr uint8_t kDemoPackArmourCell = 1, kDemoPackPotionCell = 10, kDemoPackPotions = 12;

inline constexpr uint8_t kDemoBoneSlot = 36;
inline constexpr uint8_t kDemoPillSlot = 37, kDemoPills = 3;
inline constexpr uint8_t kDemoEnhanceWear = 50;

LoopbackScript& DemoPackSteps(LoopbackScript& script, DemoRoleMemory role);
LoopbackScript& DemoForageSteps(LoopbackScript& script, const DemoRoleMemory& role);
LoopbackScript& DemoEnhanceSteps(LoopbackScript& script, const DemoRoleMemory& role);

}  // namespace testkit
