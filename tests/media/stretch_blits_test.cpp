/*
 * Checks the scaling blits against slow reference versions that work out one pixel at a time with
 * 64-bit arithmetic. The 16-bit blits sample the source under each destination pixel's centre,
 * whereas the palette blit steps through the source in whole hundredths of a pixel and also clips
 * the caller's rectangles. In the comparison tests both versions start from the same random
 * destination and the stores are compared afterwards, so a stray write fails as well as a wrong
 * pixel. Hand-computed cases stand beside them, so that the references are not the only evidence.
 */
#include "media/raster/stretch_blits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "raster_support.h"

namespace {

using namespace media;
using namespace rastertest;

// ---- 16-bit nearest-neighbour scaling ----------------------------------------

// Source pixels that name their own place: column x, row y -> 0x100 * y + x + 1.
PixelBuffer NumberedSource(int w, int h) {
  // The pitch is wider than the row, so code that confuses the two reads from the wrong place.
  PixelBuffer src(w, h, w + 2);
  for (int y = 0; y < h; ++y) {
    // The 1 added keeps pixel (0, 0) from being zero. Column 3 of row 1 becomes 0x0104, and values
    // stay distinct between rows for widths up to 256.
    for (int x = 0; x < w; ++x) src.At(x, y) = static_cast<uint16_t>(0x100 * y + x + 1);
  }
  return src;
}

// The source pixel under the centre of each destination pixel.
void RefStretch(PixelBuffer& dst, const PixelBuffer& src, const TRect& d, const TRect& s, bool keyed, uint16_t key) {
  // The centre of pixel i lies at (i + 1/2) x sw / dw, written as (2i + 1) x sw / (2dw) to stay in
  // integers. For 3 columns onto 2 that gives 3 / 4 = 0 and 9 / 4 = 2. An empty or inverted
  // destination skips the loops, so there is no division by zero; a zero-width source yields its
  // left column every time.
  const int64_t sw = s.Right - s.Left, sh = s.Bottom - s.Top;
  const int64_t dw = d.Right - d.Left, dh = d.Bottom - d.Top;
  for (int64_t j = 0; j < dh; ++j) {
    for (int64_t i = 0; i < dw; ++i) {
      const uint16_t v = src.At(static_cast<int>(s.Left + (2 * i + 1) * sw / (2 * dw)),
                                static_cast<int>(s.Top + (2 * j + 1) * sh / (2 * dh)));
      if (!keyed || v != key) dst.At(static_cast<int>(d.Left + i), static_cast<int>(d.Top + j)) = v;
    }
  }
}

TEST(StretchBlit16, SamplesTheSourcePixelUnderEachCentre) {
  struct Case {
    TRect dst, src;
  } const cases[] = {
      {{0, 0, 20, 20}, {0, 0, 10, 10}}, {{1, 2, 6, 7}, {0, 0, 10, 10}},  {{0, 0, 2, 1}, {0, 0, 3, 1}},
      {{3, 1, 10, 4}, {4, 4, 5, 5}},    {{0, 0, 13, 9}, {2, 1, 15, 10}}, {{2, 0, 6, 11}, {0, 0, 13, 9}},
      {{0, 5, 17, 7}, {1, 1, 6, 4}},    {{4, 4, 7, 5}, {0, 3, 37, 4}},   {{0, 0, 21, 21}, {0, 0, 37, 12}},
  };
  for (const bool keyed : {false, true}) {
    // Key 0 does not occur in the numbered source by itself, while 0x0104 is the value of one of
    // its pixels. The plain form must copy key pixels like any others.
    for (const uint16_t key : {uint16_t{0}, uint16_t{0x0104}}) {
      RasterSettings settings(true, key);
      for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.src) + " onto " + Describe(c.dst) + (keyed ? ", keyed" : ""));
        std::mt19937 rng(3);
        PixelBuffer src = NumberedSource(37, 12), dst(21, 21, 23);
        // Scatters the key over the source so that the keyed form has holes to leave; the random
        // destination then shows whether they were left alone.
        for (int i = 0; i < 60; ++i) src.At(static_cast<int>(rng() % 37), static_cast<int>(rng() % 12)) = key;
        dst.FillRandom(rng);
        PixelBuffer expected = dst;
        RefStretch(expected, src, c.dst, c.src, keyed, key);
        if (keyed) {
          StretchBlitRect16(dst.Pixels(), src.Pixels(), dst.Pitch(), src.Pitch(), c.dst, c.src);
        } else {
          StretchBlit16(dst.Pixels(), src.Pixels(), dst.Pitch(), src.Pitch(), c.dst, c.src);
        }
        ASSERT_EQ(dst.Store(), expected.Store());
      }
    }
  }
}

