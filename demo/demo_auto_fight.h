#pragma once
// Fight 2 of the demo conversation: it starts once the remote controller's
// Start has reached the server (23/78). The role stands next to a monster and
// commands itself: each command phase waits for its own 50/1, sent with no
// input, and plays the strike; after two rounds the role rises out (11/1 on
// its cell) and the map returns. No conditions, no result panel.
#include <cstdint>
#include <string>

#include "base/types.h"
#include "net/messages/fight/fight_messages.h"
#include "testkit/loopback_server.h"

namespace testkit {

// Where the role and the monster stand: the monster at the role's left-top.
inline constexpr TPoint kDemoAutoOwnCell{9, 31}, kDemoAutoMonsterCell{9, 30};
inline constexpr uint32_t kDemoAutoFightRounds = 2;
inline constexpr uint16_t kDemoAutoStrikeDamage = 20;
// The fight starts this long after Start, when the window has gone.
inline constexpr uint32_t kDemoAutoFightAfterMs = 1500;

net::FightStart DemoAutoFightStart(uint32_t ownId);
// The role's own command as the server waits for it.
BodyPattern DemoAutoCommandPattern();
// Await 23/78, then the whole fight.
LoopbackScript& DemoAutoFightSteps(LoopbackScript& script, uint32_t ownId, uint32_t thinkTimeMs);
// The server ends automatic play when the client stops it (5/18 and 23/78
// of the start stay in the transcript).
LoopbackScript& AnswerAutoPlayStop(LoopbackScript& script);

}  // namespace testkit
