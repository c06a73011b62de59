/*
 * Checks the decoder against sample values worked out by hand, and the format reader against
 * records with a spoiled field. A format record comes from the test encoder and is parsed into the
 * decoder's settings; hand-built blocks then go through Convert, and its output bytes are turned
 * back into 16-bit samples. The short mono blocks have nine bytes: seven of header and two holding
 * four nibbles, which give 2 + 4 = 6 samples, or 12 bytes.
 */
#include "media/sound/ms_adpcm.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "testkit/little_endian.h"
#include "testkit/wave_writer.h"

namespace media {
namespace {

// Lays out a mono block: predictor index, step, newer sample, older sample, then the packed codes.
// Each byte of nibbles carries two codes, the high half first: 0x12 means 1, then 2.
std::vector<uint8_t> Block(uint8_t predictor, int16_t delta, int16_t sample1, int16_t sample2,
                           std::vector<uint8_t> nibbles) {
  std::vector<uint8_t> block = {predictor};
  testkit::PutLe16(block, static_cast<uint16_t>(delta));
  testkit::PutLe16(block, static_cast<uint16_t>(sample1));
  testkit::PutLe16(block, static_cast<uint16_t>(sample2));
  block.insert(block.end(), nibbles.begin(), nibbles.end());
  return block;
}

// Joins little-endian pairs, and the cast brings back the sign: 0xFB, 0xFF gives 65531, which
// becomes -5. The input must hold at least 2 * count bytes.
std::vector<int16_t> Samples(const std::vector<uint8_t>& bytes, uint32_t count) {
  std::vector<int16_t> out;
  for (uint32_t i = 0; i < count; ++i) out.push_back(static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
  return out;
}

TMsAdpcmFormat MonoNineByteBlocks() {
  // Only the clip's format record is used; the last argument sets the block size.
  const auto clip = testkit::EncodeMsAdpcm({0, 0}, 1, 8000, 9);
  return *ReadMsAdpcmFormat(clip.Format);
}

// Worked by hand: the step adapts by the table, the prediction is truncated
// toward zero, the header's older sample comes out first.
TEST(MsAdpcm, DecodesHandWorkedBlocks) {
  const TMsAdpcmDecoder decoder(MonoNineByteBlocks());
  struct Case {
    std::vector<uint8_t> Block;
    std::vector<int16_t> Want;
  };
  // First case: predictor 0 repeats the previous sample, so 100 + 1 * 16 = 116, 116 + 2 * 16 =
  // 148, 148 - 16 = 132 and 132 - 8 * 16 = 4, with the step held at its least value, 16. Second:
  // -5 * 192 / 256 = -3.75 becomes -3, where rounding down would give -4. Third: 2 * 1000 - 900 +
  // 7 * 40 = 1380.
  const Case cases[] = {
      {Block(0, 16, 100, 50, {0x12, 0xF8}), {50, 100, 116, 148, 132, 4}},
      {Block(3, 16, -5, 0, {0x00, 0x00}), {0, -5, -3, -3, -3, -3}},
      {Block(1, 40, 1000, 900, {0x70, 0x00}), {900, 1000, 1380, 1760, 2140, 2520}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out(12);
    const auto result = decoder.Convert(c.Block, out);
    EXPECT_EQ(result.SourceUsed, 9u);
    EXPECT_EQ(result.OutputUsed, 12u);
    EXPECT_EQ(Samples(out, 6), c.Want);
  }
}

TEST(MsAdpcm, ConvertsWholeBlocksThatFitAndRefusesABadPredictor) {
  const TMsAdpcmDecoder decoder(MonoNineByteBlocks());
  std::vector<uint8_t> source = Block(0, 16, 1, 2, {0, 0});
  const std::vector<uint8_t> second = Block(0, 16, 3, 4, {0, 0});
  source.insert(source.end(), second.begin(), second.end());
  source.push_back(0);  // a cut third block stays undecoded
  std::vector<uint8_t> out(100);
  auto result = decoder.Convert(source, out);
  EXPECT_EQ(result.SourceUsed, 18u);
  EXPECT_EQ(result.OutputUsed, 24u);
  std::vector<uint8_t> small(20);  // room for one block only
  // Two blocks need 24 bytes, and a block is not split, so the last 8 bytes stay unused.
  result = decoder.Convert(source, small);
  EXPECT_EQ(result.SourceUsed, 9u);
  EXPECT_EQ(result.OutputUsed, 12u);
  // The format's table has seven coefficient pairs, 0 to 6, so 7 is the first index past it.
  EXPECT_THROW(decoder.Convert(Block(7, 16, 0, 0, {0, 0}), out), std::runtime_error);
}

// Hostile steps and samples at the ends of the range saturate at the rails
// instead of wrapping around, and a step grown to its cap keeps them there.
TEST(MsAdpcm, ExtremeHeadersNeverOverflow) {
  const TMsAdpcmDecoder decoder(MonoNineByteBlocks());
  struct Case {
    std::vector<uint8_t> Block;
    std::vector<int16_t> Want;
  };
  // Third row: the prediction is about -85503 and -8 * -32768 adds 262144, so the sample stops at
  // 32767. The step falls to 16, the next -8 raises it to 48, and 32255 + 7 * 48 = 32591.
  const Case cases[] = {
      {Block(5, 32767, -32768, 32767, {0x88, 0x77}), {32767, -32768, -32768, -32768, 32767, 32767}},
      {Block(6, 32767, 32767, -32768, {0x77, 0x88}), {-32768, 32767, 32767, 32767, -32768, -32768}},
      // A negative step pushes the other way once, then adapts to the least step.
      {Block(5, -32768, -32768, 32767, {0x88, 0x77}), {32767, -32768, 32767, 32767, 32591, 32743}},
      {Block(6, -32768, 32767, -32768, {0x77, 0x88}), {-32768, 32767, -32768, -32768, -20784, -3041}},
      {Block(5, 0, -32768, 32767, {0x88, 0x77}), {32767, -32768, -32768, -32384, -31230, -28999}},
      {Block(6, 0, 32767, -32768, {0x77, 0x88}), {-32768, 32767, 32767, 20591, 1530, -17229}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out(12);
    decoder.Convert(c.Block, out);
    EXPECT_EQ(Samples(out, 6), c.Want);
  }

  // 114 nibbles of -8, +7: the step triples and grows to its cap within the
  // block; from then on the samples swing from rail to rail.
  const TMsAdpcmDecoder longBlocks(*ReadMsAdpcmFormat(testkit::EncodeMsAdpcm({0, 0}, 1, 8000, 64).Format));
  // The 57 bytes after the header hold 114 codes; the two header samples make it 116.
  ASSERT_EQ(longBlocks.Format().SamplesPerBlock, 116);
  std::vector<uint8_t> out(232);
  ASSERT_EQ(longBlocks.Convert(Block(0, 16, 0, 0, std::vector<uint8_t>(57, 0x87)), out).OutputUsed, 232u);
  const std::vector<int16_t> samples = Samples(out, 116);
  // 0 - 8 * 16 = -128 and the step becomes 48; -128 + 7 * 48 = 208 and it becomes 115; 208 - 8 *
  // 115 = -712.
  EXPECT_EQ(std::vector<int16_t>(samples.begin(), samples.begin() + 8),
            (std::vector<int16_t>{0, 0, -128, 208, -712, 1703, -4913, 12454}));
  // Two header samples come first, so the -8 codes land on even positions and the +7 codes on odd
  // ones.
  for (size_t i = 8; i < samples.size(); ++i) ASSERT_EQ(samples[i], i % 2 == 0 ? -32768 : 32767) << "sample " << i;
}

TEST(MsAdpcm, FormatRecordFieldsAreChecked) {
  const std::vector<uint8_t> good = testkit::EncodeMsAdpcm({0, 0}, 2, 22050, 512).Format;
  // The unspoiled record has to pass, or the refusals below would prove nothing about the changed
  // fields.
  ASSERT_TRUE(ReadMsAdpcmFormat(good));
  // Two channels take 14 header bytes; the other 498 each give one sample per channel, and the
  // header adds 2.
  EXPECT_EQ(ReadMsAdpcmFormat(good)->SamplesPerBlock, 500);
  EXPECT_EQ(ReadMsAdpcmFormat(good)->Coefs.size(), 7u);
  struct Case {
    const char* What;
    std::function<void(std::vector<uint8_t>&)> Spoil;
  };
  auto put16 = [](std::vector<uint8_t>& r, std::size_t at, uint16_t v) {
    r[at] = static_cast<uint8_t>(v);
    r[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  // Several values sit just past a limit: a block of 13 bytes is one short of the stereo header,
  // and an extra size of 31 is one short of 2 + 2 + 7 * 4 = 32. Cutting the record to 21 bytes
  // splits the coefficient count at offset 20.
  const Case cases[] = {
      {"tag 1", [&](auto& r) { put16(r, 0, 1); }},
      {"no channels", [&](auto& r) { put16(r, 2, 0); }},
      {"three channels", [&](auto& r) { put16(r, 2, 3); }},
      {"8 bits", [&](auto& r) { put16(r, 14, 8); }},
      {"block smaller than its header", [&](auto& r) { put16(r, 12, 13); }},
      {"block align 0", [&](auto& r) { put16(r, 12, 0); }},
      {"samples per block off by one", [&](auto& r) { put16(r, 18, 499); }},
      {"no coefficients", [&](auto& r) { put16(r, 20, 0); }},
      {"more coefficients than the record", [&](auto& r) { put16(r, 20, 8); }},
      {"extra size short of the table", [&](auto& r) { put16(r, 16, 31); }},
      {"record cut", [](auto& r) { r.resize(21); }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> record = good;
    c.Spoil(record);
    EXPECT_FALSE(ReadMsAdpcmFormat(record)) << c.What;
  }
}

}  // namespace
}  // namespace media
