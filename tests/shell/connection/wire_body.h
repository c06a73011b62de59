#pragma once
// Server bodies for the wire tests, put together field by field apart from
// the records' Encode, and the rows that send them through the loopback server.
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"
#include "testkit/little_endian.h"

namespace shell {

class Wire {
 public:
  Wire(uint8_t group, uint8_t sub) : bytes_{group, sub} {}
  Wire& U8(uint8_t v) { return bytes_.push_back(v), *this; }
  Wire& U16(uint16_t v) { return testkit::PutLe16(bytes_, v), *this; }
  Wire& U32(uint32_t v) { return testkit::PutLe32(bytes_, v), *this; }
  // An IEEE double, low word first.
  Wire& F64(double v) {
    const auto bits = std::bit_cast<uint64_t>(v);
    return U32(static_cast<uint32_t>(bits)).U32(static_cast<uint32_t>(bits >> 32));
  }
  Wire& Text(std::string_view text) { return bytes_.insert(bytes_.end(), text.begin(), text.end()), *this; }
  // A length byte and the text.
  Wire& LenText(std::string_view text) { return U8(static_cast<uint8_t>(text.size())).Text(text); }
  // A fighter record: 37 bytes, or 36 without the leading set-up byte.
  Wire& Fighter(bool withSetup, uint8_t kind, uint32_t id, uint8_t column, uint8_t row) {
    if (withSetup) U8(7);
    U8(kind).U32(id).U16(0x1234).U32(0x89ABCDEF).U8(column).U8(row);
    for (uint16_t i = 0; i < 4; ++i) U16(100 + i);
    for (uint8_t i = 0; i < 6; ++i) U8(i);
    for (uint16_t i = 0; i < 4; ++i) U16(200 + i);
    return U8(1);
  }
  Wire& Fill(std::size_t count, uint8_t value) { return bytes_.insert(bytes_.end(), count, value), *this; }
  std::string Body() const { return {bytes_.begin(), bytes_.end()}; }

 private:
  std::vector<uint8_t> bytes_;
};

inline std::string Hex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return out;
}

struct ServerBody {
  const char* what;
  std::string body;
  std::size_t whole;  // the shortest cut that decodes without a fault
  std::function<std::string(const net::BodyReader&)> roundTrip;
  // For bodies of repeated records whose cuts fault only inside a record:
  // whether a cut of this size decodes; unset, a cut decodes from `whole` on.
  std::function<bool(std::size_t)> decodes = {};
  bool Decodes(std::size_t size) const { return decodes ? decodes(size) : size >= whole; }
};

template <class Record>
std::function<std::string(const net::BodyReader&)> Via() {
  return [](const net::BodyReader& body) { return Record::Decode(body).Encode(); };
}

}  // namespace shell
