/*
 * Writes the heads of all regions first and their pixels in a second pass. Both passes ask the
 * same test whether a cell is drawn, which keeps the flags and the pixel blocks in step.
 */
#include "testkit/small_map_files.h"

#include "testkit/little_endian.h"

namespace testkit {

std::vector<uint8_t> WriteMapData(const std::vector<MapDataRegion>& regions, int32_t scale) {
  std::vector<uint8_t> out;
  const auto inner = [](const MapDataRegion& r) { return r.TilesX > 2 && r.TilesY > 2; };
  const auto drawn = [&](const MapDataRegion& r, int32_t x, int32_t y) {
    // A non-empty Done needs (TilesX - 2) * (TilesY - 2) entries: with TilesY 5, cell (2, 3) reads
    // entry 1 * 3 + 2 = 5.
    return r.Done.empty() || r.Done[static_cast<size_t>((x - 1) * (r.TilesY - 2) + (y - 1))] != 0;
  };
  for (const MapDataRegion& r : regions) {
    PutLe16(out, r.Version);
    PutLe32(out, r.Magic);
    PutLe32(out, r.Stamp);
    out.push_back(r.Kind);
    const bool complete = inner(r) && r.Done.empty();
    out.push_back(complete ? 1 : 0);
    if (!complete && inner(r))
      for (int32_t x = 1; x <= r.TilesX - 2; ++x)
        for (int32_t y = 1; y <= r.TilesY - 2; ++y) out.push_back(drawn(r, x, y) ? 1 : 0);
  }
  // Scale 16 gives blocks of 4 x 4 pixels, 32 bytes each.
  const int32_t cell = 64 / scale;
  for (const MapDataRegion& r : regions) {
    if (!inner(r)) continue;
    for (int32_t x = 1; x <= r.TilesX - 2; ++x)
      for (int32_t y = 1; y <= r.TilesY - 2; ++y) {
        if (!drawn(r, x, y)) continue;
        for (int32_t j = 0; j < cell; ++j)
          for (int32_t i = 0; i < cell; ++i) PutLe16(out, r.Pixel ? r.Pixel(x, y, i, j) : uint16_t{0});
      }
  }
  return out;
}

}  // namespace testkit
