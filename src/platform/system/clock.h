#pragma once
// Every clock of the program goes through here: the 32-bit millisecond tick
// count (wraps; compare by modular subtraction), the date-time (days since
// 1899-12-30, time of day in the fraction) and sleeps on the main thread. Tests
// install a TestClock and step all of them together.
#include <cstdint>
#include <memory>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t TickCount() = 0;
  virtual double Now() = 0;
  virtual void Sleep(uint32_t ms) = 0;
};

// The clock in force; the system clock unless one was installed.
Clock& GetClock();
// Installs a clock (nullptr restores the system clock). The caller keeps ownership.
void SetClock(Clock* clock);

// A clock that moves only when told; Sleep advances it.
class TestClock : public Clock {
 public:
  explicit TestClock(uint32_t tick = 0, double now = 46000.0) : tick_(tick), now_(now) {}
  uint32_t TickCount() override { return tick_; }
  double Now() override { return now_; }
  void Sleep(uint32_t ms) override { Advance(ms); }
  void Advance(uint32_t ms) {
    tick_ += ms;  // wraps like the real counter
    now_ += ms / 86400000.0;
  }
  void SetTick(uint32_t tick) { tick_ = tick; }
  void SetNow(double now) { now_ = now; }

 private:
  uint32_t tick_;
  double now_;
};

// RAII installation for tests.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock) { SetClock(&clock); }
  ~ScopedClock() { SetClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace platform
