#pragma once
// What the windows below the shell share of the shell's per-character files.
#include <cstdint>

namespace shell {

// The per-character file number: the character id XOR this mask, in decimal
// (the reconnection file and the automatic-play settings files).
inline constexpr uint8_t kConnectFileMask = 0x5A;

}  // namespace shell
