/*
 * Takes encoded PNG bytes apart again and compares them with the 16-bit pixels they came from.
 * Chunks splits the stream, using U32 for its big-endian numbers, while zlib supplies the CRCs and
 * inflates the rows. The second test passes arguments that describe no picture, plus a path that
 * cannot be written, and expects an empty result or false.
 */
#include "testkit/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The caller must have four bytes left at `at`. Each of the high bytes is widened before its
// shift, since 0x80 << 24 would overflow an int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Chunk {
  std::string type;
  std::vector<uint8_t> data;
  bool crcOk;
};

// Splits a PNG into its chunks, checking each CRC.
std::vector<Chunk> Chunks(const std::vector<uint8_t>& png) {
  std::vector<Chunk> chunks;
  // The first chunk follows the 8-byte signature.
  size_t at = 8;
  while (at + 12 <= png.size()) {
    uint32_t len = U32(png, at);
    // A length that runs past the buffer ends the walk, so a cut file shows up as a missing chunk.
    if (at + 12 + len > png.size()) break;
    Chunk c{std::string(png.begin() + at + 4, png.begin() + at + 8),
            std::vector<uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + len), false};
    // A PNG chunk's CRC covers the type and the data but not the length field, hence the start at
    // +4 and the len + 4 bytes.
    uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + at + 4, len + 4);
    c.crcOk = crc == U32(png, at + 8 + len);
    chunks.push_back(std::move(c));
    at += 12 + len;
  }
  return chunks;
}

TEST(PngWriter, WritesRgb565AsWidenedRgbRows) {
  // 3 x 2 pixels in a buffer whose rows are 4 pixels apart; the fourth is padding.
  const uint16_t pixels[] = {0xF800, 0x07E0, 0x001F, 0xAAAA,  //
                             0xFFFF, 0x0000, 0x8410, 0xAAAA};
  std::vector<uint8_t> png = testkit::EncodePng565(pixels, 3, 2, 8);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1A\n", 8), 0);
  std::vector<Chunk> chunks = Chunks(png);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  for (const Chunk& c : chunks) EXPECT_TRUE(c.crcOk) << c.type;
  EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 2, 0, 0, 0}));

  // Each of the two rows is a filter byte and three pixels of three bytes, 20 bytes in all.
  std::vector<uint8_t> raw(2 * (1 + 9));
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
  ASSERT_EQ(rawSize, raw.size());
  // The pixel 0x8410 holds 16, 32, 16: 16 of 31 widens to 132 and 32 of 63 to 130. No 0xAAAA
  // padding may appear.
  EXPECT_EQ(raw, (std::vector<uint8_t>{0, 255, 0, 0, 0, 255, 0, 0, 0, 255,  //
                                       0, 255, 255, 255, 0, 0, 0, 132, 130, 132}));
}

TEST(PngWriter, RefusesSizesThatDoNotDescribeAPicture) {
  const uint16_t pixels[4] = {};
  EXPECT_TRUE(testkit::EncodePng565(pixels, 2, 2, 3).empty());  // pitch shorter than a row
  EXPECT_TRUE(testkit::EncodePng565(pixels, 2, 2, 5).empty());  // odd pitch
  EXPECT_TRUE(testkit::EncodePng565(pixels, 0, 2, 4).empty());
  EXPECT_TRUE(testkit::EncodePng565(pixels, 2, -1, 4).empty());
  EXPECT_TRUE(testkit::EncodePng565(nullptr, 2, 2, 4).empty());
  EXPECT_FALSE(testkit::WritePng565("/nonexistent-dir/x.png", pixels, 2, 2, 4));
}

}  // namespace
