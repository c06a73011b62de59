#pragma once
// Writes BMP files in every layout the picture decoder reads, from a small
// picture given as colours, top row first.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testkit {

struct BmpColor {
  uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const BmpColor&, const BmpColor&) = default;
};

// The colour as the 16-bit screen holds it once a picture is loaded.
constexpr uint16_t Pack565(const BmpColor& c) {
  return static_cast<uint16_t>((c.R >> 3) << 11 | (c.G >> 2) << 5 | c.B >> 3);
}

struct BmpImage {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<BmpColor> Pixels;  // Width x Height, top row first
};

enum class BmpLayout {
  Rgb24,        // blue, green, red
  Rgb32,        // blue, green, red, unused
  Rgb16,        // x1r5g5b5, no masks in the file
  Bitfields16,  // masks from the options
  Bitfields32,
  Indexed1,
  Indexed4,
  Indexed8,
  Rle4,
  Rle8,
};

struct BmpOptions {
  BmpLayout Layout = BmpLayout::Rgb24;
  bool TopDown = false;  // negative height field; not for the core header or RLE
  // 12 (the core header), 40, 52, 56, 108 or 124.
  uint32_t HeaderSize = 40;
  // Indexed layouts: the palette holds the picture's colours in order of first
  // appearance and the colours-used field counts them. With FullPalette the
  // palette is padded with black to 1 << bits entries and colours-used is 0.
  bool FullPalette = false;
  uint32_t RedMask = 0xF800, GreenMask = 0x07E0, BlueMask = 0x001F;
  // When not empty, written as the pixel data instead of the encoded picture
  // (hand-made RLE commands, short data).
  std::vector<uint8_t> RawPixelData;
};

std::vector<uint8_t> WriteBmp(const BmpImage& image, const BmpOptions& options = {});

// A picture of one colour.
BmpImage SolidBmp(int32_t width, int32_t height, BmpColor colour);

// Little-endian field patches for making damaged files from good ones.
void PutU16(std::vector<uint8_t>& file, size_t at, uint16_t value);
void PutU32(std::vector<uint8_t>& file, size_t at, uint32_t value);

}  // namespace testkit
