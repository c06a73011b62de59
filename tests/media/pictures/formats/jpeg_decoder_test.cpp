#include "media/pictures/formats/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/system/log.h"
#include "testkit/jpeg_writer.h"

namespace {

using media::JpegBgrTo565;
using media::TIJL_JpgToBmp;
using testkit::JpegImage;
using testkit::JpegKind;
using testkit::Rgb;

// Channels two steps into their 565 step survive the codec's +-1 at quality 100.
const Rgb kFlat[] = {{10, 250, 18}, {250, 10, 130}, {66, 130, 202}, {2, 2, 2}, {170, 42, 90}, {242, 122, 2}};

std::vector<uint16_t> Read16(TIJL_JpgToBmp& d, const TRect& r, int32_t tint = 0) {
  std::vector<uint16_t> out;
  EXPECT_EQ(d.ReadRegion16Banded(out, r, tint), 0);
  return out;
}

void Open(TIJL_JpgToBmp& d, const std::vector<uint8_t>& file) { ASSERT_TRUE(d.OpenStream(file)); }

TEST(JpegPixel, DarkPixelsAreTheKeyAndOthersTakeTheTint) {
  struct Case {
    uint8_t b, g, r;
    int32_t tint;
    uint16_t expected;
  };
  const Case cases[] = {
      {2, 3, 1, 0, 0x0000},
      {2, 3, 1, 0x00FFFFFF, 0x0000},  // never tinted
      {3, 3, 3, 0x00404040, 0x0000},
      {4, 0, 0, 0x00000028, 0x0005},  // blue 44
      {0, 4, 0, 0x00101010, 0x10A2},  // (16, 20, 16)
      {255, 255, 255, 0x00010101, 0xFFFF},
      {100, 100, 100, int32_t(0xFF000000), 0x632C},  // the top byte is unused
  };
  for (const Case& c : cases)
    EXPECT_EQ(JpegBgrTo565(c.b, c.g, c.r, c.tint), c.expected) << int(c.b) << "," << int(c.g) << "," << int(c.r);
}

// Flat 8-aligned blocks at quality 100 come back as their colours.
TEST(JpegDecoder, FlatBlocksDecodeToTheirColours) {
  const JpegImage image = testkit::FlatBlocks(5, 3, 8, kFlat);
  TIJL_JpgToBmp d;
  Open(d, testkit::WriteJpeg(image));
  ASSERT_EQ(d.Width(), 40);
  ASSERT_EQ(d.Height(), 24);
  ASSERT_EQ(d.Channels(), 3);
  for (int32_t tint : {0, 0x00203040}) {
    const std::vector<uint16_t> got = Read16(d, {0, 0, 40, 24}, tint);
    ASSERT_EQ(got.size(), 40u * 24u);
    for (int32_t y = 0; y < 24; ++y)
      for (int32_t x = 0; x < 40; ++x) {
        const Rgb& c = kFlat[size_t((y / 8) * 5 + x / 8) % std::size(kFlat)];
        ASSERT_EQ(got[size_t(y) * 40 + x], JpegBgrTo565(c[2], c[1], c[0], tint))
            << "pixel " << x << "," << y << " tint " << tint;
      }
  }
}

TEST(JpegDecoder, BgrRowsArePaddedPerChannelCount) {
  struct Case {
    JpegKind kind;
    int32_t channels;
  };
  for (const Case& c : {Case{JpegKind::Color, 3}, Case{JpegKind::Grey, 1}}) {
    JpegImage image{16, 16, c.kind, {}};
    for (int32_t i = 0; i < 16 * 16; ++i)
      for (int32_t k = 0; k < c.channels; ++k) image.Samples.push_back(uint8_t(i < 128 ? 90 : 200));
    TIJL_JpgToBmp d;
    Open(d, testkit::WriteJpeg(image));
    ASSERT_EQ(d.Channels(), c.channels);
    const int32_t padded = TIJL_JpgToBmp::PaddedRowBytes(5, c.channels);
    EXPECT_EQ(padded, c.channels == 3 ? 16 : 8);
    std::vector<uint8_t> rows(size_t(padded) * 10, 0xEE);
    ASSERT_EQ(d.ReadRegionBgr(rows, {3, 3, 8, 13}), 0);
    for (int32_t y = 0; y < 10; ++y)
      for (int32_t x = 0; x < 5 * c.channels; ++x) {
        const int expected = y < 5 ? 90 : 200;  // rows 3-7 are the top half
        EXPECT_NEAR(rows[size_t(y) * padded + x], expected, 1) << "row " << y << " byte " << x;
      }
  }
}

TEST(JpegDecoder, GreyPicturesExpandToGrey) {
  JpegImage image{16, 8, JpegKind::Grey, {}};
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 16; ++x) image.Samples.push_back(x < 8 ? 98 : 2);
  TIJL_JpgToBmp d;
  Open(d, testkit::WriteJpeg(image));
  ASSERT_EQ(d.Channels(), 1);
  const std::vector<uint16_t> got = Read16(d, {0, 0, 16, 8}, 0x00000008);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 16; ++x)
      ASSERT_EQ(got[size_t(y) * 16 + x], x < 8 ? JpegBgrTo565(106, 98, 98, 0) : 0) << x << "," << y;
}

