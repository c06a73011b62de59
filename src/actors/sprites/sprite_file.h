#pragma once
// The two files of a sprite animation set: "<name>.jma" (index rows, shape
// blocks with frame headers, a palette and 8-bit frame pixels) and
// "<name>.jxa" (frame counts per action row of every shape). Every reader
// here checks its offsets and counts against the bytes it is given and answers
// false or an empty span instead of reading outside them.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace actors {

inline constexpr uint32_t kJmaHeaderSize = 14;
inline constexpr uint32_t kJmaIndexRowSize = 28;
inline constexpr uint32_t kJmaBlockHeaderSize = 14;
inline constexpr uint32_t kJmaFrameHeaderSize = 40;
inline constexpr uint32_t kJmaPaletteSize = 1024;  // 256 x (blue, green, red, reserved)
inline constexpr uint32_t kJxaHeaderSize = 14;
inline constexpr uint32_t kJxaActionRowSize = 89;
inline constexpr int32_t kActionRows = 88;   // rows 0..87 carry a frame count
inline constexpr int32_t kLastRowByte = 88;  // the highest row the shape provides

using TJmaPalette = std::array<uint8_t, kJmaPaletteSize>;
using TJxaActionRow = std::array<uint8_t, kJxaActionRowSize>;

// Laid out as the file's row, so that a little-endian reader copies it whole.
struct JmaIndexRow {
  uint8_t NameLength = 0;  // 0: no shape in this row
  std::array<uint8_t, 19> Name{};
  uint32_t BlockSize = 0;
  uint32_t BlockOffset = 0;
};
static_assert(sizeof(JmaIndexRow) == kJmaIndexRowSize && offsetof(JmaIndexRow, BlockOffset) == 24);

// The fields before Present lie as the file's bytes 12..35 do, so that a
// little-endian reader copies them whole.
struct JmaFrameHeader {
  uint16_t CanvasWidth = 0, CanvasHeight = 0;
  uint16_t ImageX = 0, ImageY = 0;
  uint32_t DataSize = 0;
  uint32_t DataOffset = 0;  // from the start of the shape block
  uint32_t Width = 0, Height = 0;
  uint8_t Present = 0;  // 0: an empty frame
  // Byte 1 at 1: the figure has a second name-plate height, the one its
  // plate takes on the fight field. Any other value is clear, as the bytes
  // around it mean nothing.
  uint8_t SecondPlate = 0;
};
inline constexpr std::size_t kFrameHeaderCopied = 24;  // bytes 12..35 of the file's header
static_assert(offsetof(JmaFrameHeader, Height) + 4 == kFrameHeaderCopied);

// The current frame as a set's last look-up left it, taken whole so that a
// caller can keep it across a look-up on the same set.
struct TSpriteFrameRef {
  bool Valid = false;
  int32_t ShapeRow = -1;
  int64_t FrameIndex = 0;
  JmaIndexRow IndexRow;
  JmaFrameHeader FrameHeader;
};

// A good frame as a person keeps it: the look-up's frame without its index
// row, which the set reads again when the frame is used, so that keeping one
// writes a single cache line or two.
struct TKeptFrame {
  int32_t ShapeRow = -1;
  int64_t FrameIndex = 0;
  JmaFrameHeader FrameHeader;
};

// Every figure's draw runs the readers below several times: they live here so
// that they inline and their checks fold into the caller's.
namespace sprite_bytes {
inline bool Fits(std::span<const uint8_t> bytes, uint64_t offset, uint64_t size) {
  return offset <= bytes.size() && size <= bytes.size() - offset;
}
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
}  // namespace sprite_bytes

