#pragma once
// The lines of a small text file: split at LF, a CR before it dropped. An
// empty text has no lines, and a line break at the very end adds none.
#include <string_view>
#include <vector>

namespace base {

std::vector<std::string_view> TextLines(std::string_view text);

// The lines as a text file's line reader takes them: ended by CR, LF or
// CR LF; a last line without an end still counts.
std::vector<std::string_view> ReadLnLines(std::string_view text);

}  // namespace base
