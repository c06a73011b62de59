#pragma once
// The demo's inn: the lodging keeper's answer (the partners the inn keeps,
// then the lodging window), the resting keeper's price, and the inn's
// answers to the role's moves and his night's rest.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

// 31/6 with the fox in slot 1, then 31/7.
std::vector<std::string> DemoInnKeeperBodies();
// 31/2 with the night's price.
std::string DemoRestPriceBody();
// 31/1 takes the night's price from the role's gold and is answered with
// the gold left (23/4), the rest (31/10) and the role's status with HP and
// SP full (5/3), or with 31/1 answer 1 when the gold is too little. 31/3 lodges each chosen row in the
// inn's first free slot and the partner leaves the role (`ownId`, 15/2);
// 31/2 brings each chosen slot's partner back into the role's first free row
// (15/1, then 31/5 and 31/4); 31/4 only ends; each move ends with 31/12.
LoopbackScript& AnswerInn(LoopbackScript& script, uint32_t ownId, DemoRoleMemory role);

// The house's blackboard: read (72/1) it holds the second player's greeting
// in cell 1; a write (72/2) into a free cell stores the role's message and
// the board is sent again, into a taken cell it is refused (72/2 result 1);
// a delete (72/3) empties the cell.
inline constexpr uint8_t kDemoBoardGreetingCell = 1;
LoopbackScript& AnswerBlackboard(LoopbackScript& script, std::function<std::string()> roleName);

}  // namespace testkit
