/*
 * Checks the 16-bit raster routines against slow references that apply each rule one pixel at a
 * time. A typical test fills a source and a destination from a seeded generator, copies the
 * destination, runs the reference on the copy and the routine on the original, and compares the
 * two stores, so a stray write fails as surely as a wrong colour. The clipped blits take pixel
 * format and transparent key from the settings in force, which a RasterSettings object must set up
 * first; the unclipped copies are handed their key. Further tests pin exact values at the limits
 * of the blend levels, and the last group checks that a picture cut down to its inked block draws
 * like the whole.
 */
#include "media/raster/blits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "media/raster/raster_trace.h"
#include "raster_support.h"

namespace {

using media::BlitAdditive16;
using media::BlitAlpha16;
using media::BlitCopy16;
using media::BlitKeyed16;
using media::BlitMaskAlpha16;
using media::ColorToARGB;
using media::CopyRect16;
using media::CopyRectKeyed16;
using media::CopyRectKeyed555;
using media::MakeARGB;
using rastertest::ClipCase;
using rastertest::JoinPixel;
using rastertest::kClipCases;
using rastertest::PixelBuffer;
using rastertest::RasterSettings;
using rastertest::Ref565To555;
using rastertest::RefAdditive;
using rastertest::RefAlpha;
using rastertest::RefMask;
using rastertest::Rgb;
using rastertest::SplitPixel;

TEST(ColourPacking, BuildsArgbFromChannelsAndFromTColor) {
  EXPECT_EQ(MakeARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
  // 0x00332211 has red 0x11, green 0x22 and blue 0x33, so red and blue change places on the way to
  // 0x112233.
  EXPECT_EQ(MakeARGB(255, 0, 0, 0), 0xFF000000u);
  // TColor keeps red in its low byte; the ARGB value keeps it in bits 16-23.
  EXPECT_EQ(ColorToARGB(0x80, 0x00332211), 0x80112233u);
  // The colour's own top byte, 0xFF, is dropped: the alpha comes from the first argument alone.
  EXPECT_EQ(ColorToARGB(0, 0xFF0000FF), 0x00FF0000u) << "only the low 24 bits count";
}

// ---- the clipped blit family against a per-pixel reference ---------------

enum class Kind { Copy, Keyed, Alpha, Additive, Mask };

// One rule with its strength. The level matters to Alpha and Additive only; the other kinds carry
// 0.
struct Variant {
  Kind kind;
  int level;
  std::string Name() const {
    // Indexed by the enumerator's value, so the names must stay in the order of Kind.
    static const char* names[] = {"copy", "keyed", "alpha", "additive", "mask"};
    return std::string(names[static_cast<int>(kind)]) + " level " + std::to_string(level);
  }
};

// Alpha is tried at 0, just above it, in the middle, and on both sides of 255 where the source is
// written whole. Additive runs on past 32, where the source is added once, into levels that
// saturate.
const Variant kVariants[] = {
    {Kind::Copy, 0},       {Kind::Keyed, 0},      {Kind::Alpha, 0},      {Kind::Alpha, 1},
    {Kind::Alpha, 128},    {Kind::Alpha, 255},    {Kind::Alpha, 256},    {Kind::Alpha, 300},
    {Kind::Additive, 0},   {Kind::Additive, 7},   {Kind::Additive, 16},  {Kind::Additive, 32},
    {Kind::Additive, 100}, {Kind::Additive, 256}, {Kind::Additive, 300}, {Kind::Mask, 0},
};

// The destination value the rule gives for source s, destination d, mask weight a.
uint16_t RefPixel(const Variant& v, uint16_t s, uint16_t d, uint8_t a, bool is565, uint16_t key) {
  // The key is compared with the unblended source pixel. Copy and Mask have no key: they write
  // key-coloured pixels like others.
  switch (v.kind) {
    case Kind::Copy:
      return s;
    case Kind::Keyed:
      return s == key ? d : s;
    case Kind::Alpha:
      return s == key ? d : RefAlpha(s, d, v.level, is565);
    case Kind::Additive:
      return s == key ? d : RefAdditive(s, d, v.level, is565);
    case Kind::Mask:
      return RefMask(s, d, a, is565);
  }
  // Reached only by a value outside the enumerators; the switch has no default.
  return d;
}

void RunBlit(const Variant& v, PixelBuffer& dst, const PixelBuffer& src, const uint8_t* mask, int32_t x, int32_t y,
             const TRect& r) {
  // The destination's own size is the clip area. The mask pointer is used by the Mask case alone,
  // so callers may pass null for the other kinds.
  const int w = dst.W(), h = dst.H();
  switch (v.kind) {
    case Kind::Copy:
      BlitCopy16(w, h, dst.Pixels(), src.Pixels(), dst.Pitch(), src.Pitch(), x, y, r);
      break;
    case Kind::Keyed:
      BlitKeyed16(w, h, dst.Pixels(), src.Pixels(), dst.Pitch(), src.Pitch(), x, y, r);
      break;
    case Kind::Alpha:
      // The level is narrowed to 16 bits, so test levels have to stay within 0 to 65535.
      BlitAlpha16(w, h, dst.Pixels(), src.Pixels(), dst.Pitch(), src.Pitch(), x, y, r, static_cast<uint16_t>(v.level));
      break;
    case Kind::Additive:
      BlitAdditive16(w, h, dst.Pixels(), src.Pixels(), dst.Pitch(), src.Pitch(), x, y, r,
                     static_cast<uint16_t>(v.level));
      break;
    case Kind::Mask:
      BlitMaskAlpha16(w, h, dst.Pixels(), src.Pixels(), mask, dst.Pitch(), src.Pitch(), x, y, r);
      break;
  }
}

// Every source pixel of r whose landing place lies inside the destination.
void RefBlit(const Variant& v, PixelBuffer& dst, const PixelBuffer& src, const std::vector<uint8_t>& mask, int64_t x,
             int64_t y, const TRect& r, bool is565, uint16_t key) {
  // Coordinates are 64-bit, so adding a source offset to a place near the ends of the 32-bit range
  // cannot overflow in the reference.
  for (int64_t sy = r.Top; sy < r.Bottom; ++sy) {
    for (int64_t sx = r.Left; sx < r.Right; ++sx) {
      const int64_t dx = x + sx - r.Left, dy = y + sy - r.Top;
      if (dx < 0 || dy < 0 || dx >= dst.W() || dy >= dst.H()) continue;
      // The mask is laid out with the source's row length, and Pitch is in bytes, hence the
      // division by 2. It is read for every kind, so a caller needs a full mask here even where
      // the rule ignores the weight.
      const uint8_t a = mask[sy * (src.Pitch() / 2) + sx];
      // A reference to the pixel: the old value goes into the rule as the destination and the
      // result replaces it.
      uint16_t& d = dst.At(static_cast<int>(dx), static_cast<int>(dy));
      d = RefPixel(v, src.At(static_cast<int>(sx), static_cast<int>(sy)), d, a, is565, key);
    }
  }
}

TEST(ClippedBlits, MatchThePerPixelRuleAtEveryEdgeInBothFormats) {
  for (const bool is565 : {true, false}) {
    for (const uint16_t key : {uint16_t{0}, uint16_t{0x0841}}) {
      // Lives for the whole inner loop, so the blits run with the same format and key that the
      // reference is given as arguments.
      RasterSettings settings(is565, key);
      for (const Variant& v : kVariants) {
        for (const ClipCase& c : kClipCases) {
          SCOPED_TRACE(std::string(c.name) + ", " + v.Name() + (is565 ? ", 565" : ", 555") + ", key " +
                       std::to_string(key));
          // A new generator with a fixed seed for each case: a failing case gives the same pixels
          // whatever ran before it.
          std::mt19937 rng(1234);
          // Rows are longer in memory than they are wide, 27 for 24 and 32 for 29, so a routine
          // that mistakes width for pitch drifts from the second row on.
          PixelBuffer src(24, 12, 27), dst(29, 9, 32);
          src.FillSprite(rng, key);
          dst.FillRandom(rng);
          std::vector<uint8_t> mask(static_cast<size_t>(27) * 12);
          // Weights stay in 0 to 31, where 0 keeps the destination and 31 takes the source.
          for (auto& a : mask) a = static_cast<uint8_t>(rng() % 32);
          // Must be copied after the random fill and before either blit, or the two sides would
          // start from different destinations.
          PixelBuffer expected = dst;
          RefBlit(v, expected, src, mask, c.x, c.y, c.src, is565, key);
          RunBlit(v, dst, src, mask.data(), c.x, c.y, c.src);
          ASSERT_EQ(dst.Store(), expected.Store());
        }
      }
    }
  }
}

// Wide rows of random pixels carry many whole lane groups through each rule.
TEST(ClippedBlits, WideRandomRowsMatchTheRule) {
  for (const bool is565 : {true, false}) {
    RasterSettings settings(is565, 0);
    for (const Variant& v : kVariants) {
      SCOPED_TRACE(v.Name() + (is565 ? ", 565" : ", 555"));
      std::mt19937 rng(99);
      // 203 is six groups of 32 pixels and 11 left over, so both the wide path and the row end do
      // real work.
      PixelBuffer src(203, 17), dst(203, 17);
      src.FillSprite(rng, 0);
      dst.FillRandom(rng);
      std::vector<uint8_t> mask(static_cast<size_t>(203) * 17);
      for (auto& a : mask) a = static_cast<uint8_t>(rng() % 32);
      PixelBuffer expected = dst;
      RefBlit(v, expected, src, mask, 0, 0, {0, 0, 203, 17}, is565, 0);
      RunBlit(v, dst, src, mask.data(), 0, 0, {0, 0, 203, 17});
      ASSERT_EQ(dst.Store(), expected.Store());
    }
  }
}

// Buffers with no slack at all: the last row ends where the allocation ends,
// so the sanitiser sees any access past it. The widths run past two groups of
// the widest lanes (32 pixels), so every row end of every path is met.
TEST(ClippedBlits, StayInsideExactlySizedBuffers) {
  for (const Variant& v : kVariants) {
    // 65 is two groups of 32 plus one pixel, the first width with a remainder after two full
    // groups.
    for (int w = 1; w <= 65; ++w) {
      SCOPED_TRACE(v.Name() + ", width " + std::to_string(w));
      std::mt19937 rng(static_cast<unsigned>(w));
      PixelBuffer src(w, 3, w, 0), dst(w, 3, w, 0);
      src.FillRandom(rng);
      dst.FillRandom(rng);
      std::vector<uint8_t> mask(static_cast<size_t>(w) * 3, 17);
      PixelBuffer expected = dst;
      // The reference is told RGB565 and key 0 while this test makes no RasterSettings of its own,
      // so it counts on those values being in force.
      RefBlit(v, expected, src, mask, 0, 0, {0, 0, w, 3}, true, 0);
      RunBlit(v, dst, src, mask.data(), 0, 0, {0, 0, w, 3});
      ASSERT_EQ(dst.Store(), expected.Store());
    }
  }
}

// ---- the rules' own cases ---------------------------------------------------

// One pixel blended by a 1 x 1 blit.
uint16_t BlitOne(const Variant& v, uint16_t s, uint16_t d, uint8_t a = 0) {
  // The source, the destination and the mask are each a single pixel; the weight's address serves
  // as a mask of one byte.
  PixelBuffer src(1, 1), dst(1, 1);
  src.At(0, 0) = s;
  dst.At(0, 0) = d;
  RunBlit(v, dst, src, &a, 0, 0, {0, 0, 1, 1});
  return dst.At(0, 0);
}

TEST(BlitAlpha16, LevelZeroKeepsAndLevelsFrom255WriteTheSource) {
  for (const bool is565 : {true, false}) {
    RasterSettings settings(is565, 0);
    std::mt19937 rng(5);
    for (int i = 0; i < 2000; ++i) {
      // Bit 15 is not part of an RGB555 pixel.
      const uint16_t mask = is565 ? 0xFFFF : 0x7FFF;
      // Setting the lowest bit keeps the source from being 0, the key here. A key pixel would
      // leave the destination alone and break the check at 255 and above. The destination needs no
      // such care.
      const uint16_t s = static_cast<uint16_t>((rng() & mask) | 1);
      const uint16_t d = static_cast<uint16_t>(rng() & mask);
      ASSERT_EQ(BlitOne({Kind::Alpha, 0}, s, d), d);
      // 65535 is the largest level that the cast in RunBlit keeps unchanged.
      for (const int level : {255, 256, 300, 65535}) {
        ASSERT_EQ(BlitOne({Kind::Alpha, level}, s, d), s) << level;
      }
    }
  }
}

TEST(KeyedBlits, KeyPixelsKeepTheDestinationAtEveryLevel) {
  for (const uint16_t key : {uint16_t{0}, uint16_t{0x0841}}) {
    RasterSettings settings(true, key);
    for (const Variant& v : kVariants) {
      // These two have no key test, so they would write over the destination.
      if (v.kind == Kind::Copy || v.kind == Kind::Mask) continue;
      // This includes alpha levels from 255 up: the key test has to win even where the source is
      // otherwise written whole.
      EXPECT_EQ(BlitOne(v, key, 0x1234), 0x1234) << v.Name();
    }
  }
}

TEST(KeyedBlits, RowsEntirelyOfKeyLeaveTheDestinationUnchanged) {
  RasterSettings settings(true, 0x0841);
  std::mt19937 rng(8);
  // 37 is one group of 32 pixels and five more, so both a full group of key pixels and a partial
  // one are met.
  PixelBuffer src(37, 5), dst(37, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 37; ++x) src.At(x, y) = 0x0841;
  }
  dst.FillRandom(rng);
  const PixelBuffer before = dst;
  for (const Variant& v : {Variant{Kind::Keyed, 0}, Variant{Kind::Alpha, 128}, Variant{Kind::Additive, 64}}) {
    // The null mask is never read by these kinds. The destination is not refilled between them,
    // since each must leave it as it was.
    RunBlit(v, dst, src, nullptr, 0, 0, {0, 0, 37, 5});
    EXPECT_EQ(dst.Store(), before.Store()) << v.Name();
  }
}

TEST(BlitAdditive16, AddsOnceAtLevel32) {
  RasterSettings settings(true, 0);
  // The sums 15, 30 and 15 stay below the channel limits of 31, 63 and 31, so the result shows
  // plain addition without saturation.
  const uint16_t d = JoinPixel({10, 20, 10}, true), s = JoinPixel({5, 10, 5}, true);
  EXPECT_EQ(SplitPixel(BlitOne({Kind::Additive, 32}, s, d), true), (Rgb{15, 30, 15}));
}

TEST(BlitAdditive16, WhiteStaysWhiteAndLevelZeroChangesNothing) {
  for (const bool is565 : {true, false}) {
    RasterSettings settings(is565, 0);
    const uint16_t white = is565 ? 0xFFFF : 0x7FFF;
    std::mt19937 rng(3);
    // Runs 0, 13, 26 and so on to 299, through levels below and above the single addition at 32.
    for (int level = 0; level <= 300; level += 13) {
      // In RGB555 the random source may have bit 15 set as well, and the white result must still
      // be exactly 0x7FFF.
      const uint16_t s = static_cast<uint16_t>(rng() | 1);
      EXPECT_EQ(BlitOne({Kind::Additive, level}, s, white), white) << level;
    }
    EXPECT_EQ(BlitOne({Kind::Additive, 0}, 0xFFFF, 0x1234), 0x1234);
  }
}

TEST(BlitAdditive16, Level256SaturatesChannelsFromFourOrEight) {
  RasterSettings settings(true, 0);
  // Level 32 adds the source once, so 256 adds it eight times. Onto black, red 3 gives 24, while
  // red 4 gives 32 and is held at 31. Green 7 gives 56, and green 8 gives 64, held at 63.
  const Variant full{Kind::Additive, 256};
  for (int c = 1; c < 32; ++c) {
    const Rgb r = SplitPixel(BlitOne(full, JoinPixel({c, 0, c}, true), 0), true);
    EXPECT_EQ(r.R == 31, c >= 4) << c;
    EXPECT_EQ(r.B == 31, c >= 4) << c;
  }
  for (int g = 1; g < 64; ++g) {
    EXPECT_EQ(SplitPixel(BlitOne(full, JoinPixel({0, g, 0}, true), 0), true).G == 63, g >= 8) << g;
  }
}

// The green of RGB565 is blended on its top five bits and scaled back by
// 17/256, which is only roughly a doubling: low greens lose their lowest bit,
// high ones can gain one.
TEST(BlitMaskAlpha16, WeightZeroKeepsRedAndBlueAndRescalesTheGreen) {
  RasterSettings settings(true, 0);
  const Variant mask{Kind::Mask, 0};
  struct {
    // The figures follow from halving, weights that total 31, and the scale. Green 60 becomes 30,
    // then 30 * 31 = 930, and 930 * 17 / 256 is 61 after the fraction is dropped. Green 1 halves
    // to 0 and is lost.
    int green, expected;
  } const greens[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {31, 30}, {32, 32}, {60, 61}, {62, 63}, {63, 63}};
  for (const auto& g : greens) {
    // Both ends of the weight are checked with the same table: the rescaling happens whichever
    // side the green comes from, so even an untouched-looking destination pixel can change.
    EXPECT_EQ(BlitOne(mask, 0x1234, JoinPixel({31, g.green, 17}, true), 0), JoinPixel({31, g.expected, 17}, true))
        << g.green;
    EXPECT_EQ(BlitOne(mask, JoinPixel({31, g.green, 17}, true), 0x1234, 31), JoinPixel({31, g.expected, 17}, true))
        << "weight 31 takes the source, green " << g.green;
  }
  // Takes over from the settings above for the rest of the test. In RGB555 green has five bits
  // like the others, so white passes through unchanged at both ends of the weight.
  RasterSettings rgb555(false, 0);
  EXPECT_EQ(BlitOne(mask, 0x1234, 0x7FFF, 0), 0x7FFF);
  EXPECT_EQ(BlitOne(mask, 0x7FFF, 0x0000, 31), 0x7FFF);
}

// ---- unclipped copies ---------------------------------------------------------

enum class CopyKind { Plain, Keyed, Keyed555 };

// The argument orders differ: the plain copy takes the destination first and the rectangle last,
// the keyed ones take the source first. None of them gets a destination size, so the rectangle has
// to fit where it is put.
void RunCopy(CopyKind k, PixelBuffer& dst, const PixelBuffer& src, int32_t x, int32_t y, const TRect& r, uint16_t key) {
  switch (k) {
    case CopyKind::Plain:
      CopyRect16(dst.Pixels(), src.Pixels(), dst.Pitch(), src.Pitch(), x, y, r);
      break;
    case CopyKind::Keyed:
      CopyRectKeyed16(src.Pixels(), dst.Pixels(), r, x, y, key, src.Pitch(), dst.Pitch());
      break;
    case CopyKind::Keyed555:
      CopyRectKeyed555(src.Pixels(), dst.Pixels(), r, x, y, key, src.Pitch(), dst.Pitch());
      break;
  }
}

uint16_t RefCopyPixel(CopyKind k, uint16_t s, uint16_t d, uint16_t key) {
  switch (k) {
    case CopyKind::Plain:
      return s;
    case CopyKind::Keyed:
      return s == key ? d : s;
    case CopyKind::Keyed555: {
      const uint16_t t = Ref565To555(s);
      // The key is given as RGB565 and reduced like the pixel before the two are compared. For
      // 0x0841, the shift by 6 gives 0x21, the shift back by 5 gives 0x420, and blue adds 1:
      // 0x0421. The pixel 0x0861 differs only in its lowest green bit, reduces to the same value
      // and is transparent too.
      return t == static_cast<uint16_t>(((key >> 6) << 5) + (key & 0x1F)) ? d : t;
    }
  }
  return d;
}

TEST(UnclippedCopies, WriteExactlyTheRectangleWhateverItsWidth) {
  // Widths of 0 to 5, 8, 9 and the full 19, one rectangle without height, and two whose right or
  // bottom lies before its left or top. The empty and reversed ones must write nothing.
  const TRect rects[] = {{0, 0, 0, 4},  {2, 1, 2, 5}, {2, 1, 9, 1}, {1, 0, 2, 3}, {1, 0, 3, 3},
                         {1, 0, 4, 3},  {1, 0, 5, 3}, {1, 0, 6, 3}, {0, 2, 8, 6}, {3, 2, 12, 6},
                         {0, 0, 19, 7}, {5, 3, 2, 6}, {2, 5, 6, 1}};
  // Key 0x0841 as an RGB565 pixel is 0x0021 in RGB555, which 0x0840 also becomes.
  for (const CopyKind k : {CopyKind::Plain, CopyKind::Keyed, CopyKind::Keyed555}) {
    for (const uint16_t key : {uint16_t{0}, uint16_t{0x0841}}) {
      for (const TRect& r : rects) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(k)) + ", key " + std::to_string(key) + ", rect " +
                     std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
                     std::to_string(r.Bottom));
        std::mt19937 rng(77);
        // The largest rectangle, 19 x 7 put at (2, 1), ends at column 21 and row 8, inside the 23
        // x 9 destination. That matters because these copies do not clip.
        PixelBuffer src(19, 7, 21), dst(23, 9, 23);
        src.FillSprite(rng, key);
        // Differs from the key 0x0841 in the lowest blue bit only, so a comparison that ignores
        // that bit shows up.
        for (int y = 0; y < 7; y += 2) src.At(3, y) = 0x0840;
        dst.FillRandom(rng);
        PixelBuffer expected = dst;
        // A reversed rectangle runs this loop no times, so the expected buffer stays equal to the
        // untouched destination.
        for (int sy = r.Top; sy < r.Bottom; ++sy) {
          for (int sx = r.Left; sx < r.Right; ++sx) {
            uint16_t& d = expected.At(2 + sx - r.Left, 1 + sy - r.Top);
            d = RefCopyPixel(k, src.At(sx, sy), d, key);
          }
        }
        RunCopy(k, dst, src, 2, 1, r, key);
        ASSERT_EQ(dst.Store(), expected.Store());
      }
    }
  }
}

