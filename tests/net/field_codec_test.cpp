/*
 * Checks the static converters between values and little-endian field strings, in both directions.
 * Encoders deliver through an out string that they overwrite, and decoders take a field that may
 * be shorter or longer than the value. Each kind treats a short field its own way: integers read
 * zero, a flag faults on an empty field, and a double fills the missing bytes with zeros. The
 * block copies work in pieces of 200 bytes, so their cases sit around piece ends and block ends.
 */
#include "net/field_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/fault.h"
#include "testkit/bytes.h"

namespace net {
namespace {

using testkit::Bytes;

// Since 7 is odd, the pattern repeats only after 256 bytes, so a piece of 200 copied from or to
// the wrong place shows up as a mismatch.
std::vector<uint8_t> Numbered(std::size_t n) {
  std::vector<uint8_t> block(n);
  for (std::size_t i = 0; i < n; ++i) block[i] = static_cast<uint8_t>(i * 7 + 1);
  return block;
}

TEST(FieldCodecTest, IntegersAreLittleEndianAndCutToTheirWidth) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer. Each makes its own string,
    // so no case sees another's output.
    std::string (*encode)();
    std::string expected;
  };
  const Case cases[] = {
      {"word 0x1234",
       [] {
         std::string s;
         TBasicConnect::WordToField(0x1234, s);
         return s;
       },
       Bytes({0x34, 0x12})},
      {"long 0x01020304",
       [] {
         std::string s;
         TBasicConnect::LongToField(0x01020304, s);
         return s;
       },
       Bytes({4, 3, 2, 1})},
      {"long -1",
       [] {
         std::string s;
         TBasicConnect::LongToField(uint32_t(-1), s);
         return s;
       },
       Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {"int4 -2",
       [] {
         std::string s;
         TBasicConnect::IntToField4(-2, s);
         return s;
       },
       Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
      {"65537 at width 2",
       [] {
         // 65537 is 0x10001, and its low 16 bits are 1.
         std::string s;
         TBasicConnect::IntToField(65537, 2, s);
         return s;
       },
       Bytes({1, 0})},
      {"300 at width 1",
       [] {
         // 300 is 0x12C, so the single byte left is 0x2C.
         std::string s;
         TBasicConnect::IntToField(300, 1, s);
         return s;
       },
       Bytes({0x2C})},
      {"odd width is one byte",
       [] {
         std::string s;
         // A width of 3 does not give three bytes: the value is cut to one, 0x1FF to 0xFF.
         TBasicConnect::EncodeInt(0x1FF, 3, s);
         return s;
       },
       Bytes({0xFF})},
      {"width 4",
       [] {
         std::string s;
         TBasicConnect::EncodeInt(0x7F000001, 4, s);
         return s;
       },
       Bytes({1, 0, 0, 0x7F})},
      {"true",
       [] {
         std::string s;
         TBasicConnect::BoolToField(true, s);
         return s;
       },
       Bytes({1})},
      {"false",
       [] {
         std::string s;
         TBasicConnect::BoolToField(false, s);
         return s;
       },
       Bytes({0})},
      {"double 1.0",
       [] {
         // 1.0 has the bits 0x3FF0000000000000, so its two nonzero bytes come last.
         std::string s;
         TBasicConnect::DoubleToField(1.0, s);
         return s;
       },
       Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.encode(), c.expected) << c.what;
}

TEST(FieldCodecTest, EncodersReplaceTheOutString) {
  std::string out = "left over";
  TBasicConnect::WordToField(7, out);
  EXPECT_EQ(out, Bytes({7, 0}));
}

TEST(FieldCodecTest, ShortFieldsReadZeroNeverAPartialValue) {
  struct Case {
    std::string field;
    uint16_t word;
    int32_t integer;
    uint32_t unsignedLong;
  };
  // Three bytes are enough for a word, 0x0201, but not for a 32-bit value, which is then 0 and not
  // 0x030201. In the last row the two surplus bytes are ignored.
  const Case cases[] = {
      {"", 0, 0, 0},
      {Bytes({0x41}), 0, 0, 0},
      {Bytes({0x34, 0x12}), 0x1234, 0, 0},
      {Bytes({1, 2, 3}), 0x0201, 0, 0},
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF}), 0xFFFF, -1, 4294967295u},
      {Bytes({4, 3, 2, 1, 9, 9}), 0x0304, 0x01020304, 0x01020304},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TBasicConnect::FieldToWord(c.field), c.word) << c.field.size();
    EXPECT_EQ(TBasicConnect::FieldToInt(c.field), c.integer) << c.field.size();
    EXPECT_EQ(TBasicConnect::FieldToLong(c.field), c.unsignedLong) << c.field.size();
  }
}

