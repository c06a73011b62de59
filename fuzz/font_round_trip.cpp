// Bitmap fonts through the test kit's writer: the input chooses a text of
// half-width characters and Big5 pairs and a picture for each of their
// glyphs, in the 12- and 16-pixel files; the text drawn plain must show each
// glyph's ink, and nothing else, in its own box along the line.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "media/raster/blits.h"
#include "media/text/draw_font.h"
#include "platform/system/locale.h"
#include "scratch_files.h"
#include "testkit/font_writer.h"

namespace {

using fuzz::Input;

struct Size {
  int32_t Pixels;
  const testkit::FontFormat& Half;
  const testkit::FontFormat& Full;
};

// A code the files address: printable ASCII, or a Big5 pair of the common range.
uint16_t Code(Input& in, bool full) {
  if (!full) return uint16_t(0x21 + in.Byte() % 0x5E);
  const uint8_t lead = uint8_t(0xA4 + in.Byte() % 0x23), pick = in.Byte() % 0x9D;
  return uint16_t(lead << 8 | (pick < 0x3F ? 0x40 + pick : 0xA1 + pick - 0x3F));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (platform::SetSystemLanguageOverride(platform::kLangChineseTraditional), true);
  (void)once;
  Input in{data, size};
  const Size sizes[] = {{12, testkit::kEM0612, testkit::kCM1212}, {16, testkit::kEM0816, testkit::kCM1616}};
  const Size& font = sizes[in.Byte() % 2];

  std::vector<uint16_t> codes(1 + in.Byte() % 8);
  std::map<uint16_t, std::vector<uint8_t>> glyphs;  // code -> coverage
  testkit::FontFileWriter half(font.Half), full(font.Full);
  std::string text;
  for (uint16_t& code : codes) {
    const bool wide = in.Byte() % 2;
    code = Code(in, wide);
    const testkit::FontFormat& format = wide ? font.Full : font.Half;
    std::vector<uint8_t> coverage = in.Bytes(size_t(format.width * format.height));
    coverage.resize(size_t(format.width * format.height));
    for (uint8_t& c : coverage) c &= 1;
    (wide ? full : half).GlyphCoverage(code, coverage);
    glyphs[code] = coverage;
    if (wide) text += char(code >> 8);
    text += char(code & 0xFF);
  }

  fuzz::ScratchFiles& scratch = fuzz::Scratch();
  for (const testkit::FontFileWriter* writer : {&half, &full}) {
    const std::vector<uint8_t> bytes = writer->Bytes();
    scratch.Write("Font/" + std::string(writer->Format().fileName), bytes.data(), bytes.size());
  }
  media::ResetGlyphCellCaches();
  media::ColorKey = 0;
  media::TDrawFont drawer(scratch.Files(), "Font");
  const int32_t width = int32_t(text.size()) * font.Half.width, height = font.Pixels;
  std::vector<uint16_t> target(size_t(width) * height, 0);
  drawer.SetTarget(width, height, target.data());
  if (font.Pixels == 12) {
    drawer.DrawText12(0, 0, text, kWhite, 0, 0);
  } else {
    drawer.DrawText16(0, 0, text, width, height, kWhite, 0, 0);
  }

  int32_t x = 0;
  for (uint16_t code : codes) {
    const bool wide = code > 0xFF;
    const testkit::FontFormat& format = wide ? font.Full : font.Half;
    const std::vector<uint8_t>& coverage = glyphs[code];
    for (int32_t gy = 0; gy < format.height; ++gy)
      for (int32_t gx = 0; gx < format.width; ++gx) {
        const uint16_t want = coverage[size_t(gy * format.width + gx)] ? 0xFFFF : 0;
        if (target[size_t(gy) * width + x + gx] != want) std::abort();
      }
    x += format.width;
  }
  media::ResetGlyphCellCaches();
  return 0;
}