// Rows of every width past two groups of the widest lanes (32 pixels) in
// buffers with no slack: each path's groups and row ends meet the rule, and
// the sanitiser sees any access past the last row.
TEST(UnclippedCopies, EveryWidthMatchesTheRuleInsideExactlySizedBuffers) {
  for (const CopyKind k : {CopyKind::Plain, CopyKind::Keyed, CopyKind::Keyed555}) {
    for (const uint16_t key : {uint16_t{0}, uint16_t{0x0841}}) {
      for (int w = 1; w <= 65; ++w) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(k)) + ", key " + std::to_string(key) + ", width " +
                     std::to_string(w));
        std::mt19937 rng(static_cast<unsigned>(w));
        PixelBuffer src(w, 3, w, 0), dst(w, 3, w, 0);
        src.FillSprite(rng, key);
        // The near-key pixel is planted at every fifth place of the middle row, so as the width
        // grows it meets different positions within a group as well as the row's end.
        for (int x = 0; x < w; x += 5) src.At(x, 1) = 0x0840;
        dst.FillRandom(rng);
        PixelBuffer expected = dst;
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < w; ++x) expected.At(x, y) = RefCopyPixel(k, src.At(x, y), expected.At(x, y), key);
        RunCopy(k, dst, src, 0, 0, {0, 0, w, 3}, key);
        ASSERT_EQ(dst.Store(), expected.Store());
      }
    }
  }
}

