#pragma once
// The role's unspent ability points (the status's attribute 38) and their
// spending. The role window and the status window ask for points on the
// role's abilities (8/1 with the player's byte 0 and records of an attribute
// code and a count); the demo puts them on the abilities and answers each
// new value (8/1), the raised maxima that constitution (205) and wisdom
// (206) bring by the sample formulas, then the points left (38). A spend of
// more points than are left, for another character or of another code
// changes nothing and tells only the points left, so a window that lowered
// them shows the right count again.
#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

LoopbackScript& AnswerAbilityPoints(LoopbackScript& script, DemoRoleMemory role);

}  // namespace testkit
