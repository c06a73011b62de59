/*
 * Builds a complete BMP file in memory from packed 24-bit rows, and widens RGB565 pixels to the
 * byte order those rows use. EncodeBmp24 sizes the buffer once, then writes header fields at fixed
 * offsets and copies the rows in reverse order.
 */
#include "media/pictures/formats/bmp_writer.h"

#include <algorithm>

namespace media {
namespace {

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(int32_t Width, int32_t Height, std::span<const uint8_t> Bgr) {
  // At the largest size the file is 32768 * 98304 + 54 bytes, which still fits the 32-bit size
  // fields.
  if (Width <= 0 || Height <= 0 || Width > 32768 || Height > 32768) return {};
  const size_t row = static_cast<size_t>(Width) * 3, stride = (row + 3) / 4 * 4;
  if (Bgr.size() != row * static_cast<size_t>(Height)) return {};
  constexpr size_t kHeaders = 14 + 40;
  // Zero-filled, so row padding and header fields not set below are already 0.
  std::vector<uint8_t> file(kHeaders + stride * static_cast<size_t>(Height), 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<uint32_t>(file.size()));
  Put32(file, 10, kHeaders);
  Put32(file, 14, 40);
  Put32(file, 18, static_cast<uint32_t>(Width));
  Put32(file, 22, static_cast<uint32_t>(Height));  // positive: bottom row first
  Put16(file, 26, 1);
  Put16(file, 28, 24);
  Put32(file, 34, static_cast<uint32_t>(stride * static_cast<size_t>(Height)));
  Put32(file, 38, 3780);  // 96 dpi
  Put32(file, 42, 3780);
  for (int32_t y = 0; y < Height; ++y) {
    const auto source = Bgr.subspan(static_cast<size_t>(y) * row, row);
    std::copy(source.begin(), source.end(),
              file.begin() + static_cast<std::ptrdiff_t>(kHeaders + stride * static_cast<size_t>(Height - 1 - y)));
  }
  return file;
}

void Rgb565ToBgr(uint16_t Pixel, uint8_t* Out) {
  const int r = (Pixel >> 11) & 31, g = (Pixel >> 5) & 63, b = Pixel & 31;
  // Blue 16 becomes 128 | 4 = 132.
  Out[0] = static_cast<uint8_t>((b << 3) | (b >> 2));
  Out[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
  Out[2] = static_cast<uint8_t>((r << 3) | (r >> 2));
}

}  // namespace media
