/*
 * Unpacks the terrain file into two 16-bit pixel buffers, first the small overview and then the
 * full map, and fills the obstacle grid from a second file. Obstacles are read at once on both
 * paths, while the tiles come either with them or at the first EnsureTiles. ReleaseTiles returns a
 * deferred picture to that waiting state, so EnsureTiles must run again before the buffers are
 * read. The file system given for deferred loading is kept as a plain pointer and must outlive
 * those later loads.
 */
#include "city/strategic_map/strategic_terrain.h"

#include <bit>
#include <cstring>
#include <optional>

#include "platform/files/files.h"
#include "platform/system/log.h"

namespace city {

namespace {

// Copies a side x side block of little-endian pixels into a buffer of the
// given width at (x, y).
void CopyTile(const uint8_t* from, int32_t side, std::vector<uint16_t>& into, int32_t width, int32_t x, int32_t y) {
  for (int32_t row = 0; row < side; ++row) {
    uint16_t* line =
        into.data() + static_cast<std::size_t>(y + row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    // The file's byte order matches such a host, so a whole row is copied at once; other hosts
    // join each pixel from its two bytes.
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(line, from, static_cast<std::size_t>(side) * 2);
      from += side * 2;
      continue;
    }
    for (int32_t col = 0; col < side; ++col, from += 2) line[col] = static_cast<uint16_t>(from[0] | (from[1] << 8));
  }
}

// Steps through the tile grid column by column; false once the bytes end.
bool LoadTileSet(std::span<const uint8_t> bytes, int32_t side, std::vector<uint16_t>& into, int32_t width) {
  const std::size_t tileBytes = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 2;
  std::size_t pos = 0;
  for (int32_t c = 0; c < TStrategicTerrain::TileColumns; ++c)
    for (int32_t r = 0; r < TStrategicTerrain::TileRows; ++r, pos += tileBytes) {
      // A tile is copied only when all its bytes are there, so a cut-off last tile stays black
      // instead of being read past the end.
      if (pos + tileBytes > bytes.size()) return false;
      CopyTile(bytes.data() + pos, side, into, width, side * c, side * r);
    }
  return true;
}

}  // namespace

std::string TStrategicTerrain::TerrainFile() { return "Data\\S" + std::to_string(62332) + "V.dat"; }

TStrategicTerrain::TStrategicTerrain() {
  // Entry 0 stays 0 and serves as the left or top edge of cell 1: cell column 3 runs from CellX[2]
  // = 160 to CellX[3] = 240.
  for (int32_t i = 1; i <= kCells; ++i) {
    CellX[static_cast<std::size_t>(i)] = kCellW * i;
    CellY[static_cast<std::size_t>(i)] = kCellH * i;
  }
}

void TStrategicTerrain::LoadTiles(std::span<const uint8_t> file) {
  tilesDeferred_ = false;
  OverviewBuffer.assign(static_cast<std::size_t>(kOverviewW) * kOverviewH, 0);
  MapBuffer.assign(static_cast<std::size_t>(kMapW) * kMapH, 0);
  // The overview takes the first 63 * 50 * 32 = 100800 bytes. Success proves the file is at least
  // that long, which the subspan below requires.
  if (!LoadTileSet(file.first(std::min(file.size(), kOverviewBytes)), 4, OverviewBuffer, kOverviewW)) return;
  LoadTileSet(file.subspan(kOverviewBytes), 64, MapBuffer, kMapW);
}

void TStrategicTerrain::ReadObstacles(std::span<const uint8_t> file, ObstacleGrid& grid) {
  std::size_t pos = 0;
  for (int32_t x = 1; x <= kCells; ++x)
    for (int32_t y = 1; y <= kCells; ++y, ++pos)
      if (pos < file.size()) grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = file[pos];
}

void TStrategicTerrain::InitMapData(const platform::FileSystem* files) {
  InitTiles(files);
  InitObstacles(files);
}

void TStrategicTerrain::InitObstaclesAndDeferTiles(const platform::FileSystem* files) {
  InitObstacles(files);
  deferredFiles_ = files;
  tilesDeferred_ = true;
}

void TStrategicTerrain::EnsureTiles() {
  if (!tilesDeferred_) return;
  tilesDeferred_ = false;
  InitTiles(deferredFiles_);
}

void TStrategicTerrain::ReleaseTiles() {
  // Without a kept file system the picture could not be read again, so it stays.
  if (!deferredFiles_ || tilesDeferred_) return;
  MapBuffer = {};
  OverviewBuffer = {};
  tilesDeferred_ = true;
}

void TStrategicTerrain::InitTiles(const platform::FileSystem* files) {
  const std::optional<std::vector<uint8_t>> terrain = files ? files->ReadAll(TerrainFile()) : std::nullopt;
  // A missing file is passed on as an empty span, so both buffers still get their full size.
  LoadTiles(terrain ? std::span<const uint8_t>(*terrain) : std::span<const uint8_t>());
  if (!terrain) platform::LogWarning("strategic map terrain " + TerrainFile() + " missing; the map stays black");
}

void TStrategicTerrain::InitObstacles(const platform::FileSystem* files) {
  if (const std::optional<std::vector<uint8_t>> grid = files ? files->ReadAll(kObstacleFile) : std::nullopt)
    LoadObstacles(*grid);
}

uint8_t TStrategicTerrain::IsObstacle(int32_t x, int32_t y) const {
  // Also keeps the index inside the grid, whose unused row and column 0 would otherwise read as
  // free.
  if (x < 1 || x > kCells || y < 1 || y > kCells) return 1;
  return Obstacles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

}  // namespace city
