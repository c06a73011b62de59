/*
 * Checks how RGB565 pixels become 15, 16, 24 and 32 bit display pixels, byte for byte. The larger
 * tests fill a Surface with pseudo-random bytes, copy it, write the pixels computed by
 * RefDisplayPixel into the copy, convert into the first and compare both stores, so row padding
 * and guard bytes are compared along with the pixels. ConvertFrame16 is tested with offsets and
 * clipping, ConvertPixels16 from the surface origin in groups of four. The active raster path is
 * global state, so the test that switches it puts the earlier one back.
 */
#include "media/raster/display_convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "media/raster/row_kernels.h"
#include "raster_support.h"

namespace {

using media::ConvertFrame16;
using media::ConvertPixels16;
using rastertest::PixelBuffer;
using rastertest::Ref565To555;

using Bytes = std::vector<uint8_t>;

// The display pixel for an RGB565 pixel, as bytes in memory order.
Bytes RefDisplayPixel(uint16_t p, int bits) {
  // Each channel is shifted to the top of its byte and the low bits stay zero instead of repeating
  // the high ones, so white 0xFFFF becomes 248, 252, 248.
  const uint8_t b = static_cast<uint8_t>((p & 0x1F) << 3);
  const uint8_t g = static_cast<uint8_t>(((p >> 5) & 63) << 2);
  const uint8_t r = static_cast<uint8_t>((p >> 11) << 3);
  switch (bits) {
    case 15: {
      // Green loses its lowest bit in this format: 0x0020 becomes 0. 0xF800 becomes 0x7C00, stored
      // low byte first as 0x00, 0x7C.
      const uint16_t v = Ref565To555(p);
      return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
    }
    case 16:
      return {static_cast<uint8_t>(p & 0xFF), static_cast<uint8_t>(p >> 8)};
    case 24:
      return {b, g, r};
    case 32:
      return {b, g, r, 0};
  }
  return {};
}

// A surface of bytes with padding after each row and guard bytes around it.
struct Surface {
  // The declaration order matters: pitch is computed from bpp and the size of store from pitch,
  // and members are initialised in the order they are declared.
  int w, h, bpp, pitch;
  static constexpr int kGuard = 16;
  Bytes store;
  // 15 bits is handled apart because 15 / 8 would give 1 byte instead of 2. With 4-byte pixels the
  // default padding of 5 makes the pitch odd, so successive rows start at different alignments.
  Surface(int w_, int h_, int bits, int padding = 5)
      : w(w_),
        h(h_),
        bpp(bits == 15 ? 2 : bits / 8),
        pitch(w_ * bpp + padding),
        store(static_cast<size_t>(pitch) * h_ + 2 * kGuard) {
    std::mt19937 rng(static_cast<unsigned>(w * 31 + h));
    for (auto& b : store) b = static_cast<uint8_t>(rng());
  }
  uint8_t* Pixels() { return store.data() + kGuard; }
  uint8_t* At(int x, int y) { return Pixels() + y * pitch + x * bpp; }
};

TEST(DisplayConversion, ConvertsSinglePixelsToEachFormat) {
  struct Case {
    uint16_t pixel;
    int bits;
    Bytes expected;
  } const cases[] = {
      {0xFFFF, 15, {0xFF, 0x7F}},    {0xFFFF, 16, {0xFF, 0xFF}},
      {0xFFFF, 24, {248, 252, 248}}, {0xFFFF, 32, {248, 252, 248, 0}},
      {0xF800, 15, {0x00, 0x7C}},    {0xF800, 32, {0, 0, 248, 0}},
      {0x0020, 15, {0, 0}},          {0x07E0, 24, {0, 252, 0}},
      {0x001F, 32, {248, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pixel) + " at " + std::to_string(c.bits) + " bits");
    Surface s(1, 1, c.bits, 0);
    ConvertFrame16(1, 1, s.Pixels(), &c.pixel, c.bits, s.pitch, 2, 0, 0, 1, 1);
    EXPECT_EQ(Bytes(s.Pixels(), s.Pixels() + s.bpp), c.expected);
  }
}

// The 32-bit rows run in groups of 8 and 16 on the wide paths: every width
// past a few groups, at a target place shifted by a pixel, over rows whose
// pitch leaves them unaligned, gives the same bytes on every path and writes
// nothing past a row.
TEST(DisplayConversion, EveryPathGivesEveryWidthTheSame32BitRows) {
  const media::RasterPath before = media::ActiveRasterPath();
  std::mt19937 rng(9);
  for (const media::RasterPath path : media::AvailableRasterPaths()) {
    ASSERT_TRUE(media::UseRasterPath(path));
    for (int w = 1; w <= 70; ++w) {
      for (const int x : {0, 1}) {
        SCOPED_TRACE(std::string(media::RasterPathName(path)) + ", " + std::to_string(w) + " wide at " +
                     std::to_string(x));
        PixelBuffer src(w, 3);
        src.FillRandom(rng);
        // White and the lowest bits sit in rows 0 and 2, so at width 1 neither overwrites the
        // other. 0x0821 holds 1 in each channel and must come out as 8, 4, 8, 0.
        src.At(0, 0) = 0xFFFF;
        src.At(w - 1, 2) = 0x0821;  // the lowest bit of each channel
        // The copy must be taken before the conversion, as it carries the same random padding and
        // guard bytes. At x 1 it also holds the untouched first pixel of each row.
        Surface dst(w + x, 3, 32), expected = dst;
        for (int y = 0; y < 3; ++y)
          for (int i = 0; i < w; ++i) {
            const Bytes px = RefDisplayPixel(src.At(i, y), 32);
            std::copy(px.begin(), px.end(), expected.At(x + i, y));
          }
        ConvertFrame16(w + x, 3, dst.Pixels(), src.Pixels(), 32, dst.pitch, src.Pitch(), x, 0, w, 3);
        ASSERT_EQ(dst.store, expected.store);
      }
    }
  }
  EXPECT_TRUE(media::UseRasterPath(before));
}

TEST(ConvertFrame16, ConvertsTheOverlapAndNothingElse) {
  struct Case {
    const char* name;
    int dstW, dstH, x, y, srcW, srcH;
  } const cases[] = {
      {"same size", 16, 6, 0, 0, 16, 6},
      {"smaller surface", 9, 4, 0, 0, 16, 6},
      {"larger surface", 20, 9, 0, 0, 13, 5},
      {"offset", 20, 9, 10, 2, 8, 5},
      {"negative x and y", 12, 6, -3, -2, 13, 5},
      {"overhang right", 12, 6, 7, 1, 13, 5},
      {"width 1", 8, 4, 2, 1, 1, 3},
      {"width 2", 8, 4, 2, 1, 2, 3},
      {"width 3", 8, 4, 2, 1, 3, 3},
      {"width 5", 8, 4, 2, 1, 5, 3},
      {"outside", 8, 4, 8, 0, 5, 3},
      {"empty source", 8, 4, 0, 0, 0, 3},
      {"far", 8, 4, INT32_MIN, 0, 5, 3},
  };
  for (const int bits : {15, 16, 24, 32}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(bits) + " bits");
      std::mt19937 rng(31);
      PixelBuffer src(std::max(c.srcW, 1), c.srcH, c.srcW + 3);
      src.FillRandom(rng);
      Surface dst(c.dstW, c.dstH, bits), expected = dst;
      for (int sy = 0; sy < c.srcH; ++sy) {
        for (int sx = 0; sx < c.srcW; ++sx) {
          const int64_t dx = int64_t{c.x} + sx, dy = int64_t{c.y} + sy;
          // The reference clips pixel by pixel. At x -3 a 13 wide source loses columns 0 to 2, and
          // columns 3 to 12 land on surface columns 0 to 9, leaving 10 and 11 as they were.
          if (dx < 0 || dy < 0 || dx >= c.dstW || dy >= c.dstH) continue;
          const Bytes px = RefDisplayPixel(src.At(sx, sy), bits);
          std::copy(px.begin(), px.end(), expected.At(static_cast<int>(dx), static_cast<int>(dy)));
        }
      }
      ConvertFrame16(c.dstW, c.dstH, dst.Pixels(), src.Pixels(), bits, dst.pitch, src.Pitch(), c.x, c.y, c.srcW,
                     c.srcH);
      ASSERT_EQ(dst.store, expected.store);
    }
  }
}

