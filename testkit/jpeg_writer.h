#pragma once
// Writes JPEG files through libjpeg: colour, grey and CMYK pictures, and
// pictures of flat colour blocks whose colours survive the codec.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace testkit {

enum class JpegKind { Color, Grey, Cmyk };

struct JpegImage {
  int32_t Width = 0;
  int32_t Height = 0;
  JpegKind Kind = JpegKind::Color;
  // Top row first: red, green, blue per pixel; one grey byte; or C, M, Y, K.
  std::vector<uint8_t> Samples;
};

struct JpegOptions {
  int Quality = 100;
  // Colour pictures: chroma kept at full resolution (1x1 sampling); otherwise
  // halved both ways (2x2), the library's default.
  bool FullChroma = true;
  bool Progressive = false;
};

std::vector<uint8_t> WriteJpeg(const JpegImage& image, const JpegOptions& options = {});

using Rgb = std::array<uint8_t, 3>;

// A colour picture of blocksAcross x blocksDown flat squares of blockSize
// pixels; block (bx, by) takes colours[(by * blocksAcross + bx) % colours.size()].
// With 8-aligned blocks, full chroma and quality 100 every block decodes to its
// colour within one step per channel.
JpegImage FlatBlocks(int32_t blocksAcross, int32_t blocksDown, int32_t blockSize, std::span<const Rgb> colours);

// A colour picture whose every pixel differs from its neighbours (a smooth
// pattern plus a hash), for comparing decodes of overlapping regions.
JpegImage PatternImage(int32_t width, int32_t height);

}  // namespace testkit
