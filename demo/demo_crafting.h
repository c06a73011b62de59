#pragma once
// The demo server's answers to the crafting windows.
#include <cstdint>

#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

// A compound (23/14, 87 or 101) takes each named amount from its bag slot
// (23/9; the potions the demo keeps count of too), puts one more herb in
// this free slot (23/8) and names it as the result (23/13), so the result's
// icon flies there.
inline constexpr uint8_t kDemoCompoundResultSlot = 40;
LoopbackScript& AnswerCompound(LoopbackScript& script, const DemoRoleMemory& role);
// The potential pills lie in the bag (with the bag tools, 23/8); an
// activation (23/131: pill slot, member) takes one pill from its slot (23/9)
// and raises the member's level by one, to 10 at most (23/238).
inline constexpr uint8_t kDemoPotentialPillSlot = 27, kDemoPotentialPills = 3;
LoopbackScript& DemoPotentialPillSteps(LoopbackScript& script, const DemoRoleMemory& role);
LoopbackScript& AnswerPotential(LoopbackScript& script);

}  // namespace testkit