TEST(ConvertFrame16, AnOffsetOfTenLandsAtByte40OfA32BitRow) {
  const uint16_t src[1] = {0xFFFF};
  Bytes surface(64 * 3, 0x11);
  ConvertFrame16(16, 3, surface.data(), src, 32, 64, 2, 10, 2, 1, 1);
  EXPECT_EQ(Bytes(surface.begin() + 128 + 40, surface.begin() + 128 + 44), (Bytes{248, 252, 248, 0}));
  // None of the four written bytes is 0x11, so 188 remaining ones prove that the rest of the 192
  // bytes was left alone.
  EXPECT_EQ(std::count(surface.begin(), surface.end(), 0x11), 64 * 3 - 4);
}

TEST(DisplayConversion, OtherBitCountsWriteNothing) {
  std::mt19937 rng(2);
  PixelBuffer src(8, 2);
  src.FillRandom(rng);
  for (const int bits : {0, 8, 12, 17, 31, 64, -16}) {
    Bytes surface(64, 0x5A);
    ConvertFrame16(8, 2, surface.data(), src.Pixels(), bits, 32, src.Pitch(), 0, 0, 8, 2);
    ConvertPixels16(8, 2, surface.data(), src.Pixels(), bits, 32, src.Pitch());
    EXPECT_EQ(surface, Bytes(64, 0x5A)) << bits;
  }
}

TEST(ConvertPixels16, ConvertsWholeGroupsOfFourPerRow) {
  struct Case {
    // The converted width is w rounded down to a multiple of 4: 10 gives 8 and 7 gives 4, and the
    // left-over pixels keep their old bytes. Zero heights and negative widths convert nothing.
    int w, h, converted;
  } const cases[] = {{8, 3, 8}, {10, 3, 8}, {7, 2, 4}, {3, 2, 0}, {12, 0, 0}, {-4, 2, 0}};
  for (const int bits : {15, 16, 24, 32}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.w) + " wide, " + std::to_string(bits) + " bits");
      std::mt19937 rng(12);
      PixelBuffer src(std::max(c.w, 1), std::max(c.h, 1));
      src.FillRandom(rng);
      Surface dst(std::max(c.w, 1), std::max(c.h, 1), bits), expected = dst;
      for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.converted; ++x) {
          const Bytes px = RefDisplayPixel(src.At(x, y), bits);
          std::copy(px.begin(), px.end(), expected.At(x, y));
        }
      }
      ConvertPixels16(c.w, c.h, dst.Pixels(), src.Pixels(), bits, dst.pitch, src.Pitch());
      ASSERT_EQ(dst.store, expected.store);
    }
  }
}

}  // namespace
