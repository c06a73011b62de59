/*
 * Checks the 16-bit fills, tints, frames and lines against a plain pixel-by-pixel model. A typical
 * test copies a PixelBuffer, applies the rule to the copy with simple loops or the reference
 * helpers, runs the routine on the original and compares both stores, so a stray write shows up as
 * well as a missing one. RasterSettings has to exist before a call that depends on pixel format or
 * key, because the routines take neither as an argument. Random content comes from fixed seeds,
 * which keeps a failure repeatable.
 */
#include "media/raster/fills.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "media/raster/blits.h"
#include "raster_support.h"

namespace {

using media::BlitCopy16;
using media::DrawFrameRect16;
using media::DrawHLine16;
using media::DrawPenLine16;
using media::DrawVLine16;
using media::FillRect16;
using media::FillRectAlpha16;
using media::FillRectHalf16;
using media::FillRectHalfRaw16;
using media::FillRectRaw16;
using media::MakeARGB;
using rastertest::ClipCase;
using rastertest::Describe;
using rastertest::JoinPixel;
using rastertest::kClipCases;
using rastertest::PixelBuffer;
using rastertest::RasterSettings;
using rastertest::RefAlpha;
using rastertest::RefHalf;
using rastertest::Rgb;
using rastertest::SplitPixel;

// ---- FillRectRaw16 ----------------------------------------------------------

TEST(FillRectRaw16, WritesExactlyThePixelsOfTheSameBlitCopy) {
  for (const ClipCase& c : kClipCases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(21);
    PixelBuffer src(24, 12, 27), dst(29, 9, 32);
    // With one value in every source pixel, the blit's result depends on where it writes and not
    // on what it reads. That lets it serve as the reference for a fill with the same position,
    // area and clipping.
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 24; ++x) src.At(x, y) = 0x0841;
    }
    dst.FillRandom(rng);
    PixelBuffer expected = dst;
    BlitCopy16(29, 9, expected.Pixels(), src.Pixels(), expected.Pitch(), src.Pitch(), c.x, c.y, c.src);
    FillRectRaw16(29, 9, dst.Pixels(), dst.Pitch(), 0x0841, c.x, c.y, c.src);
    ASSERT_EQ(dst.Store(), expected.Store());
  }
}

// Right is exclusive here, so {0, 0, 16384, 2} is exactly 16384 pixels wide and passes, while
// 16385 faults. The limit applies to the width left after clipping: 20000 pixels placed at -5000
// leave 15000 and pass. An area 16395 wide at 3 ends at 16398, inside the 16400-pixel buffer, so
// its full width counts and it faults.
TEST(FillRectRaw16, RowsWiderThan16384PixelsFaultAfterTheFirst16384) {
  struct Case {
    int32_t x;
    TRect area;
    bool faults;
  } const cases[] = {
      {0, {0, 0, 16384, 2}, false}, {0, {0, 0, 16385, 2}, true},
      {0, {0, 0, 16400, 2}, true},  {-5000, {0, 0, 20000, 2}, false},  // only 15000 pixels lie inside
      {3, {0, 0, 16395, 2}, true},
  };
  constexpr int kW = 16400;
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.area) + " at " + std::to_string(c.x));
    PixelBuffer dst(kW, 2);
    PixelBuffer expected = dst;
    const int64_t first = std::max(c.x, 0);
    // The sum is widened before it is clipped. For x = -5000 and Right = 20000 this is min(16400,
    // 15000) - 0 = 15000.
    const int64_t visible = std::min<int64_t>(kW, int64_t{c.x} + c.area.Right) - first;
    for (int y = 0; y < 2; ++y) {
      // A faulting fill is not rolled back: row 0 keeps its first 16384 pixels and row 1 is never
      // reached. Comparing the buffer after the throw pins that partial result.
      const int64_t n = c.faults ? (y == 0 ? 16384 : 0) : visible;
      for (int64_t i = 0; i < n; ++i) expected.At(static_cast<int>(first + i), y) = 0x1234;
    }
    if (c.faults) {
      EXPECT_THROW(FillRectRaw16(kW, 2, dst.Pixels(), dst.Pitch(), 0x1234, c.x, 0, c.area), RangeFault);
    } else {
      FillRectRaw16(kW, 2, dst.Pixels(), dst.Pitch(), 0x1234, c.x, 0, c.area);
    }
    ASSERT_EQ(dst.Store(), expected.Store());
  }
}

// ---- FillRectAlpha16 --------------------------------------------------------

