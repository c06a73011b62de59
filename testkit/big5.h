#pragma once
// Tests write the system's texts in UTF-8, as the program does; B5 gives
// their Big5 bytes.
#include <string>
#include <string_view>

#include "base/big5_text.h"

namespace testkit {

inline std::string B5(std::string_view utf8) { return base::Big5Text(utf8); }

}  // namespace testkit
