#pragma once
// The lines of a small text file: split at LF, a CR before it dropped. An
// empty text has no lines, and a line break at the very end adds none.
#include <string_view>
#include <vector>

namespace base {

std::vector<std::string_view> TextLines(std::string_view text);

}  // namespace base
