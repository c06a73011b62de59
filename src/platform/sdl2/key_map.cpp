/*
 * Translates SDL key codes and modifier state into the program's own codes, with no state kept
 * between calls. Runs of consecutive keys are mapped by arithmetic and the rest by a switch.
 */
#include "platform/sdl2/key_map.h"

#include "platform/devices/input.h"

namespace platform {

uint16_t VirtualKeyFromSdl(SDL_Keycode key) {
  // SDLK_c lies 2 above SDLK_a and so becomes 'C'; the result is the capital whether or not Shift
  // is held.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint16_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint16_t>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<uint16_t>(VK_F1 + (key - SDLK_F1));
  // SDL places keypad 0 after keypad 9, so it is left to the switch. Keypad 5 gives VK_NUMPAD0 + 1
  // + 4.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<uint16_t>(VK_NUMPAD0 + 1 + (key - SDLK_KP_1));
  switch (key) {
    case SDLK_KP_0:
      return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY:
      return VK_MULTIPLY;
    case SDLK_KP_PLUS:
      return VK_ADD;
    case SDLK_KP_MINUS:
      return VK_SUBTRACT;
    case SDLK_KP_PERIOD:
      return VK_DECIMAL;
    case SDLK_KP_DIVIDE:
      return VK_DIVIDE;
    case SDLK_KP_ENTER:
    case SDLK_RETURN:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_DELETE:
      return VK_DELETE;
    case SDLK_HOME:
      return VK_HOME;
    case SDLK_END:
      return VK_END;
    case SDLK_PAGEUP:
      return VK_PRIOR;
    case SDLK_PAGEDOWN:
      return VK_NEXT;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_DOWN:
      return VK_DOWN;
    // Left and right modifier keys share one code, so the side is lost here.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return VK_MENU;
    case SDLK_SPACE:
      return VK_SPACE;
    default:
      return 0;
  }
}

uint8_t ShiftBitsFromSdl(uint16_t mod, uint32_t mouseButtons) {
  uint8_t bits = 0;
  // Each KMOD mask covers both sides, so either key sets the bit. Left Ctrl with the right mouse
  // button gives kCtrlDown | kRightDown.
  if (mod & KMOD_SHIFT) bits |= kShiftDown;
  if (mod & KMOD_ALT) bits |= kAltDown;
  if (mod & KMOD_CTRL) bits |= kCtrlDown;
  if (mouseButtons & SDL_BUTTON_LMASK) bits |= kLeftDown;
  if (mouseButtons & SDL_BUTTON_RMASK) bits |= kRightDown;
  if (mouseButtons & SDL_BUTTON_MMASK) bits |= kMiddleDown;
  return bits;
}

}  // namespace platform
