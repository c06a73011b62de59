/*
 * Keeps one process-wide tick value, 0 until SetFrameClock stores another.
 */
#include "media/effects/frame_clock.h"

namespace media {

namespace {
uint32_t frameClock = 0;
}

uint32_t FrameClock() { return frameClock; }
void SetFrameClock(uint32_t ticks) { frameClock = ticks; }

}  // namespace media
