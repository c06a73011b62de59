#pragma once
// The first scene's matchmaker as the demo server answers him (his event
// itself ends as every first-scene keeper's does, demo_talk.h). A single
// role clicking him hears the second player's proposal, spoken by him
// (45/7); a married one is told that one of them is married already (45/1
// code 3). The proposal's yes (45/3 answer 1) is the wedding: its
// announcement (45/15), the couple's sparks (45/14), the result with the
// spouse (45/1 code 0), the congratulation (45/11), the record (45/3) and the
// partner's (45/16). A no is the proposer's to hear (45/8): the role is told
// nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_city.h"
#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

// The wedding's bodies, in the order they are sent.
std::vector<std::string> DemoWeddingBodies(uint32_t ownId, double time);

LoopbackScript& AnswerMatchmaker(LoopbackScript& script, DemoRoleMemory role,
                                 std::shared_ptr<const DemoWhereabouts> where, uint32_t ownId);

}  // namespace testkit