TEST(FieldCodecTest, FlagIsTrueOnlyForOneAndEmptyFaults) {
  // Only the first byte counts, so the trailing 0 does not matter.
  EXPECT_TRUE(TBasicConnect::FieldToBool(Bytes({1, 0})));
  EXPECT_FALSE(TBasicConnect::FieldToBool(Bytes({2})));
  EXPECT_FALSE(TBasicConnect::FieldToBool(Bytes({0})));
  EXPECT_THROW(TBasicConnect::FieldToBool(""), RangeFault);
}

TEST(FieldCodecTest, DoubleReadsEightBytesAndZeroFillsAShortOne) {
  std::string full;
  TBasicConnect::DoubleToField(-1234.5, full);
  // Bytes after the eighth are ignored.
  EXPECT_EQ(TBasicConnect::FieldToDouble(full + "tail"), -1234.5);

  // Seven bytes of 1.0: the missing most significant byte reads as zero.
  const std::string cut = full.substr(0, 7);
  // The field holds -1234.5, whose top byte 0xC0 carries the sign and part of the exponent. With
  // that byte read as zero the result is a tiny positive number, so the expected value is rebuilt
  // from the bits.
  uint64_t bits = 0;
  // Starts at the highest byte present and shifts down to cut[0], which ends up lowest. The cast
  // keeps a char above 0x7F from being sign-extended over the bits already gathered.
  for (int i = 6; i >= 0; --i) bits = (bits << 8) | static_cast<uint8_t>(cut[i]);
  double expected;
  std::memcpy(&expected, &bits, sizeof expected);
  EXPECT_EQ(TBasicConnect::FieldToDouble(cut), expected);
  EXPECT_EQ(TBasicConnect::FieldToDouble(""), 0.0);
}

TEST(FieldCodecTest, BufToFieldCopiesTheCountAndRefusesToReadPastTheBlock) {
  const std::vector<uint8_t> block = Numbered(60300);
  struct Case {
    std::size_t blockSize;
    int count;
    bool faults;
  };
  // 60,200 bytes are 301 pieces of 200. The count of 60,201 faults although the block holds 60,300
  // bytes, so a limit on where a piece may start applies beside the block's own size.
  const Case cases[] = {
      {450, 450, false},                                         // pieces of 200, 200 and 50
      {450, 201, false},     {450, 0, false}, {450, -5, false},  // a negative count copies nothing
      {450, 451, true},                                          // past the block
      {60300, 60200, false},                                     // the last piece starts at 60,000
      {60300, 60201, true},                                      // one more would start a piece past it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // The span admits to blockSize bytes of a much longer vector, so reading byte 451 would not
    // crash here; the expected fault is what shows that the bound is checked.
    const std::span<const uint8_t> source(block.data(), c.blockSize);
    std::string out = "unchanged";
    if (c.faults) {
      EXPECT_THROW(TBasicConnect::BufToField(source, c.count, out), RangeFault);
      // A refused copy must leave the caller's string as it was, not emptied or half filled.
      EXPECT_EQ(out, "unchanged");
    } else {
      TBasicConnect::BufToField(source, c.count, out);
      // Clamped before the cast, because -5 as a size_t would be a huge length.
      const std::size_t n = c.count > 0 ? static_cast<std::size_t>(c.count) : 0;
      EXPECT_EQ(out, std::string(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n)));
    }
  }
}

TEST(FieldCodecTest, FieldToBufCopiesWholePiecesAndStopsAtTheDestinationEnd) {
  const std::vector<uint8_t> source = Numbered(401);
  const std::string field(source.begin(), source.end());

  // 401 bytes make two full pieces and a last one of a single byte.
  std::vector<uint8_t> dest(401, 0);
  TBasicConnect::FieldToBuf(field, dest);
  EXPECT_EQ(dest, source);

  // 300 bytes hold the first piece of 200 but not the second: the first stays
  // copied, nothing is written past the block.
  std::vector<uint8_t> small(300, 0xEE);
  EXPECT_THROW(TBasicConnect::FieldToBuf(field, small), RangeFault);
  EXPECT_TRUE(std::equal(small.begin(), small.begin() + 200, source.begin()));
  // The second piece is refused whole: the 100 bytes still free are not filled with its beginning.
  EXPECT_EQ(small[200], 0xEE);
  EXPECT_EQ(small[299], 0xEE);

  // An empty field has no piece to place, so even an empty destination does not fault.
  TBasicConnect::FieldToBuf("", std::span<uint8_t>());
}

}  // namespace
}  // namespace net
