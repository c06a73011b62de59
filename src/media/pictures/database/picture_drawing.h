#pragma once
// Drawing pictures by index. The draw operations are members of the picture
// database (picture_database.h); this adds the one that takes the database as
// its first argument.
#include <cstdint>

#include "base/types.h"

namespace media {

class TQo_CachePicDB;

// Always through the picture's surface: SrcRect scaled into DstRect and
// blended with Alpha (0 draws nothing, 255 draws the source), the transparent
// colour left out when Keyed is not 0.
void DrawAlphaViaSurface(TQo_CachePicDB& Database, int32_t Index, const TRect& DstRect, const TRect& SrcRect,
                         uint8_t Alpha, uint8_t Keyed, uint16_t TransparentColor);

}  // namespace media
