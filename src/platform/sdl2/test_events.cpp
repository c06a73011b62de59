/*
 * Builds SDL events by hand and pushes them onto SDL's queue, then lets a test read back what a
 * window shows. Each event starts zeroed, so a field that is not set reads as 0. Key and text
 * events carry the id of the window with keyboard focus, the functions ending in To carry the
 * caller's id, and the others leave it 0. Only PushKey reports whether the event was queued.
 */
#include "platform/sdl2/test_events.h"

#include "platform/sdl2/sdl2_api.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/devices/input.h"

namespace platform::sdl2_test {

namespace {

// Answers 0 when no window has the keyboard focus.
uint32_t WindowId() {
  SDL_Window* window = sdl2::Sdl().GetKeyboardFocus();
  return window ? sdl2::Sdl().GetWindowID(window) : 0;
}

}  // namespace

bool PushKey(std::string_view keyName, bool down, uint8_t shift) {
  SDL_Keycode key = sdl2::Sdl().GetKeyFromName(std::string(keyName).c_str());
  if (key == SDLK_UNKNOWN) return false;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = WindowId();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = sdl2::Sdl().GetScancodeFromKey(key);
  // The modifiers travel in this event only; pushing it does not change SDL's own keyboard state.
  // Shift with Ctrl gives KMOD_LSHIFT | KMOD_LCTRL.
  uint16_t mod = 0;
  if (shift & kShiftDown) mod |= KMOD_LSHIFT;
  if (shift & kAltDown) mod |= KMOD_LALT;
  if (shift & kCtrlDown) mod |= KMOD_LCTRL;
  event.key.keysym.mod = mod;
  // PushEvent answers 1 only when the event was queued, so a filtered event or an error also gives
  // false.
  return sdl2::Sdl().PushEvent(&event) == 1;
}

void PushText(std::string_view utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = WindowId();
  // One byte stays free for the terminator, which the zeroed event already holds. The limit counts
  // bytes, not characters.
  size_t n = std::min(utf8.size(), sizeof event.text.text - 1);
  std::memcpy(event.text.text, utf8.data(), n);
  sdl2::Sdl().PushEvent(&event);
}

void PushMouseMove(int32_t x, int32_t y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  sdl2::Sdl().PushEvent(&event);
}

void PushMouseButton(uint8_t button, bool down, uint8_t clicks, int32_t x, int32_t y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = clicks;
  event.button.x = x;
  event.button.y = y;
  sdl2::Sdl().PushEvent(&event);
}

void PushWheel(int32_t notches) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = notches;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  sdl2::Sdl().PushEvent(&event);
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  sdl2::Sdl().PushEvent(&event);
}

namespace {

void PushWindowEvent(uint8_t kind) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = kind;
  sdl2::Sdl().PushEvent(&event);
}

}  // namespace

void PushWindowFocus(bool gained) {
  PushWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

void PushWindowClose() { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }

}  // namespace platform::sdl2_test

namespace platform::sdl2_test {

// SDL numbers windows upwards, so the highest id still alive is the newest: with windows 1 and 3
// left it answers 3. It answers 0 when none is found below 4096.
uint32_t NewestWindowId() {
  uint32_t newest = 0;
  for (uint32_t id = 1; id < 4096; ++id)
    if (sdl2::Sdl().GetWindowFromID(id)) newest = id;
  return newest;
}

void PushWindowCloseTo(uint32_t windowId) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  event.window.windowID = windowId;
  sdl2::Sdl().PushEvent(&event);
}

void PushWindowResizeTo(uint32_t windowId, int32_t width, int32_t height) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  // This only announces a size; the window itself is not resized by it.
  event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  event.window.windowID = windowId;
  event.window.data1 = width;
  event.window.data2 = height;
  sdl2::Sdl().PushEvent(&event);
}

void PushMouseButtonTo(uint32_t windowId, uint8_t button, bool down, int32_t x, int32_t y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = windowId;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  sdl2::Sdl().PushEvent(&event);
}

std::vector<uint32_t> ShownPixels(uint32_t windowId) {
  SDL_Window* window = sdl2::Sdl().GetWindowFromID(windowId);
  SDL_Renderer* renderer = window ? sdl2::Sdl().GetRenderer(window) : nullptr;
  int w = 0, h = 0;
  if (!renderer || sdl2::Sdl().GetRendererOutputSize(renderer, &w, &h) != 0) return {};
  // Widening w first makes the product a size_t rather than an int.
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  // RGB888 takes four bytes a pixel in SDL, hence one uint32_t each and a row pitch of w * 4.
  if (sdl2::Sdl().RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4) != 0) return {};
  return pixels;
}

std::string_view VideoDriver() {
  const char* name = sdl2::Sdl().GetCurrentVideoDriver();
  // A string_view must not be built from a null pointer.
  return name ? name : "";
}

}  // namespace platform::sdl2_test
