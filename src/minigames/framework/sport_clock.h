#pragma once
// The games' timing: stamps are millisecond tick counts; a span has passed
// when now - stamp >= span (modular, so the wrap is harmless), and a stamp
// of 0 counts as long past. The short waits before the music changes or a
// result goes out pause the frame through the platform clock.
#include <cstdint>

#include "platform/system/clock.h"

namespace minigames {

inline uint32_t NowTick() { return platform::GetClock().TickCount(); }
inline bool Passed(uint32_t stamp, uint32_t span) { return stamp == 0 || NowTick() - stamp >= span; }
// A stamp taken now; never 0, which would read as long past.
inline uint32_t Stamp() {
  const uint32_t now = NowTick();
  return now == 0 ? 1 : now;
}
inline void PauseFrame() { platform::GetClock().Sleep(50); }

}  // namespace minigames
