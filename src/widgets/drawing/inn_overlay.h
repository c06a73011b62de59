#pragma once
// The inn rest overlay: while the local player rests at an inn the frame draws,
// after the windows, the bed in the middle of the screen, the player lying on
// it and an animated "SleepZ" strip above it.
#include <cstdint>

#include "base/types.h"

namespace widgets {

// The bed is this item of the item table.
inline constexpr uint32_t kInnBedItem = 39011;

class TSleepingMark {
 public:
  // One frame of the overlay on a drawing area of Width x Height.
  void Step(int32_t Width, int32_t Height);

  // ---- state kept between frames
  uint8_t SleepPhase = 0;     // row 0..4 of the strip
  double SleepStamp = 0;      // date-time of the last phase step
  int32_t SleepInterval = 0;  // 0 until the first step, then 300 ms
  int32_t BedPicIndex = -1;
  TRect BedRect{0, 0, 32, 32};
  int32_t SleepZPicIndex = -1;  // -1 until "SleepZ" is loaded
};

}  // namespace widgets
