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

}  // namespace testkit