TEST(CopyRectKeyed555, TestsTransparencyOnTheConvertedPixel) {
  PixelBuffer src(3, 1), dst(3, 1);
  // Reduces to 0, equal to the key, so the destination's 0x1111 stays. A test on the unconverted
  // pixel would have written black over it.
  src.At(0, 0) = 0x0020;  // only the lowest green bit: black in RGB555
  // The next green bit up survives the conversion and becomes 0x0020, so this pixel is written.
  src.At(1, 0) = 0x0040;
  src.At(2, 0) = 0xFFFF;
  for (int x = 0; x < 3; ++x) dst.At(x, 0) = 0x1111;
  CopyRectKeyed555(src.Pixels(), dst.Pixels(), {0, 0, 3, 1}, 0, 0, 0, src.Pitch(), dst.Pitch());
  EXPECT_EQ(dst.At(0, 0), 0x1111);
  EXPECT_EQ(dst.At(1, 0), 0x0020);
  EXPECT_EQ(dst.At(2, 0), 0x7FFF);
}

// ---- a picture copied by its inked block ------------------------------------

// A 21 x 12 picture inked where a shape says, its other pixels the key.
struct InkShape {
  const char* name;
  // Says for each pixel of the picture whether it differs from the key; the test turns the answer
  // into colours.
  std::function<bool(int x, int y)> inked;
  TRect bounds;  // the block InkedBounds finds
};
// Right and bottom are one past the last inked pixel: a single pixel at (11, 7) has the block {11,
// 7, 12, 8}. A picture without ink has the block of four zeros, which has no area.
const InkShape kInkShapes[] = {
    {"margins on every side",
     [](int x, int y) { return x >= 3 && x < 15 && y >= 2 && y < 10 && (x + y) % 4 != 0; },
     {3, 2, 15, 10}},
    {"a row without ink between inked ones",
     [](int x, int y) { return y != 5 && x >= 1 && x < 19 && y >= 4 && y < 8; },
     {1, 4, 19, 8}},
    {"one pixel", [](int x, int y) { return x == 11 && y == 7; }, {11, 7, 12, 8}},
    {"one row", [](int x, int y) { return y == 6 && x >= 2 && x < 9; }, {2, 6, 9, 7}},
    {"ink in the last column only", [](int x, int y) { return x == 20 && y % 3 == 1; }, {20, 1, 21, 11}},
    {"ink in the first column only", [](int x, int y) { return x == 0 && y > 8; }, {0, 9, 1, 12}},
    {"ink at every corner", [](int x, int y) { return (x == 0 || x == 20) && (y == 0 || y == 11); }, {0, 0, 21, 12}},
    {"no ink", [](int, int) { return false; }, {0, 0, 0, 0}},
};