uint16_t ColourPixel(uint32_t argb, bool is565) {
  // Packs by dropping the low bits of each channel and ignores the alpha byte. For 0x00C08040 the
  // 565 form is 24, 32, 8, which gives 0xC408; the 555 form keeps only five green bits, 24, 16, 8,
  // which gives 0x6208.
  const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  if (is565) return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

TEST(FillRectAlpha16, BlendsTheClippedAreaLikeTheBlendRule) {
  // Areas are given as position and size, not as corners, so a zero or negative size must draw
  // nothing. The narrow widths from 1 to 17 exercise short rows and leftovers beside any grouped
  // pixel work.
  struct Area {
    const char* name;
    int32_t x, y, w, h;
  } const areas[] = {
      {"inside", 2, 1, 9, 4},
      {"negative x", -3, 2, 8, 3},
      {"negative y", 4, -2, 5, 5},
      {"overhang right", 24, 0, 9, 3},
      {"overhang bottom", 0, 7, 29, 5},
      {"covers all", -4, -4, 40, 20},
      {"outside left", -9, 0, 9, 3},
      {"outside right", 29, 0, 4, 3},
      {"outside top", 0, -3, 4, 3},
      {"outside bottom", 0, 9, 4, 3},
      {"zero width", 2, 2, 0, 3},
      {"negative height", 2, 2, 3, -1},
      {"far", INT32_MAX, INT32_MAX, 5, 5},
      {"width 1", 5, 1, 1, 3},
      {"width 2", 5, 1, 2, 3},
      {"width 3", 5, 1, 3, 3},
      {"width 4", 5, 1, 4, 3},
      {"width 5", 5, 1, 5, 3},
      {"width 9", 5, 1, 9, 3},
      {"width 17", 12, 1, 17, 3},
  };
  for (const bool is565 : {true, false}) {
    for (const uint16_t key : {uint16_t{0}, uint16_t{0x0841}}) {
      // Format and key are set once per combination, and the reference below uses the same two
      // values. If they differed, the expected pixels would follow another rule than the fill.
      RasterSettings settings(is565, key);
      for (const uint32_t alpha : {0u, 1u, 100u, 128u, 255u}) {
        for (const bool keepKey : {false, true}) {
          for (const Area& a : areas) {
            SCOPED_TRACE(std::string(a.name) + ", alpha " + std::to_string(alpha) + (keepKey ? ", keep key" : "") +
                         (is565 ? ", 565" : ", 555"));
            // The alpha travels in the top byte of the colour: alpha 100 gives 0x64C08040.
            const uint32_t colour = (alpha << 24) | 0x00C08040u;
            std::mt19937 rng(alpha);
            PixelBuffer dst(29, 9, 31);
            dst.FillSprite(rng, key);
            PixelBuffer expected = dst;
            const uint16_t c = ColourPixel(colour, is565);
            // The end is computed in 64 bits because the "far" area starts at INT32_MAX and adds
            // 5, which would overflow 32 bits. Here it clips to 9, below the start, so the loop
            // does not run.
            for (int64_t y = std::max(a.y, 0); y < std::min<int64_t>(int64_t{a.y} + a.h, 9); ++y) {
              for (int64_t x = std::max(a.x, 0); x < std::min<int64_t>(int64_t{a.x} + a.w, 29); ++x) {
                uint16_t& d = expected.At(static_cast<int>(x), static_cast<int>(y));
                // The key test looks at the destination pixel, not at the colour being drawn: with
                // keepKey a pixel that already holds the key stays untouched at every alpha, 255
                // included.
                if (!(keepKey && d == key)) d = RefAlpha(c, d, static_cast<int>(alpha), is565);
              }
            }
            FillRectAlpha16(29, 9, dst.Pixels(), dst.Pitch(), a.x, a.y, a.w, a.h, colour, keepKey);
            ASSERT_EQ(dst.Store(), expected.Store());
          }
        }
      }
    }
  }
}

// Three fills run on the same buffer, so their order matters. Alpha 0 must leave it identical to
// the copy, which makes that copy a valid baseline for the half blend; the opaque fill comes last
// because it overwrites everything.
TEST(FillRectAlpha16, AlphaZeroKeepsAlphaFullWritesAndKeepKeySparesBlack) {
  RasterSettings settings(true, 0);
  std::mt19937 rng(4);
  PixelBuffer dst(21, 3, 21, 0);
  dst.FillSprite(rng, 0);
  const PixelBuffer before = dst;
  FillRectAlpha16(21, 3, dst.Pixels(), dst.Pitch(), 0, 0, 21, 3, MakeARGB(0, 255, 255, 255), false);
  EXPECT_EQ(dst.Store(), before.Store());
  FillRectAlpha16(21, 3, dst.Pixels(), dst.Pitch(), 0, 0, 21, 3, MakeARGB(128, 200, 100, 50), true);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 21; ++x) {
      // The key is 0 in this test, so black pixels are the ones keepKey spares, and each remaining
      // pixel has to differ from its old value.
      if (before.At(x, y) == 0) {
        EXPECT_EQ(dst.At(x, y), 0) << x << "," << y;
      } else {
        EXPECT_NE(dst.At(x, y), before.At(x, y)) << x << "," << y;
      }
    }
  }
  FillRectAlpha16(21, 3, dst.Pixels(), dst.Pitch(), 0, 0, 21, 3, MakeARGB(255, 200, 100, 50), false);
  // With keepKey off the black pixels are overwritten too. The colour 200, 100, 50 is 0xC86432,
  // which packs to 25, 25, 6 or 0xCB26 across the whole row.
  for (int x = 0; x < 21; ++x) EXPECT_EQ(dst.At(x, 1), ColourPixel(0xC86432, true)) << x;
}

