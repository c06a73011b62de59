#pragma once
// The demo server's table-game corner in the first scene: a click on a
// dealer brings up his table with the table's first body (the big-or-small
// table with the banker's last dice, the three-dice table with the player's
// phase, the lotto with a ticket and the pool, the draw with the period's
// ticket, its prizes and numbers); the player's bets are answered as the
// server would throw, draw and pay, the gold following each round (in
// `role`'s purse too).
#include <memory>

#include "demo/demo_city.h"
#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

// The dealers answer only in the first scene, as `where` follows the role
// (always when it is not given): other scenes give their NPCs the same slots.
LoopbackScript& AnswerTableGames(LoopbackScript& script, DemoRoleMemory role,
                                 std::shared_ptr<const DemoWhereabouts> where = nullptr);

}  // namespace testkit
