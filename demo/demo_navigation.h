#pragma once
// The demo server's navigator lines: the destinations the navigator's tab
// lists (88/12), the demo route's two records and the way home.
#include <cstdint>
#include <string>

#include "demo/login_scripts.h"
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
// The stage windows' mission requests, by the mission's progress mark: the
// guide (88/11) answered with the mission's place to walk to (88/22); the
// teleport (88/18) takes one of the account's points, places the role there
// (group 7) and says "瞬移成功" (88/23), or with no point left says so (88/24).
// A mark the sample tasks do not hold goes unanswered.
LoopbackScript& AnswerMissionPlaces(LoopbackScript& script, uint32_t ownId, DemoRoleMemory role);

}  // namespace testkit
