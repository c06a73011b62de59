/*
 * Checks the packing, clipping and colours of a 24 x 24 emblem held as two 4-bit palette indexes
 * per byte. Each test fills an emblem with one byte, changes single bytes where needed, then reads
 * indexes back directly or draws into a 16-bit buffer prefilled with a marker. A pixel that still
 * holds the marker was not drawn, which is how transparency, clipping and padding are observed.
 */
#include "media/pictures/ensign.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/fault.h"

namespace media {
namespace {

TEnsign Filled(uint8_t byte) {
  TEnsign e;
  e.fill(byte);
  return e;
}

TEST(Ensign, PixelsArePackedColumnByColumnHighNibbleFirst) {
  TEnsign e = Filled(0xFF);
  e[0] = 0x12;
  e[12] = 0x30;
  EXPECT_EQ(GetEnsignPixel(e, 0), 1);
  // Byte 12 holds pixels 24 and 25, and a column has 24 pixels, so its high nibble starts column
  // 1.
  EXPECT_EQ(GetEnsignPixel(e, 1), 2);
  EXPECT_EQ(GetEnsignPixel(e, 24), 3) << "column 1, row 0";
  EXPECT_THROW(GetEnsignPixel(e, -1), RangeFault);
  EXPECT_THROW(GetEnsignPixel(e, 576), RangeFault);
}

// A 40 x 30 buffer with a wider pitch than its width, filled with a marker.
struct Buffer {
  static constexpr int32_t W = 40, H = 30, PitchPixels = 48;
  std::vector<uint16_t> Pixels = std::vector<uint16_t>(PitchPixels * H, 0x1234);
  uint16_t At(int32_t x, int32_t y) const { return Pixels[y * PitchPixels + x]; }
  // The pitch argument is in bytes, hence two per 16-bit pixel.
  void Draw(const TEnsign& e, int32_t x, int32_t y) { DrawEnsignAt(W, H, e, Pixels.data(), PitchPixels * 2, x, y); }
  int32_t Count(uint16_t colour) const {
    int32_t n = 0;
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) n += At(x, y) == colour;
    return n;
  }
};

TEST(Ensign, TransparentAndDarkestColoursAndTheEdges) {
  struct Case {
    const char* Name;
    uint8_t Fill;
    int32_t X, Y;
    int32_t Drawn;          // pixels of the emblem's colour
    int32_t FirstX, LastX;  // columns of row Y' = max(Y, 0) that carry it
  };
  // Drawn is visible columns times visible rows. At X = -10 the emblem loses 10 of its 24 columns,
  // so 14 * 24 pixels land in columns 0 to 13.
  const Case cases[] = {
      {"all transparent", 0xFF, 5, 3, 0, -1, -1},
      {"darkest colour", 0xCC, 5, 3, 24 * 24, 5, 28},
      {"cut at the left edge", 0xCC, -10, 0, 14 * 24, 0, 13},
      {"cut at the right and bottom edges", 0xCC, 30, 20, 10 * 10, 30, 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Buffer b;
    b.Draw(Filled(c.Fill), c.X, c.Y);
    EXPECT_EQ(b.Count(0x0020), c.Drawn);
    // Together with the count above, this rules out a pixel of some third colour.
    EXPECT_EQ(b.Count(0x1234), Buffer::W * Buffer::H - c.Drawn);
    if (c.Drawn == 0) continue;
    const int32_t row = c.Y < 0 ? 0 : c.Y;
    EXPECT_EQ(b.At(c.FirstX, row), 0x0020);
    EXPECT_EQ(b.At(c.LastX, row), 0x0020);
    if (c.FirstX > 0) {
      EXPECT_EQ(b.At(c.FirstX - 1, row), 0x1234);
    }
    if (c.LastX < Buffer::W - 1) {
      EXPECT_EQ(b.At(c.LastX + 1, row), 0x1234);
    }
  }
  // The padding beyond the width is never written.
  Buffer b;
  // From column 30 the emblem would reach column 53, so clipping at the pitch of 48 instead of the
  // width would write into the padding.
  b.Draw(Filled(0xCC), 30, 0);
  EXPECT_EQ(b.Pixels[Buffer::W], 0x1234);
}

TEST(Ensign, EachIndexTakesItsPaletteColourAndRowsAreColumnsOfTheEmblem) {
  TEnsign e = Filled(0xFF);
  // Pixel 24 (column 1, row 0) red, pixel 1 (column 0, row 1) white.
  e[12] = 0x1F;
  e[0] = 0xFE;
  Buffer b;
  b.Draw(e, 0, 0);
  EXPECT_EQ(b.At(1, 0), 0xF800);
  EXPECT_EQ(b.At(0, 1), 0xFFFF);
  EXPECT_EQ(b.At(0, 0), 0x1234);
  EXPECT_EQ(EnsignPaletteColor(0), 0x8000);
  EXPECT_EQ(EnsignPaletteColor(15), 0);
}

}  // namespace
}  // namespace media
