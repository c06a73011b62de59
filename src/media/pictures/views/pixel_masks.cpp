#include "media/pictures/views/pixel_masks.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "platform/files/files.h"
#include "platform/system/log.h"

namespace media {
namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }

// How many times the first and the second pixel of a pair are written, for
// each 4-bit code; codes 3, 7 and 11..15 write nothing.
struct PairWrites {
  uint8_t First, Second;
};
constexpr PairWrites CodeWrites(uint32_t code) {
  const uint32_t first = code % 4, second = code / 4;
  return first > 2 || second > 2 ? PairWrites{0, 0} : PairWrites{uint8_t(first), uint8_t(second)};
}

// Writes the codes of one record's mask words from a source row into a
// destination row, never past its end.
void ResampleRow(const uint16_t* src, uint16_t* dst, uint32_t destLength, const uint8_t* words, uint32_t wordCount) {
  uint32_t out = 0;
  auto put = [&](uint16_t pixel, uint8_t times) {
    for (uint8_t i = 0; i < times && out < destLength; ++i) dst[out++] = pixel;
  };
  for (uint32_t w = 0; w < wordCount; ++w) {
    const uint32_t word = Le32(words + 4 * w);
    for (uint32_t pair = 0; pair < 8; ++pair, src += 2) {
      const PairWrites writes = CodeWrites((word >> (4 * pair)) & 0xF);
      put(src[0], writes.First);
      put(src[1], writes.Second);
    }
  }
}

// True when row `row` of `length` pixels lies whole in a buffer of `size` pixels.
bool RowInside(uint64_t row, uint64_t length, uint64_t size) { return length == 0 || row < size / length; }

}  // namespace

uint64_t PixelMaskRecordBytes(uint32_t sourceLength) { return 8 + 4 * uint64_t{sourceLength / 16}; }

TPixelMasks LoadPixelMasks(const platform::FileSystem& files) {
  TPixelMasks masks;
  const auto bytes = files.ReadAll("Data\\pxlbits.dat");
  if (!bytes) return masks;
  if (bytes->size() < PixelMaskHeaderBytes) {
    platform::LogWarning("Data\\pxlbits.dat: shorter than its header, not loaded");
    return masks;
  }
  base::ByteReader reader(*bytes);
  TPixelMaskHeader& header = masks.PixelMaskHeader;
  header.SourceLength = reader.ReadU32();
  header.Unused1 = reader.ReadU32();
  header.DestLength = reader.ReadU32();
  header.Unused2 = reader.ReadU32();
  header.RowCount = reader.ReadU32();
  masks.PixelMaskData.assign(bytes->begin() + PixelMaskHeaderBytes, bytes->end());
  return masks;
}

void ApplyPixelMasks(std::span<const uint16_t> Source, std::span<uint16_t> Dest, std::span<const uint8_t> Records,
                     const TPixelMaskHeader& Header) {
  const uint64_t S = Header.SourceLength, D = Header.DestLength;
  const uint64_t recordBytes = PixelMaskRecordBytes(Header.SourceLength);
  const uint64_t records = std::min<uint64_t>(Header.RowCount, Records.size() / recordBytes);
  const uint32_t wordCount = Header.SourceLength / 16;
  for (uint64_t i = 0; i < records; ++i) {
    const uint8_t* record = Records.data() + i * recordBytes;
    const uint64_t sourceRow = Le32(record), destRow = Le32(record + 4);
    // The codes read S div 16 x 16 <= S pixels from the row start.
    if (!RowInside(sourceRow, S, Source.size()) || !RowInside(destRow, D, Dest.size())) continue;
    ResampleRow(Source.data() + sourceRow * S, Dest.data() + destRow * D, Header.DestLength, record + 8, wordCount);
  }
}

}  // namespace media
