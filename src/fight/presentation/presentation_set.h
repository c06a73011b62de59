#pragma once
// One of a fighter's six presentation sets: a battle motion, a battle sound
// and eleven battle lights (0..10). Set 1 serves the fighter's own actions,
// set 2 its reactions; the motions of both carry the fighter's slot, and the
// lights of set 1 carry it as their owner.
#include <array>
#include <cstdint>

#include "fight/presentation/battle_light.h"
#include "fight/presentation/battle_motion.h"
#include "fight/presentation/battle_sound.h"

namespace fight {

inline constexpr int32_t kPresentationSets = 6;  // 1..6
inline constexpr int32_t kSetLights = 11;        // 0..10
inline constexpr int32_t kActionSet = 1, kReactionSet = 2;

struct TPresentationSet {
  // The fighter's slot goes where the set's number says it does.
  TPresentationSet(int32_t set, uint8_t slot);
  KP_TBattleMotion Motion;
  KP_TBattleSound Sound;
  std::array<KP_TLight, kSetLights> Lights;
};

}  // namespace fight
