#pragma once
// The demo fight's counter round, between round 2 and the walk: the role
// takes the counter stance and monster 1 the poison mist's status (50/10);
// monster 1's counter is armed (50/4), so its strike on the role turns into
// the counter, kDemoCounterDamage off monster 1's own HP; then the role's
// poison strike hits monster 1 and shows its poison again; then the stance
// ends and the round count opens the next command phase (round 4).
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

class LoopbackScript;

inline constexpr uint16_t kDemoCounterDamage = 20;
inline constexpr uint16_t kDemoPoisonDamage = 15;
// The counter round plays this long after the fight clock's reset; the
// poison strike this long after the counter.
inline constexpr uint32_t kDemoCounterRoundMs = 1000, kDemoPoisonStrikeMs = 3000;
inline constexpr uint16_t kDemoRoundFourCount = 7;  // shows round 4

// The stance and the poison (50/10 twice), the armed counter (50/4),
// monster 1's strike on the role (50/1), the role's poison strike (50/1),
// the stance's end (50/10 of kind 0) and the round count.
struct DemoCounterRound {
  std::vector<std::string> Counter;
  std::string PoisonStrike;
  std::vector<std::string> Close;
};
DemoCounterRound DemoCounterRoundBodies();
LoopbackScript& DemoCounterRoundSteps(LoopbackScript& script);

}  // namespace testkit
