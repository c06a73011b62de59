#pragma once
// The set of platform services one run uses: headless (memory frame, scripted
// input; tests and --headless) or SDL2 (a real window).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/devices/display.h"
#include "platform/devices/side_window.h"

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual Display& MainDisplay() = 0;
  // The chat side window; nullptr where the backend has none.
  virtual SideWindow* SideDisplay() { return nullptr; }
};

std::unique_ptr<Backend> CreateHeadlessBackend(int32_t width, int32_t height);

struct Sdl2Options {
  int32_t Width = 800;
  int32_t Height = 600;
  ScaleMode Scale = ScaleMode::Integer;
  std::string Title;  // Big5
};
// Defined by the platform_sdl2 library. Throws std::runtime_error when no window
// can be opened, or when the system's SDL2 cannot be loaded.
std::unique_ptr<Backend> CreateSdl2Backend(const Sdl2Options& options);
// Starts loading the system's SDL2 on a thread, so that a window run's start
// overlaps it; the backend waits for it. A headless run never calls it.
void StartLoadingSdl2();
// The SDL2 library the next load takes (the system's by default); a load
// started earlier is waited for and forgotten.
void SetSdl2Library(std::string Library);

}  // namespace platform
