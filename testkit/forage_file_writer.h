#pragma once
// The foraging window's settings file as a test writes it: entries of text
// (decimal item ids, or anything else a broken file may hold), each a plain
// length byte and its bytes scrambled by the program's constant.
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

// The constant every reader and writer of the file uses.
inline constexpr uint8_t kForageFileScramble = 0x6B;

inline std::vector<uint8_t> ForageFile(const std::vector<std::string>& entries) {
  std::vector<uint8_t> bytes;
  for (const std::string& text : entries) {
    bytes.push_back(static_cast<uint8_t>(text.size()));
    for (char c : text) bytes.push_back(static_cast<uint8_t>(c) ^ kForageFileScramble);
  }
  return bytes;
}

}  // namespace testkit
