#include "tools/gm/console_text.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/text_cut.h"
#include "net/field_codec.h"
#include "platform/clock.h"

namespace tools {

namespace {

// 0001-01-01 and 9999-12-31 as days since 1899-12-30.
constexpr double kFirstDay = -693593.0;
constexpr double kLastDay = 2958465.0;

}  // namespace

std::string DateTimeText(double dateTime) {
  if (!std::isfinite(dateTime) || dateTime < kFirstDay || dateTime >= kLastDay + 1) return {};
  using namespace std::chrono;
  const double whole = std::floor(dateTime);
  const year_month_day date(sys_days(year{1899} / December / 30) + days(static_cast<int64_t>(whole)));
  int64_t seconds = static_cast<int64_t>(std::llround((dateTime - whole) * 86400.0));
  if (seconds >= 86400) seconds = 86399;
  char text[40];
  std::snprintf(text, sizeof text, "%d/%u/%u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(seconds / 3600), static_cast<int>(seconds % 3600 / 60),
                static_cast<int>(seconds % 60));
  return text;
}

std::string WholeChars(std::string_view big5) { return base::CutForWire(big5, static_cast<int>(big5.size())); }

std::string NowText() { return DateTimeText(platform::GetClock().Now()); }

std::string DottedAddress(const net::BodyReader& body, std::size_t pos) {
  std::string text;
  for (std::size_t i = 0; i < 4; ++i) {
    if (i) text += '.';
    text += std::to_string(body.U8(pos + i));
  }
  return text;
}

std::string DaysHoursMinutes(uint32_t seconds) {
  return std::to_string(seconds / 86400) + B5("天") + std::to_string(seconds % 86400 / 3600) + B5("時") +
         std::to_string(seconds % 3600 / 60) + B5("分");
}

bool ContainsChars(std::string_view line, std::string_view needle) {
  if (needle.empty()) return true;
  for (std::size_t i = 0; i + needle.size() <= line.size();) {
    if (line.compare(i, needle.size(), needle) == 0) return true;
    const auto byte = static_cast<uint8_t>(line[i]);
    i += (byte >= 0x81 && byte <= 0xFE && i + 1 < line.size()) ? 2 : 1;
  }
  return false;
}

}  // namespace tools
