/*
 * Decodes sprite sets held in memory, from the index row through its shape block to a frame's
 * header, palette and pixels, and the action-row counts that turn a row and frame into a frame
 * number. A caller takes an index row, passes it to BlockOf and hands the resulting block to the
 * frame readers. The functions share no state, and the spans they return point into the caller's
 * bytes, which must outlive them. Out parameters are written only on success.
 */
#include "actors/sprite_file.h"

#include <cstring>

namespace actors {
namespace {

// Compares with the bytes left instead of adding offset and size, which could wrap. For 100 bytes,
// offset 90 and size 20, 20 exceeds the 10 left and the answer is false.
bool Fits(std::span<const uint8_t> bytes, uint64_t offset, uint64_t size) {
  return offset <= bytes.size() && size <= bytes.size() - offset;
}

// Values are assembled byte by byte, low byte first, so neither alignment nor the machine's byte
// order matters.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

bool ReadShapeCount(std::span<const uint8_t> jma, uint32_t& count) {
  if (!Fits(jma, 0, kJmaHeaderSize)) return false;
  // The count is given as stored; it is not compared with the number of rows the file has room
  // for.
  count = Le32(jma.data() + 10);
  return true;
}

bool ReadIndexRow(std::span<const uint8_t> jma, int64_t row, JmaIndexRow& out) {
  if (row < 0) return false;
  const uint64_t at = kJmaHeaderSize + uint64_t(row) * kJmaIndexRowSize;
  if (!Fits(jma, at, kJmaIndexRowSize)) return false;
  const uint8_t* p = jma.data() + at;
  out.NameLength = p[0];
  // The name field fills bytes 1 to 19 whole, up to the block size at 20; NameLength tells how
  // much of it counts, as no terminator is added.
  std::memcpy(out.Name.data(), p + 1, out.Name.size());
  out.BlockSize = Le32(p + 20);
  out.BlockOffset = Le32(p + 24);
  return true;
}

std::span<const uint8_t> BlockOf(std::span<const uint8_t> jma, const JmaIndexRow& row) {
  if (!Fits(jma, row.BlockOffset, row.BlockSize)) return {};
  return jma.subspan(row.BlockOffset, row.BlockSize);
}

bool ReadBlockFrameCount(std::span<const uint8_t> block, uint32_t& count) {
  if (!Fits(block, 0, kJmaBlockHeaderSize)) return false;
  count = Le32(block.data() + 10);
  return true;
}

bool ReadFrameHeader(std::span<const uint8_t> block, int64_t frame, JmaFrameHeader& out) {
  if (frame < 0) return false;
  const uint64_t at = kJmaBlockHeaderSize + uint64_t(frame) * kJmaFrameHeaderSize;
  if (!Fits(block, at, kJmaFrameHeaderSize)) return false;
  const uint8_t* p = block.data() + at;
  out.Present = p[0];
  out.CanvasWidth = Le16(p + 12);
  out.CanvasHeight = Le16(p + 14);
  out.ImageX = Le16(p + 16);
  out.ImageY = Le16(p + 18);
  out.DataSize = Le32(p + 20);
  out.DataOffset = Le32(p + 24);
  out.Width = Le32(p + 28);
  out.Height = Le32(p + 32);
  return true;
}

std::span<const uint8_t> PaletteOf(std::span<const uint8_t> block) {
  uint32_t frames = 0;
  if (!ReadBlockFrameCount(block, frames)) return {};
  // The palette follows the last frame header, so its place depends on the frame count: 3 frames
  // put it at 14 + 3 * 40 = 134.
  const uint64_t at = kJmaBlockHeaderSize + uint64_t{frames} * kJmaFrameHeaderSize;
  if (!Fits(block, at, kJmaPaletteSize)) return {};
  return block.subspan(at, kJmaPaletteSize);
}

std::span<const uint8_t> FramePixels(std::span<const uint8_t> block, const JmaFrameHeader& frame) {
  const uint64_t size = FrameStride(frame.Width) * frame.Height;  // below 2^64: both under 2^32
  // A width of 5 gives a stride of 8, so 10 rows need 80 bytes. A larger DataSize is accepted and
  // the surplus left out; a smaller one gives an empty span.
  if (size > frame.DataSize || !Fits(block, frame.DataOffset, size)) return {};
  return block.subspan(frame.DataOffset, size);
}

bool ReadJxaActionRow(std::span<const uint8_t> jxa, int64_t row, TJxaActionRow& out) {
  if (row < 0) return false;
  const uint64_t at = kJxaHeaderSize + uint64_t(row) * kJxaActionRowSize;
  if (!Fits(jxa, at, kJxaActionRowSize)) return false;
  std::memcpy(out.data(), jxa.data() + at, out.size());
  return true;
}

bool ReadJxaActionByte(std::span<const uint8_t> jxa, int64_t row, uint32_t at, uint8_t& out) {
  if (row < 0 || at >= kJxaActionRowSize) return false;
  const uint64_t record = kJxaHeaderSize + uint64_t(row) * kJxaActionRowSize;
  // The whole record must fit although one byte is read, so this agrees with ReadJxaActionRow on
  // which rows exist.
  if (!Fits(jxa, record, kJxaActionRowSize)) return false;
  out = jxa[record + at];
  return true;
}

bool FrameIndexOf(const TJxaActionRow& counts, int32_t row, int32_t frameNo, int64_t& index) {
  // Row 88 itself is allowed: it sums counts 0 to 87 and stays inside the 89-byte record.
  if (row < 0 || row > kActionRows || frameNo < 0) return false;
  int64_t sum = frameNo;
  // With counts 4 and 6 in rows 0 and 1, frame 3 of row 2 is 3 + 4 + 6 = 13.
  for (int32_t a = 0; a < row; ++a) sum += counts[a];
  index = sum;
  return true;
}

}  // namespace actors
