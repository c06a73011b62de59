#pragma once
// SDL keys and modifiers as the program's virtual-key codes and shift bits.
#include <SDL.h>

#include <cstdint>

namespace platform {

// 0 for a key the program does not know.
uint16_t VirtualKeyFromSdl(SDL_Keycode key);
uint8_t ShiftBitsFromSdl(uint16_t mod, uint32_t mouseButtons);

}  // namespace platform
