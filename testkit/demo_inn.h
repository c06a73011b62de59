#pragma once
// The demo's inn: the lodging keeper's answer (the partners the inn keeps,
// then the lodging window), the resting keeper's price, and the inn's
// answers to the role's moves and his night's rest.
#include <string>
#include <vector>

#include "testkit/loopback_server.h"

namespace testkit {

// 31/6 with the fox in slot 1, then 31/7.
std::vector<std::string> DemoInnKeeperBodies();
// 31/2 with the night's price.
std::string DemoRestPriceBody();
// 31/1 is answered with the rest (31/10); 31/2, 31/3 and 31/4 with each
// move into the inn's first free slot or the role's first free row, then
// 31/12.
LoopbackScript& AnswerInn(LoopbackScript& script);

}  // namespace testkit
