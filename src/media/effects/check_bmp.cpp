/*
 * Computes colour sums over a picture, writes them with player data into a fixed-size scrambled
 * record, and checks a 24-bit BMP against such a record. SaveScrambled takes the bytes from
 * Layout, scrambles and writes them; VerifyCheckBmp undoes the scrambling and compares the stored
 * sums with those it works out again. The offsets in Layout and VerifyCheckBmp have to stay in
 * step, or matching pictures would be refused.
 */
#include "media/effects/check_bmp.h"

#include <algorithm>

#include "media/pictures/formats/bmp_decoder.h"
#include "platform/files/files.h"
#include "platform/system/log.h"

namespace media {

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// A length byte, then the text cut at the capacity. Bytes after a shorter text are left as they
// were, which is zero in Layout.
void PutShortString(std::vector<uint8_t>& b, size_t at, const std::string& text, size_t capacity) {
  const size_t n = std::min(text.size(), capacity);
  b[at] = static_cast<uint8_t>(n);
  std::copy_n(text.begin(), n, b.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

uint32_t Get32(std::span<const uint8_t> b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Rows 0..167 only: every fourth row from 1 feeds the first masked sum, every
// fourth from 3 the second.
bool FirstMaskRow(int32_t y) { return y < 168 && y % 4 == 1; }
bool SecondMaskRow(int32_t y) { return y < 168 && y % 4 == 3; }

// Sets or clears the lowest bit: 6 becomes 7 as odd, 7 becomes 6 as even.
uint32_t Forced(uint8_t v, bool odd) { return odd ? (v | 1u) : (v & 0xFEu); }

}  // namespace

std::array<uint32_t, 5> CheckBmpSums(int32_t Width, int32_t Height, std::span<const uint8_t> Bgr) {
  std::array<uint32_t, 5> sums{};
  // An empty size or too few bytes give five zero sums.
  if (Width <= 0 || Height <= 0 || Bgr.size() < static_cast<size_t>(Width) * static_cast<size_t>(Height) * 3)
    return sums;
  const uint8_t* p = Bgr.data();
  for (int32_t y = 0; y < Height; ++y) {
    const bool first = FirstMaskRow(y), second = !first && SecondMaskRow(y);
    for (int32_t x = 0; x < Width; ++x, p += 3) {
      sums[0] += p[2];
      sums[1] += p[1];
      sums[2] += p[0];
      const bool even = x % 2 == 0;  // even pixels: green even, blue odd; odd pixels the other way
      if (first) sums[3] += Forced(p[1], !even);
      if (second) sums[4] += Forced(p[0], even);
    }
  }
  return sums;
}

bool VerifyCheckBmp(std::span<const uint8_t> BmpFile, std::span<const uint8_t> RecordFile) {
  if (RecordFile.size() != kCheckBmpFileSize) return false;
  std::vector<uint8_t> record(RecordFile.begin(), RecordFile.end());
  // XOR with the same key undoes itself, so the scrambling also unscrambles.
  ScrambleCheckBmp(record);
  const auto header = ReadBmpHeader(BmpFile);
  if (!header || header->BitCount != 24 || header->Compression != kBmpRgb) return false;
  const size_t w = static_cast<size_t>(header->Width), h = static_cast<size_t>(header->Height);
  // BMP rows are padded to a multiple of four bytes: 5 pixels are 15 bytes, stored in 16.
  const size_t row = w * 3, stride = (row + 3) / 4 * 4;
  // The offset is tested first so that the subtraction cannot wrap; dividing by the stride avoids
  // a product that might overflow.
  if (header->PixelOffset > BmpFile.size() || (BmpFile.size() - header->PixelOffset) / stride < h) return false;
  std::vector<uint8_t> bgr(row * h);
  for (size_t y = 0; y < h; ++y) {
    // Rows are stored bottom up unless TopDown is set, but the sums need the top row as row 0
    // because the masks go by row number.
    const size_t stored = header->TopDown ? y : h - 1 - y;
    const auto source = BmpFile.subspan(header->PixelOffset + stored * stride, row);
    std::copy(source.begin(), source.end(), bgr.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  const auto sums = CheckBmpSums(header->Width, header->Height, bgr);
  for (size_t i = 0; i < 5; ++i)
    if (Get32(record, 56 + 4 * i) != sums[i]) return false;
  // The fifth sum is stored twice, at 72 and 76, and both have to match.
  return Get32(record, 76) == sums[4];
}

std::vector<uint8_t> Twv_CheckBmp::Layout() const {
  std::vector<uint8_t> b(kCheckBmpFileSize, 0);
  Put32(b, 0, PlayerId);
  b[4] = static_cast<uint8_t>(Scene);
  b[5] = static_cast<uint8_t>(Scene >> 8);
  Put32(b, 8, PlayerX);
  Put32(b, 12, PlayerY);
  // The length byte and 20 characters fill 16..36, so Stamp starts at 37 and ends at 52; 53..55
  // stay 0.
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
