#pragma once
// What the drawing benches write into their own roots: sixteen Big5
// characters, each a glyph full of ink in every size, and solid pictures
// with an optional colour-keyed corner.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "testkit/bmp_writer.h"
#include "testkit/font_writer.h"

namespace bench {

// The font files in folder; the Big5 codes of the full-width glyphs.
inline std::vector<uint16_t> WriteFonts(const std::filesystem::path& folder) {
  std::vector<uint16_t> codes;
  for (uint16_t trail = 0x40; trail < 0x50; ++trail) codes.push_back(static_cast<uint16_t>(0xA440 | (trail - 0x40)));
  for (const testkit::FontFormat* format : testkit::AllFontFormats()) {
    testkit::FontFileWriter writer(*format);
    const std::vector<uint8_t> ink(static_cast<size_t>(format->width * format->height), 9);
    if (format->fullWidth) {
      for (uint16_t code : codes) writer.GlyphCoverage(code, ink);
    } else {
      for (uint16_t code = 0x21; code < 0x7F; ++code) writer.GlyphCoverage(code, ink);
    }
    writer.SaveTo(folder);
  }
  return codes;
}

// A w x h BMP of one colour; with keyedCorner its top-left third is the key.
inline std::vector<uint8_t> Solid(int32_t w, int32_t h, testkit::BmpColor colour, bool keyedCorner) {
  testkit::BmpImage image{w, h, {}};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      image.Pixels.push_back(keyedCorner && x + y < w / 3 ? testkit::BmpColor{0, 255, 0} : colour);
  return testkit::WriteBmp(image);
}

}  // namespace bench
