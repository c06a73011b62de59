/*
 * Turns numbers, flags and texts into little-endian body fields and back. The integer paths meet
 * in two local helpers, one reading and one appending, so their byte order and the short-field
 * rule are settled there. BodyReader cuts a view of its body and hands it to the static decoders,
 * while BodyWriter appends to one growing string and returns itself for chaining. Neither keeps a
 * read or write cursor: the caller gives each offset, and the order of the writing calls alone
 * fixes the layout.
 */
#include "net/field_codec.h"

#include <algorithm>
#include <cstring>

#include "base/fault.h"
#include "base/text_cut.h"

namespace net {

namespace {

// Little-endian value of the first `width` bytes, or 0 when fewer are given.
uint32_t ReadLittle(std::string_view field, std::size_t width) {
  // Tested before the loop, so no index leaves the view; bytes after the width are ignored.
  if (field.size() < width) return 0;
  uint32_t value = 0;
  // Goes from the highest byte down, and the cast through uint8_t keeps a char of 0x80 or more
  // from sign-extending over the other bits: 34 12 gives 0x12, then 0x1234.
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | static_cast<uint8_t>(field[i]);
  return value;
}

void AppendLittle(std::string& out, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

void TBasicConnect::EncodeInt(int32_t value, int width, std::string& out) {
  out.clear();
  // The unsigned cast keeps the bit pattern, so -1 at width 2 gives FF FF; a width of 3 falls to a
  // single byte.
  AppendLittle(out, static_cast<uint32_t>(value), width == 4 || width == 2 ? width : 1);
}

void TBasicConnect::IntToField(int32_t value, int width, std::string& out) { EncodeInt(value, width, out); }

void TBasicConnect::WordToField(uint16_t value, std::string& out) { IntToField(value, 2, out); }

void TBasicConnect::IntToField4(int32_t value, std::string& out) { IntToField(value, 4, out); }

void TBasicConnect::LongToField(uint32_t value, std::string& out) {
  out.clear();
  AppendLittle(out, value, 4);
}

void TBasicConnect::BoolToField(bool flag, std::string& out) { out.assign(1, flag ? '\1' : '\0'); }

void TBasicConnect::DoubleToField(double value, std::string& out) {
  uint64_t bits;
  // Copies the bits instead of converting the value; the low half goes first, so 1.0 becomes six
  // zero bytes, then F0 3F.
  std::memcpy(&bits, &value, sizeof bits);
  out.clear();
  AppendLittle(out, static_cast<uint32_t>(bits), 4);
  AppendLittle(out, static_cast<uint32_t>(bits >> 32), 4);
}

void TBasicConnect::BufToField(std::span<const uint8_t> block, int count, std::string& out) {
  const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
  if (n > kBufFieldLimit) throw RangeFault("BufToField: count above the block limit");
  if (n > block.size()) throw RangeFault("BufToField: count beyond the block");
  // Both checks are over before anything is built, and out is replaced only at the end, which is
  // why a fault leaves it unchanged.
  std::string result;
  result.reserve(n);
  for (std::size_t start = 0; start < n; start += kPieceSize) {
    const std::size_t piece = std::min(kPieceSize, n - start);
    result.append(reinterpret_cast<const char*>(block.data() + start), piece);
  }
  out = std::move(result);
}

uint16_t TBasicConnect::FieldToWord(std::string_view field) { return static_cast<uint16_t>(ReadLittle(field, 2)); }

int32_t TBasicConnect::FieldToInt(std::string_view field) { return static_cast<int32_t>(ReadLittle(field, 4)); }

uint32_t TBasicConnect::FieldToLong(std::string_view field) { return ReadLittle(field, 4); }

bool TBasicConnect::FieldToBool(std::string_view field) {
  if (field.empty()) throw RangeFault("FieldToBool: empty field");
  return field[0] == 1;
}

double TBasicConnect::FieldToDouble(std::string_view field) {
  uint8_t bytes[8] = {};
  if (!field.empty()) std::memcpy(bytes, field.data(), std::min<std::size_t>(field.size(), 8));
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void TBasicConnect::FieldToBuf(std::string_view field, std::span<uint8_t> dest) {
  for (std::size_t start = 0; start < field.size(); start += kPieceSize) {
    const std::size_t piece = std::min(kPieceSize, field.size() - start);
    // Checked for each piece: 450 bytes into a room of 300 copy the first 200, then fault as 400
    // is above 300.
    if (start + piece > dest.size()) throw RangeFault("FieldToBuf: destination too small");
    std::memcpy(dest.data() + start, field.data() + start, piece);
  }
}

uint8_t BodyReader::U8(std::size_t pos) const {
  if (pos >= body_.size()) throw RangeFault("body byte " + std::to_string(pos) + " past the end");
  return static_cast<uint8_t>(body_[pos]);
}

uint16_t BodyReader::U16(std::size_t pos) const { return TBasicConnect::FieldToWord(Rest(pos).substr(0, 2)); }

uint32_t BodyReader::U32(std::size_t pos) const { return TBasicConnect::FieldToLong(Rest(pos).substr(0, 4)); }

double BodyReader::Double(std::size_t pos) const { return TBasicConnect::FieldToDouble(Rest(pos).substr(0, 8)); }

std::string BodyReader::Text(std::size_t pos) const { return std::string(Rest(pos)); }

std::string BodyReader::Text(std::size_t pos, std::size_t width) const {
  return std::string(Rest(pos).substr(0, width));
}

std::string BodyReader::LenText(std::size_t lenPos) const { return Text(lenPos + 1, U8(lenPos)); }

std::string_view BodyReader::Rest(std::size_t pos) const {
  // substr throws for a start beyond the end, hence the test; the empty view lets U16 and U32 read
  // 0 and Text come out empty.
  return pos < body_.size() ? body_.substr(pos) : std::string_view();
}

BodyWriter& BodyWriter::U8(uint32_t value) {
  AppendLittle(body_, value, 1);
  return *this;
}

BodyWriter& BodyWriter::Bool(bool flag) { return U8(flag ? 1 : 0); }

BodyWriter& BodyWriter::U16(uint32_t value) {
  AppendLittle(body_, value, 2);
  return *this;
}

BodyWriter& BodyWriter::U32(uint32_t value) {
  AppendLittle(body_, value, 4);
  return *this;
}

BodyWriter& BodyWriter::I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }

BodyWriter& BodyWriter::Double(double value) {
  std::string field;
  TBasicConnect::DoubleToField(value, field);
  return Bytes(field);
}

BodyWriter& BodyWriter::Bytes(std::string_view bytes) {
  body_.append(bytes);
  return *this;
}

BodyWriter& BodyWriter::LenText(std::string_view big5) {
  // The cut guards the length byte only: a text it can announce goes as given,
  // so a text read from a body is written back byte for byte (a lone lead byte
  // included); a shorter form for the screen is the drawing's business.
  if (FitsLenText(big5)) return U8(static_cast<uint32_t>(big5.size())).Bytes(big5);
  // The length byte below is taken from the cut text, not from the input, so that it matches the
  // bytes that follow.
  const std::string text = base::CutForWire(big5, static_cast<int>(kMaxLenText));
  return U8(static_cast<uint32_t>(text.size())).Bytes(text);
}

BodyWriter& BodyWriter::LenBytes(std::string_view bytes) {
  if (bytes.size() > kMaxLenText) throw RangeFault("LenBytes: more than a length byte holds");
  return U8(static_cast<uint32_t>(bytes.size())).Bytes(bytes);
}

BodyWriter& BodyWriter::FixedText(std::string_view big5, std::size_t width) {
  const std::string text = base::CutForWire(big5, static_cast<int>(std::min<std::size_t>(width, 0x7FFFFFFF)));
  Bytes(text);
  // Needs a cut text no longer than width, since the unsigned difference would wrap otherwise; 3
  // bytes in a width of 8 get 5 zeros.
  body_.append(width - text.size(), '\0');
  return *this;
}

}  // namespace net
