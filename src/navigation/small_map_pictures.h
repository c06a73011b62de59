#pragma once
// What the small maps draw of the picture database besides the grid tiles:
// a picture scaled into a small-map buffer, and the map's ground objects.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/types.h"
#include "navigation/small_map.h"

namespace media {
class TQo_CachePicDB;
}
namespace world {
class TMap;
}
namespace fight {
struct BattleGroundView;
}

namespace navigation {

// The source rectangle of the picture (empty: the whole picture) scaled
// (nearest neighbour) to w x h and copied keyed into the buffer at (x, y),
// every write clipped to it; false while its pixels cannot be had.
bool DrawScaledKeyed(media::TQo_CachePicDB& pictures, int32_t pic, const TRect& source, std::vector<uint16_t>& buf,
                     int32_t bufW, int32_t bufH, int32_t x, int32_t y, int32_t w, int32_t h);

// The map's ground objects in slot order (at most 300), each with its first
// frame; an object whose picture is not in the database is left out, or
// first loaded when loadMissing is set.
std::vector<TSmallMapObject> SmallMapObjects(world::TMap& map, media::TQo_CachePicDB& pictures, bool loadMissing);

// The map's diamond tile layer as village cells; none on a map without one.
std::optional<TSmallMapVillage> SmallMapVillage(const world::TMap& map);
// The picture of that name, loaded (bitmap kind) when absent.
TNamedPicture FindOrLoadPicture(media::TQo_CachePicDB& pictures, const std::string& name);

// The battle ground as the battle small map reads it. The ground's own map
// is kind 1, its picture layer with the grid behind it kind 2 (the picture),
// a grid alone kind 3; a ground without its picture gives no source.
TBattleSource BattleSourceOf(const fight::BattleGroundView& ground, media::TQo_CachePicDB& pictures);

}  // namespace navigation