// ---- solid fills, tints, frames and lines on packed buffers -------------------

constexpr int kW = 13, kH = 9;

// Expected result of writing p to the inclusive block cols x rows, clipped.
void RefBlock(PixelBuffer& b, int64_t left, int64_t top, int64_t right, int64_t bottom, uint16_t p) {
  // Both corners are inclusive, so left = right = 12 still writes one column. Clipping the bounds
  // before looping keeps the INT32_MIN to INT32_MAX case down to the buffer's own width, and
  // 64-bit counters keep the comparison free of overflow. A block whose corners are swapped writes
  // nothing, so callers pass normalised ones.
  for (int64_t y = std::max<int64_t>(top, 0); y <= std::min<int64_t>(bottom, b.H() - 1); ++y) {
    for (int64_t x = std::max<int64_t>(left, 0); x <= std::min<int64_t>(right, b.W() - 1); ++x) {
      b.At(static_cast<int>(x), static_cast<int>(y)) = p;
    }
  }
}

// Corners may arrive in any order: {8, 6, 2, 1} is filled as {2, 1, 8, 6}, and {0, 0, 0, 0} is one
// pixel rather than an empty area. The cases at 13, 9 and -1 lie just past each edge and must
// write nothing.
TEST(FillRect16, FillsTheNormalisedInclusiveRectangleClipped) {
  struct Case {
    TRect rect, normalised;
  } const cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      {{-5, -5, 5, 5}, {-5, -5, 5, 5}},
      {{8, 6, 2, 1}, {2, 1, 8, 6}},
      {{3, 7, 9, 2}, {3, 2, 9, 7}},
      {{-20, -20, 100, 100}, {-20, -20, 100, 100}},
      {{12, 8, 12, 8}, {12, 8, 12, 8}},
      {{13, 0, 20, 3}, {13, 0, 20, 3}},
      {{-4, 0, -1, 3}, {-4, 0, -1, 3}},
      {{0, 9, 3, 12}, {0, 9, 3, 12}},
      {{0, -6, 3, -1}, {0, -6, 3, -1}},
      {{INT32_MIN, 2, INT32_MAX, 2}, {INT32_MIN, 2, INT32_MAX, 2}},
  };
  // 0x00336699 is red 0x99, green 0x66, blue 0x33.
  const uint16_t p565 = (0x99 >> 3) << 11 | (0x66 >> 2) << 5 | (0x33 >> 3);
  // Turns the 565 value into 555 by clearing the lowest green bit, moving red and green down one
  // place and keeping blue. 0x9B26 becomes 0x4D80 | 0x06 = 0x4D86, so green goes from 25 to 12.
  const uint16_t p555 = static_cast<uint16_t>(((p565 & 0xFFC0) >> 1) | (p565 & 0x1F));
  for (const bool is565 : {true, false}) {
    RasterSettings settings(is565, 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(Describe(c.rect));
      std::mt19937 rng(6);
      PixelBuffer b(kW, kH);
      b.FillRandom(rng);
      PixelBuffer expected = b;
      const TRect& n = c.normalised;
      RefBlock(expected, n.Left, n.Top, n.Right, n.Bottom, is565 ? p565 : p555);
      // The routine changes the rectangle it is given, so it gets a copy. It hands back the sorted
      // corners without clipping them: {-20, -20, 100, 100} comes back as it went in, although
      // only 13 by 9 pixels are filled.
      TRect r = c.rect;
      FillRect16(kW, kH, b.Pixels(), r, 0x00336699);
      EXPECT_EQ(r, c.normalised);
      ASSERT_EQ(b.Store(), expected.Store());
    }
  }
}

