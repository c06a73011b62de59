#pragma once
// Puts synthetic events into the SDL event queue, for tests that drive a real
// (offscreen) window without including SDL themselves.
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::sdl2_test {

// `keyName` is SDL's key name ("A", "F1", "Return", "Keypad 5"); `shift` holds
// the program's kShiftDown/kAltDown/kCtrlDown bits. False when the name is unknown.
bool PushKey(std::string_view keyName, bool down, uint8_t shift = 0);
void PushText(std::string_view utf8);
void PushMouseMove(int32_t x, int32_t y);
// `button`: 1 left, 2 middle, 3 right; `clicks` as SDL counts them.
void PushMouseButton(uint8_t button, bool down, uint8_t clicks, int32_t x, int32_t y);
void PushWheel(int32_t notches);
void PushQuit();
// The window's focus change or its close box.
void PushWindowFocus(bool gained);
void PushWindowClose();

// The most recently made window that still exists (the side window once it
// was shown), and events addressed to a window by its id.
uint32_t NewestWindowId();
void PushWindowCloseTo(uint32_t windowId);
void PushWindowResizeTo(uint32_t windowId, int32_t width, int32_t height);
void PushMouseButtonTo(uint32_t windowId, uint8_t button, bool down, int32_t x, int32_t y);

// What the window shows, as XRGB8888 pixels, top row first; empty when it
// cannot be read.
std::vector<uint32_t> ShownPixels(uint32_t windowId);

// The video driver of the open window ("x11", "offscreen", ...); empty
// without one.
std::string_view VideoDriver();

}  // namespace platform::sdl2_test
