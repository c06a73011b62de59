#pragma once
// What the field's messages set for the battle bar: its 16 command-state
// bytes and its item button's picture number. (The quick-walk check is the
// method window's, in the hud.)
#include <array>
#include <cstdint>

namespace fight {

struct TFieldBarStates {
  std::array<uint8_t, 16> CommandStates{};
  uint8_t ItemButtonPicture = 0;
};

}  // namespace fight
