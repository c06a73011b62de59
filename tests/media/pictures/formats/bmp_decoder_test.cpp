/*
 * Tests reading BMP files into 16-bit 5-6-5 pixels and the picture records that own those pixels.
 * Most tests build a small picture, have testkit::WriteBmp store it in a chosen layout, and
 * compare the decoded pixels with values worked out from the colour rule. Damaged files come from
 * cutting a good file or overwriting header fields at fixed byte offsets. The record tests also
 * install a memory tracker, so that allocating, reusing and releasing pixel blocks can be checked
 * through the reports they cause.
 */
#include "media/pictures/formats/bmp_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "base/fault.h"
#include "testkit/bmp_writer.h"

namespace {

using media::BmpColorTo565;
using testkit::BmpColor;
using testkit::BmpImage;
using testkit::BmpLayout;
using testkit::BmpOptions;

constexpr int32_t kTint = 0x102030;  // red +16, green +32, blue +48

// Colours that exercise every step of the colour rule, with their pixels under kTint.
struct ColourCase {
  BmpColor colour;
  uint16_t tinted;
};
// Order matters, because Pattern and Expected index this table and two-colour layouts use just the
// first two entries. Packing keeps the top 5, 6 and 5 bits: (19, 37, 56) becomes 2, 9 and 7, which
// is 0x1127.
const ColourCase kColours[] = {
    {{0, 255, 0}, 0x0000},                           // the key: never tinted
    {{0, 0, 0}, 0x0001},                             // lifted to blue 8, then black stays black
    {{3, 5, 7}, 0x1127},                             // lifted to (3, 5, 8), then tinted to (19, 37, 56)
    {{250, 100, 10}, 0xFC27},                        // red saturates: (255, 132, 58)
    {{255, 255, 255}, 0xFFFF}, {{0, 0, 8}, 0x0001},  // already the lifted black: not tinted
};

// Returns an empty vector when either the header or the pixels are refused. Zero widths and
// heights are refused too, so an empty result stands for failure and not for an empty picture.
std::vector<uint16_t> Decode(const std::vector<uint8_t>& file, int32_t tint) {
  const std::optional<media::BmpHeader> h = media::ReadBmpHeader(file);
  if (!h) return {};
  // The output must be sized from the header before decoding. Widening the width first keeps the
  // product out of 32-bit arithmetic.
  std::vector<uint16_t> out(size_t(h->Width) * h->Height);
  if (!media::DecodeBmpPixels(file, *h, tint, out)) return {};
  return out;
}

// A picture of `colours` kColours entries in a pattern that differs by row, so a
// row order or padding mistake shows.
BmpImage Pattern(int32_t width, int32_t height, size_t colours) {
  BmpImage image{width, height, {}};
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) image.Pixels.push_back(kColours[(x + 2 * y) % colours].colour);
  return image;
}

// Uses the same index formula as Pattern, and the two must change together. The tinted values are
// the ones for kTint, so the file has to be decoded with that tint.
std::vector<uint16_t> Expected(int32_t width, int32_t height, size_t colours) {
  std::vector<uint16_t> out;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) out.push_back(kColours[(x + 2 * y) % colours].tinted);
  return out;
}

