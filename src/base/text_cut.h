#pragma once
// Cutting Big5 text to a byte limit. A lead byte 0x81..0xFE pairs with the byte
// after it; a limit of 0 or less gives an empty text.
#include <string>
#include <string_view>

namespace base {

// The longest run of whole characters that fits maxBytes: a double-byte
// character that would straddle the limit is left out whole. A lone lead byte
// at the very end of text is kept as a one-byte character when it fits.
std::string CutForDisplay(std::string_view text, int maxBytes);

// For a field of fixed size in a file or message: at most maxBytes bytes, and
// never ending in a lead byte whose trail is missing, whether the cut or the
// text itself left it dangling.
std::string CutForWire(std::string_view text, int maxBytes);

}  // namespace base
