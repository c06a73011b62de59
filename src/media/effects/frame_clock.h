#pragma once
// The main form's frame clock: the tick count read once per frame before
// drawing (also known as FrameTicks). The frame-sequence effects time
// themselves by it, apart from the wall clock and the system tick count.
#include <cstdint>

namespace media {

uint32_t FrameClock();
void SetFrameClock(uint32_t ticks);

}  // namespace media