// The key is matched exactly and gives 0 under every tint tried here. A colour with all channels
// below 8 has its blue raised to 8 before the tint is added, so real black packs to 0x0001 and
// stays distinct from the key's 0. Lifted black itself, (0, 0, 8), is left untinted, while (0, 0,
// 9) is tinted.
TEST(BmpColourRule, LiftKeyTintAndPacking) {
  struct Case {
    uint8_t r, g, b;
    int32_t tint;
    uint16_t expected;
  };
  const Case cases[] = {
      {0, 255, 0, 0, 0x0000},
      {0, 255, 0, 0x00FFFFFF, 0x0000},
      {1, 255, 0, 0, 0x07E0},  // next to the key is not the key
      {0, 0, 0, 0, 0x0001},
      {0, 0, 0, 0x00FFFFFF, 0x0001},
      {7, 7, 7, 0, 0x0021},  // (7, 7, 8)
      {3, 5, 7, 0, 0x0021},  // (3, 5, 8)
      {3, 5, 7, kTint, 0x1127},
      {250, 100, 10, kTint, 0xFC27},
      {0, 0, 8, kTint, 0x0001},
      {0, 0, 9, kTint, 0x1107},                      // (16, 32, 57)
      {100, 100, 100, int32_t(0xFF000000), 0x632C},  // the top byte of the tint is unused
      {255, 255, 255, 0x00010101, 0xFFFF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BmpColorTo565(c.r, c.g, c.b, c.tint), c.expected)
        << int(c.r) << "," << int(c.g) << "," << int(c.b) << " tint " << std::hex << c.tint;
}

// The same picture in every layout the reader accepts decodes to the same pixels.
TEST(BmpReader, EveryLayoutGivesTheSamePixels) {
  struct Case {
    const char* name;
    BmpOptions options;
    size_t colours;
  };
  auto opts = [](BmpLayout layout, uint32_t header = 40, bool topDown = false, bool full = false) {
    BmpOptions o;
    o.Layout = layout, o.HeaderSize = header, o.TopDown = topDown, o.FullPalette = full;
    return o;
  };
  // Red sits in the lowest byte here, so a reader that ignores the masks would exchange red and
  // blue.
  BmpOptions swapped = opts(BmpLayout::Bitfields32);
  swapped.RedMask = 0x000000FF, swapped.GreenMask = 0x0000FF00, swapped.BlueMask = 0x00FF0000;
  // A 52-byte header contains the three masks, where a 40-byte header has them following it. These
  // masks also leave the lowest byte unused, which checks that channels are shifted by mask
  // position.
  BmpOptions inHeader = opts(BmpLayout::Bitfields32, 52);
  inHeader.RedMask = 0xFF000000, inHeader.GreenMask = 0x00FF0000, inHeader.BlueMask = 0x0000FF00;
  // The last number is how many kColours entries the picture uses: one-bit pixels can index just
  // two.
  const Case cases[] = {
      {"24 bottom-up", opts(BmpLayout::Rgb24), 6},
      {"24 top-down", opts(BmpLayout::Rgb24, 40, true), 6},
      {"32", opts(BmpLayout::Rgb32), 6},
      {"32 top-down", opts(BmpLayout::Rgb32, 40, true), 6},
      {"32 bit-fields swapped", swapped, 6},
      {"32 bit-fields in a 52-byte header", inHeader, 6},
      {"8 short palette", opts(BmpLayout::Indexed8), 6},
      {"8 full palette", opts(BmpLayout::Indexed8, 40, false, true), 6},
      {"8 top-down", opts(BmpLayout::Indexed8, 40, true), 6},
      {"4", opts(BmpLayout::Indexed4), 6},
      {"4 full palette top-down", opts(BmpLayout::Indexed4, 40, true, true), 6},
      {"1", opts(BmpLayout::Indexed1), 2},
      {"RLE8", opts(BmpLayout::Rle8), 6},
      {"RLE8 full palette", opts(BmpLayout::Rle8, 40, false, true), 6},
      {"RLE4", opts(BmpLayout::Rle4), 6},
      {"core 24", opts(BmpLayout::Rgb24, 12), 6},
      {"core 8", opts(BmpLayout::Indexed8, 12), 6},
      {"core 1", opts(BmpLayout::Indexed1, 12), 2},
      {"56-byte header 8", opts(BmpLayout::Indexed8, 56), 6},
      {"108-byte header 24", opts(BmpLayout::Rgb24, 108), 6},
      {"124-byte header 4", opts(BmpLayout::Indexed4, 124), 6},
  };
  // These widths end rows inside a byte for 1-bit and 4-bit pixels and need padding at 24 bits:
  // width 5 takes 15 bytes, padded to 16.
  for (const Case& c : cases)
    for (int32_t width : {1, 2, 3, 5, 13}) {
      const int32_t height = 3;
      const std::vector<uint8_t> file = testkit::WriteBmp(Pattern(width, height, c.colours), c.options);
      EXPECT_EQ(Decode(file, kTint), Expected(width, height, c.colours)) << c.name << ", width " << width;
    }
}

// 24-bit pictures, the start-up pictures' format, with and without tint:
// every pixel as the colour rule gives it, at widths that end rows anywhere.
TEST(BmpReader, TwentyFourBitPixelsFollowTheColourRule) {
  // Neighbours of the special colours are included, such as (0, 254, 0) beside the key and (7, 7,
  // 8) beside (7, 7, 7), so an approximate comparison in the decoder would show.
  const BmpColor colours[] = {{0, 255, 0},    {0, 254, 0},     {1, 255, 0},   {0, 255, 1}, {0, 0, 0}, {7, 7, 7},
                              {3, 5, 7},      {4, 4, 4},       {8, 0, 0},     {0, 8, 0},   {0, 0, 8}, {7, 7, 8},
                              {250, 100, 10}, {255, 255, 255}, {12, 200, 99}, {0, 7, 0}};
  constexpr size_t kCount = sizeof colours / sizeof colours[0];
  for (const int32_t tint : {0, kTint, int32_t(0xFF000000)})
    for (const bool topDown : {false, true})
      for (const int32_t width : {1, 2, 3, 4, 5, 17, 33}) {
        BmpImage image{width, 3, {}};
        std::vector<uint16_t> want;
        for (int32_t i = 0; i < width * 3; ++i) {
          // Stepping by 7 through 16 colours meets each one once in 16 pixels, as 7 and 16 share
          // no factor. The term i / width shifts the sequence by one more for each row: at width
          // 17 the second row starts at (17 * 7 + 1) % 16 = 8.
          const BmpColor c = colours[size_t(i * 7 + i / width) % kCount];
          image.Pixels.push_back(c);
          // Expected values come from the colour function itself, so this test checks the row
          // decoding against it, while the fixed numbers in LiftKeyTintAndPacking check the
          // function.
          want.push_back(BmpColorTo565(c.R, c.G, c.B, tint));
        }
        BmpOptions o;
        o.TopDown = topDown;
        EXPECT_EQ(Decode(testkit::WriteBmp(image, o), tint), want)
            << "tint " << std::hex << tint << std::dec << " width " << width << (topDown ? " top-down" : "");
      }
}

// A header read from the file's first bytes and its size answers as the
// whole file does: for every layout, for damaged and cut files, and for files
// longer than the head with the longest header and palette.
TEST(BmpReader, TheHeadAndTheSizeAnswerAsTheWholeFile) {
  std::vector<std::vector<uint8_t>> files;
  for (BmpLayout layout :
       {BmpLayout::Rgb24, BmpLayout::Rgb32, BmpLayout::Indexed8, BmpLayout::Indexed4, BmpLayout::Indexed1,
        BmpLayout::Rle8, BmpLayout::Rle4, BmpLayout::Bitfields16, BmpLayout::Bitfields32})
    for (const uint32_t header : {12u, 40u, 124u}) {
      // The 12-byte header is combined with just these two layouts, so the other layouts skip it.
      if (header == 12 && layout != BmpLayout::Rgb24 && layout != BmpLayout::Indexed8) continue;
      BmpOptions o;
      o.Layout = layout, o.HeaderSize = header, o.FullPalette = true;
      const size_t colours = layout == BmpLayout::Indexed1 ? 2 : 6;
      const std::vector<uint8_t> file = testkit::WriteBmp(Pattern(40, 30, colours), o);
      files.push_back(file);
      // The lengths cut in different places, from an empty file to one missing its last byte. The
      // guard skips lengths that a small compressed file does not reach.
      for (size_t n : {size_t{0}, size_t{20}, size_t{60}, size_t{200}, size_t{1100}, file.size() - 1})
        if (n < file.size()) files.emplace_back(file.begin(), file.begin() + n);
      std::vector<uint8_t> patched = file;
      testkit::PutU32(patched, 10, uint32_t(file.size()));  // pixels start at the end
      files.push_back(patched);
      patched = file;
      // With a 12-byte header, byte 46 lies beyond the header, in the palette or pixels. That does
      // no harm, because the test asks for equal answers and not for a refusal.
      testkit::PutU32(patched, 46, 0xFFFFFFFF);  // colours used
      files.push_back(patched);
    }
  for (size_t i = 0; i < files.size(); ++i) {
    const std::vector<uint8_t>& file = files[i];
    const std::optional<media::BmpHeader> whole = media::ReadBmpHeader(file);
    const size_t head = std::min(file.size(), media::kBmpHeadBytes);
    const std::optional<media::BmpHeader> fromHead =
        media::ReadBmpHeader(std::span<const uint8_t>(file.data(), head), file.size());
    // Both readings must accept or both refuse. The assertion ends the test on a mismatch, since
    // the comparisons below dereference both results.
    ASSERT_EQ(whole.has_value(), fromHead.has_value()) << "file " << i << " of " << file.size() << " bytes";
    if (!whole) continue;
    EXPECT_EQ(whole->Width, fromHead->Width);
    EXPECT_EQ(whole->Height, fromHead->Height);
    EXPECT_EQ(whole->BitCount, fromHead->BitCount);
    EXPECT_EQ(whole->PixelOffset, fromHead->PixelOffset);
    EXPECT_EQ(whole->PaletteEntries, fromHead->PaletteEntries);
  }
  // Fewer bytes than the head needs is no header at all.
  const std::vector<uint8_t> file = testkit::WriteBmp(Pattern(40, 30, 6));
  // The size argument says the file goes on past these 100 bytes, so the short span counts as a
  // caller's incomplete head and not as a short file.
  EXPECT_FALSE(media::ReadBmpHeader(std::span<const uint8_t>(file.data(), 100), file.size()));
}

// Runs of equal and of differing indexes, long rows, every run length class.
TEST(BmpReader, RleRowsLongerThanOneRun) {
  // A run length is one byte, at most 255, so a row of 300 pixels needs more than one command.
  BmpImage image{300, 4, {}};
  // Row y repeats each colour y + 1 times: row 0 changes at each pixel, row 3 after every fourth.
  // The last 20 pixels of each row share one colour and form a long run.
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 300; ++x) image.Pixels.push_back(kColours[x < 280 ? (x / (y + 1)) % 6 : 1].colour);
  std::vector<uint16_t> expected;
  for (const BmpColor& c : image.Pixels)
    for (const ColourCase& k : kColours)
      if (k.colour == c) {
        expected.push_back(k.tinted);
        break;
      }
  for (BmpLayout layout : {BmpLayout::Rle8, BmpLayout::Rle4, BmpLayout::Indexed4}) {
    BmpOptions o;
    o.Layout = layout;
    EXPECT_EQ(Decode(testkit::WriteBmp(image, o), kTint), expected) << int(layout);
  }
}