TEST(StretchBlit16, PicksTheExpectedColumns) {
  struct Case {
    int sw, dw;
    std::vector<int> columns;
  } const cases[] = {
      {10, 20, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}},
      {10, 5, {1, 3, 5, 7, 9}},
      {3, 2, {0, 2}},
  };
  for (const Case& c : cases) {
    const PixelBuffer src = NumberedSource(c.sw, 1);
    PixelBuffer dst(c.dw, 1);
    StretchBlit16(dst.Pixels(), src.Pixels(), dst.Pitch(), src.Pitch(), {0, 0, c.dw, 1}, {0, 0, c.sw, 1});
    std::vector<int> got;
    // Taking off the 1 that NumberedSource added turns the value back into a column number.
    for (int x = 0; x < c.dw; ++x) got.push_back(dst.At(x, 0) - 1);
    EXPECT_EQ(got, c.columns) << c.sw << " onto " << c.dw;
  }
}

TEST(StretchBlits, EmptyOrInvertedRectanglesDrawNothing) {
  const struct {
    TRect dst, src;
    bool keyedDraws;  // the keyed form samples a zero-width source's single column
  } cases[] = {
      {{0, 0, 0, 4}, {0, 0, 4, 4}, false}, {{0, 0, 4, 0}, {0, 0, 4, 4}, false}, {{0, 0, 4, 4}, {2, 0, 2, 4}, true},
      {{0, 0, 4, 4}, {0, 3, 4, 3}, true},  {{4, 0, 0, 4}, {0, 0, 4, 4}, false}, {{0, 0, 4, 4}, {4, 0, 0, 4}, false},
  };
  RasterSettings settings(true, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.src) + " onto " + Describe(c.dst));
    const PixelBuffer src = NumberedSource(6, 6);
    PixelBuffer plain(6, 6);
    const PixelBuffer before = plain;
    StretchBlit16(plain.Pixels(), src.Pixels(), plain.Pitch(), src.Pitch(), c.dst, c.src);
    EXPECT_EQ(plain.Store(), before.Store());
    PixelBuffer keyed(6, 6), expected(6, 6);
    // With a source width of 0 the reference samples s.Left + 0, so column 2 fills the whole
    // width. An inverted source is different: there the keyed form draws nothing either, and the
    // expected buffer stays as it was.
    if (c.keyedDraws) RefStretch(expected, src, c.dst, c.src, true, 0);
    StretchBlitRect16(keyed.Pixels(), src.Pixels(), keyed.Pitch(), src.Pitch(), c.dst, c.src);
    EXPECT_EQ(keyed.Store(), expected.Store());
  }
}

// ---- the palette blit ---------------------------------------------------------

struct Blend {
  // The weight a runs from 0 to 31. The channels are red, green and blue, each kept at its place
  // in the 16-bit pixel and not shifted down.
  uint32_t a, colour[3], mask[3];
};

Blend MakeBlend(uint32_t argb, bool is565) {
  // The weight is the top five bits of alpha, so alpha 7 gives 0, 128 gives 16 and 255 gives 31.
  // For 0xA05F3C in 565 the channels are 20 << 11, 23 << 5 and 7. Green keeps six bits there and
  // five in 555.
  Blend b{argb >> 27, {}, {}};
  if (is565) {
    b.colour[0] = ((argb >> 19) & 31) << 11, b.colour[1] = ((argb >> 10) & 63) << 5;
    b.mask[0] = 0xF800, b.mask[1] = 0x07E0;
  } else {
    b.colour[0] = ((argb >> 19) & 31) << 10, b.colour[1] = ((argb >> 11) & 31) << 5;
    b.mask[0] = 0x7C00, b.mask[1] = 0x03E0;
  }
  b.colour[2] = (argb & 0xFF) >> 3;
  b.mask[2] = 0x1F;
  return b;
}