// A 4-channel picture is refused; the decoder keeps its old size and reads nothing.
TEST(JpegDecoder, FourChannelPicturesAreRefused) {
  JpegImage cmyk{16, 16, JpegKind::Cmyk, std::vector<uint8_t>(16 * 16 * 4, 100)};
  const std::vector<uint8_t> cmykFile = testkit::WriteJpeg(cmyk);

  TIJL_JpgToBmp fresh;
  EXPECT_FALSE(fresh.OpenStream(cmykFile));
  EXPECT_EQ(fresh.Width(), 0);
  EXPECT_EQ(fresh.Channels(), 0);

  TIJL_JpgToBmp d;
  Open(d, testkit::WriteJpeg(testkit::FlatBlocks(3, 2, 8, kFlat)));
  EXPECT_FALSE(d.OpenStream(cmykFile));
  EXPECT_FALSE(d.Valid());
  EXPECT_EQ(d.Width(), 24);
  EXPECT_EQ(d.Height(), 16);
  EXPECT_EQ(d.Channels(), 3);
  EXPECT_EQ(d.DataSize(), cmykFile.size());
  std::vector<uint16_t> result = {7};
  EXPECT_EQ(d.ReadRegion16Banded(result, {0, 0, 8, 8}, 0), 0);
  EXPECT_EQ(result, std::vector<uint16_t>{7});
  std::vector<uint16_t> dest(64, 7);
  d.ReadRegion16(dest, {0, 0, 8, 8}, 0);
  EXPECT_EQ(dest, std::vector<uint16_t>(64, 7));
}

TEST(JpegDecoder, DataThatIsNoJpegIsRefused) {
  const std::vector<uint8_t> good = testkit::WriteJpeg(testkit::FlatBlocks(2, 2, 8, kFlat));
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      {0xFF, 0xD8},
      std::vector<uint8_t>(good.begin(), good.begin() + 20),
      std::vector<uint8_t>(300, 0x41),
  };
  for (const std::vector<uint8_t>& bytes : cases) {
    TIJL_JpgToBmp d;
    EXPECT_FALSE(d.OpenStream(bytes)) << bytes.size() << " bytes";
    EXPECT_EQ(d.DataSize(), bytes.size());
  }
}

// A region is the same rectangle of a full decode, wherever it lies and in
// whatever order regions are asked for, with chroma at half resolution (whose
// smoothing reaches across band edges) and progressive files.
TEST(JpegDecoder, RegionsEqualTheSameRectangleOfAFullDecode) {
  const JpegImage image = testkit::PatternImage(300, 290);
  const TRect rects[] = {
      {64, 128, 128, 192},                                            // a tile
      {10, 50, 200, 140},                                             // across a band edge
      {0, 250, 300, 290},                                             // the last, short band
      {0, 0, 300, 290},                                               // the whole picture
      {5, 63, 6, 65},                                                 // one column over a band edge
      {0, 0, 1, 1},        {299, 289, 300, 290}, {40, 120, 90, 200},  // back up the picture: a restart
  };
  for (const bool progressive : {false, true}) {
    testkit::JpegOptions o;
    o.Quality = 85, o.FullChroma = false, o.Progressive = progressive;
    const std::vector<uint8_t> file = testkit::WriteJpeg(image, o);
    TIJL_JpgToBmp whole;
    Open(whole, file);
    const std::vector<uint16_t> full = Read16(whole, {0, 0, 300, 290}, 0x00030201);
    TIJL_JpgToBmp d;
    Open(d, file);
    for (const TRect& r : rects) {
      const std::vector<uint16_t> got = Read16(d, r, 0x00030201);
      const int32_t w = r.Right - r.Left;
      ASSERT_EQ(got.size(), size_t(w) * (r.Bottom - r.Top));
      for (int32_t y = r.Top; y < r.Bottom; ++y)
        for (int32_t x = r.Left; x < r.Right; ++x)
          ASSERT_EQ(got[size_t(y - r.Top) * w + (x - r.Left)], full[size_t(y) * 300 + x])
              << "progressive " << progressive << " rect " << r.Left << "," << r.Top << " at " << x << "," << y;
    }
  }
}