// 16-bit pixels widen each channel by repeating its bits, so full intensity is
// 255 and 5-bit green 31 is the pure-green key.
TEST(BmpReader, SixteenBitChannelsWidenToFullRange) {
  struct Case {
    const char* name;
    BmpLayout layout;
    uint32_t r, g, b;
    BmpColor colour;
    uint16_t expected;
  };
  // The grey rows show the widening. 128 is stored in 5 bits as 16, which widens to 16 * 8 + 16 /
  // 4 = 132. In 6 bits it is 32 and widens to 130, so the middle channel packs to 33 in the first
  // case and 32 in the second. A channel without a mask reads as 0, which turns white into 0xFFE0.
  const Case cases[] = {
      {"555 white", BmpLayout::Rgb16, 0, 0, 0, {255, 255, 255}, 0xFFFF},
      {"555 green key", BmpLayout::Rgb16, 0, 0, 0, {0, 255, 0}, 0x0000},
      {"555 black", BmpLayout::Rgb16, 0, 0, 0, {0, 0, 0}, 0x0001},
      {"555 grey", BmpLayout::Rgb16, 0, 0, 0, {128, 128, 128}, 0x8430},  // 16 -> 132
      {"565 green key", BmpLayout::Bitfields16, 0xF800, 0x07E0, 0x001F, {0, 255, 0}, 0x0000},
      {"565 grey", BmpLayout::Bitfields16, 0xF800, 0x07E0, 0x001F, {128, 128, 128}, 0x8410},
      {"444 white", BmpLayout::Bitfields16, 0x0F00, 0x00F0, 0x000F, {255, 255, 255}, 0xFFFF},
      {"444 grey", BmpLayout::Bitfields16, 0x0F00, 0x00F0, 0x000F, {128, 128, 128}, 0x8C51},  // 8 -> 136
      {"no blue mask", BmpLayout::Bitfields16, 0xF800, 0x07E0, 0, {255, 255, 255}, 0xFFE0},
  };
  for (const Case& c : cases) {
    BmpOptions o;
    o.Layout = c.layout;
    // Masks are set for the bit-field layout alone; the zeros in the 555 rows are placeholders
    // that are not passed on.
    if (c.layout == BmpLayout::Bitfields16) o.RedMask = c.r, o.GreenMask = c.g, o.BlueMask = c.b;
    const std::vector<uint8_t> file = testkit::WriteBmp(testkit::SolidBmp(3, 2, c.colour), o);
    EXPECT_EQ(Decode(file, 0), std::vector<uint16_t>(6, c.expected)) << c.name;
  }
}

