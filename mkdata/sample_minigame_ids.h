#pragma once
// The mini-games' figures, stages and views that the sample data holds and the
// demo's game starts name.
#include <cstdint>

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

}  // namespace testkit
