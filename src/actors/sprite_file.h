#pragma once
// The two files of a sprite animation set: "<name>.jma" (index rows, shape
// blocks with frame headers, a palette and 8-bit frame pixels) and
// "<name>.jxa" (frame counts per action row of every shape). Every reader
// here checks its offsets and counts against the bytes it is given and answers
// false or an empty span instead of reading outside them.
#include <array>
#include <cstdint>
#include <span>

namespace actors {

inline constexpr uint32_t kJmaHeaderSize = 14;
inline constexpr uint32_t kJmaIndexRowSize = 28;
inline constexpr uint32_t kJmaBlockHeaderSize = 14;
inline constexpr uint32_t kJmaFrameHeaderSize = 40;
inline constexpr uint32_t kJmaPaletteSize = 1024;  // 256 x (blue, green, red, reserved)
inline constexpr uint32_t kJxaHeaderSize = 14;
inline constexpr uint32_t kJxaActionRowSize = 89;
inline constexpr int32_t kActionRows = 88;        // rows 0..87 carry a frame count
inline constexpr int32_t kLastRowByte = 88;       // the highest row the shape provides

using TJmaPalette = std::array<uint8_t, kJmaPaletteSize>;
using TJxaActionRow = std::array<uint8_t, kJxaActionRowSize>;

struct JmaIndexRow {
  uint8_t NameLength = 0;  // 0: no shape in this row
  std::array<uint8_t, 19> Name{};
  uint32_t BlockSize = 0;
  uint32_t BlockOffset = 0;
};

struct JmaFrameHeader {
  uint8_t Present = 0;  // 0: an empty frame
  uint16_t CanvasWidth = 0, CanvasHeight = 0;
  uint16_t ImageX = 0, ImageY = 0;
  uint32_t DataSize = 0;
  uint32_t DataOffset = 0;  // from the start of the shape block
  uint32_t Width = 0, Height = 0;
};

// The current frame as a set's last look-up left it, taken whole so that a
// caller can keep it across a look-up on the same set.
struct TSpriteFrameRef {
  bool Valid = false;
  int32_t ShapeRow = -1;
  int64_t FrameIndex = 0;
  JmaIndexRow IndexRow;
  JmaFrameHeader FrameHeader;
};

// The shape count N of the file header (offset 10).
bool ReadShapeCount(std::span<const uint8_t> jma, uint32_t& count);
// Index row r at 14 + 28 r.
bool ReadIndexRow(std::span<const uint8_t> jma, int64_t row, JmaIndexRow& out);
// The block an index row names, when it lies inside the file.
std::span<const uint8_t> BlockOf(std::span<const uint8_t> jma, const JmaIndexRow& row);
// F of a shape block's header (offset 10).
bool ReadBlockFrameCount(std::span<const uint8_t> block, uint32_t& count);
// Frame header i at block offset 14 + 40 i.
bool ReadFrameHeader(std::span<const uint8_t> block, int64_t frame, JmaFrameHeader& out);
// The palette at block offset 14 + 40 F; empty when the block is too short.
std::span<const uint8_t> PaletteOf(std::span<const uint8_t> block);
// Rows are padded to a multiple of 4 bytes.
inline uint64_t FrameStride(uint64_t width) { return width + ((4 - width % 4) % 4); }
// The stride x height pixel bytes of a frame, when its data size holds them
// and they lie inside the block; empty otherwise.
std::span<const uint8_t> FramePixels(std::span<const uint8_t> block, const JmaFrameHeader& frame);
// The 89-byte action-row record of shape row r at 14 + 89 r.
bool ReadJxaActionRow(std::span<const uint8_t> jxa, int64_t row, TJxaActionRow& out);
// Byte `at` (below 89) of that record, without copying the rest.
bool ReadJxaActionByte(std::span<const uint8_t> jxa, int64_t row, uint32_t at, uint8_t& out);
// Frame number inside the shape of frame n of action row a: the frames of rows
// 0..a-1 come first. False for a row past the last counted row.
bool FrameIndexOf(const TJxaActionRow& counts, int32_t row, int32_t frameNo, int64_t& index);

}  // namespace actors
