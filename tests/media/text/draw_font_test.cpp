#include "media/text/draw_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "media/raster/blits.h"
#include "media/raster/raster_trace.h"
#include "platform/system/locale.h"
#include "testkit/font_writer.h"
#include "text_canvas.h"

namespace {

using media::TDrawFont;
using texttest::Canvas;
using texttest::DotPicture;
using texttest::FontFolder;
using texttest::Paint;
using texttest::Painted;

// 1-bit sizes: glyph ink and effect colour as written.
const std::map<uint16_t, char> kLegend{{0x0000, '.'}, {0xFFFF, 'T'}, {0x001F, 'E'}};
// 24-pixel text blends coverage 15 over the pixel: per channel
// c + ((d - c) >> 4), the shift rounding down.
const std::map<uint16_t, char> kLegend24{
    {0x0000, '.'}, {0xEF7D, 'T'},  // white once over black: 29, 59, 29
    {0xF7DE, 't'},                 // white twice: 30, 62, 30
    {0x001D, 'e'},                 // blue once over black: 0, 0, 29
    {0x001F, 'E'},                 // blue filled (underline, box)
    {0xEF7F, 'b'},                 // white once over the blue box: 29, 59, 31
};

const std::string kZhong = "\xA4\xA4";  // 中
const std::string kYi = "\xA4\x40";     // 一, grid index 471
const std::string kSpaceFull = "\xA1\x40";
const std::string kMixed = "A" + kZhong;

// Fonts whose glyphs are single dots at glyph-specific places, so every pass
// of an effect shows as one pixel. The spaces have dots as well, so that bytes
// drawn as the space can be seen, and so can a full-width space that is not.
void SaveDotFonts(FontFolder& folder) {
  using namespace testkit;
  folder.Save(FontFileWriter(kEM0612).Glyph('A', DotPicture(6, 12, {{1, 2}})).Glyph(' ', DotPicture(6, 12, {{3, 10}})));
  folder.Save(FontFileWriter(kCM1212)
                  .Glyph(0xA4A4, DotPicture(12, 12, {{7, 4}}))
                  .Glyph(0xA440, DotPicture(12, 12, {{2, 8}}))
                  .Glyph(0xA140, DotPicture(12, 12, {{10, 1}})));
  folder.Save(FontFileWriter(kEM0816).Glyph('A', DotPicture(8, 16, {{2, 3}})).Glyph(' ', DotPicture(8, 16, {{5, 14}})));
  folder.Save(FontFileWriter(kCM1616)
                  .Glyph(0xA4A4, DotPicture(16, 16, {{9, 5}}))
                  .Glyph(0xA440, DotPicture(16, 16, {{4, 12}}))
                  .Glyph(0xA140, DotPicture(16, 16, {{8, 8}})));
  folder.Save(FontFileWriter(kEQ1224)
                  .Glyph('A', DotPicture(12, 24, {{4, 6}}, 'f'))
                  .Glyph(' ', DotPicture(12, 24, {{6, 20}}, 'f')));
  folder.Save(FontFileWriter(kCQ2424)
                  .Glyph(0xA4A4, DotPicture(24, 24, {{13, 9}}, 'f'))
                  .Glyph(0xA440, DotPicture(24, 24, {{3, 15}}, 'f'))
                  .Glyph(0xA140, DotPicture(24, 24, {{20, 2}}, 'f')));
}

// Every glyph fully inked, so each pass reaches the edges of its glyph box.
void SaveSolidFonts(FontFolder& folder) {
  using namespace testkit;
  for (const FontFormat* format : AllFontFormats()) {
    const char ink = format->bitsPerPixel == 1 ? '#' : 'f';
    const std::vector<std::string> solid(size_t(format->height), std::string(size_t(format->width), ink));
    FontFileWriter writer(*format);
    if (format->fullWidth) {
      writer.Glyph(0xA4A4, solid);
    } else {
      writer.Glyph('A', solid);
    }
    folder.Save(writer);
  }
}

void Draw(TDrawFont& font, int size, int x, int y, const std::string& text, uint8_t effect, int wrap = 1000,
          int lineHeight = 30, TColor ink = kWhite, TColor fx = kBlue) {
  if (size == 12) font.DrawText12(x, y, text, ink, fx, effect);
  if (size == 16) font.DrawText16(x, y, text, wrap, lineHeight, ink, fx, effect);
  if (size == 24) font.DrawText24(x, y, text, wrap, lineHeight, ink, fx, effect);
}

class DrawFontTest : public ::testing::Test {
 protected:
  DrawFontTest() {
    media::ResetGlyphCellCaches();
    media::ColorKey = 0;
    platform::SetSystemLanguageOverride(platform::kLangChineseTraditional);
  }
  ~DrawFontTest() override { platform::SetSystemLanguageOverride(std::nullopt); }

  // Draws on a fresh canvas of w x h.
  Canvas Render(TDrawFont& font, int w, int h, int size, int x, int y, const std::string& text, uint8_t effect,
                int wrap = 1000, int lineHeight = 30) {
    Canvas canvas(w, h);
    font.SetTarget(w, h, canvas.Pixels());
    Draw(font, size, x, y, text, effect, wrap, lineHeight);
    EXPECT_TRUE(canvas.GuardsIntact());
    return canvas;
  }

