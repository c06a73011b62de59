#include "base/semantics.h"

#include <cmath>
#include <optional>

namespace base {
namespace {

// A whole double converted to int64 only when it fits: -2^63 is exact, 2^63 is not.
int64_t ToInt64(double whole, const char* what) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (!(whole >= -kLimit && whole < kLimit)) throw RangeFault(std::string(what) + ": value outside the integer range");
  return static_cast<int64_t>(whole);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWithHexPrefix(std::string_view s, std::size_t& prefix) {
  if (!s.empty() && s[0] == '$') {
    prefix = 1;
    return true;
  }
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    prefix = 2;
    return true;
  }
  return false;
}

// Digits in the given base with at least one digit and nothing after them.
// The magnitude is capped just past the int32 range so that it never overflows.
std::optional<int64_t> ParseMagnitude(std::string_view digits, int radix) {
  if (digits.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0 || d >= radix) return std::nullopt;
    value = value * radix + d;
    if (value > 0x100000000LL) value = 0x100000000LL;
  }
  return value;
}

std::optional<int32_t> ParseInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string_view rest = text.substr(i);
  std::size_t prefix = 0;
  const bool hex = StartsWithHexPrefix(rest, prefix);
  const std::optional<int64_t> magnitude = ParseMagnitude(rest.substr(prefix), hex ? 16 : 10);
  if (!magnitude) return std::nullopt;
  int64_t value = negative ? -*magnitude : *magnitude;
  // Hexadecimal text names the bit pattern: $FFFFFFFF is -1.
  if (hex && !negative && value > INT32_MAX && value <= UINT32_MAX) value -= 0x100000000LL;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

int64_t Round(double x) { return ToInt64(std::nearbyint(x), "Round"); }

int64_t Trunc(double x) { return ToInt64(std::trunc(x), "Trunc"); }

void RaiseOverflow() { throw RangeFault("Integer overflow"); }

void RaiseIndexFault(long long index, std::size_t size) {
  throw RangeFault("Index " + std::to_string(index) + " out of range (size " + std::to_string(size) + ")");
}

int32_t StrToInt(std::string_view text) {
  if (std::optional<int32_t> value = ParseInt(text)) return *value;
  throw RangeFault("'" + std::string(text) + "' is not a valid integer value");
}

int32_t StrToIntDef(std::string_view text, int32_t fallback) { return ParseInt(text).value_or(fallback); }

}  // namespace base