uint16_t RefIndexedPixel(int mode, uint16_t v, uint16_t d, const Blend& b) {
  if (mode == 0) return v;
  // A zero palette value is transparent in modes 1 to 4; mode 0 has already returned and writes
  // it.
  if (mode > 4 || v == 0) return d;
  if (mode == 1) return v;
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    const uint32_t m = b.mask[c];
    uint32_t x = 0;
    // The two weights add up to 31 and are divided by 32, so even a weight of 0 or 31 loses a
    // little: red 0xF800 x 31 / 32 = 0xF040, which the mask cuts to 0xF000.
    if (mode == 2) x = (d & m) * (31 - b.a) / 32 + (v & m) * b.a / 32;
    if (mode == 3) x = (v & m) * b.a / 32 + (d & m);
    if (mode == 4) x = (v & m) * (31 - b.a) / 32 + (b.colour[c] & m) * b.a / 32;
    // The cap comes before the mask. Mode 3 can add up to more than the channel holds, and masking
    // first would drop the carry and wrap to a dark value instead of full brightness. The mask
    // then removes fraction bits that slid into the channel below.
    out |= std::min(x, m) & m;
  }
  return static_cast<uint16_t>(out);
}

// The whole palette blit written out step by step: clip, then sample by percent.
void RefIndexed(PixelBuffer& dst, const std::vector<uint8_t>& src, int srcPitch, const uint16_t* palette, TRect& d,
                TRect& s, int mode, uint32_t colour, bool is565) {
  const int64_t sw = s.Right - s.Left, sh = s.Bottom - s.Top;
  const int64_t dw = d.Right - d.Left, dh = d.Bottom - d.Top;
  // A zero size returns before the divisions and before the rectangles are touched. A negative
  // size goes on and is stopped after clipping.
  if (dw == 0 || dh == 0) return;
  // The steps come from the sizes before clipping, so cutting an edge does not change the scale.
  // 10 columns onto 3 give 1000 / 3 = 333.
  const int64_t xs = sw * 100 / dw, ys = sh * 100 / dh;
  // The source edge must move before d.Left becomes 0, since the shift is worked out from it. A
  // left of -20 with 30 columns onto 60 skips 20 x 30 / 60 = 10 source columns.
  if (d.Left < 0) s.Left += static_cast<int32_t>(-int64_t{d.Left} * sw / dw), d.Left = 0;
  if (d.Top < 0) s.Top += static_cast<int32_t>(-int64_t{d.Top} * sh / dh), d.Top = 0;
  if (d.Right > dst.W()) s.Right -= static_cast<int32_t>((d.Right - dst.W()) * sw / dw), d.Right = dst.W();
  if (d.Bottom > dst.H()) s.Bottom -= static_cast<int32_t>((d.Bottom - dst.H()) * sh / dh), d.Bottom = dst.H();
  // By now the rectangles may have changed although nothing will be drawn. {-10, 0, -1, 4} from 10
  // columns leaves a destination left of 0 and a source left of 11, and callers see those values.
  if (d.Right <= d.Left || d.Bottom <= d.Top || s.Right <= s.Left || s.Bottom <= s.Top) return;
  const Blend b = MakeBlend(colour, is565);
  for (int j = 0; j < d.Bottom - d.Top; ++j) {
    for (int i = 0; i < d.Right - d.Left; ++i) {
      const uint8_t index = src[(s.Top + ys * j / 100) * srcPitch + s.Left + xs * i / 100];
      uint16_t& px = dst.At(d.Left + i, d.Top + j);
      px = RefIndexedPixel(mode, palette[index], px, b);
    }
  }
}

