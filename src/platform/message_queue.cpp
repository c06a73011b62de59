/*
 * Carries messages between threads through a mutex-guarded queue and runs a thread that posts
 * frame messages at a steady period. Post appends and wakes one waiter, WaitFor sleeps until
 * something is queued or the time is up, and Peek moves the oldest message out. The timer's Run
 * calls Tick, which posts only if pending_ was clear, so slow handling does not pile up frames.
 */
#include "platform/message_queue.h"

#include <chrono>

namespace platform {

void MessageQueue::Post(Message message) {
  {
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(message));
  }
  arrived_.notify_one();
}

bool MessageQueue::Peek(Message& message) {
  std::lock_guard lock(mutex_);
  if (messages_.empty()) return false;
  message = std::move(messages_.front());
  messages_.pop_front();
  return true;
}

void MessageQueue::Dispatch(const Message& message) {
  if (handler_) handler_(message);
}

bool MessageQueue::WaitFor(uint32_t ms) {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !messages_.empty(); });
}

size_t MessageQueue::Pending() {
  std::lock_guard lock(mutex_);
  return messages_.size();
}

FrameTimer::FrameTimer(MessageQueue& queue, uint32_t intervalMs)
    : queue_(queue), intervalMs_(intervalMs == 0 ? 1 : intervalMs) {}

FrameTimer::~FrameTimer() { Stop(); }

void FrameTimer::Start() {
  if (thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    // Cleared before the thread exists; otherwise a timer started again after Stop would leave Run
    // at its first wait.
    stopping_ = false;
  }
  thread_ = std::thread([this] { Run(); });
}

void FrameTimer::Stop() {
  {
    std::lock_guard lock(mutex_);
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
    // With a period of 10, next at 100 and a wake-up at 135, next becomes 110, which is past, so
    // it moves to 145.
    if (next < now) next = now + period;
  }
}

}  // namespace platform
