#include "media/pictures/emblems/ensign.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/fault.h"
#include "testkit/emblem_files_writer.h"
#include "testkit/test_roots.h"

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
  EXPECT_EQ(GetEnsignPixel(e, 1), 2);
  EXPECT_EQ(GetEnsignPixel(e, 24), 3) << "column 1, row 0";
  EXPECT_THROW(GetEnsignPixel(e, -1), RangeFault);
  EXPECT_THROW(GetEnsignPixel(e, 576), RangeFault);
}

// Setting a pixel writes its own nibble only, whatever index it is given.
TEST(Ensign, SettingAPixelKeepsTheOtherOfItsByte) {
  struct Case {
    int32_t N;
    uint8_t Index;
    std::size_t Byte;
    uint8_t After;  // the byte, from 0xAB
  };
  const Case cases[] = {{0, 0x3, 0, 0x3B}, {1, 0x4, 0, 0xA4}, {24, 0xC, 12, 0xCB}, {575, 0x1F, 287, 0xAF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.N);
    TEnsign e = Filled(0xAB);
    SetEnsignPixel(e, c.N, c.Index);
    EXPECT_EQ(e[c.Byte], c.After);
    EXPECT_EQ(GetEnsignPixel(e, c.N), c.Index & 0x0F);
    e[c.Byte] = 0xAB;
    EXPECT_EQ(e, Filled(0xAB)) << "no other byte changed";
  }
  TEnsign e = Filled(0xAB);
  EXPECT_THROW(SetEnsignPixel(e, -1, 0), RangeFault);
  EXPECT_THROW(SetEnsignPixel(e, 576, 0), RangeFault);
  EXPECT_EQ(e, Filled(0xAB));
}

// An emblem file is the 288 bytes: a saved one reads back the same; a cut
// one is refused with one log line and leaves the emblem as it was; a longer
// one gives its first 288 bytes.
TEST(Ensign, EmblemFilesHoldTheBytesAlone) {
  testkit::TempRoots roots;
  testkit::LogCapture log;
  std::array<std::string_view, 24> rows;
  rows.fill("........................");
  rows[0] = "1.......................";
  rows[23] = ".......................C";
  const TEnsign drawn = testkit::EnsignFromGrid(rows);
  EXPECT_EQ(drawn[0], 0x1F);
  EXPECT_EQ(drawn[287], 0xFC);
  ASSERT_TRUE(SaveEnsignFile(roots.Files(), "user\\MySample.ens", drawn));
  EXPECT_EQ(roots.Files().ReadAll("user\\MySample.ens"), std::vector<uint8_t>(drawn.begin(), drawn.end()));

  std::vector<uint8_t> longer = testkit::EnsFile(drawn);
  longer.push_back(0x77);
  roots.Write("user\\sample01.ens", testkit::EnsFile(drawn, 287));
  roots.Write("user\\sample02.ens", longer);
  struct Case {
    const char* File;
    bool Read;
    TEnsign After;
    std::size_t LogLines;
  };
  const Case cases[] = {{"user\\MySample.ens", true, drawn, 0},
                        {"user\\sample01.ens", false, Filled(0x55), 1},
                        {"user\\sample02.ens", true, drawn, 0},
                        {"user\\sample03.ens", false, Filled(0x55), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    const std::size_t logged = log.Lines().size();
    TEnsign e = Filled(0x55);
    EXPECT_EQ(LoadEnsignFile(roots.Files(), c.File, e), c.Read);
    EXPECT_EQ(e, c.After);
    EXPECT_EQ(log.Lines().size() - logged, c.LogLines);
  }
}

// A 40 x 30 buffer with a wider pitch than its width, filled with a marker.
struct Buffer {
  static constexpr int32_t W = 40, H = 30, PitchPixels = 48;
  std::vector<uint16_t> Pixels = std::vector<uint16_t>(PitchPixels * H, 0x1234);
  uint16_t At(int32_t x, int32_t y) const { return Pixels[y * PitchPixels + x]; }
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
