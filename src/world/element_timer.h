#pragma once
// The millisecond stopwatch that paces a scene element's animations. It runs
// on the date-time of the program clock, so every element keeps its own pace.
#include <cstdint>

namespace world {

class TNB_Time {
 public:
  TNB_Time();
  int32_t ElapsedMs() const;
  // False while less than the interval has passed since the last true answer.
  bool Tick(int32_t interval);

  double Start = 0;
  int32_t LastTick = 0;
};

}  // namespace world