struct IndexedFixture {
  static constexpr int kSrcH = 30, kSrcPitch = 43;
  std::vector<uint8_t> src = std::vector<uint8_t>(kSrcPitch * kSrcH);
  uint16_t palette[256];
  explicit IndexedFixture(unsigned seed) {
    std::mt19937 rng(seed);
    for (auto& i : src) i = static_cast<uint8_t>(rng());
    // Roughly a quarter of the palette is zero, so the transparent path is met often; entry 0 is
    // set to zero afterwards to guarantee at least one.
    for (auto& p : palette) p = rng() % 4 == 0 ? 0 : static_cast<uint16_t>(rng());
    palette[0] = 0;
  }
};

TEST(StretchBlitIndexed8, MatchesTheStepByStepRuleInEveryModeAndFormat) {
  struct Case {
    TRect dst, src;
  } const cases[] = {
      {{2, 1, 12, 9}, {0, 0, 10, 8}},     {{0, 0, 3, 4}, {0, 0, 10, 10}},    {{-20, 0, 40, 10}, {0, 0, 30, 5}},
      {{3, -7, 15, 13}, {5, 2, 35, 22}},  {{10, 4, 45, 12}, {1, 1, 40, 21}}, {{-5, 8, 9, 40}, {3, 0, 17, 30}},
      {{-9, -9, 50, 50}, {0, 0, 40, 30}}, {{30, 0, 40, 4}, {0, 0, 10, 4}},   {{-10, 0, -1, 4}, {0, 0, 10, 4}},
      {{0, 0, 0, 4}, {0, 0, 10, 4}},      {{5, 5, 2, 9}, {0, 0, 10, 4}},     {{2, 2, 9, 9}, {8, 0, 2, 4}},
  };
  for (const bool is565 : {true, false}) {
    for (int mode = 0; mode <= 5; ++mode) {
      for (const uint32_t alpha : {0u, 7u, 128u, 255u}) {
        for (const Case& c : cases) {
          SCOPED_TRACE(Describe(c.src) + " onto " + Describe(c.dst) + ", mode " + std::to_string(mode) + ", alpha " +
                       std::to_string(alpha) + (is565 ? ", 565" : ", 555"));
          const IndexedFixture f(static_cast<unsigned>(mode * 7 + alpha));
          std::mt19937 rng(alpha);
          PixelBuffer dst(23, 17, 26), expected(23, 17, 26);
          dst.FillRandom(rng);
          expected = dst;
          const uint32_t colour = (alpha << 24) | 0x00A05F3Cu;
          // Each version gets its own copies because both change the rectangles they are given,
          // and the changed ones must agree too.
          TRect d = c.dst, s = c.src, refD = c.dst, refS = c.src;
          RefIndexed(expected, f.src, f.kSrcPitch, f.palette, refD, refS, mode, colour, is565);
          StretchBlitIndexed8(23, 17, dst.Pixels(), f.src.data(), f.palette, dst.Pitch(), f.kSrcPitch, d, s,
                              static_cast<uint8_t>(mode), colour, is565);
          EXPECT_EQ(d, refD);
          EXPECT_EQ(s, refS);
          ASSERT_EQ(dst.Store(), expected.Store());
        }
      }
    }
  }
}

// Unscaled rows run through the wide lookups: every width past two groups of
// 32, whole and with row ends, over a source whose last row ends the buffer,
// so the sanitiser sees any read past it. Rows are also sampled down and cut
// on the left.
TEST(StretchBlitIndexed8, UnscaledRowsOfEveryWidthMatchTheStepByStepRule) {
  const IndexedFixture f(11);
  struct Shape {
    const char* name;
    int srcRows, dstRows, left;
  } const shapes[] = {{"same rows", 3, 3, 0}, {"rows sampled down", 7, 3, 0}, {"cut on the left", 2, 2, -5}};
  for (const bool is565 : {true, false}) {
    for (const int mode : {0, 1}) {
      for (const Shape& shape : shapes) {
        // The widths take in 32 and 64 with the sizes around them. In the shape cut on the left,
        // widths up to 5 lie wholly outside and draw nothing.
        for (int w = 1; w <= 70; ++w) {
          SCOPED_TRACE(std::string(shape.name) + ", width " + std::to_string(w) + ", mode " + std::to_string(mode));
          std::mt19937 rng(static_cast<unsigned>(w));
          // The source pitch is exactly the width, so there are no spare bytes behind a row. For 7
          // rows onto 3 the step is 233, which takes rows 0, 2 and 4.
          std::vector<uint8_t> src(static_cast<size_t>(w) * shape.srcRows);
          for (auto& i : src) i = static_cast<uint8_t>(rng());
          PixelBuffer dst(72, 4, 75), expected(72, 4, 75);
          dst.FillRandom(rng);
          expected = dst;
          TRect d{shape.left, 1, shape.left + w, 1 + shape.dstRows}, s{0, 0, w, shape.srcRows};
          TRect refD = d, refS = s;
          RefIndexed(expected, src, w, f.palette, refD, refS, mode, 0, is565);
          StretchBlitIndexed8(72, 4, dst.Pixels(), src.data(), f.palette, dst.Pitch(), w, d, s,
                              static_cast<uint8_t>(mode), 0, is565);
          ASSERT_EQ(dst.Store(), expected.Store());
        }
      }
    }
  }
}

