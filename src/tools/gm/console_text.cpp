/*
 * Turns clock times, addresses and second counts into text, and checks typed or received text,
 * with no state kept between calls.
 */
#include "tools/gm/console_text.h"

#include "base/date_text.h"
#include "base/text_cut.h"
#include "net/field_codec.h"
#include "platform/system/clock.h"

namespace tools {

std::string WholeChars(std::string_view big5) { return base::CutForWire(big5, static_cast<int>(big5.size())); }

std::string NowText() { return base::DateAndTimeText(platform::GetClock().Now()); }

std::string DottedAddress(const net::BodyReader& body, std::size_t pos) {
  std::string text;
  for (std::size_t i = 0; i < 4; ++i) {
    if (i) text += '.';
    text += std::to_string(body.U8(pos + i));
  }
  return text;
}

// The remainders are taken from left to right: 93784 seconds give 1 day, 7384 / 3600 = 2 hours and
// 184 / 60 = 3 minutes. The 4 seconds left are dropped, not rounded.
std::string DaysHoursMinutes(uint32_t seconds) {
  return std::to_string(seconds / 86400) + B5("天") + std::to_string(seconds % 86400 / 3600) + B5("時") +
         std::to_string(seconds % 3600 / 60) + B5("分");
}

std::optional<int64_t> WholeNumber(std::string_view text) {
  // Eighteen nines still fit in an int64_t, so the sum below cannot overflow. Leading zeros count
  // towards the 18.
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool ContainsChars(std::string_view line, std::string_view needle) {
  if (needle.empty()) return true;
  for (std::size_t i = 0; i + needle.size() <= line.size();) {
    if (line.compare(i, needle.size(), needle) == 0) return true;
    const auto byte = static_cast<uint8_t>(line[i]);
    // A lead byte takes its trail byte along. In the bytes A4 5C a search for "\" (5C) steps from
    // 0 to 2 and finds nothing. A lead byte at the very end counts as one, so the index never
    // passes the end.
    i += (byte >= 0x81 && byte <= 0xFE && i + 1 < line.size()) ? 2 : 1;
  }
  return false;
}

}  // namespace tools
