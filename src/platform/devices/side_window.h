#pragma once
// The program's second top-level window: the chat side window. It has its own
// frame of its own size, shown, raised, hidden, placed and sized by the
// program; its input arrives through the main display's PollEvents marked
// with kSideWindow, its close box and its user resizes among it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/devices/display.h"

namespace platform {

struct WindowRect {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

class SideWindow {
 public:
  virtual ~SideWindow() = default;

  // Visible and in front of the other windows.
  virtual void Show() = 0;
  virtual void Raise() = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
  // The drawing area's top-left on the desktop, and its size; the frame that
  // Lock gives has that size.
  virtual void Place(int32_t x, int32_t y) = 0;
  virtual bool SetClientSize(int32_t width, int32_t height) = 0;
  virtual WindowRect ClientRect() const = 0;
  // Whether the user's keyboard is with this window.
  virtual bool Foreground() const = 0;
  virtual int32_t DesktopWidth() const = 0;
  // The main window's place and size on the desktop, in the same terms.
  virtual WindowRect MainWindowRect() const = 0;
  virtual void SetTitle(std::string_view big5) = 0;

  virtual std::optional<FrameLock> Lock() = 0;
  virtual void UnlockAndPresent() = 0;
};

// The run's side window; nullptr where the backend has none.
SideWindow* CurrentSideWindow();
void SetSideWindow(SideWindow* window);

// The run's side window for as long as it lives.
class ScopedSideWindow {
 public:
  explicit ScopedSideWindow(SideWindow* window) : previous_(CurrentSideWindow()) { SetSideWindow(window); }
  ~ScopedSideWindow() { SetSideWindow(previous_); }
  ScopedSideWindow(const ScopedSideWindow&) = delete;
  ScopedSideWindow& operator=(const ScopedSideWindow&) = delete;

 private:
  SideWindow* previous_;
};

}  // namespace platform
