#pragma once
// The little-endian field codec of message bodies, and the bounds-checked
// reader and writer that handlers and body builders use on top of it.
//
// A body is a byte string: offset 0 the group byte, offset 1 the sub-code for
// groups that have one, then fields at fixed positions. Short reads behave the
// way the server's clients have always relied on: a 16- or 32-bit field cut by
// the end of the body reads 0, a single byte past the end faults (RangeFault),
// a text runs to the end of the body.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace net {

// The codec operations; the protocol object derives from it and every
// subsystem reaches the codec through that one instance.
//
// Fixed-size fields are built on the spot: strings of one or two bytes live
// inside the string object, so no pre-built tables are needed to keep the
// frequent 16-bit fields free of allocation.
class TBasicConnect {
 public:
  virtual ~TBasicConnect() = default;

  // Width 4: 4 bytes, 2: 2 bytes, any other width: 1 byte; least significant first.
  static void EncodeInt(int32_t value, int width, std::string& out);
  // As EncodeInt, the value cut to the width (65537 at width 2 gives 01 00).
  static void IntToField(int32_t value, int width, std::string& out);
  static void WordToField(uint16_t value, std::string& out);
  static void IntToField4(int32_t value, std::string& out);
  static void LongToField(uint32_t value, std::string& out);
  static void BoolToField(bool flag, std::string& out);
  static void DoubleToField(double value, std::string& out);
  // The first `count` bytes of `block` (a negative count gives the empty
  // string). A count beyond the block or above kBufFieldLimit is a RangeFault
  // and leaves `out` as it was.
  static void BufToField(std::span<const uint8_t> block, int count, std::string& out);

  // Readers look only at the first bytes of what they are given. A string
  // shorter than the field gives 0 for the whole field, never a partial value.
  static uint16_t FieldToWord(std::string_view field);
  static int32_t FieldToInt(std::string_view field);
  static uint32_t FieldToLong(std::string_view field);
  // True when the first byte is 1; an empty string is a RangeFault.
  static bool FieldToBool(std::string_view field);
  // Fewer than 8 bytes are zero-filled at the high end.
  static double FieldToDouble(std::string_view field);
  // Copies the string into `dest` in pieces of 200 bytes from its start; a piece
  // that does not fit is a RangeFault, the pieces before it stay copied.
  static void FieldToBuf(std::string_view field, std::span<uint8_t> dest);

  static constexpr std::size_t kPieceSize = 200;
  // The source blocks are at most 60,001 bytes and no piece may start past
  // 60,000, so 60,200 is the most one call copies.
  static constexpr std::size_t kBufFieldLimit = 60200;
};

// Reads fields at body offsets (offset 0 is the group byte). Never reads
// outside the body.
class BodyReader {
 public:
  explicit BodyReader(std::string_view body) : body_(body) {}
  // The reader borrows the bytes: a temporary string would leave it dangling.
  explicit BodyReader(std::string&&) = delete;

  std::size_t Size() const { return body_.size(); }
  std::string_view Bytes() const { return body_; }

  // A single byte: past the end is a RangeFault.
  uint8_t U8(std::size_t pos) const;
  int8_t I8(std::size_t pos) const { return static_cast<int8_t>(U8(pos)); }
  // A one-byte flag: true when the byte is 1; past the end is a RangeFault.
  bool Bool(std::size_t pos) const { return U8(pos) == 1; }
  uint8_t Group() const { return U8(0); }
  uint8_t Sub() const { return U8(1); }

  // 16- and 32-bit fields: a field cut by the end of the body reads 0.
  uint16_t U16(std::size_t pos) const;
  int16_t I16(std::size_t pos) const { return static_cast<int16_t>(U16(pos)); }
  uint32_t U32(std::size_t pos) const;
  int32_t I32(std::size_t pos) const { return static_cast<int32_t>(U32(pos)); }
  // 8 bytes; the bytes the body lacks are zero.
  double Double(std::size_t pos) const;

  // The text from `pos` to the end of the body (empty when the body ends before it).
  std::string Text(std::size_t pos) const;
  // A field of fixed width, cut by the end of the body.
  std::string Text(std::size_t pos, std::size_t width) const;
  // A text after a one-byte length at `lenPos` (the length byte read as a
  // single byte, so a missing one faults); the text is cut by the end of the body.
  std::string LenText(std::size_t lenPos) const;
  // The raw bytes from `pos` to the end, borrowed from the body.
  std::string_view Rest(std::size_t pos) const;

 private:
  std::string_view body_;
};

// Appends fields to a body. Values wider than their field keep their low bits.
class BodyWriter {
 public:
  BodyWriter() = default;
  explicit BodyWriter(uint8_t group) { U8(group); }
  BodyWriter(uint8_t group, uint8_t sub) { U8(group).U8(sub); }

  BodyWriter& U8(uint32_t value);
  BodyWriter& Bool(bool flag);
  BodyWriter& U16(uint32_t value);
  BodyWriter& U32(uint32_t value);
  BodyWriter& I32(int32_t value);
  BodyWriter& Double(double value);
  // Raw bytes or a Big5 text with no terminator (it runs to the end of the body
  // unless more fields follow by agreement).
  BodyWriter& Bytes(std::string_view bytes);
  BodyWriter& Text(std::string_view big5) { return Bytes(big5); }
  // A one-byte length and the text. The server reads the length as one byte, so
  // a text above kMaxLenText bytes is cut at a Big5 character boundary; callers
  // that must refuse instead test FitsLenText first.
  BodyWriter& LenText(std::string_view big5);
  // A one-byte length and the bytes unchanged, for a record that writes back
  // what it read; more than kMaxLenText bytes is a RangeFault.
  BodyWriter& LenBytes(std::string_view bytes);
  // A text in a field of fixed width: cut at a character boundary, zero-padded.
  BodyWriter& FixedText(std::string_view big5, std::size_t width);

  static constexpr std::size_t kMaxLenText = 255;
  static bool FitsLenText(std::string_view big5) { return big5.size() <= kMaxLenText; }

  std::size_t Size() const { return body_.size(); }
  const std::string& Body() const { return body_; }
  std::string Take() { return std::move(body_); }

 private:
  std::string body_;
};

}  // namespace net
