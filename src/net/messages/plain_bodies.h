#pragma once
// The small bodies that many groups share the layout of: nothing, one byte,
// one id, an id and an answer, a text to the end, two ids. Each group names
// its own (`using OrganId = IdBody<MsgOrganization>;`).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/field_codec.h"

namespace net {

template <uint8_t G>
struct SignalBody {
  uint8_t Sub = 0;
  static SignalBody Decode(const BodyReader& body) { return {body.Sub()}; }
  std::string Encode() const { return BodyWriter(G, Sub).Take(); }
};

template <uint8_t G>
struct ByteBody {
  uint8_t Sub = 0;
  uint8_t Value = 0;
  static ByteBody Decode(const BodyReader& body) { return {body.Sub(), body.U8(2)}; }
  std::string Encode() const { return BodyWriter(G, Sub).U8(Value).Take(); }
};

template <uint8_t G>
struct IdBody {
  uint8_t Sub = 0;
  uint32_t Id = 0;
  static IdBody Decode(const BodyReader& body) { return {body.Sub(), body.U32(2)}; }
  std::string Encode() const { return BodyWriter(G, Sub).U32(Id).Take(); }
};

// An id and an answer byte: 1 accept, 2 decline, 3 no answer in time.
template <uint8_t G>
struct IdAnswerBody {
  static constexpr uint8_t kTimedOut = 3;
  uint8_t Sub = 0;
  uint32_t Id = 0;
  uint8_t Answer = 0;
  static IdAnswerBody Decode(const BodyReader& body) { return {body.Sub(), body.U32(2), body.U8(6)}; }
  std::string Encode() const { return BodyWriter(G, Sub).U32(Id).U8(Answer).Take(); }
};

template <uint8_t G>
struct TextBody {
  uint8_t Sub = 0;
  std::string Text;
  static TextBody Decode(const BodyReader& body) { return {body.Sub(), body.Text(2)}; }
  std::string Encode() const { return BodyWriter(G, Sub).Text(Text).Take(); }
};

template <uint8_t G>
struct IdPairBody {
  uint8_t Sub = 0;
  uint32_t First = 0;
  uint32_t Second = 0;
  static IdPairBody Decode(const BodyReader& body) { return {body.Sub(), body.U32(2), body.U32(6)}; }
  std::string Encode() const { return BodyWriter(G, Sub).U32(First).U32(Second).Take(); }
};

// A notice of the floating notice box: the system's text (UTF-8) and its time.
struct TimedNotice {
  std::string_view Utf8;
  uint32_t Ms = 0;
  bool operator==(const TimedNotice&) const = default;
};

// An 8-byte date or time the body holds whole; nullopt when it is cut, so a
// cut date is no date rather than a half-zeroed one.
inline std::optional<double> WholeDouble(const BodyReader& body, std::size_t pos) {
  if (pos + 8 > body.Size()) return std::nullopt;
  return body.Double(pos);
}

}  // namespace net