// Where the picture goes on a 40 x 30 destination.
const struct {
  // The last place uses the ends of the 32-bit range, where adding the picture's size or the
  // block's offset in 32 bits could overflow.
  const char* name;
  int32_t x, y;
} kInkPlaces[] = {
    {"inside", 9, 8},
    {"cut by the left edge", -7, 6},
    {"cut by the top", 5, -9},
    {"cut by the right edge", 31, 4},
    {"cut by the bottom", 8, 24},
    {"cut by two edges", -12, 25},
    {"wholly left", -20, 5},
    {"wholly below", 3, 30},
    {"far off", INT32_MIN, INT32_MAX},
};

TEST(InkedBlits, CopyingTheInkedBlockLeavesWhatTheWholePictureLeaves) {
  for (const uint16_t key : {uint16_t{0}, uint16_t{0x0841}}) {
    RasterSettings settings(true, key);
    for (const InkShape& shape : kInkShapes) {
      std::mt19937 rng(21);
      PixelBuffer picture(21, 12);
      for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 21; ++x) {
          // The set lowest bit keeps ink away from key 0. If it happens to equal 0x0841, the line
          // below flips another bit: ink that matched the key would be transparent and could
          // shrink the block.
          const auto ink = static_cast<uint16_t>(rng() | 1);
          picture.At(x, y) = shape.inked(x, y) ? (ink == key ? uint16_t(ink ^ 2) : ink) : key;
        }
      }
      const TRect b = media::InkedBounds(picture.Pixels(), 21, 12, picture.Pitch(), key);
      EXPECT_EQ(b, shape.bounds) << shape.name;
      // The block alone, in a buffer of exactly its size: the sanitiser sees
      // any read past it.
      const int bw = b.Right - b.Left, bh = b.Bottom - b.Top;
      // For the picture without ink this buffer is 0 x 0, and the blit below must then draw
      // nothing.
      PixelBuffer block(bw, bh, bw, 0);
      for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) block.At(x, y) = picture.At(b.Left + x, b.Top + y);
      for (const auto& place : kInkPlaces) {
        SCOPED_TRACE(std::string(shape.name) + ", " + place.name + ", key " + std::to_string(key));
        PixelBuffer whole(40, 30);
        whole.FillRandom(rng);
        // Copied after the fill, so both ways of drawing start from the same background.
        PixelBuffer inked = whole;
        BlitKeyed16(40, 30, whole.Pixels(), picture.Pixels(), whole.Pitch(), picture.Pitch(), place.x, place.y,
                    {0, 0, 21, 12});
        // Takes the place and size of the whole picture plus the block's position in it. The
        // caller does not add the block's offset: pixel (0, 0) of the block buffer belongs at the
        // place plus b.Left and b.Top.
        media::BlitKeyedInked16(40, 30, inked.Pixels(), inked.Pitch(), block.Pixels(), block.Pitch(), place.x, place.y,
                                21, 12, b);
        ASSERT_EQ(inked.Store(), whole.Store());
      }
    }
  }
}

