#pragma once
// Bodies of one plain shape that many groups share: the group and sub-code,
// then nothing, one byte, a 16-bit value, a 32-bit id, an id and a value, or
// bytes handed whole to their owner.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/field_codec.h"

namespace net {

struct BareBody {
  uint8_t Group = 0;
  uint8_t Sub = 0;
  static BareBody Decode(const BodyReader& body) { return {body.Group(), body.Sub()}; }
  std::string Encode() const { return BodyWriter(Group, Sub).Take(); }
};

// A byte at offset 2; a body that ends before it faults.
struct ByteBody {
  uint8_t Group = 0;
  uint8_t Sub = 0;
  uint8_t Value = 0;
  static ByteBody Decode(const BodyReader& body) { return {body.Group(), body.Sub(), body.U8(2)}; }
  std::string Encode() const { return BodyWriter(Group, Sub).U8(Value).Take(); }
};

// A 16-bit value at offset 2 (0 when cut).
struct WordBody {
  uint8_t Group = 0;
  uint8_t Sub = 0;
  uint16_t Value = 0;
  static WordBody Decode(const BodyReader& body) { return {body.Group(), body.Sub(), body.U16(2)}; }
  std::string Encode() const { return BodyWriter(Group, Sub).U16(Value).Take(); }
};

// A 32-bit id or value at offset 2 (0 when cut).
struct IdBody {
  uint8_t Group = 0;
  uint8_t Sub = 0;
  uint32_t Id = 0;
  static IdBody Decode(const BodyReader& body) { return {body.Group(), body.Sub(), body.U32(2)}; }
  std::string Encode() const { return BodyWriter(Group, Sub).U32(Id).Take(); }
};

// A 32-bit id at offset 2 and a 32-bit value at offset 6.
struct IdValueBody {
  uint8_t Group = 0;
  uint8_t Sub = 0;
  uint32_t Id = 0;
  uint32_t Value = 0;
  static IdValueBody Decode(const BodyReader& body) { return {body.Group(), body.Sub(), body.U32(2), body.U32(6)}; }
  std::string Encode() const { return BodyWriter(Group, Sub).U32(Id).U32(Value).Take(); }
};

// A 32-bit id at offset 2 and a byte at offset 6, which must be there.
struct IdByteBody {
  uint8_t Group = 0;
  uint8_t Sub = 0;
  uint32_t Id = 0;
  uint8_t Value = 0;
  static IdByteBody Decode(const BodyReader& body) { return {body.Group(), body.Sub(), body.U32(2), body.U8(6)}; }
  std::string Encode() const { return BodyWriter(Group, Sub).U32(Id).U8(Value).Take(); }
};

// N bytes from offset 2, every one of which must be there.
template <std::size_t N>
struct ByteFields {
  uint8_t Group = 0;
  uint8_t Sub = 0;
  std::array<uint8_t, N> Values{};
  static ByteFields Decode(const BodyReader& body) {
    ByteFields fields{body.Group(), body.Sub(), {}};
    for (std::size_t i = 0; i < N; ++i) fields.Values[i] = body.U8(2 + i);
    return fields;
  }
  std::string Encode() const {
    BodyWriter body(Group, Sub);
    for (uint8_t value : Values) body.U8(value);
    return body.Take();
  }
};

// The bytes after the group and sub-code of a record's body: what a window
// keeps of a request it prepared, sent behind the head again by its sender.
inline std::string PayloadOf(std::string_view body) {
  return std::string(body.substr(std::min<std::size_t>(body.size(), 2)));
}

// The bytes after the sub-code, whose layout their owner reads.
struct HandedBody {
  uint8_t Group = 0;
  uint8_t Sub = 0;
  std::string Data;
  static HandedBody Decode(const BodyReader& body) { return {body.Group(), body.Sub(), body.Text(2)}; }
  std::string Encode() const { return BodyWriter(Group, Sub).Bytes(Data).Take(); }
};

}  // namespace net
