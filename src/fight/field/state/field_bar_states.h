#pragma once
// What the field's messages set for the battle bar: its 16 command-state
// bytes, its item button's picture number and the method button's current
// and previous state.
#include <array>
#include <cstdint>

namespace fight {

struct TFieldBarStates {
  std::array<uint8_t, 16> CommandStates{};
  uint8_t ItemButtonPicture = 0;
  uint8_t MethodButtonState = 0, MethodButtonPrevious = 0;
};

}  // namespace fight