// The smallest block by looking at every pixel.
TRect InkedByEveryPixel(const PixelBuffer& picture, int w, int h, uint16_t key) {
  // The block starts inside out, so the first inked pixel sets all four sides and later ones can
  // only widen it.
  int left = w, top = h, right = 0, bottom = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (picture.At(x, y) == key) continue;
      left = std::min(left, x), right = std::max(right, x + 1);
      top = std::min(top, y), bottom = std::max(bottom, y + 1);
    }
  }
  // Any inked pixel makes right at least 1, so 0 here means that no ink was found.
  return right == 0 ? TRect{} : TRect{left, top, right, bottom};
}

// Every width from a pixel to past a wide figure's, ink anywhere in it (at
// the row's end, in its last few pixels only, a single pixel), the padding
// past each row's end inked: a pixel read past the width shows in the block.
TEST(InkedBlits, InkedBoundsIsTheSmallestBlockAtEveryWidth) {
  std::mt19937 rng(7);
  for (const uint16_t key : {uint16_t{0}, uint16_t{0x0841}}) {
    for (int w = 1; w <= 70; ++w) {
      for (const int h : {1, 9}) {
        for (int trial = 0; trial < 12; ++trial) {
          PixelBuffer picture(w, h, w + 9, 0);
          picture.FillRandom(rng);
          // The left side is at most w - 1, so the remainder is taken by at least 1 and the right
          // side falls between l + 1 and w. The region is never empty, even at width 1.
          const int l = static_cast<int>(rng() % w), r = l + 1 + static_cast<int>(rng() % (w - l));
          const int t = static_cast<int>(rng() % h), b = t + 1 + static_cast<int>(rng() % (h - t));
          for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
              // Every third trial inks the region solidly; the others keep about a quarter of its
              // pixels, so the true block is often smaller than the region.
              const bool inside = x >= l && x < r && y >= t && y < b && (trial % 3 == 0 || rng() % 4 == 0);
              // Trial 11 turns the whole picture to the key, the case without ink at this size.
              if (!inside || trial == 11) picture.At(x, y) = key;
              // In a solid trial a random pixel can happen to equal the key; flipping its lowest
              // bit keeps the region solid. Trial 11 is not a solid one, so its wiped picture
              // stays wiped.
              if (picture.At(x, y) == key && inside && trial % 3 == 0) picture.At(x, y) = uint16_t(key ^ 1);
            }
          }
          SCOPED_TRACE("width " + std::to_string(w) + ", height " + std::to_string(h) + ", trial " +
                       std::to_string(trial) + ", key " + std::to_string(key));
          ASSERT_EQ(media::InkedBounds(picture.Pixels(), w, h, picture.Pitch(), key),
                    InkedByEveryPixel(picture, w, h, key));
        }
      }
    }
  }
}

