#pragma once
// The little-endian fields of the small-map cache files.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace navigation {

inline void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads little-endian fields; false once a read would pass the end.
struct TCacheReader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  bool Take(size_t n) {
    if (bytes.size() - at < n) return false;
    at += n;
    return true;
  }
  bool U8(uint8_t& v) {
    if (!Take(1)) return false;
    v = bytes[at - 1];
    return true;
  }
  bool U16(uint16_t& v) {
    if (!Take(2)) return false;
    v = static_cast<uint16_t>(bytes[at - 2] | bytes[at - 1] << 8);
    return true;
  }
  bool U32(uint32_t& v) {
    if (!Take(4)) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{bytes[at - 4 + static_cast<size_t>(i)]} << (8 * i);
    return true;
  }
};

}  // namespace navigation
