/*
 * Writes a mask file as little-endian 32-bit values, and packs pixel codes into the words its rows
 * hold. A row's word count is not stored, so a reader has to derive it from the source length.
 */
#include "testkit/pixel_mask_writer.h"

#include "testkit/little_endian.h"

namespace testkit {

uint32_t MaskWord(const std::array<uint8_t, 8>& codes) {
  uint32_t word = 0;
  // Codes 1, 2 and then zeros give 0x21.
  for (int i = 0; i < 8; ++i) word |= uint32_t{codes[i] & 0xFu} << (4 * i);
  return word;
}

std::vector<uint8_t> WritePixelMasks(uint32_t sourceLength, uint32_t destLength, const std::vector<PixelMaskRow>& rows,
                                     std::optional<uint32_t> rowCount) {
  std::vector<uint8_t> file;
  PutLe32(file, sourceLength);
  PutLe32(file, 0);
  PutLe32(file, destLength);
  PutLe32(file, 0);
  PutLe32(file, rowCount.value_or(static_cast<uint32_t>(rows.size())));
  for (const PixelMaskRow& row : rows) {
    PutLe32(file, row.SourceRow);
    PutLe32(file, row.DestRow);
    for (uint32_t word : row.Words) PutLe32(file, word);
  }
  return file;
}

}  // namespace testkit
