/*
 * Drives the program's frames: Run and RunStepped poll the display into the queue, Drain empties
 * it, and Dispatch turns a frame message into Frame and passes other messages to the input state
 * and the handler. Drawing goes to the 16-bit back buffer, which PresentRows converts into the
 * locked display frame. Clicks that got ahead of the last frame's pointer position wait in held_,
 * and Dispatch releases them once a frame is over. presentedFrame_ links one present to the next,
 * so that a later one may send only a band of rows.
 */
#include "media/frame/frame_loop.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>

#include "media/raster/display_convert.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/stop_signals.h"

namespace media {

FrameLoop::FrameLoop(platform::Display& display, int32_t width, int32_t height)
    : display_(display), backBuffer_(width, height), timer_(queue_) {
  backBuffer_.Prefault();
  queue_.SetHandler([this](const platform::Message& message) { Dispatch(message); });
}

void FrameLoop::Dispatch(const platform::Message& message) {
  if (message.Id == platform::kFrameMessage) {
    // Taken before the frame runs, so WaitsForFrame later compares clicks with the point this
    // frame worked from.
    framePointerX_ = input_.MouseX();
    framePointerY_ = input_.MouseY();
    movedSinceFrame_ = false;
    Frame();
    // Frame has returned by now, so the timer may post the next frame message; the held clicks
    // follow, judged against the pointer just stored.
    timer_.FrameHandled();
    DispatchHeld();
    return;
  }
  if (message.Id == platform::kInputMessage) {
    input_.Apply(message.Input);
    if (message.Input.Kind == platform::InputKind::MouseMove && message.Input.Window == platform::kMainWindow)
      movedSinceFrame_ = true;
  }
  if (handler_) handler_(message);
}

bool FrameLoop::WaitsForFrame(const platform::Message& message) const {
  if (message.Id != platform::kInputMessage || message.Input.Window != platform::kMainWindow) return false;
  using platform::InputKind;
  const InputKind kind = message.Input.Kind;
  if (kind != InputKind::MouseDown && kind != InputKind::MouseDoubleClick && kind != InputKind::MouseUp) return false;
  // If the last frame saw the pointer at 100,50 and it then moved to 300,80, a press at 300,80
  // waits, while one at 100,50 goes through at once.
  return movedSinceFrame_ && (message.Input.X != framePointerX_ || message.Input.Y != framePointerY_);
}

// The front message is tested anew each round because a released one can change the answer: with
// press, move, press held, the first press and the move go out, the move sets movedSinceFrame_,
// and a second press at the new point stays for another frame.
void FrameLoop::DispatchHeld() {
  // Taken off before it is handled: a handler may run frames of its own.
  while (!held_.empty() && !WaitsForFrame(held_.front())) {
    const platform::Message message = std::move(held_.front());
    held_.pop_front();
    Dispatch(message);
  }
}

void FrameLoop::Frame() {
  ++frames_;
  // A count and not a flag, since a handler may run a frame inside a frame; the destructor lowers
  // it on early returns and exceptions too.
  struct Depth {
    int& Count;
    explicit Depth(int& count) : Count(count) { ++Count; }
    ~Depth() { --Count; }
  } const depth{inFrame_};
  if (frameHandler_) {
    frameHandler_();
    return;
  }
  try {
    if (queueStep_) queueStep_();
  } catch (const std::exception& e) {
    platform::LogError(std::string("frame: ") + e.what());
    return;
  }
  backBuffer_.Clear();
  frameClock_ = platform::GetClock().TickCount();
  // A fault in one frame's drawing is logged; the next frame runs as usual.
  try {
    if (draw_) draw_(backBuffer_);
  } catch (const std::exception& e) {
    platform::LogError(std::string("frame: ") + e.what());
  }
  Present();
}

void FrameLoop::Present() { PresentRows(0, backBuffer_.Height()); }

void FrameLoop::PresentRows(int32_t top, int32_t bottom) {
  const int32_t w = backBuffer_.Width(), h = backBuffer_.Height();
  top = std::clamp(top, 0, h);
  // The lower bound is top, so a reversed range becomes empty, and an empty range is presented as
  // a whole frame.
  bottom = std::clamp(bottom, top, h);
  // The display still shows this loop's last frame, at this size (a new size
  // makes a new frame): the rest of it already shows the back buffer.
  const bool band = presentedFrame_ != 0 && display_.KeptFrame() == presentedFrame_ && top < bottom && bottom - top < h;
  // Cleared before the lock, so that after a failed lock or a frame of another size the next
  // present sends everything.
  presentedFrame_ = 0;
  std::optional<platform::FrameLock> frame = band ? display_.LockRows(top, bottom) : display_.Lock();
  if (!frame) {
    if (!presentFailed_) platform::LogWarning("display frame could not be locked; frame not shown");
    presentFailed_ = true;
    return;
  }
  presentFailed_ = false;
  bool whole = true;
  if (band) {
    // The source skips the rows above the band: top 100 at width 800 starts 80000 pixels in. The
    // destination is not offset, as the lock covers just the band.
    media::ConvertPixels16(w, bottom - top, frame->Pixels, backBuffer_.Pixels() + ptrdiff_t{top} * w, frame->Bits,
                           frame->Pitch, backBuffer_.Pitch());
  } else if (frame->Width == w && frame->Height == h) {
    media::ConvertPixels16(w, h, frame->Pixels, backBuffer_.Pixels(), frame->Bits, frame->Pitch, backBuffer_.Pitch());
  } else {
    media::ConvertFrame16(frame->Width, frame->Height, frame->Pixels, backBuffer_.Pixels(), frame->Bits, frame->Pitch,
                          backBuffer_.Pitch(), 0, 0, w, h);
    whole = false;
  }
  display_.UnlockAndPresent();
  if (whole) presentedFrame_ = display_.KeptFrame();
}

void FrameLoop::Drain() {
  platform::Message message;
  while (queue_.Peek(message)) {
    // Frame messages pass even while others are held, because only a frame can release those; the
    // rest queue up behind to keep their order.
    if (message.Id != platform::kFrameMessage && (!held_.empty() || WaitsForFrame(message))) {
      held_.push_back(std::move(message));
      continue;
    }
    queue_.Dispatch(message);
  }
}

bool FrameLoop::StopRequested() {
  // The flag is set along with the log line, so the signal is logged once and the stop stays in
  // force.
  if (platform::StopSignalled() && !stopRequested_) {
    platform::LogInfo("stop signal: the program ends");
    stopRequested_ = true;
  }
  return stopRequested_;
}

bool FrameLoop::Stopping() { return StopRequested() || display_.CloseRequested(); }

void FrameLoop::Run(uint64_t maxFrames) {
  timer_.Start();
  while (!Stopping() && (maxFrames == 0 || frames_ < maxFrames)) {
    display_.PollEvents(queue_);
    Drain();
    // Short waits keep the window's input flowing between frames.
    queue_.WaitFor(5);
  }
  timer_.Stop();
}

void FrameLoop::RunStepped(uint64_t frames) {
  // Counted from the frames already run: 10 done and 5 asked for ends at 15.
  const uint64_t end = frames_ + frames;
  while (!Stopping() && frames_ < end) {
    display_.PollEvents(queue_);
    // The timer is not started here; each round ticks it by hand, then sleeps one interval on the
    // installed clock.
    timer_.Tick();
    Drain();
    platform::GetClock().Sleep(timer_.Interval());
  }
}

bool FrameLoop::SetScreenSize(int32_t width, int32_t height) {
  // Tested before the display is touched; if the display refuses the size, the back buffer keeps
  // its old one.
  if (!platform::Surface::IsValidSize(width, height)) return false;
  if (!display_.SetFrameSize(width, height)) return false;
  return backBuffer_.Resize(width, height);
}

}  // namespace media
