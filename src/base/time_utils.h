#pragma once
// Elapsed-time tests that pace animations, notices, retries and requests, the
// shops' rounding rule, a folder test and the cursor table. Every time test asks
// whether at least the given amount has passed, never strictly more.
#include <array>
#include <cstdint>
#include <string_view>

namespace platform {
class FileSystem;
}

namespace base {

// stamp is a date-time (days). True when (now - stamp) in milliseconds, rounded
// half to even, is at least n; a stamp in the future answers false.
bool MsElapsedSince(uint32_t n, double stamp);
// stamp is a tick count stored as a double. The elapsed time is now - stamp in
// unsigned 32-bit arithmetic: a test taken after the counter wrapped still sees
// the true time since the stamp, a stamp of 0 is passed once the count reaches
// n, and no stamp is ever "ahead" (the counter is the machine's uptime modulo
// 2^32, so a stamp 2^31 ms or more behind is still behind).
bool TickElapsedSince(uint32_t n, double stamp);
// The same for a stamp kept as a tick count, against a count the caller read
// once for many stamps.
bool TickCountElapsed(uint32_t n, uint32_t stamp, uint32_t now);
// Units: 1 seconds, 2 minutes, 3 hours, 4 days, anything else milliseconds.
// True once the whole milliseconds since the date-time stamp reach count units.
bool TimeUnitsElapsed(uint32_t count, uint8_t unit, double stamp);
// Ceiling when the fraction (with the sign of x) is at least 0.5, else floor, so
// negative non-integers always go down: -0.2 -> -1, -2.5 -> -3, 2.5 -> 3.
// NaN or a result outside int32 raises RangeFault.
int32_t RoundHalfUp(double x);
// Whether the program path names a folder in either root of the file system.
bool DirExists(const platform::FileSystem& files, std::string_view path);

// Pointer to show over the drawing surface for each cursor kind; the game draws
// its own pointer, so every entry hides the system one.
constexpr int8_t crNone = -1;
extern std::array<int8_t, 256> CursorTable;
void InitCursorTable();

}  // namespace base