// Halving rounds down in each channel: white over black gives 31/2, 63/2 and 31/2, that is 15, 31
// and 15. White over white must stay 0xFFFF, so the lost low bits may not darken equal colours.
TEST(FillRectHalf16, AveragesWithTheColour) {
  RasterSettings settings(true, 0);
  PixelBuffer b(2, 1);
  b.At(0, 0) = 0x0000;
  b.At(1, 0) = 0xFFFF;
  TRect r{0, 0, 1, 0};
  FillRectHalf16(2, 1, b.Pixels(), r, 0x00FFFFFF);
  EXPECT_EQ(SplitPixel(b.At(0, 0), true), (Rgb{15, 31, 15}));
  EXPECT_EQ(b.At(1, 0), 0xFFFF);
}

TEST(FillRectHalf16, BothFormsTintTheClampedRectangleInBothFormats) {
  const TRect rects[] = {{1, 1, 11, 7},  {11, 7, 1, 1},  {-3, -3, 4, 2}, {5, 5, 40, 40},
                         {13, 0, 15, 3}, {-5, 0, -1, 3}, {0, 9, 3, 11},  {6, 4, 6, 4}};
  const TColor colour = 0x0040C0F8;  // red 0xF8, green 0xC0, blue 0x40
  // The raw form takes a 565 pixel, here 0xFE08, and the same value is passed when the buffer is
  // 555. The reference colour likewise stays at 565 depth, with green as 48 out of 63, and RefHalf
  // gets the format separately.
  const uint16_t raw = (0xF8 >> 3) << 11 | (0xC0 >> 2) << 5 | (0x40 >> 3);
  const Rgb c{0xF8 >> 3, 0xC0 >> 2, 0x40 >> 3};
  for (const bool is565 : {true, false}) {
    RasterSettings settings(is565, 0);
    for (const bool fromRaw : {false, true}) {
      for (const TRect& rect : rects) {
        SCOPED_TRACE(Describe(rect) + (fromRaw ? ", raw" : "") + (is565 ? ", 565" : ", 555"));
        std::mt19937 rng(9);
        PixelBuffer b(kW, kH);
        b.FillRandom(rng);
        PixelBuffer expected = b;
        const TRect n{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
                      std::max(rect.Top, rect.Bottom)};
        for (int y = std::max(n.Top, 0); y <= std::min(n.Bottom, kH - 1); ++y) {
          for (int x = std::max(n.Left, 0); x <= std::min(n.Right, kW - 1); ++x) {
            expected.At(x, y) = RefHalf(expected.At(x, y), c, is565);
          }
        }
        TRect r = rect;
        if (fromRaw) {
          FillRectHalfRaw16(kW, kH, b.Pixels(), r, raw);
        } else {
          FillRectHalf16(kW, kH, b.Pixels(), r, colour);
        }
        EXPECT_EQ(r, n);
        ASSERT_EQ(b.Store(), expected.Store());
      }
    }
  }
}

// Exactly sized rows of every width past two groups of the widest lanes: the
// grouped tints match the rule and never touch a pixel past the row.
TEST(TintFills, EveryWidthMatchesTheRuleInsideExactlySizedBuffers) {
  const Rgb c{0xF8 >> 3, 0xC0 >> 2, 0x40 >> 3};
  for (const bool is565 : {true, false}) {
    RasterSettings settings(is565, 0x0841);
    // 65 is two groups of 32 plus one, so every remainder after a group of up to 32 pixels occurs
    // at least once.
    for (int w = 1; w <= 65; ++w) {
      SCOPED_TRACE("width " + std::to_string(w) + (is565 ? ", 565" : ", 555"));
      std::mt19937 rng(static_cast<unsigned>(w));
      PixelBuffer b(w, 2, w, 0);
      b.FillSprite(rng, 0x0841);
      PixelBuffer expected = b;
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x) expected.At(x, y) = RefHalf(expected.At(x, y), c, is565);
      TRect r{0, 0, w - 1, 1};
      FillRectHalf16(w, 2, b.Pixels(), r, 0x0040C0F8);
      ASSERT_EQ(b.Store(), expected.Store());

      const uint32_t colour = 0x6E00C080u;
      PixelBuffer sprite(w, 2, w, 0);
      sprite.FillSprite(rng, 0x0841);
      // Both passes start from the same untouched sprite. Blending the second over the first's
      // result would hide which pixels keepKey had spared.
      for (const bool keepKey : {false, true}) {
        PixelBuffer blended = sprite;
        PixelBuffer want = sprite;
        const uint16_t p = ColourPixel(colour, is565);
        for (int y = 0; y < 2; ++y)
          for (int x = 0; x < w; ++x)
            if (!(keepKey && want.At(x, y) == 0x0841)) want.At(x, y) = RefAlpha(p, want.At(x, y), 0x6E, is565);
        FillRectAlpha16(w, 2, blended.Pixels(), blended.Pitch(), 0, 0, w, 2, colour, keepKey);
        ASSERT_EQ(blended.Store(), want.Store()) << (keepKey ? "keep key" : "");
      }
    }
  }
}

