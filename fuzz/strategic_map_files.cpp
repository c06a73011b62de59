// The strategic map's two files from untrusted bytes, of any length: the
// terrain file fills exactly the tiles it holds whole, column by column, and
// leaves the others black; the obstacle file fills the cells it holds and
// leaves the others free.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "city/strategic_map/strategic_terrain.h"
#include "fuzz_input.h"

namespace {

using city::TStrategicTerrain;

uint16_t PixelAt(const std::vector<uint8_t>& file, size_t offset) {
  return static_cast<uint16_t>(file[offset] | (file[offset + 1] << 8));
}

void Terrain(fuzz::Input in) {
  // One picture for every input: its buffers are put back to black after.
  static auto* t = new TStrategicTerrain();
  const std::vector<uint8_t> file = in.Bytes(in.size);
  t->LoadTiles(file);
  const size_t tiles = std::min<size_t>(file.size() / TStrategicTerrain::kOverviewTileBytes, 3150);
  for (size_t n = 0; n < 3150; ++n) {
    const int32_t u = 4 * static_cast<int32_t>(n / 50), v = 4 * static_cast<int32_t>(n % 50);
    for (int32_t row = 0; row < 4; ++row)
      for (int32_t col = 0; col < 4; ++col) {
        uint16_t& p = t->OverviewBuffer[static_cast<size_t>(v + row) * TStrategicTerrain::kOverviewW +
                                        static_cast<size_t>(u + col)];
        const uint16_t want = n < tiles ? PixelAt(file, n * 32 + static_cast<size_t>(row * 8 + col * 2)) : 0;
        if (p != want) std::abort();
        p = 0;
      }
  }
  // The map tiles the bytes reach, then the first one past them.
  const size_t mapBytes =
      file.size() > TStrategicTerrain::kOverviewBytes ? file.size() - TStrategicTerrain::kOverviewBytes : 0;
  const size_t whole = mapBytes / TStrategicTerrain::kMapTileBytes;
  for (size_t n = 0; n <= whole && n < 3150; ++n) {
    const int32_t x = 64 * static_cast<int32_t>(n / 50), y = 64 * static_cast<int32_t>(n % 50);
    for (int32_t row = 0; row < 64; ++row)
      for (int32_t col = 0; col < 64; ++col) {
        uint16_t& p =
            t->MapBuffer[static_cast<size_t>(y + row) * TStrategicTerrain::kMapW + static_cast<size_t>(x + col)];
        const uint16_t want =
            n < whole ? PixelAt(file, TStrategicTerrain::kOverviewBytes + n * TStrategicTerrain::kMapTileBytes +
                                          static_cast<size_t>(row * 128 + col * 2))
                      : 0;
        if (p != want) std::abort();
        p = 0;
      }
  }
}

void Obstacles(fuzz::Input in) {
  TStrategicTerrain::ObstacleGrid grid{};
  const std::vector<uint8_t> file = in.Bytes(in.size);
  TStrategicTerrain::ReadObstacles(file, grid);
  for (int32_t x = 1; x <= 50; ++x)
    for (int32_t y = 1; y <= 50; ++y) {
      const size_t at = 50 * static_cast<size_t>(x - 1) + static_cast<size_t>(y - 1);
      if (grid[static_cast<size_t>(x)][static_cast<size_t>(y)] != (at < file.size() ? file[at] : 0)) std::abort();
    }
  for (int32_t i = 0; i <= 50; ++i)
    if (grid[0][static_cast<size_t>(i)] != 0 || grid[static_cast<size_t>(i)][0] != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EitherCase(data, size, Terrain, Obstacles);
  return 0;
}