TEST(BmpReader, StoredRowsArePaddedToFourBytes) {
  struct Case {
    BmpLayout layout;
    size_t rowBytes;
  };
  // Three 24-bit pixels take 9 bytes and pad to 12; three one-byte indexes pad to 4.
  for (const Case& c : {Case{BmpLayout::Rgb24, 12}, Case{BmpLayout::Indexed8, 4}}) {
    BmpOptions o;
    o.Layout = c.layout;
    const std::vector<uint8_t> file = testkit::WriteBmp(Pattern(3, 2, 6), o);
    const std::optional<media::BmpHeader> h = media::ReadBmpHeader(file);
    ASSERT_TRUE(h);
    // Everything after the pixel offset must be exactly two padded rows, so the last row is padded
    // as well.
    EXPECT_EQ(file.size() - h->PixelOffset, 2 * c.rowBytes);
    EXPECT_EQ(Decode(file, kTint), Expected(3, 2, 6));
  }
}

TEST(BmpReader, PaletteCountAndPixelOffsetAreHonoured) {
  BmpOptions o;
  o.Layout = BmpLayout::Indexed8;
  const BmpImage image = Pattern(4, 2, 6);

  // Colours-used 0 reads 256 entries.
  std::vector<uint8_t> full = testkit::WriteBmp(image, [] {
    BmpOptions f;
    f.Layout = BmpLayout::Indexed8, f.FullPalette = true;
    return f;
  }());
  EXPECT_EQ(media::ReadBmpHeader(full)->PaletteEntries, 256u);

  // Pixel data found at its offset even when a gap follows a short palette.
  std::vector<uint8_t> gap = testkit::WriteBmp(image, o);
  const uint32_t offset = media::ReadBmpHeader(gap)->PixelOffset;
  // The eight filler bytes move the pixels, so the offset field at byte 10 has to grow by the same
  // amount. Read as indexes, 0xEE would be 238, far beyond the six entries, and would show as
  // black.
  gap.insert(gap.begin() + offset, 8, 0xEE);
  testkit::PutU32(gap, 10, offset + 8);
  EXPECT_EQ(media::ReadBmpHeader(gap)->PaletteEntries, 6u);
  EXPECT_EQ(Decode(gap, kTint), Expected(4, 2, 6));

  // Indexes past a palette cut shorter read as black.
  std::vector<uint8_t> cut = testkit::WriteBmp(image, o);
  // Only the count changes; the palette bytes and the pixel offset stay where they were. Entries 0
  // and 1 remain usable, and the expectation relies on these being the pattern's first two
  // colours, the key and black.
  testkit::PutU32(cut, 46, 2);
  std::vector<uint16_t> expected = Expected(4, 2, 6);
  for (size_t i = 0; i < expected.size(); ++i)
    if (image.Pixels[i] != kColours[0].colour && image.Pixels[i] != kColours[1].colour) expected[i] = 0x0001;
  EXPECT_EQ(Decode(cut, kTint), expected);
}

