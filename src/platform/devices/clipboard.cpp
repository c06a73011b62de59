#include "platform/devices/clipboard.h"

#include <cstdint>

#include "platform/system/text_codec.h"

namespace platform {
namespace {

Clipboard*& Installed() {
  static Clipboard* clipboard = nullptr;
  return clipboard;
}

// Length of the UTF-8 sequence a lead byte announces; 0 for a byte that
// cannot start one.
size_t SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsControl(uint8_t c) { return c < 0x20 || c == 0x7F; }

// Converted one character at a time, so that one character without a form
// costs only itself. Only reached when the whole text did not convert.
std::string ConvertEach(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t n = SequenceLength(static_cast<uint8_t>(utf8[i]));
    if (n == 0 || i + n > utf8.size()) n = 1;
    if (auto piece = TypedTextFromUtf8(utf8.substr(i, n))) out += *piece;
    i += n;
  }
  return out;
}

}  // namespace

Clipboard& GetClipboard() {
  static MemoryClipboard memory;
  Clipboard* installed = Installed();
  return installed ? *installed : memory;
}

void SetClipboard(Clipboard* clipboard) { Installed() = clipboard; }

std::string ClipboardText() {
  std::string utf8;
  for (char c : GetClipboard().GetUtf8()) {
    if (!IsControl(static_cast<uint8_t>(c))) utf8 += c;
  }
  if (auto whole = TypedTextFromUtf8(utf8)) return *whole;
  return ConvertEach(utf8);
}

void SetClipboardText(std::string_view big5) { GetClipboard().SetUtf8(Big5ToUtf8(big5)); }

void ClearClipboard() { GetClipboard().SetUtf8(""); }

}  // namespace platform
