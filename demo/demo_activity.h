#pragma once
// The demo server's part in the activity calendar and the forum panel: the
// world entry's last messages (two activities, the first running, and the
// forum's news), the running activity's go-to, the experience a topic read
// gains, and the twelve topics the forum's web service answers with.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testkit/activity_bodies.h"
#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr uint32_t kDemoForumExperience = 120;
// 88/18 with the two activities, 88/19 with the first running, 88/25.
std::vector<std::string> DemoActivityBodies();
struct DemoWhereabouts;
// The running activity's go-to (88/14) takes the role to its place, the
// first scene's entry point (a scene change from elsewhere), and tells the
// arrival (88/20).
LoopbackScript& AnswerActivityGoTo(LoopbackScript& script, std::shared_ptr<DemoWhereabouts> where, uint32_t ownId);
// Each topic read (88/20) is answered with 88/28.
LoopbackScript& AnswerForumReads(LoopbackScript& script);
// Twelve topics; the seventh's title is longer than the panel shows.
std::vector<ForumTopicLine> DemoForumTopics();

}  // namespace testkit
