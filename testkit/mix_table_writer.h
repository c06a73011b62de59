#pragma once
// The mixing table file of our own (Data\MixTable.dat): a 16-bit count,
// then 9-byte entries of result class, key and three ratios.
#include <array>
#include <cstdint>
#include <vector>

namespace testkit {

struct MixRow {
  uint16_t ResultClass = 0;
  uint32_t Key = 0;
  std::array<uint8_t, 3> Ratios{};
};

// Count gives the stored count (the rows' number when negative).
std::vector<uint8_t> MixTableFile(const std::vector<MixRow>& rows, int32_t count = -1);

}  // namespace testkit
