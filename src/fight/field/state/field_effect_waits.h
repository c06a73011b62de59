#pragma once
// The field waits for a fighter's entry or leave light to finish.
#include <cstdint>

namespace fight {

struct TFieldEffectWaits {
  uint8_t LightWait = 0, LeaveWait = 0;
};

}  // namespace fight
