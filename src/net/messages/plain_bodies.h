#pragma once
// What the message groups of the organisations, homes, cities and their
// kin share beside the plain bodies of simple_records.h: a timed notice for
// the owner to show, and a date the body holds whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "net/field_codec.h"
#include "net/messages/simple_records.h"

namespace net {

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