// Parts of a rectangle outside the picture are 0; a grid from an archive asks
// for whole tiles past the right and bottom edges.
TEST(JpegDecoder, RegionOutsideThePictureIsZero) {
  TIJL_JpgToBmp d;
  Open(d, testkit::WriteJpeg(testkit::FlatBlocks(5, 3, 8, kFlat)));
  const std::vector<uint16_t> full = Read16(d, {0, 0, 40, 24});
  const std::vector<uint16_t> edge = Read16(d, {32, 16, 96, 80});
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      const uint16_t expected = x < 8 && y < 8 ? full[size_t(16 + y) * 40 + 32 + x] : 0;
      ASSERT_EQ(edge[size_t(y) * 64 + x], expected) << x << "," << y;
    }
  EXPECT_EQ(Read16(d, {-4, -4, 0, 0}), std::vector<uint16_t>(16, 0));
  EXPECT_EQ(Read16(d, {1000, 1000, 1064, 1064}), std::vector<uint16_t>(64 * 64, 0));
}

// A tile's block is decoded again in place: whatever it held before, it ends
// as a fresh read of the region, inside the picture or over its edge.
TEST(JpegDecoder, ABlockReadAgainHoldsOnlyTheNewRegion) {
  TIJL_JpgToBmp d;
  Open(d, testkit::WriteJpeg(testkit::PatternImage(100, 70)));
  const TRect rects[] = {{0, 0, 64, 64}, {36, 6, 100, 70}, {64, 0, 128, 64}, {-8, 60, 56, 124}};
  for (const TRect& r : rects) {
    const std::vector<uint16_t> fresh = Read16(d, r);
    std::vector<uint16_t> reused(fresh.size(), 0xBEEF);
    EXPECT_EQ(d.ReadRegion16Banded(reused, r, 0), 0);
    EXPECT_EQ(reused, fresh) << r.Left << "," << r.Top;
  }
}

TEST(JpegDecoder, BadRectanglesAndShortBuffersChangeNothing) {
  TIJL_JpgToBmp d;
  Open(d, testkit::WriteJpeg(testkit::FlatBlocks(2, 2, 8, kFlat)));
  const TRect bad[] = {{0, 0, 0, 8}, {8, 0, 0, 8}, {0, 8, 8, 0}, {INT32_MIN, 0, INT32_MAX, 8}};
  for (const TRect& r : bad) {
    std::vector<uint16_t> result = {7};
    EXPECT_EQ(d.ReadRegion16Banded(result, r, 0), media::kJpegBadRegion);
    EXPECT_EQ(result, std::vector<uint16_t>{7});
  }
  std::vector<uint16_t> small(63, 7);
  EXPECT_EQ(d.ReadRegion16(small, {0, 0, 8, 8}, 0), media::kJpegBadRegion);
  EXPECT_EQ(small, std::vector<uint16_t>(63, 7));
  std::vector<uint8_t> bgr(8 * 24 - 1, 7);
  EXPECT_EQ(d.ReadRegionBgr(bgr, {0, 0, 8, 8}), media::kJpegBadRegion);
  EXPECT_EQ(bgr, std::vector<uint8_t>(8 * 24 - 1, 7));
  EXPECT_TRUE(d.Valid());
}

