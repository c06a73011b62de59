#include "base/text_cut.h"

namespace base {

namespace {

bool IsLeadByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}

struct Prefix {
  size_t length = 0;
  bool endsInLoneLead = false;  // its last character is a lead byte with no trail
};

// The longest prefix of whole characters within maxBytes; a lead byte with
// nothing after it in text counts as a character of its own.
Prefix WholeCharacters(std::string_view text, int maxBytes) {
  const size_t limit = maxBytes > 0 ? static_cast<size_t>(maxBytes) : 0;
  Prefix p;
  while (p.length < text.size()) {
    const bool lead = IsLeadByte(text[p.length]);
    const size_t width = lead && p.length + 1 < text.size() ? 2 : 1;
    if (p.length + width > limit) break;
    p.length += width;
    p.endsInLoneLead = lead && width == 1;
  }
  return p;
}

}  // namespace

std::string CutForDisplay(std::string_view text, int maxBytes) {
  return std::string(text.substr(0, WholeCharacters(text, maxBytes).length));
}

std::string CutForWire(std::string_view text, int maxBytes) {
  const Prefix p = WholeCharacters(text, maxBytes);
  return std::string(text.substr(0, p.length - (p.endsInLoneLead ? 1 : 0)));
}

}  // namespace base
