/*
 * Packs mixing rows into little-endian bytes by shifting, so the host's byte order does not
 * matter.
 */
#include "testkit/mix_table_writer.h"

namespace testkit {

std::vector<uint8_t> MixTableFile(const std::vector<MixRow>& rows, int32_t count) {
  // A count of 3 with one row stores 3 and writes one entry; above 65535 only the low 16 bits are
  // stored.
  const uint32_t n = count < 0 ? static_cast<uint32_t>(rows.size()) : static_cast<uint32_t>(count);
  std::vector<uint8_t> out{static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)};
  for (const MixRow& r : rows) {
    out.push_back(static_cast<uint8_t>(r.ResultClass));
    out.push_back(static_cast<uint8_t>(r.ResultClass >> 8));
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(r.Key >> shift));
    out.insert(out.end(), r.Ratios.begin(), r.Ratios.end());
  }
  return out;
}

}  // namespace testkit
