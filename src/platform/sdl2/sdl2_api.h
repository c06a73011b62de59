#pragma once
// The SDL functions the window backend calls, taken from the system's SDL2
// through one table when a window run first needs them: a headless run never
// loads SDL and the dozens of libraries it brings. A window run starts the
// load on a thread at its very start (StartLoadingSdl2 in backend.h), so it
// overlaps the run's own start; the first use waits for it.
#include <SDL.h>

// clang-format off
#define GAME_SDL2_FUNCTIONS(X) X(GetError) X(CreateWindow) X(CreateRenderer) X(DestroyWindow) X(DestroyRenderer) \
   X(CreateTexture) X(DestroyTexture) X(SetCursor) X(GetDefaultCursor) X(LockTexture) X(UnlockTexture) \
   X(GetRendererOutputSize) X(SetTextureScaleMode) X(RenderSetViewport) X(SetRenderDrawColor) X(RenderClear) \
   X(RenderCopy) X(RenderPresent) X(SetWindowSize) X(SetWindowFullscreen) X(GetDisplayBounds) \
   X(GetWindowDisplayIndex) X(GetWindowPosition) X(GetWindowSize) X(SetWindowBordered) X(SetWindowPosition) \
   X(RaiseWindow) X(GetWindowBordersSize) X(SetWindowTitle) X(PollEvent) X(CreateRGBSurfaceWithFormatFrom) \
   X(CreateColorCursor) X(FreeSurface) X(FreeCursor) X(GetMouseState) X(GetModState) X(InitSubSystem) \
   X(QuitSubSystem) X(getenv) X(GetNumAudioDrivers) X(GetAudioDriver) X(PauseAudioDevice) X(CloseAudioDevice) \
   X(AudioQuit) X(AudioInit) X(OpenAudioDevice) X(GetClipboardText) X(free) X(SetClipboardText) X(GetKeyboardFocus) \
   X(GetWindowID) X(GetKeyFromName) X(GetScancodeFromKey) X(PushEvent) X(ShowWindow) X(HideWindow) \
   X(GetDesktopDisplayMode) X(GetWindowFlags) X(GetWindowFromID) X(SetHint) X(GetCurrentVideoDriver) \
   X(GetRenderer) X(RenderReadPixels)
// clang-format on

namespace platform::sdl2 {

struct Api {
#define GAME_SDL2_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  GAME_SDL2_FUNCTIONS(GAME_SDL2_MEMBER)
#undef GAME_SDL2_MEMBER
};

// The loaded table; throws std::runtime_error naming the library and why
// when it cannot be loaded.
const Api& Sdl();

}  // namespace platform::sdl2
