#pragma once
// The rider offsets file (Data\RiderOffsets.Dat), a format of our own. Little
// endian: "RDOF", u16 version 1, then four lists each led by a u16 count:
// the figure map {u16 figure, u16 block}, the moving blocks {u16 figure, u16
// block}, the tall figures (u16) and the frame-zero figures (u16); then a u16
// block count and the blocks, 90 i32 values each: x by [body kind 0..4][row
// index 0..8], then y in the same order.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace player {

inline constexpr int32_t kRiderBodyKinds = 5, kRiderRows = 9;
inline constexpr int32_t kRiderBlockValues = 2 * kRiderBodyKinds * kRiderRows;  // 90
inline constexpr uint16_t kRiderOffsetsVersion = 1;
inline constexpr char kRiderOffsetsPath[] = "Data\\RiderOffsets.Dat";

using TRiderBlock = std::array<int32_t, kRiderBlockValues>;

struct TRiderOffsets {
  std::map<uint16_t, uint16_t> Figures;  // figure -> block
  std::map<uint16_t, uint16_t> Moving;   // figure -> its extra block while the mount moves
  std::set<uint16_t> Tall, FrameZero;
  std::vector<TRiderBlock> Blocks;
};

inline int32_t RiderX(const TRiderBlock& b, int32_t body, int32_t row) {
  return b[static_cast<size_t>(body * kRiderRows + row)];
}
inline int32_t RiderY(const TRiderBlock& b, int32_t body, int32_t row) {
  return b[static_cast<size_t>(kRiderBodyKinds * kRiderRows + body * kRiderRows + row)];
}

// None, with the reason in error, for a file that is not whole and consistent:
// wrong magic or version, a list past the end, a block number past the
// blocks, bytes left over.
std::optional<TRiderOffsets> ParseRiderOffsets(std::span<const uint8_t> file, std::string& error);

}  // namespace player
