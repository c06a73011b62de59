/*
 * Measures milliseconds since construction and tells a caller when its interval is over.
 */
#include "world/element_timer.h"

#include <algorithm>
#include <climits>

#include "base/semantics.h"
#include "platform/system/clock.h"

namespace world {

namespace {

constexpr double kElementTimerMsPerDay = 86400000.0;

}  // namespace

TNB_Time::TNB_Time() : Start(platform::GetClock().Now()) { LastTick = ElapsedMs(); }

int32_t TNB_Time::ElapsedMs() const {
  // Held within 32 bits: a program left running for weeks keeps animating.
  const double ms = (platform::GetClock().Now() - Start) * kElementTimerMsPerDay;
  return static_cast<int32_t>(base::Round(std::clamp(ms, double{INT32_MIN}, double{INT32_MAX})));
}

bool TNB_Time::Tick(int32_t interval) {
  const int32_t elapsed = ElapsedMs();
  if (static_cast<int64_t>(elapsed) - LastTick < interval) return false;
  // Restarts from now, not from the due time: with interval 100, a true answer at 130 puts the
  // next at 230 or later.
  LastTick = elapsed;
  return true;
}

}  // namespace world