// Hand-made RLE commands: a delta, an odd absolute run, a run past the row end
// and an early end of picture. Pixels no command wrote are black.
TEST(BmpReader, RleCommandsAndUnwrittenPixels) {
  // This picture serves to give the palette its order: red, blue, white, green and black become
  // indexes 0 to 4. The stored pixels come from RawPixelData instead.
  const BmpImage palette{4,
                         3,
                         {{255, 0, 0},
                          {0, 0, 255},
                          {255, 255, 255},
                          {0, 255, 0},
                          {0, 0, 0},
                          {0, 0, 0},
                          {0, 0, 0},
                          {0, 0, 0},
                          {0, 0, 0},
                          {0, 0, 0},
                          {0, 0, 0},
                          {0, 0, 0}}};
  BmpOptions o;
  o.Layout = BmpLayout::Rle8;
  o.RawPixelData = {
      6, 0,           // bottom row: six of red, clipped at the row end
      0, 0,           // end of line
      0, 2, 1, 0,     // delta: one right, same row
      0, 3, 1, 2, 3,  // absolute: blue, white, green ...
      0,              // ... padded to a word
      0, 1,           // end of picture: the top row is never written
  };
  // Unwritten pixels must come out as 0x0001, the black of the colour rule. A buffer merely
  // cleared to 0 would hold the key's value.
  const uint16_t red = 0xF800, blue = 0x001F, white = 0xFFFF, key = 0, black = 0x0001;
  // Listed top row first, while the commands start at the bottom row. The delta skips column 0 of
  // the middle row, which therefore stays black.
  const std::vector<uint16_t> expected = {black, black, black, black,  // top
                                          black, blue,  white, key,    // middle
                                          red,   red,   red,   red};   // bottom
  EXPECT_EQ(Decode(testkit::WriteBmp(palette, o), 0), expected);

  o.Layout = BmpLayout::Rle4;
  // Each index is a nibble. The run alternates the two nibbles of 0x01, giving indexes 0, 1, 0, 1
  // before the row ends. The absolute command takes 2, 3 and 0 from its two bytes and leaves the
  // fourth pixel unwritten.
  o.RawPixelData = {
      5, 0x01,              // bottom row: red and blue alternating, clipped at the row end
      0, 0,                 // end of line
      0, 3,    0x23, 0x00,  // absolute: white, green, red, padded to a word
      0, 1,                 // end of picture
  };
  const std::vector<uint16_t> expected4 = {black, black, black, black,  //
                                           white, key,   red,   black,  //
                                           red,   blue,  red,   blue};
  EXPECT_EQ(Decode(testkit::WriteBmp(palette, o), 0), expected4);
}

// Every prefix of a file is refused, never read past.
TEST(BmpReader, TruncatedFilesAreRefused) {
  for (BmpLayout layout :
       {BmpLayout::Rgb24, BmpLayout::Indexed8, BmpLayout::Rle8, BmpLayout::Rle4, BmpLayout::Bitfields16}) {
    BmpOptions o;
    o.Layout = layout;
    const std::vector<uint8_t> file = testkit::WriteBmp(Pattern(5, 3, 6), o);
    // The complete file must decode first, otherwise the refusals below would prove nothing.
    ASSERT_FALSE(Decode(file, 0).empty());
    for (size_t n = 0; n < file.size(); ++n) {
      const std::vector<uint8_t> cut(file.begin(), file.begin() + n);
      EXPECT_TRUE(Decode(cut, 0).empty()) << int(layout) << " cut to " << n;
    }
  }
}

