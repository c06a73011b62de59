#pragma once
// What the message targets ask of a text read from a field of fixed size: at
// most `limit` bytes and no lead byte without its trail. Lead bytes are
// 0x81..0xFE; 0xFF stands alone, as base::CutForWire has it.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

inline bool IsBig5Lead(uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }

inline bool KeptBig5(std::string_view text, std::size_t limit) {
  if (text.size() > limit) return false;
  std::size_t i = 0;
  while (i < text.size()) i += IsBig5Lead(static_cast<uint8_t>(text[i])) ? 2 : 1;
  return i == text.size();
}

}  // namespace fuzz
