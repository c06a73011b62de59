#pragma once
// The angle marks' pictures and frame as the fight field keeps them.
#include <cstdint>

namespace fight {

struct TAngleMarks {
  // "Icon_Angle_B", "_R", "_G", "_Y": four-frame strips sized by the first.
  int32_t AngleBPic = -1, AngleRPic = -1, AngleGPic = -1, AngleYPic = -1;
  int32_t AngleWidth = 0, AngleFrameHeight = 0;
  int32_t AngleFrame = 0;  // 0..3, stepped with the command marks
  int32_t E119Width = 0;   // the "E119" mark's width centres the angle mark
  uint8_t AnglePicsLooked = 0;
};

}  // namespace fight