// A trace sees the blit of the whole picture, wherever its ink lies.
TEST(InkedBlits, AreNotedAsTheWholePicturesBlit) {
  struct Recorder final : media::TRasterTrace {
    void Note(const media::TRasterCall& c) override { calls.push_back(c); }
    std::vector<media::TRasterCall> calls;
  } recorder;
  RasterSettings settings(true, 0);
  PixelBuffer dst(40, 30), block(2, 3);
  // The trace is a global pointer to a local object. It is cleared right after the call and before
  // the first ASSERT, which could leave the test with the pointer still set.
  media::RasterTrace = &recorder;
  // The 2 x 3 block matches the rectangle {5, 3, 7, 6} inside a 20 x 12 picture.
  media::BlitKeyedInked16(40, 30, dst.Pixels(), dst.Pitch(), block.Pixels(), block.Pitch(), 6, 4, 20, 12, {5, 3, 7, 6});
  media::RasterTrace = nullptr;
  ASSERT_EQ(recorder.calls.size(), 1u);
  const media::TRasterCall& c = recorder.calls[0];
  EXPECT_EQ(c.Op, media::TRasterOp::BlitKeyed);
  // The noted place is that of the whole picture, not (11, 7) where the block itself lands.
  EXPECT_EQ(c.X, 6);
  EXPECT_EQ(c.Y, 4);
  EXPECT_EQ(c.SrcRect, (TRect{0, 0, 20, 12}));
  // The pitch of a whole picture with packed rows: 20 pixels of two bytes each, not the row length
  // of the two-pixel block.
  EXPECT_EQ(c.SrcPitch, 40);
  // The source pointer is still the block's, so a trace must not read 20 x 12 pixels through it.
  EXPECT_EQ(c.Src, block.Pixels());
}

}  // namespace
