#pragma once
// The fight field's camera: the view's top-left corner on the field, the
// arrow-key scroll, the arena's preset view, the fighter last centred and
// the return to the current fighter after a round's camera moves.
#include <cstdint>

namespace fight {

struct TFieldCamera {
  int32_t CameraX = 0, CameraY = 0;  // also known as ViewX, ViewY
  uint8_t ScrollDirection = 0;
  uint8_t CameraPreset = 0;      // the arena's class in a wide field, else 0
  int32_t LastCenteredSlot = 0;  // also known as CameraSlot
  uint8_t CameraReturnPending = 0;
  double CameraReturnStamp = 0;  // frame-clock ticks
};

}  // namespace fight
