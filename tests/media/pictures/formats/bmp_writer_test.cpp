/*
 * Round-trips small RGB565 patterns through the 24-bit BMP writer and the decoder, then checks
 * refused sizes and channel widening.
 */
#include "media/pictures/formats/bmp_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "media/pictures/formats/bmp_decoder.h"

namespace media {
namespace {

// Odd widths pad each row; the reader gets the same pixels back, top row first.
TEST(BmpWriter, RowsPaddedAndBottomUp) {
  for (int32_t width : {1, 2, 3, 4, 5}) {
    const int32_t height = 3;
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> bgr;
    for (int32_t i = 0; i < width * height; ++i) {
      // At most 15 pixels, so red peaks at 14 * 2 + 3 = 31; a larger size would overflow its five
      // bits.
      const uint16_t p = static_cast<uint16_t>((i * 2 + 3) << 11 | ((i * 5 + 7) % 64) << 5 | (i + 9));
      pixels.push_back(p);
      // Grown before the address is taken, as resizing may move the bytes.
      bgr.resize(bgr.size() + 3);
      Rgb565ToBgr(p, &bgr[bgr.size() - 3]);
    }
    const std::vector<uint8_t> file = EncodeBmp24(width, height, bgr);
    // Rows round up to four bytes: width 1 takes 4, width 4 stays at 12, width 5 takes 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    ASSERT_EQ(file.size(), 54 + stride * height) << width;
    const auto header = ReadBmpHeader(file);
    ASSERT_TRUE(header) << width;
    EXPECT_EQ(header->BitCount, 24);
    EXPECT_FALSE(header->TopDown);
    std::vector<uint16_t> read(pixels.size());
    ASSERT_TRUE(DecodeBmpPixels(file, *header, 0, read));
    EXPECT_EQ(read, pixels) << width;
  }
  // Four pixels need 12 bytes.
  EXPECT_TRUE(EncodeBmp24(2, 2, std::vector<uint8_t>(11)).empty()) << "pixels do not fill the size";
  EXPECT_TRUE(EncodeBmp24(0, 2, {}).empty());
}

TEST(BmpWriter, ChannelsWidenWithTheirHighBits) {
  uint8_t out[3];
  Rgb565ToBgr(0xFFFF, out);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{255, 255, 255}));
  Rgb565ToBgr(0x0000, out);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{0, 0, 0}));
  // Repeating the high bits below gives 128 + 4 for five-bit 16 and 128 + 2 for six-bit 32.
  Rgb565ToBgr(0x8410, out);  // 16, 32, 16
  EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{132, 130, 132}));
}

}  // namespace
}  // namespace media
