#pragma once
// The demo server's game hall: a click on one of its places (20/1 with the
// place's slot, while `where` has the role in the hall) starts that place's
// game as the server would, the event ended with it (20/8): a mini-game with
// its start (57/1); the board game with its sign-up answer, the seat beside
// the second player and a new game (60/4, 60/1, 60/3). The games' standing
// answers come with it: every result (57/1) ends the game (57/2), but the
// card-flip machine's left early, which its consolation ends; the arcade
// machines' plays, charged to `role` (DemoArcadeSteps), gomoku's hall and table.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_city.h"
#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

// The board game's sign-up answer, seat and new game.
std::vector<std::string> DemoBoardGameBodies();
LoopbackScript& AnswerGameHall(LoopbackScript& script, std::shared_ptr<const DemoWhereabouts> where, uint32_t ownId,
                               DemoRoleMemory role);

}  // namespace testkit
