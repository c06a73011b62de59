#pragma once
// The small map's cache files (user\Map\<n>.MapData) from a region table, as
// the client reads them: a head per region (version, magic, the picture's
// archive size, kind, whether complete, and the drawn flags of its inner
// cells while it is not), then every drawn cell's pixels region by region,
// a block of (64 / scale) squared pixels each, x outer and y inner.
#include <cstdint>
#include <functional>
#include <vector>

namespace testkit {

struct MapDataRegion {
  uint16_t Version = 18;
  uint32_t Magic = 81128;
  uint32_t Stamp = 0;
  uint8_t Kind = 1;
  int32_t TilesX = 0, TilesY = 0;  // the grid picture's tiles; the outer ring is never drawn
  // The inner cells' drawn flags, x outer and y inner; empty: all drawn, and
  // the region complete.
  std::vector<uint8_t> Done;
  // Pixel (i, j) of drawn cell (x, y).
  std::function<uint16_t(int32_t x, int32_t y, int32_t i, int32_t j)> Pixel;
};

// A region without a grid picture: a zero head and no cells.
inline MapDataRegion MapDataRegionWithoutPicture() { return {0, 0, 0, 0, 0, 0, {}, {}}; }

std::vector<uint8_t> WriteMapData(const std::vector<MapDataRegion>& regions, int32_t scale = 16);

}  // namespace testkit
