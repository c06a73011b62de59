#pragma once
// The fixed numbers of the automatic-play settings files, shared with the test
// kit's writers.
#include <cstddef>
#include <cstdint>

namespace fight {

inline constexpr uint16_t kAdvVersion = 8;
inline constexpr uint16_t kSdVersion = 3007;
inline constexpr std::size_t kAdvBlocks = 11, kAdvBlockBytes = 68, kAdvFileBytes = 2 + kAdvBlocks * kAdvBlockBytes;
inline constexpr std::size_t kSdItemCount = 72, kSdFileBytes = 352;
// Longer files are refused unread: 72 items of 5 bytes at most.
inline constexpr std::size_t kSdMaxBytes = 360;
// Keeps the settings unreadable at a glance; it protects nothing.
inline constexpr uint8_t kSdItemMask = 0xA7;

static_assert(kAdvFileBytes == 750);

}  // namespace fight
