#pragma once
// One window of the program: a frame the back buffer is converted into, then
// shown; its title, full-screen state, input and close request.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/system/message_queue.h"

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

// One picture of a pointer: ARGB8888 pixels (alpha in the top byte), top row
// first, and the hot spot (the pixel that points).
struct PointerFrame {
  int32_t Width = 0, Height = 0;
  int32_t HotX = 0, HotY = 0;
  std::vector<uint32_t> Pixels;
};
// One step of a pointer's animation: which picture, for how long.
struct PointerStep {
  int32_t Frame = 0;
  uint32_t DurationMs = 0;
};
// A pointer shape: its pictures and the looping order they are shown in.
// Every step names an existing frame.
struct PointerShape {
  std::vector<PointerFrame> Frames;
  std::vector<PointerStep> Steps;
};

class Display {
 public:
  virtual ~Display() = default;

  // nullopt when the frame cannot be had (already locked, lost); the caller
  // skips this frame's presentation.
  virtual std::optional<FrameLock> Lock() = 0;
  // Only rows top..bottom-1 of the frame (0 <= top < bottom <= its height):
  // Pixels is the band's first row and Height its rows; the rest of the frame
  // shows what it held. A lock's pixels need not hold the frame last shown.
  // nullopt as Lock, or for a band outside the frame.
  virtual std::optional<FrameLock> LockRows(int32_t top, int32_t bottom) = 0;
  virtual void UnlockAndPresent() = 0;
  // The number of the last present (presents count from 1), as long as the
  // rest of the frame a band lock leaves still shows it; 0 before the first
  // present into a frame made anew.
  virtual uint64_t KeptFrame() const = 0;
  // The size of the frame Lock gives; false when the size is refused.
  virtual bool SetFrameSize(int32_t width, int32_t height) = 0;
  virtual void ToggleFullScreen() = 0;
  virtual bool IsFullScreen() const = 0;
  // Big5 text.
  virtual void SetTitle(std::string_view title) = 0;
  // Moves the window's pending input into the queue as kInputMessage messages,
  // the focus changes and close requests among them.
  virtual void PollEvents(MessageQueue& queue) = 0;
  // Set with the CloseRequest event, so a loop without anyone to ask still ends.
  virtual bool CloseRequested() const = 0;
  // The program refused the close: the window stays until the next request.
  virtual void DeclineClose() = 0;
  // The window's pointer table: Number shows Shape from now on; a shape without
  // frames leaves Number without a picture.
  virtual void DefinePointer(int32_t number, const PointerShape& shape) = 0;
  // Shows the pointer stored under Number; 0, or a number without a picture,
  // shows the window's default pointer.
  virtual void ShowPointer(int32_t number) = 0;
};

}  // namespace platform