// Decoded rows stay: a tile at the bottom asked for again, or its neighbour
// in the same band, decodes nothing; the band below follows on without a
// restart; only a band above the last one decoded starts again at the top.
TEST(JpegDecoder, DecodedBandsAreNotDecodedAgain) {
  TIJL_JpgToBmp d;
  Open(d, testkit::WriteJpeg(testkit::PatternImage(256, 2048)));
  const TRect bottom = {128, 1984, 192, 2048};
  const std::vector<uint16_t> first = Read16(d, bottom);
  const media::JpegDecodeCounters once = d.Counters();
  EXPECT_EQ(once.Starts, 1u);
  EXPECT_EQ(once.RowsDecoded, 64u);
  EXPECT_EQ(once.RowsSkipped, 1984u);

  EXPECT_EQ(Read16(d, bottom), first);
  Read16(d, {0, 1984, 64, 2048});
  EXPECT_EQ(d.Counters().Starts, 1u);
  EXPECT_EQ(d.Counters().RowsDecoded, 64u);

  Read16(d, {0, 640, 64, 704});  // above: starts again
  Read16(d, {0, 704, 64, 768});  // the next band follows on
  Read16(d, {0, 768, 64, 832});
  EXPECT_EQ(d.Counters().Starts, 2u);
  EXPECT_EQ(d.Counters().RowsDecoded, 64u * 4);
  EXPECT_EQ(d.Counters().RowsSkipped, 1984u + 640u);
}

// Blocks read side by side in one pass hold what each would hold read alone,
// whatever they held before: over the picture's edges, with gaps between
// them, wholly outside it, tinted or not.
TEST(JpegDecoder, BlocksReadTogetherEqualEachReadAlone) {
  struct Case {
    int32_t top, bottom, width;
    std::vector<int32_t> lefts;
  };
  const Case cases[] = {
      {0, 64, 64, {0, 64, 128}},            // a row of tiles past the right edge
      {64, 128, 64, {64}},                  // one tile past the bottom edge
      {-10, 30, 20, {-30, -10, 140, 200}},  // above the top, left of it, right of it
      {40, 90, 50, {0, 100}},               // a gap between the blocks
      {200, 260, 64, {0, 64}},              // below the picture
  };
  testkit::JpegOptions o;
  o.Quality = 85, o.FullChroma = false;
  const std::vector<uint8_t> file = testkit::WriteJpeg(testkit::PatternImage(150, 100), o);
  for (const int32_t tint : {0, 0x00030201}) {
    TIJL_JpgToBmp d, alone;
    Open(d, file);
    Open(alone, file);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "rows " << c.top << ".." << c.bottom << " tint " << tint);
      const size_t size = size_t(c.width) * size_t(c.bottom - c.top);
      std::vector<std::vector<uint16_t>> pixels(c.lefts.size(), std::vector<uint16_t>(size, 0xBEEF));
      std::vector<media::TJpegBlock> blocks;
      for (size_t i = 0; i < c.lefts.size(); ++i) blocks.push_back({c.lefts[i], pixels[i]});
      ASSERT_EQ(d.ReadRegion16Blocks(blocks, c.top, c.bottom, c.width, tint), 0);
      for (size_t i = 0; i < c.lefts.size(); ++i)
        EXPECT_EQ(pixels[i], Read16(alone, {c.lefts[i], c.top, c.lefts[i] + c.width, c.bottom}, tint))
            << "block at " << c.lefts[i];
    }
  }
}