TEST(BmpReader, BogusHeadersAreRefused) {
  using Patch = void (*)(std::vector<uint8_t>&);
  struct Case {
    const char* name;
    BmpLayout layout;
    Patch patch;
  };
  // Byte offsets used by the patches: 10 pixel offset, 14 header size, 18 width, 22 height, 28 bit
  // count, 30 compression, 46 colours used, 54 first mask. The oversized pictures use RLE because
  // its data length is not fixed by the dimensions, so missing rows cannot be the reason for
  // refusal. The most negative height has no positive 32-bit counterpart, so it cannot be negated
  // like other top-down heights.
  const Case cases[] = {
      {"no signature", BmpLayout::Rgb24, [](auto& f) { f[0] = 'X'; }},
      {"header size 0", BmpLayout::Rgb24, [](auto& f) { testkit::PutU32(f, 14, 0); }},
      {"header size 64", BmpLayout::Rgb24, [](auto& f) { testkit::PutU32(f, 14, 64); }},
      {"header past the end", BmpLayout::Rgb24, [](auto& f) { testkit::PutU32(f, 14, 124); }},
      {"pixel offset past the end", BmpLayout::Rgb24, [](auto& f) { testkit::PutU32(f, 10, 0xFFFFFFF0); }},
      {"pixel offset leaves too little", BmpLayout::Rgb24, [](auto& f) { testkit::PutU32(f, 10, 60); }},
      {"RLE offset past the end", BmpLayout::Rle8, [](auto& f) { testkit::PutU32(f, 10, 0x7FFFFFFF); }},
      {"width 0", BmpLayout::Rgb24, [](auto& f) { testkit::PutU32(f, 18, 0); }},
      {"negative width", BmpLayout::Rgb24, [](auto& f) { testkit::PutU32(f, 18, uint32_t(-5)); }},
      {"height 0", BmpLayout::Rgb24, [](auto& f) { testkit::PutU32(f, 22, 0); }},
      {"most negative height", BmpLayout::Rgb24, [](auto& f) { testkit::PutU32(f, 22, 0x80000000); }},
      {"huge width", BmpLayout::Rle8, [](auto& f) { testkit::PutU32(f, 18, 16385); }},
      {"huge area", BmpLayout::Rle8, [](auto& f) { testkit::PutU32(f, 18, 16384), testkit::PutU32(f, 22, 16384); }},
      {"bit count 7", BmpLayout::Indexed8, [](auto& f) { testkit::PutU16(f, 28, 7); }},
      {"compressed with JPEG", BmpLayout::Rgb24, [](auto& f) { testkit::PutU32(f, 30, 4); }},
      {"bit-fields at 24 bits", BmpLayout::Rgb24, [](auto& f) { testkit::PutU32(f, 30, 3); }},
      {"RLE8 at 4 bits", BmpLayout::Rle4, [](auto& f) { testkit::PutU32(f, 30, 1); }},
      {"RLE top-down", BmpLayout::Rle8, [](auto& f) { testkit::PutU32(f, 22, uint32_t(-3)); }},
      {"mask with a hole", BmpLayout::Bitfields16, [](auto& f) { testkit::PutU32(f, 54, 0xF0F0); }},
      {"16-bit mask too wide", BmpLayout::Bitfields16, [](auto& f) { testkit::PutU32(f, 54, 0xF8000); }},
      {"colours used huge", BmpLayout::Indexed8, [](auto& f) { testkit::PutU32(f, 46, 0xFFFFFFFF); }},
      {"masks cut off", BmpLayout::Bitfields32, [](auto& f) { f.resize(60); }},
  };
  for (const Case& c : cases) {
    BmpOptions o;
    o.Layout = c.layout;
    std::vector<uint8_t> file = testkit::WriteBmp(Pattern(5, 3, 6), o);
    // Shows that the unpatched file is good, so the refusal afterwards is due to the patch.
    ASSERT_FALSE(Decode(file, 0).empty()) << c.name;
    c.patch(file);
    EXPECT_TRUE(Decode(file, 0).empty()) << c.name;
  }
}

TEST(BmpReader, HugePictureWithinLimitsIsRead) {
  // A tiny RLE file may describe a large picture; up to the limits it is read.
  BmpOptions o;
  o.Layout = BmpLayout::Rle8;
  // The data is a lone end-of-picture command, so no command writes any pixel and the whole 4096 x
  // 4096 result must be black, not the red of the source picture.
  o.RawPixelData = {0, 1};
  std::vector<uint8_t> file = testkit::WriteBmp(testkit::SolidBmp(1, 1, {255, 0, 0}), o);
  testkit::PutU32(file, 18, 4096);
  testkit::PutU32(file, 22, 4096);
  const std::vector<uint16_t> pixels = Decode(file, 0);
  ASSERT_EQ(pixels.size(), 4096u * 4096u);
  EXPECT_EQ(pixels.front(), 0x0001);
  EXPECT_EQ(pixels.back(), 0x0001);
}

