#pragma once
// Writes map members (<scene>.Map) and ground-object members (<number>.wem)
// from in-memory descriptions. The overrides make hostile members: counts that
// do not match what follows, a name length above 9.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct MapBackgroundRecord {
  uint16_t Picture = 0, X = 0, Y = 0;
};
struct MapSoundRecord {
  uint16_t X = 0, Y = 0;
  uint8_t Sound = 0, Radius = 0;
};
struct MapObjectRecord {
  int32_t Number = 0;
  int16_t X = 0, Y = 0;
};
struct MapExitRecord {
  uint8_t SceneOffset = 0;
  uint16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct MapTileRecord {
  uint16_t Tile = 0, Structure = 0;
  uint8_t TileLetter = 0, StructureAddend = 0, StructureLetter = 0;
  int32_t BaseY = 0;
};
struct MapTileLayer {
  uint8_t Mode = 1;
  uint8_t Rows = 0, Columns = 0;
  std::vector<MapTileRecord> Cells;  // row by row, Rows * Columns
};

struct MapDescription {
  int32_t Width = 800, Height = 600;
  std::vector<MapBackgroundRecord> Backgrounds;
  // The walk grid, column by column: cell (c, r) (1-based) at (c - 1) * Rows + r - 1.
  uint16_t Columns = 0, Rows = 0;
  std::vector<uint8_t> Grid;
  std::vector<MapSoundRecord> Sounds;
  std::vector<MapObjectRecord> Objects;
  uint8_t Spare1 = 0, Spare2 = 0;
  std::vector<MapExitRecord> Exits;
  std::string Name;  // Big5, up to 9 bytes
  int32_t Spare3 = 0, Spare4 = 0;
  uint8_t Red = 0, Green = 0, Blue = 0;
  std::optional<MapTileLayer> Tiles;
  // Stored in place of the true values.
  std::optional<uint16_t> ColumnsField, RowsField, SoundCountField, ObjectCountField;
  std::optional<uint8_t> NameLengthField;

  // Fills a grid of the size with one value.
  MapDescription& WithGrid(uint16_t columns, uint16_t rows, uint8_t value);
  uint8_t& Cell(int32_t c, int32_t r);
};

std::vector<uint8_t> WriteMap(const MapDescription& map);
// Where each of the member's sections starts (1-based by section number: the
// 20 entries of the member's layout; [0] is 0), and the member's size at [21].
std::vector<size_t> MapSectionStarts(const MapDescription& map);

struct WemDescription {
  int32_t Picture = 0;
  int32_t Spare = 0;
  int32_t DepthIndex = 0;
  uint8_t FrameCount = 1;
  uint16_t FrameInterval = 0;
  uint16_t Width = 0, Height = 0;
  uint8_t DrawLevel = 255;
  uint8_t Layer = 0;
  std::optional<uint8_t> StartFrame;  // the 22nd byte
};
std::vector<uint8_t> WriteWem(const WemDescription& wem);

// A scene element member (<number>.swm); the member ends after `Bytes` bytes
// when set (the fields with defaults then take them).
struct SwmDescription {
  uint8_t Version = 2;
  int32_t Picture = 0;
  int32_t OffsetX = 0, OffsetY = 0;
  uint8_t AnimFrames = 1;
  uint16_t AnimInterval = 0;
  uint8_t Attr1 = 0, Attr2 = 0, Attr5 = 0;
  std::vector<std::pair<int16_t, int16_t>> Cells;   // column, row
  std::vector<std::pair<int16_t, int16_t>> Slices;  // left, depth
  uint16_t MaxValue = 5;
  uint8_t FootW = 1, FootH = 1, Attr7 = 1, PlateKind = 0;
  std::optional<uint16_t> CellCountField;
  std::optional<uint8_t> SliceCountField;
};
std::vector<uint8_t> WriteSwm(const SwmDescription& swm);

}  // namespace testkit
