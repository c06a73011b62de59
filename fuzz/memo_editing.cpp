// A memo fed arbitrary typed bytes and editing keys. After every step: no
// display line is longer than the wrap width, no line ends inside a character
// whose trail went to the next line, and the caret stays inside its line.
#include <array>
#include <cstdint>
#include <string>

#include "platform/devices/input.h"
#include "platform/system/log.h"
#include "widgets/text/memo.h"

namespace {

constexpr std::array<uint16_t, 10> kKeys = {
    platform::VK_BACK, platform::VK_RETURN, platform::VK_DELETE, platform::VK_HOME, platform::VK_END,
    platform::VK_LEFT, platform::VK_RIGHT,  platform::VK_UP,     platform::VK_DOWN, 0x2D /* Insert */};

void Check(const widgets::TQo_Memo& m) {
  size_t at = 0;
  for (const std::string& line : m.Lines) {
    if (m.CharsPerLine >= 2 && line.size() > static_cast<size_t>(m.CharsPerLine)) __builtin_trap();
    // Where the line's last character would end, read with the memo's rule.
    size_t pos = 0;
    while (pos < line.size()) pos += static_cast<uint8_t>(line[pos]) >= 0x80 ? 2 : 1;
    const bool dangling = pos > line.size();
    if (at + line.size() > m.Text.size()) break;  // the empty line after a final return
    at += line.size();
    if (dangling && at < m.Text.size() && m.Text[at] != '\r') __builtin_trap();
    if (at < m.Text.size() && m.Text[at] == '\r') ++at;
  }
  if (m.CaretCol < 0 || m.CaretCol > m.CaretLineLen || m.CaretLineLen != static_cast<int32_t>(m.CaretLine.size()))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SetLogSink([](platform::LogLevel, const std::string&) {});
  if (size < 1) return 0;
  widgets::TQo_Memo memo;
  // The first byte picks the box: 2..33 bytes a line, 1..8 lines, a limit.
  memo.SetBounds(0, 0, 8 * (3 + data[0] % 32), 20 * (1 + (data[0] >> 5)));
  memo.MaxLength = data[0] & 0x80 ? 40 : 1;
  for (size_t i = 1; i + 1 < size; i += 2) {
    const uint8_t op = data[i], value = data[i + 1];
    switch (op % 4) {
      case 0:
      case 1:
        memo.CharInput(value);
        break;
      case 2: {
        uint16_t key = kKeys[value % kKeys.size()];
        memo.KeyDown(key, 0);
        break;
      }
      default:
        if (value & 1) {
          memo.ScrollDown();
        } else {
          memo.ScrollUp();
        }
        break;
    }
    Check(memo);
  }
  return 0;
}
