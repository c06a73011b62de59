#pragma once
// The demo server's lessons of the fire tree. After fight 1 the learning
// window opens and a study is offered (DemoSkillTreeBodies); a click in
// either asks for a lesson: 23/139 names the tree record, 23/146 the skill.
// A lesson raises the skill one level, told as its level (8/1, attribute 110,
// the skill id beside it), while it is below the top level and the skill
// before it in its chain is at the top; anything else is not answered, as the
// windows never ask it. The levels stay with the role, so its status (5/3)
// lists them again after a reconnection.
#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

LoopbackScript& AnswerSkillLessons(LoopbackScript& script, DemoRoleMemory role);

}  // namespace testkit
