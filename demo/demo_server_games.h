#pragma once
// The demo server's games the server paces (--minigame 18, 27, 28 and the
// two contests' ids).
#include <cstdint>
#include <memory>

#include "testkit/loopback_server.h"

namespace testkit {

struct DemoWhereabouts;

// The contests have no game id of the manager's: the demo gives them these.
inline constexpr uint8_t kDemoQuizId = 30, kDemoMelonId = 31;
// Where the contests' scenes take the role (map pixels).
inline constexpr uint16_t kDemoContestX = 400, kDemoContestY = 420;

bool DemoServerGame(uint8_t id);
// Gomoku and the dodge game: their start (the game hall's standing answers
// serve gomoku's table and end every game on its result); the bird game:
// its start and the paths; a contest: the role moved into the contest's
// scene (kept in `where`), then its round.
LoopbackScript& DemoServerGameSteps(LoopbackScript& script, uint8_t id,
                                    std::shared_ptr<DemoWhereabouts> where = nullptr);

}  // namespace testkit
