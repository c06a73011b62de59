#pragma once
// The round counter over the fight: the round shown and the pictures drawn
// before and after its digits.
#include <cstdint>

namespace fight {

struct TFieldRoundCounter {
  int32_t RoundNumber = 0;  // also known as FightCount
  int32_t RoundHeadPic = -1, RoundEndPic = -1;
};

}  // namespace fight