// The rectangles are passed by reference and come back clipped. For the third case, 12 of 20
// columns lie past the right edge at 23, so 12 x 10 / 20 = 6 source columns go and the right edge
// becomes 4.
TEST(StretchBlitIndexed8, ClippingMovesTheCallersRectangles) {
  struct Case {
    TRect dst, src, dstAfter, srcAfter;
  } const cases[] = {
      {{-20, 0, 40, 10}, {0, 0, 30, 5}, {0, 0, 23, 10}, {10, 0, 22, 5}},  // right: 17 x 30 / 60
      {{0, -6, 10, 6}, {0, 0, 10, 4}, {0, 0, 10, 6}, {0, 2, 10, 4}},
      {{15, 0, 35, 5}, {0, 0, 10, 5}, {15, 0, 23, 5}, {0, 0, 4, 5}},
      {{0, 10, 5, 27}, {0, 0, 5, 9}, {0, 10, 5, 17}, {0, 0, 5, 4}},  // 10 x 9 / 17 truncates to 5
      {{-3, 0, 5, 5}, {0, 0, 10, 5}, {0, 0, 5, 5}, {3, 0, 10, 5}},   // 3 x 10 / 8 truncates to 3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.dst));
    const IndexedFixture f(1);
    PixelBuffer dst(23, 17);
    TRect d = c.dst, s = c.src;
    StretchBlitIndexed8(23, 17, dst.Pixels(), f.src.data(), f.palette, dst.Pitch(), f.kSrcPitch, d, s, 0, 0, true);
    EXPECT_EQ(d, c.dstAfter);
    EXPECT_EQ(s, c.srcAfter);
  }
}

TEST(StretchBlitIndexed8, TenColumnsOntoThreeTakeColumnsZeroThreeSix) {
  std::vector<uint8_t> src(10);
  uint16_t palette[256] = {};
  // Palette entry i is 100 + i, so a pixel read back names its source column. The step of 333
  // gives 0, 333 / 100 = 3 and 666 / 100 = 6, where sampling at the centres would give 1, 5 and 8.
  for (int i = 0; i < 10; ++i) src[i] = static_cast<uint8_t>(i), palette[i] = static_cast<uint16_t>(100 + i);
  PixelBuffer dst(3, 1);
  TRect d{0, 0, 3, 1}, s{0, 0, 10, 1};
  StretchBlitIndexed8(3, 1, dst.Pixels(), src.data(), palette, dst.Pitch(), 10, d, s, 0, 0, true);
  EXPECT_EQ(dst.At(0, 0), 100);
  EXPECT_EQ(dst.At(1, 0), 103);
  EXPECT_EQ(dst.At(2, 0), 106);
}

// One palette value v blended over destination d at the given mode and colour.
uint16_t IndexedOne(uint8_t mode, uint16_t v, uint16_t d, uint32_t colour, bool is565 = true) {
  // Index 1 is used so that v has an entry of its own, apart from entry 0, which stays zero.
  const uint8_t src[1] = {1};
  uint16_t palette[256] = {};
  palette[1] = v;
  PixelBuffer dst(1, 1);
  dst.At(0, 0) = d;
  TRect dr{0, 0, 1, 1}, sr{0, 0, 1, 1};
  StretchBlitIndexed8(1, 1, dst.Pixels(), src, palette, dst.Pitch(), 1, dr, sr, mode, colour, is565);
  return dst.At(0, 0);
}

