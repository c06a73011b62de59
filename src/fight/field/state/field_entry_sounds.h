#pragma once
// The sounds the fighters' entry and vanishing lights play once a fight:
// whether each has been played.
#include <cstdint>

namespace fight {

struct TFieldEntrySounds {
  uint8_t EntrySoundPlayed = 0;
  uint8_t SecondSoundPlayed = 0;
};

}  // namespace fight
