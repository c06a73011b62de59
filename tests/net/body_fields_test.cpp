/*
 * Checks the reader and writer that turn message bodies into typed fields and back. The reader
 * tests build a byte string by hand and read it at absolute offsets, so the two head bytes sit at
 * 0 and 1 and the first payload field at 2. The writer tests chain appends and compare the
 * finished bytes. The double and length-text tests join the two by reading back what the writer
 * made.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "net/field_codec.h"
#include "testkit/bytes.h"

namespace net {
namespace {

using testkit::Bytes;

TEST(BodyReaderTest, SingleBytesFaultPastTheEndWiderFieldsReadZero) {
  // group 5, sub 26, then a 32-bit id cut after two bytes
  const std::string body = Bytes({5, 26, 0x34, 0x12});
  const BodyReader in(body);
  EXPECT_EQ(in.Group(), 5);
  EXPECT_EQ(in.Sub(), 26);
  EXPECT_EQ(in.U16(2), 0x1234);
  // A 32-bit read at 2 needs the bytes 2 to 5 and the body ends at 3, so it gives 0 and not the
  // 0x1234 that U16 finds at the same offset.
  EXPECT_EQ(in.U32(2), 0u);
  EXPECT_EQ(in.I32(2), 0);
  EXPECT_EQ(in.U16(3), 0);
  EXPECT_EQ(in.U16(4), 0);
  EXPECT_EQ(in.U32(1000), 0u);
  EXPECT_EQ(in.U8(3), 0x12);
  EXPECT_THROW(in.U8(4), RangeFault);
  EXPECT_THROW(in.Bool(4), RangeFault);
  // The largest possible offset: a bounds test written as offset + 1 <= size would wrap to 0 and
  // let this read through.
  EXPECT_THROW(in.I8(size_t(-1)), RangeFault);

  const std::string groupByte = Bytes({2});
  EXPECT_THROW(BodyReader(groupByte).Sub(), RangeFault);
  EXPECT_THROW(BodyReader(std::string_view()).Group(), RangeFault);
}

TEST(BodyReaderTest, SignedAndFlagFields) {
  const std::string body = Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 2, 1});
  const BodyReader in(body);
  EXPECT_EQ(in.I32(0), -2);
  EXPECT_EQ(in.I16(3), -1);
  EXPECT_EQ(in.I8(4), -1);
  // The byte here is 2, so a flag is not simply "not zero".
  EXPECT_FALSE(in.Bool(5));
  EXPECT_TRUE(in.Bool(6));
}

TEST(BodyReaderTest, TextsRunToTheEndOrTheirWidthAndNeverPastTheBody) {
  const std::string body = Bytes({10, 1, 3, 'a', 'b', 'c', 'd', 'e'});
  const BodyReader in(body);
  const std::string lengthBeyond = Bytes({1, 9, 'x', 'y'});
  struct Case {
    const char* what;
    std::string got;
    std::string expected;
  };
  // Offset 2 holds the length 3, so LenText(2) returns the three letters after it. The
  // length-beyond case announces 9 bytes with two left and gets those two, with no fault.
  const Case cases[] = {
      {"to the end", in.Text(3), "abcde"},
      {"at the end", in.Text(8), ""},
      {"past the end", in.Text(50), ""},
      {"fixed width", in.Text(3, 2), "ab"},
      {"fixed width cut by the end", in.Text(6, 10), "de"},
      {"length byte", in.LenText(2), "abc"},
      {"length beyond the body", BodyReader(lengthBeyond).LenText(1), "xy"},
      {"rest", std::string(in.Rest(5)), "cde"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // The length byte itself would lie past the end, which faults like a single-byte read, while
  // Text(8) above is merely empty.
  EXPECT_THROW(in.LenText(8), RangeFault);
}

TEST(BodyReaderTest, DoubleFromAShortBodyIsZeroFilled) {
  BodyWriter w(14, 1);
  w.Double(0.1);
  const std::string body = w.Take();
  EXPECT_EQ(BodyReader(body).Double(2), 0.1);

  // Seven of the eight bytes: the missing most significant one reads as 0.
  uint64_t bits;
  const double tenth = 0.1;
  std::memcpy(&bits, &tenth, sizeof bits);
  // Clears the byte that little-endian order puts last: 0x3FB999999999999A becomes
  // 0x00B999999999999A.
  bits &= 0x00FFFFFFFFFFFFFFull;
  double expected;
  std::memcpy(&expected, &bits, sizeof expected);
  // Two head bytes and seven of the double's eight.
  const std::string cut = body.substr(0, 9);
  EXPECT_EQ(BodyReader(cut).Double(2), expected);
  EXPECT_EQ(BodyReader(body).Double(10), 0.0);
}

TEST(BodyWriterTest, FieldsAreLittleEndianAndCutToTheirWidth) {
  BodyWriter w(63, 2);
  // 0x1FF keeps 0xFF and 0x12345 keeps 0x2345, written 45 23. Text adds neither a length nor a
  // terminator, and Bytes keeps its embedded zero.
  w.U8(0x1FF).Bool(true).Bool(false).U16(0x12345).U32(0x01020304).I32(-1).Text("ab").Bytes(Bytes({0, 7}));
  EXPECT_EQ(w.Body(), Bytes({63, 2, 0xFF, 1, 0, 0x45, 0x23, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 0, 7}));
  EXPECT_EQ(w.Size(), 19u);
  EXPECT_EQ(BodyWriter(0).Body(), Bytes({0}));
}

TEST(BodyWriterTest, LengthTextKeepsItsLengthByteHonest) {
  // A text the one-byte length cannot announce is cut, never sent with its
  // length modulo 256.
  const std::string ascii(300, 'k');
  BodyWriter w(21, 1);
  w.LenText(ascii);
  ASSERT_EQ(w.Size(), 2u + 1u + 255u);
  EXPECT_EQ(static_cast<uint8_t>(w.Body()[2]), 255);
  EXPECT_FALSE(BodyWriter::FitsLenText(ascii));
  EXPECT_TRUE(BodyWriter::FitsLenText(std::string(255, 'k')));

  // 254 single bytes and then a double-byte character: the character would
  // straddle the limit, so it is left out whole.
  const std::string big5 = std::string(254, 'k') + base::Big5Text("名字");
  BodyWriter c(21, 1);
  c.LenText(big5);
  EXPECT_EQ(static_cast<uint8_t>(c.Body()[2]), 254);
  EXPECT_EQ(c.Body().substr(3), std::string(254, 'k'));

  BodyWriter shortText(10, 1);
  shortText.LenText(base::Big5Text("名"));
  EXPECT_EQ(shortText.Body(), Bytes({10, 1, 2}) + base::Big5Text("名"));

  // Written and read back through the reader.
  EXPECT_EQ(BodyReader(shortText.Body()).LenText(2), base::Big5Text("名"));
}

TEST(BodyWriterTest, FixedTextIsPaddedAndCutAtACharacterBoundary) {
  BodyWriter w(1);
  // "ab" gets two zeros to fill four bytes. Three bytes hold one double-byte character and half of
  // the next, so the second is left out and a zero takes the spare byte.
  w.FixedText("ab", 4).FixedText(base::Big5Text("名字"), 3);
  EXPECT_EQ(w.Body(), Bytes({1, 'a', 'b', 0, 0}) + base::Big5Text("名") + Bytes({0}));
}

}  // namespace
}  // namespace net
