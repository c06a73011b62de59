// The per-role plans file (adv<N>.asd) from untrusted bytes: at most 750 are
// read, missing ones read as zeros, and a file of the current version writes
// back byte for byte.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "fight/autoplay/auto_play_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fight::TAdvFile file = fight::DecodeAdvFile(std::span<const uint8_t>(data, size));
  if (file.Version != fight::kAdvVersion) return 0;
  std::vector<uint8_t> expected(fight::kAdvFileBytes, 0);
  std::copy_n(data, std::min(size, expected.size()), expected.begin());
  if (fight::EncodeAdvFile(file.Blocks) != expected) __builtin_trap();
  return 0;
}
