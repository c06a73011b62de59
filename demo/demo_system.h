#pragma once
// The demo server's part in the system window: the switch states the world
// entry sends (33/2, every channel on), the switch clicks answered with the
// states the server then keeps, the respawn request taken, and the
// disconnect notice the --disconnect option sends after the world; the
// question --server-question puts and its verdict, the prize claim and the
// password change.
#include <string>

#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr uint8_t kDemoChannelBits = 0x1F;
// 33/2: PK, join-fight and trade states, the channel byte.
std::string DemoSwitchStates(uint8_t pk, uint8_t joinFight, uint8_t trade, uint8_t channels = kDemoChannelBits);
// 33/1, 33/2 and 33/4 answered with 33/2 of the states so far; the channel
// byte of 33/3 kept without an answer; 5/17 taken.
LoopbackScript& AnswerSystemOptions(LoopbackScript& script);
// The disconnect notice (group 0) with reason 0.
std::string DemoDisconnectNotice();

// The question --server-question puts (16/1, kind 1); its third answer is right.
inline constexpr int32_t kDemoRightAnswer = 3;
std::string DemoServerQuestion();
// The reply 16/1 answered with the verdict 16/2.
LoopbackScript& AnswerServerQuestion(LoopbackScript& script);

// The prize claim --prize-claim opens (21/1, kind 1); every claim sent is
// answered with 20/55/7 code 0, the window's close.
std::string DemoPrizeClaimOpen();
LoopbackScript& AnswerPrizeClaim(LoopbackScript& script);

// The password change (35/1): the demo keeps its account's password, so a
// change whose old password is right is answered "can't be changed on this
// server" (35/1 result 5) and one whose old password is wrong result 2.
inline constexpr uint8_t kDemoPasswordKept = 5, kDemoOldPasswordWrong = 2;
LoopbackScript& AnswerPasswordChange(LoopbackScript& script, std::string accountPassword);

}  // namespace testkit