  FontFolder folder_;
};

// ---- the fixture files themselves ----

TEST(FontFileLayout, TestKitWritesTheDocumentedRecords) {
  using namespace testkit;
  const struct {
    const FontFormat* format;
    size_t size;
  } sizes[] = {{&kEM0612, 864},    {&kCM1212, 251514}, {&kEM0816, 1536},
               {&kCM1616, 447136}, {&kEQ1224, 13824},  {&kCQ2424, 4250304}};
  for (const auto& s : sizes) EXPECT_EQ(FontFileWriter(*s.format).Bytes().size(), s.size);

  // A440 is glyph 471: bytes 15072..15103 of the 16-pixel full-width file.
  std::vector<std::string> corners = DotPicture(16, 16, {{0, 0}, {15, 15}});
  const auto full = FontFileWriter(kCM1616).Glyph(0xA440, corners).Bytes();
  EXPECT_EQ(full[15072], 0x80);
  EXPECT_EQ(full[15103], 0x01);
  EXPECT_EQ(std::count(full.begin(), full.end(), 0), std::ptrdiff_t(full.size() - 2));

  // 1 bit: one stream, the second row of a 6-pixel glyph starts at bit 0x02.
  const auto half = FontFileWriter(kEM0612).Glyph('!', DotPicture(6, 12, {{0, 1}})).Bytes();
  EXPECT_EQ(half[9], 0x02);
  // 4 bits: rows of width / 2 bytes, the left pixel in the high nibble.
  const auto large = FontFileWriter(kEQ1224).Glyph('!', DotPicture(12, 24, {{0, 0}, {3, 1}}, 'a')).Bytes();
  EXPECT_EQ(large[144], 0xA0);
  EXPECT_EQ(large[144 + 7], 0x0A);

  EXPECT_EQ(FontFileWriter(kEM0612).Truncate(100).Bytes().size(), 100u);
  EXPECT_THROW(FontFileWriter(kCM1616).Glyph(0xFA40, corners), std::invalid_argument);
  EXPECT_THROW(FontFileWriter(kEM0612).Glyph('A', corners), std::invalid_argument);
}

// ---- helpers ----

TEST(ColorToRGB565, TakesTheTopBitsOfEachChannel) {
  const struct {
    TColor color;
    uint16_t pixel;
  } cases[] = {
      {0x000000, 0x0000}, {0xFFFFFF, 0xFFFF}, {0x0000FF, 0xF800}, {0x00FF00, 0x07E0},   {0xFF0000, 0x001F},
      {0x080808, 0x0841}, {0x070307, 0x0000}, {0x123456, 0x51A2}, {0xFF0000FF, 0xF800},  // bits above the 24-bit colour
                                                                                         // are ignored
  };
  for (const auto& c : cases) {
    EXPECT_EQ(media::ColorToRGB565(c.color), c.pixel) << std::hex << c.color;
  }
}

TEST(GlyphOffset, AddressesTheHalfWidthCodesAndTheBig5Grid) {
  const struct {
    uint8_t lead, trail;
    int size;
    bool doubleByte;
    int32_t offset;
  } cases[] = {
      {0xA4, 0x40, 16, true, 15072},    // glyph 471
      {0xA1, 0xA1, 16, true, 63 * 32},  // first column of the upper trail range
      {0xA1, 0x40, 16, true, 0},        // the full-width space
      {0xA1, 0x7E, 12, true, 62 * 18},  // last column of the lower trail range
      {0xF9, 0xFE, 12, true, (88 * 157 + 156) * 18},
      {0xFE, 0xFE, 24, true, (93 * 157 + 156) * 288},
      {0xA4, 0x80, 16, true, 0},  // trail between the ranges
      {0xA4, 0x3F, 16, true, 0},
      {0xA0, 0xA1, 16, true, 0},  // lead below the grid
      {'A', 0, 12, false, 33 * 9},
      {'A', 0, 16, false, 33 * 16},
      {'A', 0, 24, false, 33 * 144},
      {0x7F, 0, 16, false, 95 * 16},
      {0x0D, 0, 16, false, 0},  // control characters use the space
      {0x80, 0, 12, false, 0},
      {0xFF, 0, 24, false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(media::GlyphOffset(c.lead, c.trail, c.size, c.doubleByte), c.offset)
        << std::hex << int(c.lead) << " " << int(c.trail) << std::dec << " size " << c.size;
  }
}

TEST(PlotGlyphBits, ReadsOneUnpaddedStreamAndClipsEveryEdge) {
  // 6 x 12 glyph: stream bit 0 is (0, 0), bit 6 (value 0x02 of the first
  // byte) starts the second row, bit 71 is (5, 11).
  std::vector<uint8_t> bits(9, 0);
  bits[0] = 0x82;
  bits[8] = 0x01;
  const struct {
    const char* name;
    int x0, y0;
    size_t bytes;
    std::initializer_list<Paint> expected;
  } cases[] = {
      {"inside", 1, 1, 9, {{'T', 1, 1}, {'T', 1, 2}, {'T', 6, 12}}},
      {"top left", -1, -1, 9, {{'T', 4, 10}}},
      {"bottom right", 3, 3, 9, {{'T', 3, 3}, {'T', 3, 4}}},
      {"short record", 1, 1, 8, {}},
  };
  for (const auto& c : cases) {
    Canvas canvas(8, 14);
    media::PlotGlyphBits(8, 14, canvas.Pixels(), std::span(bits.data(), c.bytes), c.x0, c.y0, 0xFFFF, 6, 12);
    EXPECT_EQ(canvas.Art(kLegend), Painted(8, 14, kLegend, c.expected).Art(kLegend)) << c.name;
    EXPECT_TRUE(canvas.GuardsIntact()) << c.name;
  }
}

TEST(BlendGlyphNibbles, MixesEachChannelBySixteenthsRoundingDown) {
  // Coverages 0, 1, 8, 15 of red over cyan (0, 63, 31).
  const std::vector<uint8_t> record{0x01, 0x8F};
  const struct {
    TColor color;
    uint16_t expected[4];
  } cases[] = {
      // red 31: 31 + ((0 - 31) * (16 - a) >> 4); green 0 + (63 * (16 - a) >> 4)
      {0x0000FF, {0x07FF, 0x0F7D, 0x7BEF, 0xE861}},
      // bits above the colour do not leak into the blue channel
      {0xFF0000FF, {0x07FF, 0x0F7D, 0x7BEF, 0xE861}},
  };
  for (const auto& c : cases) {
    Canvas canvas(4, 1, 0x07FF);
    media::BlendGlyphNibbles(canvas.Pixels(), 4, 1, 8, record, 0, 0, c.color, 4, 1);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(canvas.At(x, 0), c.expected[x]) << x;
  }
}

TEST(BlendGlyphNibbles, DrawsOnlyTheInTargetPart) {
  // A solid 4 x 2 glyph hanging over each edge of a 3 x 3 target.
  const std::vector<uint8_t> record(4, 0xFF);
  const struct {
    int x0, y0;
    std::initializer_list<Paint> expected;
  } cases[] = {
      {-2, -1, {{'T', 0, 0, 1, 0}}},
      {1, 2, {{'T', 1, 2, 2, 2}}},
      {-4, 0, {}},
      {0, 3, {}},
  };
  const std::map<uint16_t, char> legend{{0, '.'}, {0xEF7D, 'T'}};
  for (const auto& c : cases) {
    Canvas canvas(3, 3);
    media::BlendGlyphNibbles(canvas.Pixels(), 3, 3, 6, record, c.x0, c.y0, kWhite, 4, 2);
    EXPECT_EQ(canvas.Art(legend), Painted(3, 3, legend, c.expected).Art(legend)) << c.x0 << "," << c.y0;
    EXPECT_TRUE(canvas.GuardsIntact());
  }
}

// ---- the three sizes with every effect ----

struct EffectCase {
  uint8_t effect;
  std::initializer_list<Paint> expected;
};

TEST_F(DrawFontTest, TwelvePixelMixedTextWithEachEffect) {
  SaveDotFonts(folder_);
  auto font = folder_.Load();
  // "A中" at (1, 1): A's dot at (2, 3), 中 drawn at x 7 with its dot at (14, 5).
  const EffectCase cases[] = {
      {0, {{'T', 2, 3}, {'T', 14, 5}}},
      {1, {{'E', 2, 4, 3, 4}, {'E', 14, 6, 15, 6}, {'T', 2, 3}, {'T', 14, 5}}},
      {2, {{'E', 1, 2, 3, 4}, {'E', 13, 4, 15, 6}, {'T', 2, 3}, {'T', 14, 5}}},
      {3, {{'T', 2, 3}, {'T', 14, 5}}},
      {4, {{'T', 2, 3}, {'T', 14, 5}, {'E', 1, 12, 18, 12}}},
      {5, {{'E', 1, 1, 18, 12}, {'T', 2, 3}, {'T', 14, 5}}},
      {6, {}},
  };
  for (const auto& c : cases) {
    const Canvas canvas = Render(*font, 20, 14, 12, 1, 1, kMixed, c.effect);
    EXPECT_EQ(canvas.Art(kLegend), Painted(20, 14, kLegend, c.expected).Art(kLegend)) << "effect " << int(c.effect);
  }
}

TEST_F(DrawFontTest, SixteenPixelMixedTextWithEachEffect) {
  SaveDotFonts(folder_);
  auto font = folder_.Load();
  // "A中" at (2, 2): A's cell covers (1..10, 1..18) with its dot at (4, 5);
  // 中's cell covers (9..26, 1..18) with its dot at (19, 7).
  const EffectCase cases[] = {
      {0, {{'T', 4, 5}, {'T', 19, 7}}},
      {1, {{'E', 4, 6, 5, 6}, {'E', 19, 8, 20, 8}, {'T', 4, 5}, {'T', 19, 7}}},
      {2, {{'E', 3, 4, 5, 6}, {'E', 18, 6, 20, 8}, {'T', 4, 5}, {'T', 19, 7}}},
      {3, {{'T', 5, 6}, {'T', 19, 7}}},  // only the half-width glyph moves
      {4, {{'E', 1, 18, 26, 18}, {'T', 4, 5}, {'T', 19, 7}}},
      {5, {{'E', 1, 1, 26, 18}, {'T', 4, 5}, {'T', 19, 7}}},
      {6, {}},
  };
  for (const auto& c : cases) {
    const Canvas canvas = Render(*font, 30, 21, 16, 2, 2, kMixed, c.effect);
    EXPECT_EQ(canvas.Art(kLegend), Painted(30, 21, kLegend, c.expected).Art(kLegend)) << "effect " << int(c.effect);
  }
}

TEST_F(DrawFontTest, TwentyFourPixelMixedTextWithEachEffect) {
  SaveDotFonts(folder_);
  auto font = folder_.Load();
  // "A中" at (1, 1): A's dot at (5, 7), 中 drawn at x 13 with its dot at (26, 10);
  // three bytes make the underline and box 36 pixels wide.
  const EffectCase cases[] = {
      {0, {{'t', 5, 7}, {'t', 26, 10}}},
      {1, {{'e', 5, 8, 6, 8}, {'e', 26, 11, 27, 11}, {'t', 5, 7}, {'t', 26, 10}}},
      {2, {{'e', 4, 6, 6, 8}, {'e', 25, 9, 27, 11}, {'T', 5, 7}, {'T', 26, 10}}},
      {3, {{'T', 5, 7}, {'T', 26, 10}}},
      {4, {{'T', 5, 7}, {'T', 26, 10}, {'E', 1, 24, 36, 24}}},
      {5, {{'E', 1, 1, 36, 24}, {'b', 5, 7}, {'b', 26, 10}}},
      {6, {}},
  };
  for (const auto& c : cases) {
    const Canvas canvas = Render(*font, 40, 27, 24, 1, 1, kMixed, c.effect);
    EXPECT_EQ(canvas.Art(kLegend24), Painted(40, 27, kLegend24, c.expected).Art(kLegend24))
        << "effect " << int(c.effect);
  }
}

// ---- layout rules of each size ----

struct LayoutCase {
  const char* name;
  int x, y;
  std::string text;
  uint8_t effect;
  int wrap, lineHeight;
  std::initializer_list<Paint> expected;
};

TEST_F(DrawFontTest, TwelvePixelTextIsOneLineOfSixPixelBytes) {
  SaveDotFonts(folder_);
  auto font = folder_.Load();
  // A's dot is at (1, 2) of its glyph, the space's at (3, 10).
  const LayoutCase cases[] = {
      {"CR and LF are spaces on the line",
       0,
       0,
       "A\r\nA",
       0,
       0,
       0,
       {{'T', 1, 2}, {'T', 9, 10}, {'T', 15, 10}, {'T', 19, 2}}},
      {"a lone lead byte is a space", 0, 0, "A\xA4", 0, 0, 0, {{'T', 1, 2}, {'T', 9, 10}}},
      {"bytes outside a pair are spaces",
       0,
       0,
       "\x81"
       "A\xFA\xA1",
       0,
       0,
       0,
       {{'T', 3, 10}, {'T', 7, 2}, {'T', 15, 10}, {'T', 21, 10}}},
      {"a zero byte ends the text", 0, 0, std::string("A\0A", 3), 0, 0, 0, {{'T', 1, 2}}},
      {"the full-width space is a glyph", 0, 0, kSpaceFull, 0, 0, 0, {{'T', 10, 1}}},
      {"clipped at the right edge", 18, 0, "AA", 0, 0, 0, {{'T', 19, 2}}},
      // A pass whose pen lies off the target is left out whole; the box is
      // clipped instead.
      {"X below 0: the box from column 0, no glyph", -1, 0, "A", 5, 0, 0, {{'E', 0, 0, 4, 11}}},
      {"Y below 0: the box from row 0, no glyph", 0, -1, "A", 5, 0, 0, {{'E', 0, 0, 5, 10}}},
      {"X past the right edge draws nothing", 24, 0, "A", 5, 0, 0, {}},
      {"Y past the bottom draws nothing", 0, 14, "A", 5, 0, 0, {}},
      {"an outline on the left and top edges loses the passes that start off the target",
       0,
       0,
       "A",
       2,
       0,
       0,
       {{'E', 2, 2}, {'E', 2, 3}, {'E', 1, 3}, {'T', 1, 2}}},
      {"the underline of a text cut at the left starts at column 0", -2, 0, "AA", 4, 0, 0, {{'E', 0, 11, 9, 11}}},
  };
  for (const auto& c : cases) {
    const Canvas canvas = Render(*font, 24, 14, 12, c.x, c.y, c.text, c.effect);
    EXPECT_EQ(canvas.Art(kLegend), Painted(24, 14, kLegend, c.expected).Art(kLegend)) << c.name;
  }
}

TEST_F(DrawFontTest, SixteenPixelTextWrapsBeforeTheCharacterThatWouldPass) {
  SaveDotFonts(folder_);
  auto font = folder_.Load();
  // At (2, 2): A's dot lands at (4 + J, 5 + K), 中's at (11 + J, 7 + K), the
  // space's at (7 + J, 16 + K), for pen offset J and line top K.
  const std::string ya = "A" + kSpaceFull + "A";
  const LayoutCase cases[] = {
      {"wrap below 16 starts every full-width character on a new line",
       2,
       2,
       kZhong + kZhong,
       0,
       15,
       10,
       {{'T', 11, 17}, {'T', 11, 27}}},
      {"line height 0 puts them on one spot", 2, 2, kZhong + kZhong, 0, 15, 0, {{'T', 11, 7}}},
      {"a wrap width equal to the text's width keeps one line",
       2,
       2,
       "AAA",
       0,
       24,
       10,
       {{'T', 4, 5}, {'T', 12, 5}, {'T', 20, 5}}},
      {"a half-width character that would pass wraps",
       2,
       2,
       "AAA",
       0,
       23,
       10,
       {{'T', 4, 5}, {'T', 12, 5}, {'T', 4, 15}}},
      {"one full-width character fills 16", 2, 2, "A" + kZhong, 0, 24, 10, {{'T', 4, 5}, {'T', 19, 7}}},
      {"a full-width character that would pass wraps", 2, 2, "A" + kZhong, 0, 23, 10, {{'T', 4, 5}, {'T', 11, 17}}},
      {"CR and LF are spaces", 2, 2, "A\r\nA", 0, 1000, 10, {{'T', 4, 5}, {'T', 15, 16}, {'T', 23, 16}, {'T', 28, 5}}},
      {"a lone lead byte is a space", 2, 2, "A\xA4", 0, 1000, 10, {{'T', 4, 5}, {'T', 15, 16}}},
      {"drawn and clipped at X = -5", -5, 2, "AA", 0, 1000, 10, {{'T', 5, 5}}},
      {"the full-width space leaves a gap in the underline",
       2,
       2,
       ya,
       4,
       1000,
       10,
       {{'E', 1, 18, 10, 18}, {'E', 25, 18, 34, 18}, {'T', 4, 5}, {'T', 28, 5}}},
      {"and in the box", 2, 2, ya, 5, 1000, 10, {{'E', 1, 1, 10, 18}, {'E', 25, 1, 34, 18}, {'T', 4, 5}, {'T', 28, 5}}},
      {"an empty text draws no box", 2, 2, "", 5, 1000, 10, {}},
      {"nor does a text of spaces and control bytes", 2, 2, " \r\n \t ", 5, 1000, 10, {}},
  };
  for (const auto& c : cases) {
    const Canvas canvas = Render(*font, 40, 40, 16, c.x, c.y, c.text, c.effect, c.wrap, c.lineHeight);
    EXPECT_EQ(canvas.Art(kLegend), Painted(40, 40, kLegend, c.expected).Art(kLegend)) << c.name;
  }
}

TEST_F(DrawFontTest, TwentyFourPixelTextWrapsAfterTheCharacterThatPassed) {
  SaveDotFonts(folder_);
  auto font = folder_.Load();
  // Effect 3 (one pass). A's dot lands at (x + 4, y + 6), 中's at (x + 13, y + 9).
  const std::string six = kZhong + kZhong + kZhong + kZhong + kZhong + kZhong;
  const LayoutCase cases[] = {
      {"five characters stay on line one, the fifth crossing 100",
       0,
       0,
       six,
       3,
       100,
       26,
       {{'T', 13, 9}, {'T', 37, 9}, {'T', 61, 9}, {'T', 85, 9}, {'T', 109, 9}, {'T', 13, 35}}},
      {"a line reaching the wrap width exactly goes on",
       0,
       0,
       six,
       3,
       96,
       26,
       {{'T', 13, 9}, {'T', 37, 9}, {'T', 61, 9}, {'T', 85, 9}, {'T', 109, 9}, {'T', 13, 35}}},
      // A pass whose pen lies off the target is left out whole; the box
      // starts its width at column 0.
      {"X below 0: the box from column 0, no glyph", -1, 0, "A", 5, 100, 26, {{'E', 0, 0, 11, 23}}},
      {"Y below 0: the box from row 0, no glyph", 0, -1, "A", 5, 100, 26, {{'E', 0, 0, 11, 22}}},
      {"a text reaching past the bottom: the box to the last row, no glyph",
       0,
       38,
       "A",
       5,
       100,
       26,
       {{'E', 0, 38, 11, 60}}},
      {"a shadow that would reach past the bottom is left out", 0, 37, "A", 1, 100, 26, {{'t', 4, 43}}},
      {"a lone lead byte ends the text", 0, 0, "A\xA4", 3, 100, 26, {{'T', 4, 6}}},
      {"so does a lead byte before a zero byte", 0, 0, std::string("\xA4\0A", 3), 3, 100, 26, {}},
      {"a pair outside the grid draws nothing but advances",
       0,
       0,
       "\x81\x40"
       "A",
       3,
       100,
       26,
       {{'T', 28, 6}}},
      {"control bytes draw nothing and break no line", 0, 0, "\r\nA", 3, 100, 26, {{'T', 28, 6}}},
      {"the space is a glyph", 0, 0, " ", 3, 100, 26, {{'T', 6, 20}}},
      {"the full-width space too, boxed", 0, 0, kSpaceFull, 5, 100, 26, {{'E', 0, 0, 23, 23}, {'b', 20, 2}}},
      {"a zero byte ends the text", 0, 0, std::string("A\0A", 3), 3, 100, 26, {{'T', 4, 6}}},
      {"a character one pixel too wide for the target ends the text",
       95,
       0,
       "A" + kZhong + "A",
       3,
       1000,
       26,
       {{'T', 99, 6}}},
      {"a line that does not fit ends the text", 0, 0, kZhong + kZhong, 3, 10, 40, {{'T', 13, 9}}},
      {"the underline lies on the first line, as long as the text",
       0,
       0,
       kZhong + kZhong,
       4,
       10,
       26,
       {{'T', 13, 9}, {'T', 13, 35}, {'E', 0, 23, 47, 23}}},
  };
  for (const auto& c : cases) {
    const Canvas canvas = Render(*font, 130, 61, 24, c.x, c.y, c.text, c.effect, c.wrap, c.lineHeight);
    EXPECT_EQ(canvas.Art(kLegend24), Painted(130, 61, kLegend24, c.expected).Art(kLegend24)) << c.name;
  }
}

TEST_F(DrawFontTest, SixteenPixelCellKeyIsTransparentAndOtherColoursAreNot) {
  SaveDotFonts(folder_);
  auto font = folder_.Load();
  const std::map<uint16_t, char> legend{{0x1234, '.'}, {0x0000, 'K'}, {0xFFFF, 'T'}};
  const struct {
    const char* name;
    TColor ink, fx;
    uint8_t effect;
    std::initializer_list<Paint> expected;
  } cases[] = {
      {"text in the key colour vanishes", 0x080808, kWhite, 1, {{'T', 3, 4, 4, 4}}},
      {"a box in the key colour vanishes", kWhite, 0x080808, 5, {{'T', 3, 3}}},
      {"black text is drawn", 0x000000, kWhite, 0, {{'K', 3, 3}}},
  };
  for (const auto& c : cases) {
    Canvas canvas(12, 20, 0x1234);
    font->SetTarget(12, 20, canvas.Pixels());
    font->DrawText16(1, 0, "A", 1000, 18, c.ink, c.fx, c.effect);
    EXPECT_EQ(canvas.Art(legend), Painted(12, 20, legend, c.expected).Art(legend)) << c.name;
    EXPECT_EQ(media::ColorKey, 0) << c.name;
  }
}

// ---- clipping at the four edges ----

TEST_F(DrawFontTest, EveryEffectDrawsExactlyItsInTargetPart) {
  SaveSolidFonts(folder_);
  auto font = folder_.Load();
  // Each drawing on a small target must equal the same drawing on a larger
  // one, cut to the small target's window.
  constexpr int kW = 40, kH = 30, kMargin = 30;
  // 16-pixel cells at the edges are clipped; 12- and 24-pixel passes are
  // placed where none of them starts off the target (a pass that does is
  // left out whole, tested with the layout rules).
  const struct {
    int size, x, y;
  } places[] = {
      {12, 1, 1},   {12, 25, 22},  {12, 38, 28}, {16, 0, 0}, {16, -5, -5},
      {16, 25, 20}, {16, -30, 25}, {24, 1, 1},   {24, 1, 5}, {24, 3, 1},
  };
  for (const auto& p : places) {
    for (uint8_t effect = 0; effect <= 5; ++effect) {
      Canvas small(kW, kH), large(kW + 2 * kMargin, kH + 2 * kMargin);
      font->SetTarget(kW, kH, small.Pixels());
      Draw(*font, p.size, p.x, p.y, kMixed, effect);
      font->SetTarget(large.W(), large.H(), large.Pixels());
      Draw(*font, p.size, p.x + kMargin, p.y + kMargin, kMixed, effect);
      const auto& legend = p.size == 24 ? kLegend24 : kLegend;
      EXPECT_TRUE(small.GuardsIntact()) << p.size << " at " << p.x << "," << p.y;
      EXPECT_EQ(small.Art(legend), large.Crop(kMargin, kMargin, kW, kH).Art(legend))
          << p.size << " at " << p.x << "," << p.y << " effect " << int(effect);
      EXPECT_TRUE(small == large.Crop(kMargin, kMargin, kW, kH));
    }
  }
}

// ---- kept line pictures ----

// A background where every pixel differs from its neighbours, so a keyed
// copy that lets a wrong pixel through shows.
Canvas Patterned(int w, int h) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.Set(x, y, static_cast<uint16_t>((x * 2654435761u + y * 40503u) >> 7 | 1));
  return c;
}

// A line drawn from its kept picture equals the same line drawn cell by cell,
// the first time (when the picture is made) and the next; with glyphs that
// fill their cells, so neighbouring cells and the effect passes overlap, on
// every edge of the target, and in the cell key's own colour.
TEST_F(DrawFontTest, AKeptLineLeavesTheSamePixelsAsItsCells) {
  SaveSolidFonts(folder_);
  auto font = folder_.Load();
  constexpr int kW = 48, kH = 30;
  const std::string texts[] = {kMixed, "AAA", kZhong + kZhong + "A", "A A"};
  const struct { int x, y; } places[] = {{3, 4}, {0, 0}, {-5, -5}, {30, 20}, {-30, 25}, {40, 29}, {-500, 3}, {3, 600}};
  const TColor inks[] = {kWhite, 0x080808};  // the second is the cell key
  for (const std::string& text : texts) {
    for (const auto& p : places) {
      for (const TColor ink : inks) {
        for (uint8_t effect = 0; effect <= 5; ++effect) {
          Canvas cells = Patterned(kW, kH), first = cells, next = cells;
          font->SetTarget(kW, kH, cells.Pixels());
          font->DrawText16(p.x, p.y, text, 1000, 18, ink, kBlue, effect);
          font->SetTarget(kW, kH, first.Pixels());
          font->DrawKeptLine16(p.x, p.y, text, 1000, 18, ink, kBlue, effect);
          font->SetTarget(kW, kH, next.Pixels());
          font->DrawKeptLine16(p.x, p.y, text, 1000, 18, ink, kBlue, effect);
          EXPECT_TRUE(first == cells && next == cells && next.GuardsIntact())
              << text.size() << " bytes at " << p.x << "," << p.y << " ink " << ink << " effect " << int(effect);
          EXPECT_EQ(media::ColorKey, 0);
        }
      }
    }
  }
}

// The 12-pixel line from its kept picture equals the line drawn glyph by
// glyph, made and then copied, with every effect, on every edge (a pen off
// the target draws nothing either way), in the picture key's own colour, and
// after a change of text or colour.
TEST_F(DrawFontTest, AKeptTwelvePixelLineLeavesTheSamePixelsAsItsGlyphs) {
  SaveSolidFonts(folder_);
  auto font = folder_.Load();
  constexpr int kW = 48, kH = 30;
  const std::string texts[] = {kMixed, "AAA", kZhong + kZhong + "A", "A A", std::string("A\0A", 3)};
  const struct { int x, y; } places[] = {{3, 4}, {0, 0}, {1, 1}, {30, 20}, {40, 25}, {47, 29}, {-1, 3}, {3, 30}};
  const TColor inks[] = {kWhite, 0x080808};  // the second is the picture key's first choice
  for (const std::string& text : texts) {
    for (const auto& p : places) {
      for (const TColor ink : inks) {
        for (uint8_t effect = 0; effect <= 6; ++effect) {
          Canvas glyphs = Patterned(kW, kH), first = glyphs, next = glyphs;
          font->SetTarget(kW, kH, glyphs.Pixels());
          font->DrawText12(p.x, p.y, text, ink, kBlue, effect);
          font->SetTarget(kW, kH, first.Pixels());
          font->DrawKeptLine12(p.x, p.y, text, ink, kBlue, effect);
          font->SetTarget(kW, kH, next.Pixels());
          font->DrawKeptLine12(p.x, p.y, text, ink, kBlue, effect);
          EXPECT_TRUE(first == glyphs && next == glyphs && next.GuardsIntact())
              << text.size() << " bytes at " << p.x << "," << p.y << " ink " << ink << " effect " << int(effect);
          EXPECT_EQ(media::ColorKey, 0);
        }
      }
    }
  }
}

// A text that does not fit its wrap width is drawn cell by cell, wrapped, and
// keeps no picture.
TEST_F(DrawFontTest, AKeptLineThatWrapsIsDrawnAsCells) {
  SaveSolidFonts(folder_);
  auto font = folder_.Load();
  Canvas cells = Patterned(40, 50), kept = cells;
  font->SetTarget(40, 50, cells.Pixels());
  font->DrawText16(2, 2, "AAAA", 20, 20, kWhite, kBlue, 1);
  font->SetTarget(40, 50, kept.Pixels());
  font->DrawKeptLine16(2, 2, "AAAA", 20, 20, kWhite, kBlue, 1);
  EXPECT_TRUE(kept == cells);
  EXPECT_EQ(font->KeptLines(), 0u);
}

// The picture follows the text, its colours and its effect from the next
// draw; past the bound the least recently drawn goes and is made again when
// drawn. The target sees only the picture's copies, never the making.
TEST_F(DrawFontTest, AKeptLineFollowsItsTextAndColoursAndStaysBounded) {
  SaveDotFonts(folder_);
  auto font = folder_.Load();
  struct Recorder final : media::TRasterTrace {
    void Note(const media::TRasterCall& call) override { Dst.push_back(call.Dst); }
    std::vector<const void*> Dst;
  } recorder;
  const auto same = [&](const std::string& text, TColor ink, uint8_t effect) {
    Canvas cells = Patterned(40, 24), kept = cells;
    font->SetTarget(40, 24, cells.Pixels());
    font->DrawText16(4, 3, text, 1000, 18, ink, kBlue, effect);
    font->SetTarget(40, 24, kept.Pixels());
    recorder.Dst.clear();
    media::RasterTrace = &recorder;
    font->DrawKeptLine16(4, 3, text, 1000, 18, ink, kBlue, effect);
    media::RasterTrace = nullptr;
    EXPECT_EQ(recorder.Dst, std::vector<const void*>{kept.Pixels()});
    return kept == cells;
  };
  EXPECT_TRUE(same("AA", kWhite, 1));
  EXPECT_TRUE(same("A" + kZhong, kWhite, 1)) << "a new name";
  EXPECT_TRUE(same("A" + kZhong, 0x00FF00, 1)) << "a new colour";
  EXPECT_TRUE(same("A" + kZhong, 0x00FF00, 5)) << "a new effect";
  EXPECT_EQ(font->KeptLines(), 4u);
  Canvas crowd(40, 24);
  font->SetTarget(40, 24, crowd.Pixels());
  for (uint32_t i = 0; i < TDrawFont::kKeptLineBound + 20; ++i) {
    const TColor distinct = (i % 32) << 3 | (i / 32) << 10;  // a colour of its own in 16 bits
    font->DrawKeptLine16(4, 3, "A", 1000, 18, distinct, 0, 0);
  }
  EXPECT_EQ(font->KeptLines(), TDrawFont::kKeptLineBound);
  EXPECT_TRUE(same("AA", kWhite, 1)) << "made again after it went";
}

// ---- short and missing font files ----

TEST_F(DrawFontTest, ShortFontFilesNeverReadPastTheirEnd) {
  using namespace testkit;
  const std::string text = "A" + kYi + "A";
  const struct {
    const char* name;
    const FontFormat* cut;
    size_t length;
    int size;
    std::initializer_list<Paint> expected;
  } cases[] = {
      // 12 and 24 pixels: the glyph whose record lies past the end draws nothing.
      {"12-pixel full-width", &kCM1212, 471 * 18 + 17, 12, {{'T', 1, 2}, {'T', 19, 2}}},
      {"12-pixel half-width", &kEM0612, 33 * 9 + 4, 12, {{'T', 8, 8}}},
      {"24-pixel full-width", &kCQ2424, 471 * 288 + 287, 24, {{'T', 4, 6}, {'T', 40, 6}}},
      // 16 pixels: a cell that cannot be prepared ends the text.
      {"16-pixel full-width", &kCM1616, 471 * 32 + 31, 16, {{'T', 2, 3}}},
      {"16-pixel half-width", &kEM0816, 33 * 16 + 15, 16, {}},
  };
  for (const auto& c : cases) {
    FontFolder folder;
    SaveDotFonts(folder);
    // Overwrite one file with a copy cut inside the record it needs.
    FontFileWriter cut(*c.cut);
    if (c.cut->fullWidth) {
      cut.Glyph(0xA440, DotPicture(c.cut->width, c.cut->height, {{1, 1}}, c.cut->bitsPerPixel == 1 ? '#' : 'f'));
    } else {
      cut.Glyph('A', DotPicture(c.cut->width, c.cut->height, {{1, 1}}, c.cut->bitsPerPixel == 1 ? '#' : 'f'));
    }
    folder.Save(cut.Truncate(c.length));
    auto font = folder.Load();
    media::ResetGlyphCellCaches();
    const auto& legend = c.size == 24 ? kLegend24 : kLegend;
    const uint8_t effect = c.size == 24 ? 3 : 0;
    const Canvas canvas = Render(*font, 60, 26, c.size, 0, 0, text, effect);
    EXPECT_EQ(canvas.Art(legend), Painted(60, 26, legend, c.expected).Art(legend)) << c.name;
  }
}

TEST_F(DrawFontTest, MissingFontFilesDrawEffectsButNoGlyphs) {
  auto font = folder_.Load();  // an empty Font folder
  const struct {
    int size;
    std::initializer_list<Paint> expected;
  } cases[] = {
      {12, {{'E', 0, 0, 17, 11}}},
      {16, {}},  // the first cell fails and ends the text
      {24, {{'E', 0, 0, 35, 23}}},
  };
  for (const auto& c : cases) {
    const Canvas canvas = Render(*font, 40, 26, c.size, 0, 0, kMixed, 5);
    EXPECT_EQ(canvas.Art(kLegend), Painted(40, 26, kLegend, c.expected).Art(kLegend)) << c.size;
  }
  // The failed cell is left empty.
  const auto& half = media::HalfWidthGlyphCells();
  EXPECT_EQ(half.Counter(), 1);
  EXPECT_EQ(half.Entry(1).GlyphOffset, -1);
}

// ---- the glyph-cell caches ----

TEST(LookupGlyphCell, ReplacesInCyclicOrderStartingAtEntryOne) {
  media::TGlyphCellCache cache(3);
  auto key = [](int32_t offset) { return media::TGlyphCellKey{offset, 1, 2, 0}; };
  auto fill = [&](int32_t offset) {
    const auto found = media::LookupGlyphCell(cache, key(offset));
    EXPECT_FALSE(found.Hit);
    cache.Store(found.Index, key(offset));
    return found.Index;
  };
  EXPECT_EQ(fill(10), 1);
  EXPECT_EQ(fill(20), 2);
  EXPECT_EQ(fill(30), 0);
  const auto hit = media::LookupGlyphCell(cache, key(20));
  EXPECT_TRUE(hit.Hit);
  EXPECT_EQ(hit.Index, 2);
  // The fourth key takes entry 1 and its old key is gone.
  EXPECT_EQ(fill(40), 1);
  EXPECT_TRUE(media::LookupGlyphCell(cache, key(40)).Hit);
  const auto gone = media::LookupGlyphCell(cache, key(10));
  EXPECT_FALSE(gone.Hit);
  EXPECT_EQ(gone.Index, 2);  // the miss frees the next entry in turn...
  EXPECT_EQ(cache.Entry(2).GlyphOffset, -1);
  EXPECT_FALSE(media::LookupGlyphCell(cache, key(20)).Hit);  // ...dropping its key
  // Every part of the key counts.
  for (const media::TGlyphCellKey other :
       {media::TGlyphCellKey{50, 9, 2, 0}, media::TGlyphCellKey{50, 1, 9, 0}, media::TGlyphCellKey{50, 1, 2, 9}}) {
    cache.Reset();
    cache.Store(0, key(50));
    EXPECT_FALSE(media::LookupGlyphCell(cache, other).Hit);
  }
}

TEST(LookupGlyphCell, FindsWhatAScanOfTheEntriesFindsThroughLongRunsOfReplacements) {
  // Few entries and many keys: most look-ups miss and free an entry, so keys
  // leave the index all the time, in every order.
  for (const int32_t count : {1, 5, 13}) {
    media::TGlyphCellCache cache(count);
    uint32_t state = 7;
    for (int32_t step = 0; step < 4000; ++step) {
      state = state * 1103515245u + 12345u;
      const int32_t n = int32_t((state >> 16) % 40);
      const media::TGlyphCellKey key{n % 20, uint32_t(n / 20), 2, uint8_t(n % 3)};
      int32_t scanned = -1;
      for (int32_t i = 0; i < cache.Count() && scanned < 0; ++i)
        if (cache.Entry(i).GlyphOffset >= 0 && cache.Entry(i).Key() == key) scanned = i;
      const auto found = media::LookupGlyphCell(cache, key);
      ASSERT_EQ(found.Hit, scanned >= 0) << count << " step " << step;
      if (found.Hit) {
        ASSERT_EQ(found.Index, scanned) << count << " step " << step;
      } else {
        cache.Store(found.Index, key);
      }
    }
  }
}

TEST_F(DrawFontTest, CachedCellsAreCopiedWithoutRenderingUntilReplaced) {
  // Two renderers whose 中 differ: a cell made with the first and found again
  // while the second draws shows the first one's dot.
  FontFolder otherFolder;
  folder_.Save(testkit::FontFileWriter(testkit::kCM1616).Glyph(0xA4A4, DotPicture(16, 16, {{9, 5}})));
  otherFolder.Save(testkit::FontFileWriter(testkit::kCM1616).Glyph(0xA4A4, DotPicture(16, 16, {{3, 3}})));
  auto first = folder_.Load();
  auto second = otherFolder.Load();
  auto color = [](int i) { return TColor((i & 31) << 3 | ((i >> 5) & 63) << 10); };
  // Which renderer's glyph a drawing in colour i shows.
  auto drawn = [&](TDrawFont& font, int i) {
    Canvas canvas(20, 20, 0x1234);
    font.SetTarget(20, 20, canvas.Pixels());
    font.DrawText16(2, 2, kZhong, 1000, 18, color(i), 0, 0);
    const bool a = canvas.At(11, 7) != 0x1234, b = canvas.At(5, 5) != 0x1234;
    return a && !b ? 'A' : b && !a ? 'B' : '?';
  };
  const auto& cells = media::FullWidthGlyphCells();
  for (int i = 0; i < 400; ++i) ASSERT_EQ(drawn(*first, i), 'A');
  EXPECT_EQ(cells.Entry(1).TextColor, media::ColorToRGB565(color(0)));
  EXPECT_EQ(cells.Entry(0).TextColor, media::ColorToRGB565(color(399)));
  EXPECT_EQ(drawn(*second, 0), 'A');  // a hit, copied as it is
  EXPECT_EQ(drawn(*second, 400), 'B');
  EXPECT_EQ(cells.Entry(1).TextColor, media::ColorToRGB565(color(400)));
  EXPECT_EQ(drawn(*second, 0), 'B');  // replaced: rendered again, into entry 2
  EXPECT_EQ(drawn(*second, 2), 'A');  // entry 3 is still there
  EXPECT_EQ(drawn(*second, 1), 'B');  // entry 2's old cell was replaced
  EXPECT_EQ(media::HalfWidthGlyphCells().Count(), 100);
}

// ---- the colour key around the cell copies ----

TEST_F(DrawFontTest, ColourKeyIsRestoredWhenACopyFails) {
  SaveDotFonts(folder_);
  auto font = folder_.Load();
  Canvas canvas(20, 20);
  font->SetTarget(20, 20, canvas.Pixels());
  // The second cell's place lies past the 32-bit range: the copy fails, the
  // text ends and the cell it was copying is left empty.
  font->DrawText16(INT32_MAX - 4, 0, "AA", 1000, 18, kWhite, kBlue, 0);
  EXPECT_EQ(media::ColorKey, 0);
  EXPECT_EQ(media::HalfWidthGlyphCells().Entry(1).GlyphOffset, -1);
  font->DrawText16(2, 2, kZhong, 0, INT32_MAX, kWhite, kBlue, 0);
  EXPECT_EQ(media::ColorKey, 0);
  EXPECT_EQ(canvas.Art(kLegend), Canvas(20, 20).Art(kLegend));
}

// ---- file names and the simplified-Chinese locale ----

// A font file is read once: a file changed after the first drawing with it
// changes nothing for that renderer, only for a new one.
TEST_F(DrawFontTest, EachFontFileIsReadOnce) {
  using namespace testkit;
  folder_.Save(FontFileWriter(kCM1212).Glyph(0xA4A4, DotPicture(12, 12, {{3, 3}})));
  auto font = folder_.Load();
  const Canvas first = Render(*font, 20, 20, 12, 2, 2, kZhong, 0);
  folder_.Save(FontFileWriter(kCM1212).Glyph(0xA4A4, DotPicture(12, 12, {{7, 7}})));
  EXPECT_EQ(Render(*font, 20, 20, 12, 2, 2, kZhong, 0).Art(kLegend), first.Art(kLegend));
  EXPECT_NE(Render(*folder_.Load(), 20, 20, 12, 2, 2, kZhong, 0).Art(kLegend), first.Art(kLegend));
}

// Only the records drawn are read: a font cut short while in use keeps the
// glyphs it drew, and a glyph past the new end draws nothing, with no fault.
TEST_F(DrawFontTest, AFontCutShortInUseKeepsTheGlyphsItDrew) {
  using namespace testkit;
  folder_.Save(
      FontFileWriter(kCM1212).Glyph(0xA4A4, DotPicture(12, 12, {{3, 3}})).Glyph(0xA440, DotPicture(12, 12, {{7, 7}})));
  auto font = folder_.Load();
  const Canvas zhong = Render(*font, 20, 20, 12, 2, 2, kZhong, 0);
  EXPECT_EQ(zhong.Art(kLegend), Painted(20, 20, kLegend, {{'T', 5, 5}}).Art(kLegend));
  std::filesystem::resize_file(folder_.File("CM1212.fnt"), 471 * 18);
  EXPECT_EQ(Render(*font, 20, 20, 12, 2, 2, kZhong, 0).Art(kLegend), zhong.Art(kLegend));
  EXPECT_EQ(Render(*font, 20, 20, 12, 2, 2, kYi, 0).Art(kLegend), Painted(20, 20, kLegend, {}).Art(kLegend));
}

TEST_F(DrawFontTest, SimplifiedLocaleReadsTheSPrefixedFullWidthFiles) {
  using namespace testkit;
  folder_.Save(FontFileWriter(kCM1616).Glyph(0xA4A4, DotPicture(16, 16, {{9, 5}})));
  folder_.Save(FontFileWriter(kCM1616).Glyph(0xA4A4, DotPicture(16, 16, {{3, 3}})), "SCM1616.fnt");
  const struct {
    uint16_t language;
    std::string dir;
    bool simplified;
  } cases[] = {
      {0x0804, "Font", true},  {0x1004, "Font", true},    {0x0404, "Font", false},
      {0x0C04, "Font", false}, {0x0409, "Font\\", false},
  };
  for (const auto& c : cases) {
    platform::SetSystemLanguageOverride(c.language);
    media::ResetGlyphCellCaches();
    auto font = folder_.Load(c.dir);
    const Canvas canvas = Render(*font, 20, 20, 16, 2, 2, kZhong, 0);
    const std::initializer_list<Paint> s{{'T', 5, 5}}, t{{'T', 11, 7}};
    EXPECT_EQ(canvas.Art(kLegend), Painted(20, 20, kLegend, c.simplified ? s : t).Art(kLegend))
        << std::hex << c.language;
  }
  EXPECT_EQ(TDrawFont::FontFileName(12, false), "EM0612.fnt");
  EXPECT_EQ(TDrawFont::FontFileName(24, true), "CQ2424.fnt");
}

// ---- the raster trace ----

// The glyph plotters note their calls as the raster calls do: each call once,
// naming its record, and the noted call made again leaves the same pixels.
TEST(GlyphTrace, ANotedGlyphCallMadeAgainLeavesTheSamePixels) {
  struct Recorder final : media::TRasterTrace {
    void Note(const media::TRasterCall& call) override { Calls.push_back(call); }
    std::vector<media::TRasterCall> Calls;
  };
  std::vector<uint8_t> record(288);
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 37 + 11);
  constexpr int32_t kW = 20, kH = 16;
  const struct {
    const char* name;
    media::TRasterOp op;
    std::function<void(uint16_t*)> draw;
  } cases[] = {
      {"1-bit glyph, clipped", media::TRasterOp::PlotGlyphBits,
       [&](uint16_t* d) { media::PlotGlyphBits(kW, kH, d, record, -3, 5, 0xF800, 12, 12); }},
      {"4-bit glyph, clipped", media::TRasterOp::BlendGlyphNibbles,
       [&](uint16_t* d) { media::BlendGlyphNibbles(d, kW, kH, kW * 2, record, 9, -4, 0x00FF8040, 12, 24); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint16_t> original(size_t(kW) * kH);
    for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<uint16_t>(i * 2654435761u >> 9);
    std::vector<uint16_t> again = original;
    const std::vector<uint16_t> before = original;
    Recorder recorder;
    media::RasterTrace = &recorder;
    c.draw(original.data());
    media::RasterTrace = nullptr;
    ASSERT_EQ(recorder.Calls.size(), 1u);
    const media::TRasterCall& call = recorder.Calls[0];
    EXPECT_EQ(call.Op, c.op);
    EXPECT_EQ(call.Src, record.data());
    EXPECT_EQ(call.SrcBytes, int32_t(record.size()));
    EXPECT_NE(original, before) << "the call draws something";
    media::ReissueGlyphCall(call, again.data(), record.data());
    EXPECT_EQ(again, original);
  }
}

}  // namespace
