/*
 * Reads, changes, loads, saves and draws emblems packed two pixels to a byte. GetEnsignPixel and
 * SetEnsignPixel hold the packing rule, and drawing goes through GetEnsignPixel and then the
 * palette for each visible pixel. Colour 0 means "leave the target alone" all the way from the
 * palette to the draw loop.
 */
#include "media/pictures/emblems/ensign.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/fault.h"
#include "platform/files/files.h"
#include "platform/system/log.h"

namespace media {
namespace {

// A colour that is meant to show must not be 0, because DrawEnsignAt skips that value; entry 15 is
// 0 for this reason.
constexpr std::array<uint16_t, 16> kPalette = {0x8000, 0xF800, 0xFC00, 0xFFE0, 0x07E0, 0x0400, 0x041F, 0x841F,
                                               0x0014, 0x8010, 0xF810, 0xFC18, 0x0020, 0x8410, 0xFFFF, 0x0000};
constexpr int32_t kPixels = kEnsignSide * kEnsignSide;

}  // namespace

uint8_t GetEnsignPixel(const TEnsign& emblem, int32_t n) {
  if (n < 0 || n >= kPixels) throw RangeFault("emblem pixel " + std::to_string(n));
  // Pixel 5 is in byte 2, and being odd it is the low nibble.
  const uint8_t byte = emblem[static_cast<std::size_t>(n / 2)];
  return n % 2 == 0 ? static_cast<uint8_t>(byte >> 4) : static_cast<uint8_t>(byte & 0x0F);
}

void SetEnsignPixel(TEnsign& emblem, int32_t n, uint8_t index) {
  if (n < 0 || n >= kPixels) throw RangeFault("emblem pixel " + std::to_string(n));
  uint8_t& byte = emblem[static_cast<std::size_t>(n / 2)];
  // Cut to four bits before merging, since a larger index would spill into the neighbouring pixel
  // when shifted: 0x1F is stored as 15.
  index &= 0x0F;
  byte = n % 2 == 0 ? static_cast<uint8_t>((byte & 0x0F) | index << 4) : static_cast<uint8_t>((byte & 0xF0) | index);
}

bool LoadEnsignFile(const platform::FileSystem& files, std::string_view name, TEnsign& emblem) {
  const std::optional<platform::FileSystem::Head> head = files.ReadHead(name, kEnsignBytes);
  if (!head) return false;
  // Must come before the copy, which takes kEnsignBytes bytes without looking at how many were
  // read.
  if (head->Bytes.size() < kEnsignBytes) {
    platform::LogWarning(std::string(name) + " is not an emblem: " + std::to_string(head->Size) + " bytes");
    return false;
  }
  std::copy_n(head->Bytes.begin(), kEnsignBytes, emblem.begin());
  return true;
}

bool SaveEnsignFile(platform::FileSystem& files, std::string_view name, const TEnsign& emblem) {
  if (files.WriteAll(name, emblem)) return true;
  platform::LogWarning(std::string(name) + " could not be written");
  return false;
}

uint16_t EnsignPaletteColor(uint8_t index) { return index < kPalette.size() ? kPalette[index] : 0; }

void DrawEnsignAt(int32_t width, int32_t height, const TEnsign& emblem, uint16_t* buffer, int32_t pitch, int32_t x,
                  int32_t y) {
  // The pitch is not compared with the width here, so the caller must pass a buffer whose rows
  // hold width pixels. DrawEnsign gets this from Usable.
  if (!buffer || pitch < 2) return;
  for (int32_t i = 0; i < kEnsignSide; ++i) {
    const int32_t ty = y + i;
    if (ty < 0 || ty > height - 1) continue;
    uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(buffer) + int64_t{ty} * pitch);
    for (int32_t j = 0; j < kEnsignSide; ++j) {
      const int32_t tx = x + j;
      if (tx < 0 || tx > width - 1) continue;
      // The loops go row by row while the emblem is stored by column, hence j, the column, is
      // multiplied: row 2 of column 3 is pixel 74.
      const uint16_t colour = EnsignPaletteColor(GetEnsignPixel(emblem, j * kEnsignSide + i));
      if (colour != 0) row[tx] = colour;
    }
  }
}

void DrawEnsign(const TDrawTarget& target, const TEnsign& emblem, int32_t x, int32_t y) {
  if (target.Usable()) DrawEnsignAt(target.Width, target.Height, emblem, target.Pixels, target.Pitch, x, y);
}

}  // namespace media