// Blocks read with a mirror draw the picture's pixels of the rows read, from
// the first block's left to the last one's right, at the mirror's offset and
// clipped to it; the blocks hold what they hold without one. A mirror with an
// odd pitch is left alone.
TEST(JpegDecoder, AMirrorShowsTheRowsReadAtItsOffset) {
  struct Case {
    int32_t top, bottom;
    std::vector<int32_t> lefts;  // blocks of 40 columns
    int32_t x, y;                // the mirror's offset
    int32_t pitchPad;            // bytes past the mirror's width x 2
  };
  const Case cases[] = {
      {0, 40, {0, 40, 80}, 5, 3, 0},         // the whole run inside the mirror
      {20, 60, {0, 40, 80}, -30, 10, 4},     // cut on the left
      {40, 100, {40, 80, 120}, 60, -50, 0},  // cut on the right and the top, the last block past the edge
      {-20, 20, {-10}, 0, 0, 0},             // one block over the picture's top-left corner
      {60, 100, {0}, 100, -40, 0},           // cut on the right, one block
      {0, 40, {0, 40}, 0, 0, 1},             // an odd pitch: nothing drawn
  };
  constexpr int32_t kW = 150, kH = 100, kBlock = 40, kMirrorW = 130, kMirrorH = 90;
  constexpr uint16_t kAround = 0xA5A5;
  const std::vector<uint8_t> file =
      testkit::WriteJpeg(testkit::PatternImage(kW, kH), {.Quality = 85, .FullChroma = false});
  for (const int32_t tint : {0, 0x00030201}) {
    TIJL_JpgToBmp d, alone;
    Open(d, file);
    Open(alone, file);
    const std::vector<uint16_t> full = Read16(alone, {0, 0, kW, kH}, tint);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "rows " << c.top << ".." << c.bottom << " at " << c.x << "," << c.y << " tint "
                                      << tint);
      const int32_t pitch = kMirrorW * 2 + c.pitchPad;
      // Guard rows above and below the mirror's own rows.
      std::vector<uint16_t> memory(size_t(pitch) * (kMirrorH + 2) / 2 + 1, kAround);
      uint8_t* firstRow = reinterpret_cast<uint8_t*>(memory.data()) + pitch;
      const media::TJpegMirror mirror{reinterpret_cast<uint16_t*>(firstRow), kMirrorW, kMirrorH, pitch, c.x, c.y};
      const size_t size = size_t(kBlock) * size_t(c.bottom - c.top);
      std::vector<std::vector<uint16_t>> pixels(c.lefts.size(), std::vector<uint16_t>(size, 0xBEEF));
      std::vector<media::TJpegBlock> blocks;
      for (size_t i = 0; i < c.lefts.size(); ++i) blocks.push_back({c.lefts[i], pixels[i]});
      ASSERT_EQ(d.ReadRegion16Blocks(blocks, c.top, c.bottom, kBlock, tint, &mirror), 0);
      for (size_t i = 0; i < c.lefts.size(); ++i)
        EXPECT_EQ(pixels[i], Read16(alone, {c.lefts[i], c.top, c.lefts[i] + kBlock, c.bottom}, tint))
            << "block at " << c.lefts[i];
      const int32_t runLeft = std::max(c.lefts.front(), 0), runRight = std::min(c.lefts.back() + kBlock, kW);
      const uint8_t* bytes = reinterpret_cast<const uint8_t*>(memory.data());
      for (int32_t y = -1; y <= kMirrorH; ++y)
        for (int32_t x = 0; x < pitch / 2; ++x) {
          uint16_t got;
          std::memcpy(&got, bytes + size_t(y + 1) * pitch + size_t(x) * 2, 2);
          const int32_t px = x - c.x, py = y - c.y;
          const bool drawn = c.pitchPad % 2 == 0 && y >= 0 && y < kMirrorH && x < kMirrorW && px >= runLeft &&
                             px < runRight && py >= std::max(c.top, 0) && py < std::min(c.bottom, kH);
          ASSERT_EQ(got, drawn ? full[size_t(py) * kW + size_t(px)] : kAround) << x << "," << y;
        }
    }
  }
}

// One block of the wrong size, or a width no block can have, and nothing is
// read into any block.
TEST(JpegDecoder, ABadBlockLeavesEveryBlockAsItWas) {
  TIJL_JpgToBmp d;
  Open(d, testkit::WriteJpeg(testkit::PatternImage(128, 64)));
  std::vector<uint16_t> good(64 * 64, 7), small(64 * 64 - 1, 7);
  const media::TJpegBlock wrongSize[] = {{0, good}, {64, small}};
  EXPECT_EQ(d.ReadRegion16Blocks(wrongSize, 0, 64, 64, 0), media::kJpegBadRegion);
  const media::TJpegBlock pastTheEnd[] = {{0, good}, {INT32_MAX - 10, good}};
  EXPECT_EQ(d.ReadRegion16Blocks(pastTheEnd, 0, 64, 64, 0), media::kJpegBadRegion);
  EXPECT_EQ(good, std::vector<uint16_t>(64 * 64, 7));
  EXPECT_EQ(small, std::vector<uint16_t>(64 * 64 - 1, 7));
  EXPECT_TRUE(d.Valid());
}