// The shape count N of the file header (offset 10).
bool ReadShapeCount(std::span<const uint8_t> jma, uint32_t& count);
// The index row at p, whose 28 bytes the caller has checked.
inline void ReadIndexRowAt(const uint8_t* p, JmaIndexRow& out) {
  using namespace sprite_bytes;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(static_cast<void*>(&out), p, sizeof out);  // the whole row: no padding
  } else {
    out.NameLength = p[0];
    std::memcpy(out.Name.data(), p + 1, out.Name.size());
    out.BlockSize = Le32(p + 20);
    out.BlockOffset = Le32(p + 24);
  }
}
// Index row r at 14 + 28 r.
inline bool ReadIndexRow(std::span<const uint8_t> jma, int64_t row, JmaIndexRow& out) {
  if (row < 0) return false;
  const uint64_t at = kJmaHeaderSize + uint64_t(row) * kJmaIndexRowSize;
  if (!sprite_bytes::Fits(jma, at, kJmaIndexRowSize)) return false;
  ReadIndexRowAt(jma.data() + at, out);
  return true;
}
// The block an index row names, when it lies inside the file.
inline std::span<const uint8_t> BlockOf(std::span<const uint8_t> jma, const JmaIndexRow& row) {
  if (!sprite_bytes::Fits(jma, row.BlockOffset, row.BlockSize)) return {};
  return jma.subspan(row.BlockOffset, row.BlockSize);
}
// F of a shape block's header (offset 10).
inline bool ReadBlockFrameCount(std::span<const uint8_t> block, uint32_t& count) {
  if (!sprite_bytes::Fits(block, 0, kJmaBlockHeaderSize)) return false;
  count = sprite_bytes::Le32(block.data() + 10);
  return true;
}
// The frame header at p, whose 40 bytes the caller has checked.
inline void ReadFrameHeaderAt(const uint8_t* p, JmaFrameHeader& out) {
  using namespace sprite_bytes;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(static_cast<void*>(&out), p + 12, kFrameHeaderCopied);
  } else {
    out.CanvasWidth = Le16(p + 12);
    out.CanvasHeight = Le16(p + 14);
    out.ImageX = Le16(p + 16);
    out.ImageY = Le16(p + 18);
    out.DataSize = Le32(p + 20);
    out.DataOffset = Le32(p + 24);
    out.Width = Le32(p + 28);
    out.Height = Le32(p + 32);
  }
  out.Present = p[0];
  out.SecondPlate = p[1] == 1 ? 1 : 0;
}
// Frame header i at block offset 14 + 40 i.
inline bool ReadFrameHeader(std::span<const uint8_t> block, int64_t frame, JmaFrameHeader& out) {
  if (frame < 0) return false;
  const uint64_t at = kJmaBlockHeaderSize + uint64_t(frame) * kJmaFrameHeaderSize;
  if (!sprite_bytes::Fits(block, at, kJmaFrameHeaderSize)) return false;
  ReadFrameHeaderAt(block.data() + at, out);
  return true;
}
// The palette at block offset 14 + 40 F; empty when the block is too short.
inline std::span<const uint8_t> PaletteOf(std::span<const uint8_t> block) {
  uint32_t frames = 0;
  if (!ReadBlockFrameCount(block, frames)) return {};
  const uint64_t at = kJmaBlockHeaderSize + uint64_t{frames} * kJmaFrameHeaderSize;
  if (!sprite_bytes::Fits(block, at, kJmaPaletteSize)) return {};
  return block.subspan(at, kJmaPaletteSize);
}
// Rows are padded to a multiple of 4 bytes.
inline uint64_t FrameStride(uint64_t width) { return width + ((4 - width % 4) % 4); }
// The stride x height pixel bytes of a frame, when its data size holds them
// and they lie inside the block; empty otherwise.
inline std::span<const uint8_t> FramePixels(std::span<const uint8_t> block, const JmaFrameHeader& frame) {
  const uint64_t size = FrameStride(frame.Width) * frame.Height;  // below 2^64: both under 2^32
  if (size > frame.DataSize || !sprite_bytes::Fits(block, frame.DataOffset, size)) return {};
  return block.subspan(frame.DataOffset, size);
}
// The 89-byte action-row record of shape row r at 14 + 89 r.
inline bool ReadJxaActionRow(std::span<const uint8_t> jxa, int64_t row, TJxaActionRow& out) {
  if (row < 0) return false;
  const uint64_t at = kJxaHeaderSize + uint64_t(row) * kJxaActionRowSize;
  if (!sprite_bytes::Fits(jxa, at, kJxaActionRowSize)) return false;
  std::memcpy(out.data(), jxa.data() + at, out.size());
  return true;
}
// Frame number inside the shape of frame n of action row a: the frames of rows
// 0..a-1 come first. False for a row past the last counted row.
// counts: a whole action-row record.
inline bool FrameIndexOf(const uint8_t* counts, int32_t row, int32_t frameNo, int64_t& index) {
  if (row < 0 || row > kActionRows || frameNo < 0) return false;
  int64_t sum = frameNo;
  for (int32_t a = 0; a < row; ++a) sum += counts[a];
  index = sum;
  return true;
}

}  // namespace actors
