#pragma once
// The command marks' pictures and frames as the fight field keeps them: the
// four-frame strips over the fighters that hurry, have been commanded, or
// belong to a side, and the retreat mark of a chosen siege device.
#include <array>
#include <cstdint>

namespace fight {

struct TCommandMarks {
  static constexpr int32_t kMarkHurry = 0, kMarkDone = 1, kMarkOwnSide = 2, kMarkOtherSide = 3, kMarkRetreat = 4,
                           kMarkKinds = 5;
  struct TMarkStrip {
    int32_t Pic = -1, Width = 0, Height = 0;  // the height of one of its four frames
  };
  std::array<TMarkStrip, kMarkKinds> MarkStrips{};
  uint8_t MarkPicsLooked = 0;
  uint8_t HurryFrame = 0, MarkFrame = 0;  // 0..3, every 250 ms from MarkStamp
  double MarkStamp = 0;
};

}  // namespace fight
