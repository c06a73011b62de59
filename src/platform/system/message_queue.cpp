/*
 * Passes messages between threads through a mutex-guarded ring, and runs a timer thread that posts
 * frame messages into it. The timer's pending flag is set by Tick and stays set until FrameHandled
 * clears it, which holds back further frames.
 */
#include "platform/system/message_queue.h"

#include <chrono>

namespace platform {

void MessageQueue::Post(Message message) {
  {
    std::lock_guard lock(mutex_);
    // This also covers the first post, when both are 0, so the modulo below never divides by zero.
    if (count_ == ring_.size()) Grow();
    ring_[(head_ + count_) % ring_.size()] = std::move(message);
    ++count_;
  }
  arrived_.notify_one();
}

bool MessageQueue::Peek(Message& message) {
  std::lock_guard lock(mutex_);
  if (count_ == 0) return false;
  message = std::move(ring_[head_]);
  head_ = (head_ + 1) % ring_.size();
  --count_;
  return true;
}

// The caller holds the mutex. Messages are laid out again from slot 0, oldest first: with 64 slots
// and head 10, slot 10 moves to 0 and slot 9 to 63.
void MessageQueue::Grow() {
  std::vector<Message> wider(ring_.empty() ? 64 : ring_.size() * 2);
  for (size_t i = 0; i < count_; ++i) wider[i] = std::move(ring_[(head_ + i) % ring_.size()]);
  ring_ = std::move(wider);
  head_ = 0;
}

void MessageQueue::Dispatch(const Message& message) {
  if (handler_) handler_(message);
}

bool MessageQueue::WaitFor(uint32_t ms) {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return count_ != 0; });
}

size_t MessageQueue::Pending() {
  std::lock_guard lock(mutex_);
  return count_;
}

FrameTimer::FrameTimer(MessageQueue& queue, uint32_t intervalMs)
    : queue_(queue), intervalMs_(intervalMs == 0 ? 1 : intervalMs) {}

FrameTimer::~FrameTimer() { Stop(); }

void FrameTimer::Start() {
  if (thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  thread_ = std::thread([this] { Run(); });
}

void FrameTimer::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so Run cannot miss the wake-up between testing the flag and going to
    // sleep.
    stopping_ = true;
  }
  stop_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool FrameTimer::Tick() {
  if (pending_.exchange(true)) return false;
  Message frame;
  frame.Id = kFrameMessage;
  queue_.Post(std::move(frame));
  return true;
}

void FrameTimer::Run() {
  // Periods are counted from the start, so the rate does not drift; periods
  // missed while the machine was busy are dropped, not caught up.
  using namespace std::chrono;
  const auto period = milliseconds(intervalMs_);
  auto next = steady_clock::now() + period;
  std::unique_lock lock(mutex_);
  while (!stop_.wait_until(lock, next, [this] { return stopping_; })) {
    Tick();
    next += period;
    auto now = steady_clock::now();
    // With a period of 30, a tick due at 100 that ends at 170 would be next due at 130; it moves
    // to 200.
    if (next < now) next = now + period;
  }
}

}  // namespace platform
