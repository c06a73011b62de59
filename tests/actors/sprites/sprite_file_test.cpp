// The sprite file readers on bytes written by the test kit and on damaged copies.
#include <gtest/gtest.h>

#include "actors/sprites/sprite_file.h"
#include "sprite_support.h"

namespace actors::test {
namespace {

// Checks the functions that read a sprite set's bytes: stride and frame index arithmetic first,
// then a round trip through the test kit's writer, then damaged sizes and offsets. Reading goes
// from the outside in: an index row gives a block's place and size, BlockOf cuts that block out of
// the .jma bytes, and frame headers, pixels and palette are read from the block alone. Frame
// counts per action row come from the separate .jxa bytes. Failure shows as false or as an empty
// span.
TEST(SpriteFile, StrideRoundsRowsUpToFourBytes) {
  const std::pair<uint64_t, uint64_t> cases[] = {{1, 4}, {4, 4}, {5, 8}, {7, 8}, {8, 8}, {9, 12}, {0, 0}};
  for (auto [width, stride] : cases) EXPECT_EQ(FrameStride(width), stride) << width;
}

TEST(SpriteFile, FramesOfARowFollowTheFramesOfTheRowsBefore) {
  TJxaActionRow counts{};
  counts[0] = 4, counts[1] = 2, counts[2] = 3, counts[3] = 5;
  int64_t index = -1;
  ASSERT_TRUE(FrameIndexOf(counts.data(), 0, 0, index));
  EXPECT_EQ(index, 0);
  ASSERT_TRUE(FrameIndexOf(counts.data(), 3, 1, index));
  // Row 3 starts after the 4 + 2 + 3 = 9 frames of rows 0 to 2, so its frame 1 has index 10; its
  // own count of 5 takes no part.
  EXPECT_EQ(index, 4 + 2 + 3 + 1);
  counts.fill(255);
  ASSERT_TRUE(FrameIndexOf(counts.data(), 88, 0, index));  // rows 0..87 summed, the last-row byte not
  EXPECT_EQ(index, 88 * 255);
  EXPECT_FALSE(FrameIndexOf(counts.data(), 89, 0, index));
  EXPECT_FALSE(FrameIndexOf(counts.data(), -1, 0, index));
  EXPECT_FALSE(FrameIndexOf(counts.data(), 0, -1, index));
}

TEST(SpriteFile, ReadsWhatTheWriterWrote) {
  // The nameless shape takes row 0, so the shape under test sits in row 1 and a reader that
  // ignored the row number would be caught.
  testkit::SpriteShape empty;
  empty.Name.clear();
  testkit::SpriteShape shape = OneRowShape(2);
  shape.Frames[1].Present = false;
  // Distinct bytes in every place, so that a field read from its neighbour's place shows.
  shape.Frames[1].DataSize = 0x04030201u, shape.Frames[1].DataOffset = 0x08070605u;
  shape.RowCounts[5] = 7;
  shape.LastRow = 5;
  const testkit::SpriteSetFiles files = testkit::WriteSpriteSet({empty, shape});

  uint32_t count = 0;
  ASSERT_TRUE(ReadShapeCount(files.Jma, count));
  EXPECT_EQ(count, 2u);
  JmaIndexRow row;
  ASSERT_TRUE(ReadIndexRow(files.Jma, 0, row));
  EXPECT_EQ(row.NameLength, 0);
  ASSERT_TRUE(ReadIndexRow(files.Jma, 1, row));
  EXPECT_EQ(row.NameLength, 5);
  EXPECT_EQ(std::string(row.Name.begin(), row.Name.begin() + 5), "shape");

  const std::span<const uint8_t> block = BlockOf(files.Jma, row);
  ASSERT_EQ(block.size(), row.BlockSize);
  uint32_t frames = 0;
  ASSERT_TRUE(ReadBlockFrameCount(block, frames));
  EXPECT_EQ(frames, 2u);
  JmaFrameHeader header;
  ASSERT_TRUE(ReadFrameHeader(block, 0, header));
  EXPECT_EQ(header.Present, 1);
  EXPECT_EQ(header.CanvasWidth, 20);
  EXPECT_EQ(header.CanvasHeight, 40);
  EXPECT_EQ(header.ImageX, 3);
  EXPECT_EQ(header.ImageY, 10);
  EXPECT_EQ(header.Width, 5u);
  EXPECT_EQ(header.Height, 3u);
  const std::span<const uint8_t> pixels = FramePixels(block, header);
  // Rows of 5 pixels are stored 8 bytes apart, so 3 rows take 24 bytes.
  ASSERT_EQ(pixels.size(), 24u);
  EXPECT_EQ(pixels[0], 1);
  EXPECT_EQ(pixels[5], 12);  // padding
  EXPECT_EQ(pixels[8 + 4], 6);
  ASSERT_TRUE(ReadFrameHeader(block, 1, header));
  EXPECT_EQ(header.Present, 0);
  EXPECT_EQ(header.DataSize, 0x04030201u);
  EXPECT_EQ(header.DataOffset, 0x08070605u);
  const std::span<const uint8_t> palette = PaletteOf(block);
  ASSERT_EQ(palette.size(), kJmaPaletteSize);
  // Entries are four bytes in the order blue, green, red, which puts red at offset 2.
  EXPECT_EQ(palette[4 * 3 + 2], 3);  // entry 3: red 3

  TJxaActionRow counts;
  ASSERT_TRUE(ReadJxaActionRow(files.Jxa, 1, counts));
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[5], 7);
  EXPECT_EQ(counts[kLastRowByte], 5);
  // Rows without a whole record refuse, and leave what was read before.
  EXPECT_FALSE(ReadJxaActionRow(files.Jxa, 2, counts));
  EXPECT_FALSE(ReadJxaActionRow(files.Jxa, -1, counts));
  EXPECT_EQ(counts[5], 7);
  // A record cut short by the file's end is refused.
  const std::span<const uint8_t> cut(files.Jxa.data(), files.Jxa.size() - 1);
  EXPECT_FALSE(ReadJxaActionRow(cut, 1, counts));
}

TEST(SpriteFile, OffsetsAndSizesOutsideTheirBytesReadNothing) {
  const testkit::SpriteSetFiles good = testkit::WriteSpriteSet({OneRowShape()});
  JmaIndexRow row;
  ASSERT_TRUE(ReadIndexRow(good.Jma, 0, row));
  const std::span<const uint8_t> block = BlockOf(good.Jma, row);
  JmaFrameHeader header;
  ASSERT_TRUE(ReadFrameHeader(block, 0, header));

  JmaIndexRow past = row;
  // The block ends where the file ends, so one more byte already reaches outside.
  past.BlockSize += 1;
  EXPECT_TRUE(BlockOf(good.Jma, past).empty());
  past = row;
  // Offset plus size passes 32 bits here; a sum kept in 32 bits would wrap to a small value and
  // look valid.
  past.BlockOffset = 0xFFFFFFF0u;
  EXPECT_TRUE(BlockOf(good.Jma, past).empty());

  JmaFrameHeader bad = header;
  bad.DataOffset = static_cast<uint32_t>(block.size()) - 23;  // one byte short
  EXPECT_TRUE(FramePixels(block, bad).empty());
  bad = header;
  bad.DataSize = 23;  // smaller than stride x height
  EXPECT_TRUE(FramePixels(block, bad).empty());
  bad = header;
  // The stride of this width is 2^32, which would become 0 in 32 bits and make the needed size 0;
  // the product still fits in 64 bits.
  bad.Width = 0xFFFFFFFFu, bad.Height = 0xFFFFFFFFu;
  EXPECT_TRUE(FramePixels(block, bad).empty());

  // The first frame header takes bytes 14 to 53 of the block, so 53 bytes are one too few.
  EXPECT_FALSE(ReadFrameHeader(block.first(14 + 39), 0, header));
  // With one frame the 1024 palette bytes follow that header directly; here the last one is cut
  // off.
  EXPECT_TRUE(PaletteOf(block.first(14 + 40 + 1023)).empty());
  uint32_t count;
  EXPECT_FALSE(ReadShapeCount(std::span<const uint8_t>(good.Jma).first(13), count));
  EXPECT_FALSE(ReadIndexRow(good.Jma, -1, row));
}

}  // namespace
}  // namespace actors::test
