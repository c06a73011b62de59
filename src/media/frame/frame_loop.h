#pragma once
// The program's frame: the message queue runs on the main thread, and each
// frame message runs the game connection's queues, clears the back buffer,
// stamps the frame clock, lets the program draw, and presents the back buffer
// on the display.
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/devices/display.h"
#include "platform/devices/input.h"
#include "platform/devices/surface.h"
#include "platform/system/message_queue.h"

namespace media {

class FrameLoop {
 public:
  using DrawCallback = std::function<void(platform::Surface& backBuffer)>;
  using MessageHandler = std::function<void(const platform::Message&)>;

  explicit FrameLoop(platform::Display& display, int32_t width = 800, int32_t height = 600);

  // What the frame draws; nothing is drawn without one.
  void SetDrawCallback(DrawCallback draw) { draw_ = std::move(draw); }
  // The message queues' share of the frame (send, then receive), run first,
  // before the back buffer is cleared. A fault in it ends the frame: nothing
  // is drawn or presented, and the next frame runs as usual.
  void SetQueueStep(std::function<void()> step) { queueStep_ = std::move(step); }
  // Every message other than the frame message, after the input state took it.
  void SetMessageHandler(MessageHandler handler) { handler_ = std::move(handler); }
  // A frame of the owner's own order in place of the built-in one (queue step,
  // clear, draw, present): it clears, presents and guards itself.
  void SetFrameHandler(std::function<void()> frame) { frameHandler_ = std::move(frame); }
  // The installed handlers, so a modal form can put them back when it closes.
  const std::function<void()>& FrameHandler() const { return frameHandler_; }
  const MessageHandler& MessageHandlerFn() const { return handler_; }

  // Real-time run: the timer thread paces the frames. Ends when the window asks
  // to close or after `maxFrames` frames (0: no limit).
  void Run(uint64_t maxFrames);
  // Stepped run: one frame per interval of the installed clock, no real waiting.
  void RunStepped(uint64_t frames);
  // Ends the running Run or RunStepped after the message being handled, and
  // every later one at once (the program is closing).
  void RequestStop() { stopRequested_ = true; }
  // A stop asked for or signalled; whoever asks first notes a signal in the
  // log, the start-up forms between frames as well as the run's own loop.
  bool StopRequested();

  // The screen-size switch: the back buffer and the display frame together.
  bool SetScreenSize(int32_t width, int32_t height);

  platform::Surface& BackBuffer() { return backBuffer_; }
  platform::Display& Display() { return display_; }
  const platform::Surface& BackBuffer() const { return backBuffer_; }
  platform::MessageQueue& Queue() { return queue_; }
  platform::FrameTimer& Timer() { return timer_; }
  const platform::InputState& Input() const { return input_; }
  // The tick count taken at the start of the current (or last) frame.
  uint32_t FrameClock() const { return frameClock_; }
  uint64_t FrameCount() const { return frames_; }
  // True while a frame message is being handled: the frame timer posts the
  // next one only after it, so nothing inside may wait for a frame.
  bool InFrame() const { return inFrame_ > 0; }

  // Handles one message as the loop does.
  void Dispatch(const platform::Message& message);
  // Shows the back buffer on the display.
  void Present();
  // Shows the back buffer when only its rows top..bottom-1 differ from the
  // frame this loop presented last: a display that still holds that frame,
  // with nothing presented since, takes only those rows.
  void PresentRows(int32_t top, int32_t bottom);
  // Takes and handles every waiting message. A press or release of the main
  // window at a point the pointer moved to since the last frame waits, with
  // every message behind it, until the next frame is over: the widget under
  // the pointer is only known from a frame's pass, so a press right after a
  // jump would otherwise go to the widget under the old point.
  void Drain();

 private:
  // The frame message's handling (also known as WMFrame).
  void Frame();
  // The run ends: a stop was asked for, a stop signal came, or the window
  // asks to close.
  bool Stopping();
  bool WaitsForFrame(const platform::Message& message) const;
  // The held messages that no longer wait, oldest first.
  void DispatchHeld();

  platform::Display& display_;
  platform::Surface backBuffer_;
  platform::MessageQueue queue_;
  platform::FrameTimer timer_;
  platform::InputState input_;
  DrawCallback draw_;
  std::function<void()> queueStep_;
  MessageHandler handler_;
  std::function<void()> frameHandler_;
  uint32_t frameClock_ = 0;
  uint64_t frames_ = 0;
  int inFrame_ = 0;
  bool presentFailed_ = false;
  // The display's kept frame after this loop's last present; 0 when none.
  uint64_t presentedFrame_ = 0;
  bool stopRequested_ = false;
  std::deque<platform::Message> held_;
  // The pointer as the last frame saw it, and whether it moved since.
  int32_t framePointerX_ = 0, framePointerY_ = 0;
  bool movedSinceFrame_ = false;
};

}  // namespace media
