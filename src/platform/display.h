#pragma once
// One window of the program: a frame the back buffer is converted into, then
// shown; its title, full-screen state, input and close request.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/message_queue.h"

namespace platform {

// The locked frame: Height rows of Width pixels of Bits bits, Pitch bytes apart.
struct FrameLock {
  void* Pixels = nullptr;
  int32_t Pitch = 0;
  int32_t Bits = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// How a window larger or smaller than the frame shows it. Both keep the aspect.
enum class ScaleMode : uint8_t {
  Integer,  // whole multiples, sharp; smooth when not even 1x fits
  Smooth,   // fills the window, filtered
};

// Where the frame is drawn inside the window.
struct Viewport {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

// The largest rectangle of the frame's aspect that fits the window, centred.
Viewport FitViewport(int32_t windowW, int32_t windowH, int32_t frameW, int32_t frameH, ScaleMode mode);
// A window position in frame pixels, kept inside the frame.
void WindowToFrame(const Viewport& view, int32_t frameW, int32_t frameH, int32_t& x, int32_t& y);

class Display {
 public:
  virtual ~Display() = default;

  // nullopt when the frame cannot be had (already locked, lost); the caller
  // skips this frame's presentation.
  virtual std::optional<FrameLock> Lock() = 0;
  virtual void UnlockAndPresent() = 0;
  // The size of the frame Lock gives; false when the size is refused.
  virtual bool SetFrameSize(int32_t width, int32_t height) = 0;
  virtual void ToggleFullScreen() = 0;
  virtual bool IsFullScreen() const = 0;
  // Big5 text.
  virtual void SetTitle(std::string_view title) = 0;
  // Moves the window's pending input into the queue as kInputMessage messages.
  virtual void PollEvents(MessageQueue& queue) = 0;
  virtual bool CloseRequested() const = 0;
};

}  // namespace platform
