#include "media/effects/check_bmp.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/log.h"

namespace media {

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

void PutShortString(std::vector<uint8_t>& b, size_t at, const std::string& text, size_t capacity) {
  const size_t n = std::min(text.size(), capacity);
  b[at] = static_cast<uint8_t>(n);
  std::copy_n(text.begin(), n, b.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

}  // namespace

std::vector<uint8_t> Twv_CheckBmp::Layout() const {
  std::vector<uint8_t> b(kCheckBmpFileSize, 0);
  Put32(b, 0, PlayerId);
  b[4] = static_cast<uint8_t>(Scene);
  b[5] = static_cast<uint8_t>(Scene >> 8);
  Put32(b, 8, PlayerX);
  Put32(b, 12, PlayerY);
  PutShortString(b, 16, Address, 20);
  PutShortString(b, 37, Stamp, 15);
  for (size_t i = 0; i < 4; ++i) Put32(b, 56 + 4 * i, Sums[i]);
  Put32(b, 72, Sums[4]);
  Put32(b, 76, Sums[4]);
  Put32(b, 80, static_cast<uint32_t>(Count));
  for (size_t i = 0; i < static_cast<size_t>(kCheckBmpSavedPlayers); ++i) {
    const size_t at = 84 + 12 * i;
    Put32(b, at, Players[i].Id);
    Put32(b, at + 4, Players[i].X);
    Put32(b, at + 8, Players[i].Y);
  }
  return b;
}

void ScrambleCheckBmp(std::vector<uint8_t>& Bytes) {
  for (uint8_t& b : Bytes) b ^= kCheckBmpKey;
}

bool Twv_CheckBmp::SaveScrambled(platform::FileSystem& Files, std::string_view FileName) const {
  std::vector<uint8_t> bytes = Layout();
  ScrambleCheckBmp(bytes);
  if (Files.WriteAll(FileName, bytes)) return true;
  platform::LogError("Error: Twv_CheckBmp.SaveScrambled: cannot write " + std::string(FileName));
  return false;
}

}  // namespace media
