#pragma once
// The demo server's navigator lines: the destinations the navigator's tab
// lists (88/12), the demo route's two records and the way home.
#include <cstdint>
#include <string>

#include "testkit/loopback_server.h"

namespace testkit {

// Where the demo server records the GPS point when the role asks (74/1).
inline constexpr uint16_t kDemoRecordedGpsX = 600, kDemoRecordedGpsY = 340;

// [88][12][u16 count] then, per entry, the name's length and bytes, four
// unread bytes and the route record's id ("住宅" has none: it goes home).
std::string DemoPointsBody();
// The GPS tab's record (74/1) answered with the new point in the first scene.
LoopbackScript& AnswerGpsRecord(LoopbackScript& script);
// The GPS teleport (74/2, no payload) answered by placing the role (group 7)
// at the recorded point, which lies in the first scene.
LoopbackScript& AnswerGpsTeleport(LoopbackScript& script, uint32_t ownId);

}  // namespace testkit
