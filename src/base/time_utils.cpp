#include "base/time_utils.h"

#include <cmath>

#include "base/fault.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"

namespace base {
namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kTickModulus = 4294967296.0;  // 2^32

// A stored tick stamp as the counter value it was taken from; stamps outside
// 0 .. 2^32 - 1 are reduced modulo 2^32.
uint32_t StampTick(double stamp) {
  // The stamps of today's counter, most of them, need no division.
  if (stamp >= 0 && stamp < kTickModulus) return static_cast<uint32_t>(stamp);
  double reduced = std::fmod(std::floor(stamp), kTickModulus);
  if (reduced < 0) reduced += kTickModulus;
  return static_cast<uint32_t>(reduced);
}

double UnitLengthMs(uint8_t unit) {
  switch (unit) {
    case 1:
      return 1000;
    case 2:
      return 60000;
    case 3:
      return 3600000;
    case 4:
      return kMsPerDay;
    default:
      return 1;
  }
}

// Whole milliseconds since a date-time stamp. A date-time near today carries
// float noise of a fraction of a millisecond; rounding keeps it from deciding.
double MsSince(double stamp) { return std::nearbyint((platform::GetClock().Now() - stamp) * kMsPerDay); }

}  // namespace

// Compared in floating point: the same answer as the rounded 64-bit count for
// every stamp, without a conversion fault for absurd ones (NaN answers false).
bool MsElapsedSince(uint32_t n, double stamp) { return MsSince(stamp) >= n; }

bool TickElapsedSince(uint32_t n, double stamp) {
  return std::isfinite(stamp) && TickCountElapsed(n, StampTick(stamp), platform::GetClock().TickCount());
}

bool TickCountElapsed(uint32_t n, uint32_t stamp, uint32_t now) {
  // Unsigned: read as signed, a stamp 2^31 ms or more behind (a stamp left at
  // 0 from day 24.8 of uptime on) would never pass.
  return now - stamp >= n;
}

// Counted in whole milliseconds: an unrounded day fraction times 1440 gives
// 1.99999999 two minutes after a stamp of today, and the test would be late.
bool TimeUnitsElapsed(uint32_t count, uint8_t unit, double stamp) {
  return MsSince(stamp) >= count * UnitLengthMs(unit);
}

int32_t RoundHalfUp(double x) {
  const double whole = x - std::trunc(x) >= 0.5 ? std::ceil(x) : std::floor(x);
  if (!(whole >= INT32_MIN && whole <= INT32_MAX)) throw RangeFault("RoundHalfUp: value outside the integer range");
  return static_cast<int32_t>(whole);
}

bool DirExists(const platform::FileSystem& files, std::string_view path) { return files.DirExists(path); }

std::array<int8_t, 256> CursorTable{};

void InitCursorTable() { CursorTable.fill(crNone); }

}  // namespace base
