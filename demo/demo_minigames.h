#pragma once
// The demo server's mini-game (--minigame ID): after the world it starts the
// game by its id (57/1); the game hall's standing answers (demo_game_hall.h)
// end it on its result and answer an arcade machine's plays.
#include <cstdint>
#include <memory>
#include <string>

#include "mkdata/sample_minigame_ids.h"
#include "testkit/loopback_server.h"

namespace testkit {

struct DemoWhereabouts;

// The start of game Id with the values the demo gives it.
std::string DemoMiniGameStart(uint8_t id);
// A contest moves the role into its scene, kept in `where`.
LoopbackScript& DemoMiniGameSteps(LoopbackScript& script, uint8_t id, std::shared_ptr<DemoWhereabouts> where = nullptr);

}  // namespace testkit
