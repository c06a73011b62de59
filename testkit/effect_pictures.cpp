/*
 * Writes strip pictures whose cells each have one solid colour, and reads screenshot records back
 * into plain fields. The strip writer and the expected pixel take their colour from the same
 * function, so a drawn pixel can be compared with its cell. The reader undoes an XOR with one key,
 * then picks the fields at fixed offsets.
 */
#include "testkit/effect_pictures.h"

#include "media/effects/check_bmp.h"

namespace testkit {

namespace {

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

// A length byte, then the characters. A length above the capacity is cut to it, so the copy stays
// inside the field.
std::string ShortString(const std::vector<uint8_t>& b, size_t at, size_t capacity) {
  const size_t n = b[at] < capacity ? b[at] : capacity;
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(at + 1),
                     b.begin() + static_cast<std::ptrdiff_t>(at + 1 + n));
}

}  // namespace

// Red steps by cell, blue by strip; green stays high so nothing is near black.
BmpColor CellColour(int32_t strip, int32_t cell) {
  // Cell 40 of strip 2 gives red 8 * 8 = 64, green 128 + 64 = 192 and blue 8 + 48 = 56.
  return {static_cast<uint8_t>(8 * (cell % 32)), static_cast<uint8_t>(128 + 64 * (cell / 32)),
          static_cast<uint8_t>(8 + 24 * (strip % 8))};
}

uint16_t CellPixel(int32_t strip, int32_t cell) { return Pack565(CellColour(strip, cell)); }

std::vector<uint8_t> StripBmp(int32_t strip, int32_t width, int32_t cellHeight, int32_t cells) {
  BmpImage image{width, cellHeight * cells, {}};
  for (int32_t cell = 0; cell < cells; ++cell)
    for (int32_t i = 0; i < width * cellHeight; ++i) image.Pixels.push_back(CellColour(strip, cell));
  return WriteBmp(image);
}

bool ReadCheckBmp(const std::vector<uint8_t>& file, CheckBmpRecord& r) {
  // This test covers every fixed offset read below; on failure the record is left untouched.
  if (file.size() != media::kCheckBmpFileSize) return false;
  std::vector<uint8_t> b = file;
  for (uint8_t& byte : b) byte ^= media::kCheckBmpKey;
  r.PlayerId = Get32(b, 0);
  r.Scene = static_cast<uint16_t>(b[4] | b[5] << 8);
  r.PlayerX = Get32(b, 8);
  r.PlayerY = Get32(b, 12);
  r.Address = ShortString(b, 16, 20);
  r.Stamp = ShortString(b, 37, 15);
  for (size_t i = 0; i < 6; ++i) r.Sums[i] = Get32(b, 56 + 4 * i);
  r.Count = static_cast<int32_t>(Get32(b, 80));
  r.Players.clear();
  // All saved entries are read, whatever Count says. Entries 0 to 1500 end at 84 + 12 * 1501 =
  // 18,096, the file size.
  for (size_t i = 0; i < static_cast<size_t>(media::kCheckBmpSavedPlayers); ++i)
    r.Players.push_back({Get32(b, 84 + 12 * i), Get32(b, 88 + 12 * i), Get32(b, 92 + 12 * i)});
  return true;
}

}  // namespace testkit
