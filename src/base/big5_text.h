#pragma once
// The system's own Chinese texts are written in the source as UTF-8; this is
// the one place that turns them into the Big5 bytes every string holds.
#include <string>
#include <string_view>

namespace base {

// Throws std::logic_error naming the text when a character has no Big5 form:
// a source text the program cannot show is a programming error.
std::string Big5Text(std::string_view utf8);

}  // namespace base
