#pragma once
// Little-endian field writers shared by the fixture writers.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace testkit {

inline void PutLe16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Appends with memcpy: vector::insert copies with memmove, which the
// sanitizers' run-time does byte by byte, and the fixture files are large.
inline void PutBytes(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  const std::size_t at = out.size();
  out.resize(at + bytes.size());
  std::memcpy(out.data() + at, bytes.data(), bytes.size());
}

}  // namespace testkit