// The bands grow inwards from the edges, so no thickness reaches outside the rectangle. Thickness
// 0 writes nothing, and 65535, the largest value the parameter holds, fills the rectangle solid.
TEST(DrawFrameRect16, DrawsBandsInsideTheRectangle) {
  constexpr int W = 32, H = 24;
  struct Case {
    TRect rect;
    int thickness;
    bool drawn;
  } const cases[] = {
      {{10, 10, 20, 15}, 1, true},     {{10, 10, 20, 15}, 3, true},
      {{10, 10, 20, 15}, 2, true},     {{10, 10, 20, 15}, 0, true},
      {{10, 10, 20, 15}, 65535, true}, {{20, 15, 10, 10}, 2, true},  // inverted: normalised first
      {{-3, -2, 5, 4}, 2, true},       {{28, 20, 40, 30}, 3, true},
      {{-10, 5, 40, 8}, 1, true},      {{W + 5, 2, 10, 8}, 1, false},  // rejected before the swap
      {{5, 2, -1, 8}, 1, false},                                       // Right < 0 before the swap
      {{2, H, 8, 3}, 1, false},        {{2, 5, 8, -2}, 1, false},
      {{-40, 3, -2, 9}, 2, true},  // passes the test but lies outside: nothing written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.rect) + ", thickness " + std::to_string(c.thickness));
    RasterSettings settings(true, 0);
    std::mt19937 rng(11);
    PixelBuffer b(W, H);
    b.FillRandom(rng);
    PixelBuffer expected = b;
    // A rejected rectangle keeps its corners as given. {37, 2, 10, 8} would cover columns 10 to 37
    // once swapped and so overlap the 32-pixel buffer, yet it must come back unswapped with
    // nothing drawn.
    TRect n = c.rect;
    if (c.drawn) {
      n = {std::min(c.rect.Left, c.rect.Right), std::min(c.rect.Top, c.rect.Bottom),
           std::max(c.rect.Left, c.rect.Right), std::max(c.rect.Top, c.rect.Bottom)};
      const int64_t t = c.thickness;
      for (int64_t y = n.Top; y <= n.Bottom; ++y) {
        for (int64_t x = n.Left; x <= n.Right; ++x) {
          // A pixel belongs to the frame when it is less than t steps from any edge. For {10, 10,
          // 20, 15} and t = 2 that is rows 10, 11, 14, 15 and columns 10, 11, 19, 20. With t = 3
          // the top and bottom bands meet at rows 12 and 13 and leave no hole. Distances are
          // measured from the unclipped edges, so a frame hanging over the buffer shows no false
          // border there.
          const bool inBand = y - n.Top < t || n.Bottom - y < t || x - n.Left < t || n.Right - x < t;
          if (inBand && x >= 0 && y >= 0 && x < W && y < H) {
            expected.At(static_cast<int>(x), static_cast<int>(y)) = 0xF800;
          }
        }
      }
    }
    TRect r = c.rect;
    DrawFrameRect16(W, H, b.Pixels(), r, 0x000000FF, static_cast<uint16_t>(c.thickness));
    EXPECT_EQ(r, n);
    ASSERT_EQ(b.Store(), expected.Store());
  }
}