// Records the memory-in-use reports of the pixel blocks.
class BmpRecords : public ::testing::Test, public media::MemoryUseTracker {
 protected:
  void SetUp() override { media::SetMemoryUseTracker(this); }
  void TearDown() override { media::SetMemoryUseTracker(nullptr); }
  // Operation 0 reports a block allocated and 1 a block released. Bytes is two per pixel plus 16.
  void TrackMemoryUse(int32_t Operation, uint32_t Bytes) override { reports.emplace_back(Operation, Bytes); }
  // Hands over the reports and leaves the list empty, so each check sees just what happened since
  // the previous call.
  std::vector<std::pair<int32_t, uint32_t>> Take() { return std::exchange(reports, {}); }

  static std::vector<uint8_t> File(int32_t w, int32_t h, BmpColor c) {
    return testkit::WriteBmp(testkit::SolidBmp(w, h, c));
  }
  // Copies Width * Height pixels, so the record must hold a block; do not call it on an on-demand
  // record before it is decoded.
  static std::vector<uint16_t> Pixels(const media::Tqo_BmpMem& r) {
    return {r.Pixels.get(), r.Pixels.get() + size_t(r.Width) * r.Height};
  }

  std::vector<std::pair<int32_t, uint32_t>> reports;
  using Reports = std::vector<std::pair<int32_t, uint32_t>>;
};

TEST_F(BmpRecords, NewRecordCountsItsBlockOnce) {
  {
    std::optional<media::Tqo_BmpMem> r =
        media::NewBmpRecord(File(5, 3, {250, 100, 10}), "Btn_Close_1", "menu\\skins\\", kTint, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(Take(), (Reports{{0, 5 * 3 * 2 + 16}}));
    EXPECT_EQ(r->Width, 5);
    EXPECT_EQ(r->Height, 3);
    EXPECT_EQ(r->SurfaceSlot, -1);
    EXPECT_EQ(r->Available, 1);
    EXPECT_EQ(r->Resident, 1);
    EXPECT_EQ(r->Name, "Btn_Close_1");
    EXPECT_EQ(r->Folder, "menu\\skins\\");
    EXPECT_EQ(r->Tint, kTint);
    EXPECT_FALSE(r->LruLink);
    EXPECT_EQ(Pixels(*r), std::vector<uint16_t>(15, 0xFC27));
    // Two record objects leave this scope but one release is expected, so the moved-from record
    // must have given up its block.
    media::Tqo_BmpMem moved = std::move(*r);  // moving is not releasing
    EXPECT_TRUE(Take().empty());
  }
  EXPECT_EQ(Take(), (Reports{{1, 5 * 3 * 2 + 16}}));

  // An on-demand record knows its size but holds no pixels, and therefore reports no memory.
  std::optional<media::Tqo_BmpMem> onDemand = media::NewBmpRecord(File(7, 2, {1, 2, 3}), "a", "", 0, 0);
  ASSERT_TRUE(onDemand);
  EXPECT_FALSE(onDemand->Pixels);
  EXPECT_EQ(onDemand->Width, 7);
  EXPECT_EQ(onDemand->Height, 2);
  EXPECT_TRUE(Take().empty());

  EXPECT_FALSE(media::NewBmpRecord({}, "b", "", 0, 1));
  std::vector<uint8_t> cutRle = testkit::WriteBmp(testkit::SolidBmp(4, 4, {9, 9, 9}), [] {
    BmpOptions o;
    o.Layout = BmpLayout::Rle8;
    return o;
  }());
  cutRle.resize(cutRle.size() - 2);
  EXPECT_FALSE(media::NewBmpRecord(cutRle, "c", "", 0, 1));
  // A failed creation reports nothing at all, not even an allocation followed by its release.
  EXPECT_TRUE(Take().empty());
}

// A stream whose size differs from the record's gets a block of its own size:
// decoding it over the old block would write past it.
TEST_F(BmpRecords, DecodeOverReallocatesOnlyWhenTheSizeChanges) {
  media::Tqo_BmpMem r = *media::NewBmpRecord(File(4, 4, {255, 255, 255}), "p", "", 0, 1);
  Take();

  // The dimensions match, so the pixels are replaced inside the existing block and nothing is
  // reported.
  ASSERT_TRUE(media::DecodeBmpOver(File(4, 4, {0, 0, 0}), r, kTint));
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Pixels(r), std::vector<uint16_t>(16, 0x0001));

  ASSERT_TRUE(media::DecodeBmpOver(File(40, 30, {250, 100, 10}), r, kTint));
  // The new block of 2416 bytes is reported before the old one of 48 bytes is released, so both
  // exist for a moment.
  EXPECT_EQ(Take(), (Reports{{0, 40 * 30 * 2 + 16}, {1, 4 * 4 * 2 + 16}}));
  EXPECT_EQ(r.Width, 40);
  EXPECT_EQ(r.Height, 30);
  EXPECT_EQ(Pixels(r), std::vector<uint16_t>(1200, 0xFC27));

  std::vector<uint8_t> broken = File(2, 2, {0, 0, 0});
  broken.resize(broken.size() - 1);
  // A refused stream must leave the record as it was, with its dimensions still matching its
  // block.
  EXPECT_FALSE(media::DecodeBmpOver(broken, r, 0));
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(r.Width, 40);
  EXPECT_EQ(Pixels(r), std::vector<uint16_t>(1200, 0xFC27));

  // A record without pixels gets its block (the lazy decode, without tint).
  media::Tqo_BmpMem lazy = *media::NewBmpRecord(File(3, 1, {250, 100, 10}), "q", "", kTint, 0);
  // The tint passed in decides the result, not the one stored in the record: the record has kTint,
  // yet the pixels come out untinted.
  ASSERT_TRUE(media::DecodeBmpOver(File(3, 1, {250, 100, 10}), lazy, 0));
  EXPECT_EQ(Take(), (Reports{{0, 3 * 1 * 2 + 16}}));
  EXPECT_EQ(Pixels(lazy), std::vector<uint16_t>(3, BmpColorTo565(250, 100, 10, 0)));
}

