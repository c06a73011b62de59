/*
 * Checks how mask records resample rows of 16-bit pixels and how the mask file is loaded. A record
 * names a source row and a destination row and carries words of eight codes, where each code takes
 * the next pair of source pixels and says what is written of it. Most tests build such a file with
 * the test kit, strip its header and apply the records to numbered pixels, so the result shows
 * where each pixel came from. The last two read the file from a temporary data folder.
 */
#include "media/pictures/views/pixel_masks.h"

#include <gtest/gtest.h>

#include <numeric>

#include "picture_files_support.h"
#include "testkit/pixel_mask_writer.h"

namespace media {
namespace {

using media_pictures_test::LogCapture;
using media_pictures_test::TempRoots;
using testkit::MaskWord;
using testkit::PixelMaskRow;
using testkit::WritePixelMasks;
using Pixels = std::vector<uint16_t>;

constexpr uint16_t Old = 0xFFFF;  // destination pixels before resampling

// Source pixels numbered 1, 2, 3, ... row after row.
Pixels NumberedSource(uint32_t count) {
  // A pixel's value is its position plus 1, so 17 is the first pixel of the second row when rows
  // are 16 long. The sources used here are far too short to reach the value of Old.
  Pixels source(count);
  std::iota(source.begin(), source.end(), uint16_t{1});
  return source;
}

// Resamples through a mask file written by the test kit and read back the way
// the loader keeps it.
Pixels Resample(uint32_t S, uint32_t D, const std::vector<PixelMaskRow>& rows, const Pixels& source,
                std::size_t destPixels, std::optional<uint32_t> rowCount = std::nullopt, std::size_t cutBytes = 0) {
  std::vector<uint8_t> file = WritePixelMasks(S, D, rows, rowCount);
  // Dropping bytes at the end cuts into the last record and leaves the records before it whole.
  file.resize(file.size() - cutBytes);
  // The row count can differ from the number of rows stored, which lets a case claim more or fewer
  // rows than the file holds.
  TPixelMaskHeader header{S, 0, D, 0, rowCount.value_or(static_cast<uint32_t>(rows.size()))};
  Pixels dest(destPixels, Old);
  // ApplyPixelMasks takes the records alone, with the header as a separate argument, so the
  // header's bytes must be skipped here.
  ApplyPixelMasks(source, dest, std::span<const uint8_t>(file).subspan(PixelMaskHeaderBytes), header);
  return dest;
}

std::vector<uint32_t> Words(std::initializer_list<std::array<uint8_t, 8>> words) {
  std::vector<uint32_t> out;
  for (const auto& codes : words) out.push_back(MaskWord(codes));
  return out;
}

std::array<uint8_t, 8> All(uint8_t code) { return {code, code, code, code, code, code, code, code}; }

TEST(PixelMasks, EachCodeWritesThePairAsItsTableSays) {
  // 'f': the pair's first pixel, 's': its second.
  const std::pair<uint8_t, std::string> cases[] = {
      {0, ""},   {1, "f"},   {2, "ff"},    {3, ""},  {4, "s"}, {5, "fs"}, {6, "ffs"}, {7, ""},
      {8, "ss"}, {9, "fss"}, {10, "ffss"}, {11, ""}, {12, ""}, {13, ""},  {14, ""},   {15, ""},
  };
  const Pixels source = NumberedSource(16);
  for (const auto& [code, pattern] : cases) {
    // Eight pairs write at most 8 * 4 = 32 pixels, which code 10 does. Output is packed without
    // gaps: code 4 gives 2, 4, 6 up to 16 in the first eight places and leaves the other 24 old.
    Pixels expected(32, Old);
    std::size_t out = 0;
    for (uint16_t pair = 0; pair < 8; ++pair)
      for (char which : pattern) expected[out++] = static_cast<uint16_t>(2 * pair + (which == 'f' ? 1 : 2));
    EXPECT_EQ(Resample(16, 32, {{0, 0, Words({All(code)})}}, source, 32), expected) << int(code);
  }
}

TEST(PixelMasks, WordsConsumeSixteenSourcePixelsEvenWhenWritingNothing) {
  const Pixels source = NumberedSource(32);
  Pixels expected(32, Old);
  // The first word skips source pixels 1 to 16 without moving the place of writing, so 17 lands at
  // the start of the row.
  std::iota(expected.begin(), expected.begin() + 16, uint16_t{17});
  EXPECT_EQ(Resample(32, 32, {{0, 0, Words({All(0), All(5)})}}, source, 32), expected);
}

TEST(PixelMasks, AlternatingSixAndFourKeepsThreeOfEveryFour) {
  const Pixels source = NumberedSource(16);
  Pixels expected(16, Old);
  // Code 6 turns the pair 1, 2 into 1, 1, 2 and code 4 turns the pair 3, 4 into 4. Four pixels
  // thus become 1, 1, 2, 4: the third is lost, the first is doubled and the length stays the same.
  for (uint16_t q = 0; q < 4; ++q) {
    const uint16_t p0 = 4 * q + 1;
    expected[4 * q] = p0;
    expected[4 * q + 1] = p0;
    expected[4 * q + 2] = p0 + 1;
    expected[4 * q + 3] = p0 + 3;
  }
  EXPECT_EQ(Resample(16, 16, {{0, 0, Words({{6, 4, 6, 4, 6, 4, 6, 4}})}}, source, 16), expected);
}

TEST(PixelMasks, RecordsPickTheirRowsAndLaterRecordsWriteOverEarlierOnes) {
  // Source rows of 16 pixels (row r holds 16r+1..16r+16), destination rows of 16.
  const Pixels source = NumberedSource(3 * 16);
  const Pixels dest = Resample(16, 16,
                               {
                                   {2, 0, Words({All(5)})},                    // row 2 into row 0
                                   {0, 2, Words({All(5)})},                    // row 0 into row 2
                                   {1, 0, Words({{1, 0, 0, 0, 0, 0, 0, 0}})},  // one pixel over row 0
                               },
                               source, 3 * 16);
  // No record names destination row 1, so it keeps its old pixels.
  Pixels expected(3 * 16, Old);
  std::iota(expected.begin(), expected.begin() + 16, uint16_t{33});
  // The third record writes only the first pixel of source row 1, which is 17, and leaves the rest
  // of row 0 as the first record made it.
  expected[0] = 17;
  std::iota(expected.begin() + 32, expected.end(), uint16_t{1});
  EXPECT_EQ(dest, expected);
}

TEST(PixelMasks, HostileRecordsNeverReachOutsideTheBuffers) {
  const Pixels source = NumberedSource(2 * 16);
  const auto copyRow = Words({All(5)});
  struct Case {
    const char* what;
    uint32_t S, D;
    std::vector<PixelMaskRow> rows;
    // Without a value the header states the real number of rows; a given 0 is a claim of its own
    // and must draw nothing.
    std::optional<uint32_t> rowCount;
    std::size_t cutBytes;
    Pixels expectedRow0;  // the first destination row; the second must stay old
  };
  Pixels firstRow(16);
  std::iota(firstRow.begin(), firstRow.end(), uint16_t{1});
  const Pixels untouched(16, Old);
  Pixels clipped(16, Old);
  for (uint16_t i = 0; i < 8; ++i) clipped[i] = i / 2 + 1;  // doubled, cut at D = 8
  // The buffers hold two rows of 16, so row 2 is the first one outside. For row 0xFFFFFFFF the end
  // of the row, computed in 32 bits, would wrap to 0 and seem to be inside. A record short of one
  // byte is dropped whole. With D = 8 the doubled pixels stop after 1, 1, 2, 2, 3, 3, 4, 4, since
  // the ninth would fall into the next row.
  const Case cases[] = {
      {"source row outside", 16, 16, {{2, 0, copyRow}}, {}, 0, untouched},
      {"destination row outside", 16, 16, {{0, 2, copyRow}}, {}, 0, untouched},
      {"huge rows", 16, 16, {{0xFFFFFFFF, 0, copyRow}, {0, 0xFFFFFFFF, copyRow}}, {}, 0, untouched},
      {"more rows claimed than stored", 16, 16, {{0, 0, copyRow}}, 1000, 0, firstRow},
      {"last record cut", 16, 16, {{0, 0, copyRow}, {0, 1, copyRow}}, {}, 1, firstRow},
      {"row count 0", 16, 16, {{0, 0, copyRow}}, 0, 0, untouched},
      {"codes write past D", 16, 8, {{0, 0, Words({All(10)})}}, {}, 0, clipped},
  };
  for (const Case& c : cases) {
    const Pixels dest = Resample(c.S, c.D, c.rows, source, 32, c.rowCount, c.cutBytes);
    EXPECT_EQ(Pixels(dest.begin(), dest.begin() + c.expectedRow0.size()), c.expectedRow0) << c.what;
    EXPECT_EQ(Pixels(dest.begin() + c.expectedRow0.size(), dest.end()), Pixels(32 - c.expectedRow0.size(), Old))
        << c.what;
  }
}

TEST(PixelMasks, LoadsTheFileOfTheDataFolder) {
  TempRoots roots;
  const std::vector<uint8_t> file = WritePixelMasks(32, 40, {{3, 4, {0x55555555u, 0x0u}}});
  roots.Write("Data\\pxlbits.dat", file);
  const TPixelMasks masks = LoadPixelMasks(roots.Files());
  EXPECT_EQ(masks.PixelMaskHeader.SourceLength, 32u);
  EXPECT_EQ(masks.PixelMaskHeader.DestLength, 40u);
  EXPECT_EQ(masks.PixelMaskHeader.RowCount, 1u);
  EXPECT_EQ(masks.PixelMaskData, std::vector<uint8_t>(file.begin() + PixelMaskHeaderBytes, file.end()));
  // The file has a single row, so the data kept without the header is exactly one record; 32
  // source pixels need two words.
  EXPECT_EQ(PixelMaskRecordBytes(32), masks.PixelMaskData.size());
}

TEST(PixelMasks, MissingOrShortFileLoadsNothing) {
  TempRoots roots;
  const TPixelMasks none = LoadPixelMasks(roots.Files());
  EXPECT_EQ(none.PixelMaskHeader.RowCount, 0u);
  EXPECT_TRUE(none.PixelMaskData.empty());

  // Every byte is 0x7F, so lengths taken from the cut file would not come out as 0.
  roots.Write("Data\\pxlbits.dat", std::vector<uint8_t>(19, 0x7F));
  // The capture starts after the first load, so the one expected line belongs to the short file.
  LogCapture log;
  const TPixelMasks cut = LoadPixelMasks(roots.Files());
  EXPECT_EQ(cut.PixelMaskHeader.SourceLength, 0u);
  EXPECT_EQ(cut.PixelMaskHeader.RowCount, 0u);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace media
