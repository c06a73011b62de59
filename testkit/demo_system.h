#pragma once
// The demo server's part in the system window: the switch states the world
// entry sends (33/2, every channel on), the switch clicks answered with the
// states the server then keeps, the respawn request taken, and the
// disconnect notice the --disconnect option sends after the world.
#include <string>

#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr uint8_t kDemoChannelBits = 0x1F;
// 33/2: PK, join-fight and trade states, the channel byte.
std::string DemoSwitchStates(uint8_t pk, uint8_t joinFight, uint8_t trade);
// 33/1, 33/2 and 33/4 answered with 33/2 of the states so far; 5/17 taken.
LoopbackScript& AnswerSystemOptions(LoopbackScript& script);
// The disconnect notice (group 0) with reason 0.
std::string DemoDisconnectNotice();

}  // namespace testkit
