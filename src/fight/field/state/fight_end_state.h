#pragma once
// The fight's end as the field keeps it: the fight is over, the end
// sequence's step and music, and the counts the result panel is handed.
#include <cstdint>

namespace fight {

struct TFightEndState {
  uint8_t FightOver = 0;
  int32_t EndStep = 5;
  // The enemies defeated and the items gained during the fight.
  int16_t DeadCountSide2 = 0;
  int16_t GainedItemCount = 0;
  // The end sequence's music was asked for; what it handed the result panel.
  uint8_t EndMusicStarted = 0;
  int16_t ResultDeadCount = 0, ResultGainedCount = 0;
};

}  // namespace fight
