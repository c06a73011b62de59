#pragma once
// The main thread's message queue and the frame timer that feeds it. Any thread
// may post; only the main thread peeks and dispatches.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/devices/input.h"

namespace platform {

// Posted by the frame timer every 30 ms.
constexpr uint32_t kFrameMessage = 0x8002;
// Carries one InputEvent from the display.
constexpr uint32_t kInputMessage = 0x00FF;
constexpr uint32_t kFrameInterval = 30;

struct Message {
  uint32_t Id = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  InputEvent Input;  // for kInputMessage
};

class MessageQueue {
 public:
  using Handler = std::function<void(const Message&)>;

  void Post(Message message);
  // Takes the oldest message; false when there is none.
  bool Peek(Message& message);
  // Hands the message to the handler (nothing happens without one).
  void Dispatch(const Message& message);
  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  // Waits up to `ms` of real time for a message to arrive; true when one is there.
  bool WaitFor(uint32_t ms);
  size_t Pending();

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  void Grow();

  // A ring that only grows: the frame timer posts every 30 ms, and a steady
  // run must not allocate per message.
  std::vector<Message> ring_;
  size_t head_ = 0;
  size_t count_ = 0;
  Handler handler_;
};

// Posts kFrameMessage to the queue every interval, but never a second one while
// one is still waiting: a slow frame is skipped, not queued up. The frame
// handler calls FrameHandled when it is done. Tests call Tick instead of Start.
class FrameTimer {
 public:
  explicit FrameTimer(MessageQueue& queue, uint32_t intervalMs = kFrameInterval);
  ~FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  // Runs the timer on its own thread until Stop.
  void Start();
  void Stop();
  // One period of the timer: posts the frame message unless one is pending.
  // Returns whether it posted. Also known as FrameTimerProc.
  bool Tick();
  void FrameHandled() { pending_.store(false); }
  bool FramePending() const { return pending_.load(); }
  uint32_t Interval() const { return intervalMs_; }

 private:
  void Run();

  MessageQueue& queue_;
  uint32_t intervalMs_;
  std::atomic<bool> pending_{false};
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