// A read across the whole width converts its rows as they come and keeps no
// band: the same rows asked for again are decoded again, and a narrower read
// keeps its band as before.
TEST(JpegDecoder, AReadAcrossTheWholeWidthKeepsNoBand) {
  TIJL_JpgToBmp d;
  Open(d, testkit::WriteJpeg(testkit::PatternImage(128, 256)));
  const std::vector<uint16_t> whole = Read16(d, {0, 0, 128, 256});
  EXPECT_EQ(d.Counters().Starts, 1u);
  EXPECT_EQ(d.Counters().RowsDecoded, 256u);

  const std::vector<uint16_t> tile = Read16(d, {64, 0, 128, 64});
  EXPECT_EQ(d.Counters().Starts, 2u);
  EXPECT_EQ(d.Counters().RowsDecoded, 256u + 64u);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(tile[size_t(y) * 64 + x], whole[size_t(y) * 128 + 64 + x]);
  Read16(d, {0, 0, 64, 64});
  EXPECT_EQ(d.Counters().RowsDecoded, 256u + 64u);
}

// A failure inside the data (here: no quantisation tables) is logged once with
// its code; the decoder is then not valid and later reads do nothing.
TEST(JpegDecoder, FailedRegionReadLogsOnceAndInvalidates) {
  std::vector<uint8_t> file = testkit::WriteJpeg(testkit::FlatBlocks(2, 2, 8, kFlat));
  for (size_t i = 2; i + 4 < file.size();) {  // cut every quantisation-table segment
    if (file[i] != 0xFF) break;
    const size_t length = size_t(file[i + 2]) << 8 | file[i + 3];
    if (file[i + 1] == 0xDB) {
      file.erase(file.begin() + i, file.begin() + i + 2 + length);
      continue;
    }
    if (file[i + 1] == 0xDA) break;
    i += 2 + length;
  }
  std::vector<std::string> lines;
  platform::SetLogSink([&](platform::LogLevel, const std::string& line) { lines.push_back(line); });
  TIJL_JpgToBmp d;
  ASSERT_TRUE(d.OpenStream(file));
  std::vector<uint16_t> dest(64, 7);
  const int32_t code = d.ReadRegion16(dest, {0, 0, 8, 8}, 0);
  EXPECT_LT(code, 0);
  EXPECT_FALSE(d.Valid());
  EXPECT_EQ(dest, std::vector<uint16_t>(64, 7));
  EXPECT_EQ(d.ReadRegion16(dest, {0, 0, 8, 8}, 0), 0);
  // A block read in place keeps nothing of what it held: the rows not reached are 0.
  TIJL_JpgToBmp again;
  ASSERT_TRUE(again.OpenStream(file));
  std::vector<uint16_t> block(64, 7);
  EXPECT_EQ(again.ReadRegion16Banded(block, {0, 0, 8, 8}, 0), code);
  EXPECT_EQ(block, std::vector<uint16_t>(64, 0));
  platform::SetLogSink({});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], lines[0]);
  EXPECT_NE(lines[0].find(TIJL_JpgToBmp::ErrorText(code)), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("(" + std::to_string(code) + ")"), std::string::npos) << lines[0];
}

TEST(JpegDecoder, OpensFilesThroughTheFileLayer) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("jpeg_decoder_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "data" / "Pic");
  const std::vector<uint8_t> file = testkit::WriteJpeg(testkit::FlatBlocks(3, 1, 8, kFlat));
  std::ofstream(root / "data" / "Pic" / "Map1.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  platform::FileSystem files(root / "data", root / "user");

  TIJL_JpgToBmp d;
  EXPECT_TRUE(d.OpenFile(files, "pic\\map1.JPG"));
  EXPECT_EQ(d.FileName(), "pic\\map1.JPG");
  EXPECT_EQ(d.DataSize(), file.size());
  EXPECT_EQ(d.Width(), 24);
  EXPECT_TRUE(d.OpenStream(file));
  EXPECT_EQ(d.FileName(), "");
  EXPECT_FALSE(d.OpenFile(files, "pic\\none.jpg"));
  EXPECT_FALSE(d.Valid());
  EXPECT_EQ(d.DataSize(), 0u);
  std::filesystem::remove_all(root);
}

}  // namespace