TEST_F(BmpRecords, ReloadAndRetintStoreTheirValues) {
  media::Tqo_BmpMem resident = *media::NewBmpRecord(File(2, 2, {100, 100, 100}), "r", "old\\", 0, 1);
  media::Tqo_BmpMem onDemand = *media::NewBmpRecord(File(2, 2, {100, 100, 100}), "s", "old\\", 0, 0);
  Take();

  ASSERT_TRUE(media::ReloadBmpRecord(File(3, 2, {250, 100, 10}), resident, "new\\", kTint));
  // The picture grows from 2 x 2 to 3 x 2, so a 28-byte block replaces a 24-byte one.
  EXPECT_EQ(Take(), (Reports{{0, 3 * 2 * 2 + 16}, {1, 2 * 2 * 2 + 16}}));
  EXPECT_EQ(resident.Folder, "new\\");
  EXPECT_EQ(resident.Tint, kTint);
  EXPECT_EQ(Pixels(resident), std::vector<uint16_t>(6, 0xFC27));

  // Reloading does not make an on-demand record resident; it updates the size, folder and tint and
  // leaves the pixels for a later decode.
  ASSERT_TRUE(media::ReloadBmpRecord(File(9, 8, {250, 100, 10}), onDemand, "new\\", kTint));
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(onDemand.Pixels);
  EXPECT_EQ(onDemand.Width, 9);
  EXPECT_EQ(onDemand.Height, 8);
  EXPECT_EQ(onDemand.Folder, "new\\");

  // An unreadable file still leaves the new folder and tint, and the old pixels.
  EXPECT_FALSE(media::ReloadBmpRecord({}, resident, "third\\", 5));
  EXPECT_EQ(resident.Folder, "third\\");
  EXPECT_EQ(resident.Tint, 5);
  EXPECT_EQ(Pixels(resident), std::vector<uint16_t>(6, 0xFC27));

  ASSERT_TRUE(media::RetintBmpRecord(File(3, 2, {100, 100, 100}), resident, 0x000008));
  EXPECT_EQ(resident.Tint, 0x000008);
  // The tint adds 8 to blue alone, so the result equals an untinted (100, 100, 108).
  EXPECT_EQ(Pixels(resident), std::vector<uint16_t>(6, BmpColorTo565(100, 100, 108, 0)));
  // Without pixels there is nothing to recolour, so the new tint is stored and even an empty file
  // succeeds.
  ASSERT_TRUE(media::RetintBmpRecord({}, onDemand, 7));
  EXPECT_EQ(onDemand.Tint, 7);
  // Covers both calls: the first retint kept the 3 x 2 size and so reused its block.
  EXPECT_TRUE(Take().empty());
}

TEST_F(BmpRecords, PixelBlockSizeLimits) {
  EXPECT_THROW(media::PixelBlock(0, 5), RangeFault);
  EXPECT_THROW(media::PixelBlock(5, -1), RangeFault);
  EXPECT_THROW(media::PixelBlock(media::kMaxPictureSide + 1, 1), RangeFault);
  // Neither side exceeds the limit here, so it is the area that is refused.
  EXPECT_THROW(media::PixelBlock(media::kMaxPictureSide, media::kMaxPictureSide), RangeFault);
  EXPECT_TRUE(Take().empty());
  media::PixelBlock block(3, 3);
  EXPECT_EQ(block.Bytes(), 3u * 3u * 2u + 16u);
  block = media::PixelBlock(2, 1);
  // Move assignment allocates the 20-byte temporary first, then releases the old 34-byte block.
  // The release of the new block is not listed because it is still alive at this point.
  EXPECT_EQ(Take(), (Reports{{0, 34}, {0, 20}, {1, 34}}));
}

}  // namespace
