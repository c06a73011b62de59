// The fuzzer's bytes taken in order, as choices for a round trip: past the end
// every choice is 0, so any input describes a whole case.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

struct Input {
  const uint8_t* data;
  size_t size;
  uint8_t Byte() { return size ? (--size, *data++) : 0; }
  uint16_t Word() { return uint16_t(Byte() | Byte() << 8); }
  std::vector<uint8_t> Bytes(size_t n) {
    n = std::min(n, size);
    std::vector<uint8_t> out(data, data + n);
    data += n, size -= n;
    return out;
  }
};

}  // namespace fuzz
