#include "base/big5_text.h"

#include <stdexcept>

#include "platform/system/text_codec.h"

namespace base {

std::string Big5Text(std::string_view utf8) {
  std::optional<std::string> big5 = platform::Utf8ToBig5(utf8);
  if (!big5) throw std::logic_error("text has a character without a Big5 form: \"" + std::string(utf8) + "\"");
  return *std::move(big5);
}

}  // namespace base