TEST(StretchBlitIndexed8, ModesCombineAsDescribed) {
  struct Case {
    const char* name;
    uint8_t mode;
    uint16_t v, d;
    uint32_t colour;
    // An alpha of 0x07 still means weight 0, and 0xF8 already means 31. The darkening case uses v
    // = 1 because a zero would keep the destination; at weight 0 that 1 adds nothing itself.
    uint16_t expected;
  } const cases[] = {
      {"mode 0 writes a zero palette value", 0, 0, 0x1234, 0, 0},
      {"mode 1 keeps the destination under zero", 1, 0, 0x1234, 0, 0x1234},
      {"mode 1 writes other values", 1, 0x4321, 0x1234, 0, 0x4321},
      {"mode 2 with weight 0 still darkens: red 31 becomes 30", 2, 0x0001, 0xF800, 0x07000000, 0xF000},
      {"mode 2 under zero keeps", 2, 0, 0xF800, 0xFF000000, 0xF800},
      {"mode 3 at weight 31 adds 31/32 and saturates", 3, 0xFFFF, 0x8410, 0xFF000000, 0xFFFF},
      {"mode 3 at weight 31 onto black", 3, 0xFFFF, 0x0000, 0xFF000000, 0xF7BE},
      {"mode 4 ignores the destination", 4, 0xFFFF, 0x1234, 0xF8FFFFFF, 0xF7BE},
      {"mode 5 draws nothing", 5, 0xFFFF, 0x1234, 0xFF000000, 0x1234},
      {"mode 200 draws nothing", 200, 0xFFFF, 0x1234, 0, 0x1234},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IndexedOne(c.mode, c.v, c.d, c.colour), c.expected) << c.name;
  }
}

TEST(StretchBlitIndexed8, MissingBuffersOrEmptyDestinationDrawNothing) {
  const IndexedFixture f(2);
  PixelBuffer dst(8, 8);
  const PixelBuffer before = dst;
  // The left edge of -4 would be clipped to 0, so finding it unchanged shows that the buffers are
  // checked first.
  TRect d{-4, 0, 8, 8}, s{0, 0, 12, 8};
  StretchBlitIndexed8(8, 8, dst.Pixels(), nullptr, f.palette, dst.Pitch(), f.kSrcPitch, d, s, 0, 0, true);
  StretchBlitIndexed8(8, 8, nullptr, f.src.data(), f.palette, dst.Pitch(), f.kSrcPitch, d, s, 0, 0, true);
  EXPECT_EQ(d, (TRect{-4, 0, 8, 8})) << "nothing is clipped without buffers";
  TRect flat{0, 0, 0, 8};
  StretchBlitIndexed8(8, 8, dst.Pixels(), f.src.data(), f.palette, dst.Pitch(), f.kSrcPitch, flat, s, 0, 0, true);
  EXPECT_EQ(dst.Store(), before.Store());
}

TEST(StretchBlitIndexed8, EdgesOrScalesBeyond32BitsFault) {
  const IndexedFixture f(3);
  PixelBuffer dst(8, 8);
  // The scale fits here, but the clipped edge does not: 1000 x 600 / 1 moves the left to
  // 2147483000 + 600000, above the 32-bit maximum of 2147483647.
  TRect d{-1000, 0, -999, 1}, s{2147483000, 0, 2147483600, 1};
  EXPECT_THROW(
      StretchBlitIndexed8(8, 8, dst.Pixels(), f.src.data(), f.palette, dst.Pitch(), f.kSrcPitch, d, s, 0, 0, true),
      RangeFault);
  // This destination needs no clipping, so the scale alone must fault: a width of 4294967295 times
  // 100 onto one column.
  TRect d2{0, 0, 1, 1}, s2{INT32_MIN, 0, INT32_MAX, 1};
  EXPECT_THROW(
      StretchBlitIndexed8(8, 8, dst.Pixels(), f.src.data(), f.palette, dst.Pitch(), f.kSrcPitch, d2, s2, 0, 0, true),
      RangeFault);
}

}  // namespace
