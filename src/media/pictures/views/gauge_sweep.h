#pragma once
// The circular gauges of the status panel: a picture drawn only on the
// revealed side of a line that turns about the point (52, 0) as the
// percentage grows, sweeping from the top-left down the left side, across the
// bottom and up the right side.
#include <cstdint>

#include "media/pictures/database/surface_cache.h"

namespace media {

class TQo_CachePicDB;

// The line's slope for a progress percentage.
double GaugeSlope(int32_t Progress);

// The masked picture (W x H packed pixels) drawn keyed at (X, Y), clipped to
// the target. False, nothing drawn, for an empty picture.
bool DrawGaugeSweepPixels(const TDrawTarget& Target, const uint16_t* Pixels, int32_t W, int32_t H, int32_t Progress,
                          int32_t X, int32_t Y);

// False, nothing drawn, while the frame is paused, while the scene flag is set
// outside a fight, for picture -1 or a picture without pixels.
bool DrawGaugeSweep(TQo_CachePicDB& Database, int32_t Progress, int32_t Picture, int32_t X, int32_t Y);

}  // namespace media
