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

// The first byte picks one of two cases (even, odd); the rest is that case's
// input. An empty input is no case.
template <class Even, class Odd>
void EitherCase(const uint8_t* data, size_t size, Even even, Odd odd) {
  if (size == 0) return;
  const Input rest{data + 1, size - 1};
  if (data[0] % 2 == 0)
    even(rest);
  else
    odd(rest);
}

}  // namespace fuzz
