#pragma once
// The pieces the console and the monitor write their lines with: the fixed
// texts (UTF-8 in the source, Big5 at run time), the clock's date-time as
// text, and dotted addresses.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/big5_text.h"

namespace net {
class BodyReader;
}

namespace tools {

inline std::string B5(std::string_view utf8) { return base::Big5Text(utf8); }

// A text read from a body, without a Big5 lead byte left dangling at its end.
std::string WholeChars(std::string_view big5);

// The clock's current date-time as base::DateAndTimeText writes it.
std::string NowText();

// Four address bytes at `pos`, each in decimal, joined by ".".
std::string DottedAddress(const net::BodyReader& body, std::size_t pos);

// Days, hours and minutes of a second count: d "天" h "時" m "分".
std::string DaysHoursMinutes(uint32_t seconds);

// A text that is a whole decimal number and nothing else (no sign, blank or
// other character), up to 18 digits; none otherwise.
std::optional<int64_t> WholeNumber(std::string_view text);

// Whether `needle` stands in `line` at a character boundary (a Big5 trail
// byte never starts a match).
bool ContainsChars(std::string_view line, std::string_view needle);

// A yes/no question of a console or the monitor, through the program's
// message box: `onYes` runs once the player has answered yes; the installer's
// default in a run without boxes logs the text and answers yes.
using ConfirmFn = std::function<void(const std::string& big5, std::function<void()> onYes)>;

}  // namespace tools
