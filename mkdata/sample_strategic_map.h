#pragma once
// The strategic map's sample data: the world picture (meadows, a river and
// hills, drawn per map pixel), its obstacle grid along the river and the
// hills, and the window's pictures.
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace mkdata {

// The obstacle cells (x, y) of the sample grid.
std::vector<std::pair<uint8_t, uint8_t>> StrategicObstacles();
// The sample world's colour at a map pixel (never the colour key 0).
uint16_t StrategicTerrainColour(int32_t mapX, int32_t mapY);
int WriteStrategicMap(const std::filesystem::path& dataDir);

}  // namespace mkdata
