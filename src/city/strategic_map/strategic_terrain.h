#pragma once
// The strategic map's fixed world picture and obstacle grid: the tiled
// terrain file unpacked once into a full map picture and its 1:16 overview,
// and one obstacle byte per cell of the 50 x 50 world.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {
class FileSystem;
}

namespace city {

class TStrategicTerrain {
 public:
  static constexpr int32_t kCells = 50;
  static constexpr int32_t kCellW = 80, kCellH = 64;
  static constexpr int32_t TileColumns = 63, TileRows = 50;
  static constexpr int32_t kMapW = 64 * TileColumns, kMapH = 64 * TileRows;          // 4032 x 3200
  static constexpr int32_t kOverviewW = 4 * TileColumns, kOverviewH = 4 * TileRows;  // 252 x 200
  static constexpr std::size_t kOverviewTileBytes = 4 * 4 * 2, kMapTileBytes = 64 * 64 * 2;
  static constexpr std::size_t kOverviewBytes = std::size_t{TileColumns} * TileRows * kOverviewTileBytes;
  static constexpr std::size_t kFileBytes = kOverviewBytes + std::size_t{TileColumns} * TileRows * kMapTileBytes;
  static constexpr std::size_t kObstacleBytes = kCells * kCells;
  static constexpr const char* kObstacleFile = "Data\\VillMapBlock.dat";
  // "Data\S" + 62332 + "V.dat".
  static std::string TerrainFile();

  // Both buffers empty until the tiles are loaded.
  TStrategicTerrain();

  // Both buffers allocated and black, then the tiles column by column,
  // overview then map; the tiles past the end of the bytes stay black.
  void LoadTiles(std::span<const uint8_t> file);
  using ObstacleGrid = std::array<std::array<uint8_t, kCells + 1>, kCells + 1>;
  // One byte per cell, column by column; the cells past the end stay as
  // they were.
  static void ReadObstacles(std::span<const uint8_t> file, ObstacleGrid& grid);
  void LoadObstacles(std::span<const uint8_t> file) { ReadObstacles(file, Obstacles); }
  // Both files of the program's directory. A missing terrain file leaves the
  // picture black with one log line; a missing obstacle file leaves every
  // cell free.
  void InitMapData(const platform::FileSystem* files);
  // The obstacles now and the picture at its first EnsureTiles: its 26 MB
  // are neither read nor held while the map stays closed.
  void InitObstaclesAndDeferTiles(const platform::FileSystem* files);
  void EnsureTiles();
  // A deferred picture let go, to be read again at the next EnsureTiles;
  // one read at once (InitMapData) stays.
  void ReleaseTiles();
  // Non-zero on an obstacle; a cell outside 1..50 counts as one.
  uint8_t IsObstacle(int32_t x, int32_t y) const;

  std::vector<uint16_t> OverviewBuffer;  // kOverviewW x kOverviewH
  std::vector<uint16_t> MapBuffer;       // kMapW x kMapH
  // The right and bottom edges of cell column or row i (the grid lines).
  std::array<int32_t, kCells + 1> CellX{}, CellY{};
  // [x][y], cells 1..50.
  ObstacleGrid Obstacles{};

 private:
  void InitTiles(const platform::FileSystem* files);
  void InitObstacles(const platform::FileSystem* files);

  const platform::FileSystem* deferredFiles_ = nullptr;
  bool tilesDeferred_ = false;
};

}  // namespace city
