/*
 * Reads the system's time and keeps one atomic pointer to a replacement clock. GetClock looks at
 * that pointer on each call and falls back to a static system clock while it is null.
 */
#include "platform/system/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

namespace {

// Days from 1899-12-30 to 1970-01-01.
constexpr double kUnixEpochDays = 25569.0;

class SystemClock : public Clock {
 public:
  uint32_t TickCount() override {
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(ms.count());  // keeps the low 32 bits: wraps like the original
  }

  double Now() override {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Adding the zone's offset gives local time: noon UTC on 1970-01-01 at one hour east is 25569
    // + 13/24.
    double localMs = static_cast<double>(ms) + static_cast<double>(local.tm_gmtoff) * 1000.0;
    return kUnixEpochDays + localMs / 86400000.0;
  }

  void Sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SystemClock& TheSystemClock() {
  static SystemClock clock;
  return clock;
}

std::atomic<Clock*> g_installed{nullptr};

}  // namespace

Clock& GetClock() {
  Clock* clock = g_installed.load(std::memory_order_acquire);
  return clock ? *clock : TheSystemClock();
}

// The release store pairs with the acquire load in GetClock, so a thread that sees the pointer
// also sees the clock fully built.
void SetClock(Clock* clock) { g_installed.store(clock, std::memory_order_release); }

}  // namespace platform
