#pragma once
// Writes row-resampling mask files: a 20-byte header (source row length, 0,
// destination row length, 0, record count) and the row records.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace testkit {

struct PixelMaskRow {
  uint32_t SourceRow = 0;
  uint32_t DestRow = 0;
  std::vector<uint32_t> Words;  // written as given, S div 16 of them in a well-formed file
};

// A mask word from its eight 4-bit codes, the first pair's code first.
uint32_t MaskWord(const std::array<uint8_t, 8>& codes);

// rowCount, when set, is stored in place of the number of rows.
std::vector<uint8_t> WritePixelMasks(uint32_t sourceLength, uint32_t destLength, const std::vector<PixelMaskRow>& rows,
                                     std::optional<uint32_t> rowCount = std::nullopt);

}  // namespace testkit