// The run covers x up to but not including x + length, cut to the buffer: -5 with length 6 leaves
// only pixel 0, and length 5 leaves none. Zero and negative lengths draw nothing. Starting at 2
// with length INT32_MAX would overflow a 32-bit end, yet must still reach the last pixel.
TEST(DrawLines, SetTheClippedRunOfPixels) {
  struct Case {
    int32_t x, y, length;
    int first, last;  // expected run along the line; first > last: nothing
  } const cases[] = {
      {0, 4, 3, 0, 2},
      {kW - 1, 4, 10, kW - 1, kW - 1},
      {kW, 4, 5, 1, 0},
      {-5, 4, 5, 1, 0},
      {-5, 4, 6, 0, 0},
      {3, 4, 0, 1, 0},
      {3, 4, -4, 1, 0},
      {-3, 4, 5, 0, 1},
      {2, 4, INT32_MAX, 2, kW - 1},
      {INT32_MIN, 4, INT32_MAX, 1, 0},
  };
  RasterSettings settings(true, 0);
  for (const bool horizontal : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE((horizontal ? "horizontal " : "vertical ") + std::to_string(c.x) + ", " + std::to_string(c.length));
      // The vertical line runs along a square buffer's column 4 with the same numbers.
      PixelBuffer b(kW, kW);
      PixelBuffer expected = b;
      for (int i = c.first; i <= c.last; ++i) {
        (horizontal ? expected.At(i, 4) : expected.At(4, i)) = 0x001F;
      }
      if (horizontal) {
        DrawHLine16(kW, kW, b.Pixels(), c.x, c.y, c.length, 0x00FF0000);
      } else {
        // The position along the line comes second for a vertical line, so c.y is passed as the
        // column and c.x as the starting row.
        DrawVLine16(kW, kW, b.Pixels(), c.y, c.x, c.length, 0x00FF0000);
      }
      ASSERT_EQ(b.Store(), expected.Store());
    }
  }
  // A row or column outside the buffer draws nothing.
  PixelBuffer b(kW, kH);
  const PixelBuffer before = b;
  DrawHLine16(kW, kH, b.Pixels(), 0, -1, 5, 0xFFFFFF);
  DrawHLine16(kW, kH, b.Pixels(), 0, kH, 5, 0xFFFFFF);
  DrawVLine16(kW, kH, b.Pixels(), -1, 0, 5, 0xFFFFFF);
  DrawVLine16(kW, kH, b.Pixels(), kW, 0, 5, 0xFFFFFF);
  EXPECT_EQ(b.Store(), before.Store());
}

// Rows -3 to 1 are asked for, so the three rows above the buffer must use up part of the length
// and only rows 0 and 1 are set. Restarting the full length at row 0 would set five.
TEST(DrawVLine16, StartingAboveTheBufferSetsTheRowsInside) {
  RasterSettings settings(true, 0);
  PixelBuffer b(4, 6);
  DrawVLine16(4, 6, b.Pixels(), 1, -3, 5, 0x00FFFFFF);
  for (int y = 0; y < 6; ++y) EXPECT_EQ(b.At(1, y) == 0xFFFF, y < 2) << y;
}

// The pen's line-to: width 1 leaves the last point out, width 2 doubles a
// flat line downwards and a steep one to the right; a second draw changes
// nothing.
TEST(DrawPenLine16, WidthsOneAndTwoLeaveTheLastPointOut) {
  RasterSettings settings(true, 0);
  struct Case {
    const char* what;
    int32_t x1, y1, x2, y2, width;
    std::vector<std::pair<int, int>> pixels;
  } const cases[] = {
      {"flat, width 1", 1, 1, 4, 1, 1, {{1, 1}, {2, 1}, {3, 1}}},
      {"flat, width 2", 1, 1, 4, 1, 2, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
      {"steep, width 2", 2, 0, 2, 3, 2, {{2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}}},
      {"a diagonal counts as flat", 0, 0, 2, 2, 2, {{0, 0}, {1, 1}, {0, 1}, {1, 2}}},
      {"a point draws nothing", 3, 3, 3, 3, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PixelBuffer b(6, 5);
    PixelBuffer expected = b;
    // Pixels go into a buffer before the comparison, so the order in which a case lists them does
    // not matter. The diagonal's second copy lies one row lower: (0,0) and (1,1) add (0,1) and
    // (1,2).
    for (auto [x, y] : c.pixels) expected.At(x, y) = 0x001F;
    DrawPenLine16(6, 5, b.Pixels(), c.x1, c.y1, c.x2, c.y2, 0x00FF0000, c.width);
    EXPECT_EQ(b.Store(), expected.Store());
    DrawPenLine16(6, 5, b.Pixels(), c.x1, c.y1, c.x2, c.y2, 0x00FF0000, c.width);
    EXPECT_EQ(b.Store(), expected.Store());
  }
}

}  // namespace
