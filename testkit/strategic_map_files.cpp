/*
 * Produces the terrain picture tile by tile through one generator, whose pieces are either
 * collected in memory or written to disk, and the obstacle grid as a flat byte array. Both terrain
 * functions share the tile order and the cut, so the same colour function gives the same bytes
 * either way.
 */
#include "testkit/strategic_map_files.h"

#include <algorithm>
#include <fstream>

namespace testkit {

namespace {

constexpr int32_t kColumns = 63, kRows = 50;

// Every byte of the file in order, handed on in pieces.
void StreamTerrain(const TerrainColour& colour, std::size_t limit,
                   const std::function<void(const std::vector<uint8_t>&)>& out) {
  std::size_t written = 0;
  std::vector<uint8_t> piece;
  const auto tile = [&](int32_t side, int32_t scale, int32_t c, int32_t r) {
    piece.clear();
    for (int32_t y = 0; y < side; ++y)
      for (int32_t x = 0; x < side; ++x) {
        // An overview tile (side 4, scale 16) spans the same 64 map pixels as a full one: column
        // 1, x 2 samples map x (4 + 2) * 16 = 96.
        const uint16_t p = colour((side * c + x) * scale, (side * r + y) * scale);
        piece.push_back(static_cast<uint8_t>(p & 0xFF));
        piece.push_back(static_cast<uint8_t>(p >> 8));
      }
    if (written >= limit) return;
    // The piece that crosses the limit is shortened, so a cut may fall inside a tile or even a
    // pixel.
    if (written + piece.size() > limit) piece.resize(limit - written);
    written += piece.size();
    out(piece);
  };
  // The overview layer comes first and takes 63 * 50 * 32 = 100800 bytes; the full tiles start
  // right behind it.
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = 0; r < kRows; ++r) tile(4, 16, c, r);
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = 0; r < kRows; ++r) tile(64, 1, c, r);
}

}  // namespace

std::vector<uint8_t> TerrainFileBytes(const TerrainColour& colour, std::optional<std::size_t> cutAfter) {
  std::vector<uint8_t> bytes;
  StreamTerrain(colour, cutAfter.value_or(SIZE_MAX),
                [&](const std::vector<uint8_t>& piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); });
  return bytes;
}

bool WriteTerrainFile(const std::filesystem::path& path, const TerrainColour& colour,
                      std::optional<std::size_t> cutAfter) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  StreamTerrain(colour, cutAfter.value_or(SIZE_MAX), [&](const std::vector<uint8_t>& piece) {
    file.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
  });
  return static_cast<bool>(file);
}

std::vector<uint8_t> ObstacleFileBytes(const std::vector<std::pair<uint8_t, uint8_t>>& cells, std::size_t length) {
  std::vector<uint8_t> bytes(2500, 0);
  for (const auto& [x, y] : cells)
    if (x >= 1 && x <= 50 && y >= 1 && y <= 50) bytes[50 * std::size_t{x - 1u} + (y - 1u)] = 1;
  bytes.resize(std::min(length, bytes.size()));
  return bytes;
}

}  // namespace testkit
