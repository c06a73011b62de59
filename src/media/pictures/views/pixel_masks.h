#pragma once
// Row resampling masks of the underwater view ("Data\pxlbits.dat"). Each row
// record names a source row and a destination row and, per pair of source
// pixels, how many times each of the two is written.
#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class FileSystem;
}

namespace media {

// The file's 20-byte header; all zero until loaded.
struct TPixelMaskHeader {
  uint32_t SourceLength = 0;  // S: source row length, also source pixels per record
  uint32_t Unused1 = 0;
  uint32_t DestLength = 0;  // D: destination row length
  uint32_t Unused2 = 0;
  uint32_t RowCount = 0;  // N: row records
};

inline constexpr uint32_t PixelMaskHeaderBytes = 20;

struct TPixelMasks {
  TPixelMaskHeader PixelMaskHeader;
  std::vector<uint8_t> PixelMaskData;  // the row records, as stored
};

// Bytes of one row record for a source row length: 8 + 4 x (S div 16).
uint64_t PixelMaskRecordBytes(uint32_t sourceLength);

// Loads "Data\pxlbits.dat"; a missing file (or one shorter than its header)
// leaves everything zero, so nothing is resampled.
TPixelMasks LoadPixelMasks(const platform::FileSystem& files);

// Resamples Source (rows of S pixels) into Dest (rows of D pixels) record by
// record. Destination pixels no code writes keep their values. A record that
// does not lie whole in Records or names a row outside either buffer is
// skipped, and no row is written past its D pixels.
void ApplyPixelMasks(std::span<const uint16_t> Source, std::span<uint16_t> Dest, std::span<const uint8_t> Records,
                     const TPixelMaskHeader& Header);

}  // namespace media
