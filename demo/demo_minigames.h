#pragma once
// The demo server's mini-game (--minigame ID): after the world it starts the
// game by its id (57/1) and answers the client's result (57/1 with the result
// byte) with the game's end (57/2); an arcade machine's plays are answered
// as demo_arcade.h has them.
#include <cstdint>
#include <string>

#include "testkit/loopback_server.h"

namespace testkit {

// The NPC the whack-a-mole start names: the mice.
inline constexpr uint16_t kDemoMoleNpc = 19039;
// The throwing game's allies and opponents, and its stage (scene 59000 + it;
// 59001 is the demo fight's scene).
inline constexpr uint16_t kDemoThrowNpc = 17301;
inline constexpr uint8_t kDemoThrowStage = 2;
// The sheep dream's dream set and the lucky catch's dropper.
inline constexpr uint8_t kDemoDreamSet = 1;
inline constexpr uint16_t kDemoDropperNpc = 12000;
// The hearts brawl's enemies (its byte 0 gives five hearts), the robots'
// first stage look, and the telescope's view: picture 10044 of type 0,
// "bgp10044".
inline constexpr uint16_t kDemoBrawlNpc = 17174;
inline constexpr uint16_t kDemoRobotStage = 10000;
inline constexpr uint16_t kDemoScopePicture = 10044;
inline constexpr uint16_t kDemoScopeView = 0;

// The start of game Id with the values the demo gives it.
std::string DemoMiniGameStart(uint8_t id);
LoopbackScript& DemoMiniGameSteps(LoopbackScript& script, uint8_t id);

}  // namespace testkit
