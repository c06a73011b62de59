#pragma once
// The demo server's mini-game (--minigame ID): after the world it starts the
// game by its id (57/1) and answers the client's result (57/1 with the result
// byte) with the game's end (57/2); an arcade machine's plays are answered
// as demo_arcade.h has them.
#include <cstdint>
#include <string>

#include "mkdata/sample_minigame_ids.h"
#include "testkit/loopback_server.h"

namespace testkit {

// The start of game Id with the values the demo gives it.
std::string DemoMiniGameStart(uint8_t id);
LoopbackScript& DemoMiniGameSteps(LoopbackScript& script, uint8_t id);

}  // namespace testkit
