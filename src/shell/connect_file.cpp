/*
 * Keeps three numbers, group, row and slot, in a small text file per player id. Writing and
 * reading share one name function and one fixed layout of five lines, so a change to either side
 * must be matched in the other.
 */
#include "shell/connect_file.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace shell {

namespace {

// The whole line must be a decimal number that fits int32_t: "12" gives 12, while "", "12x" and
// "99999999999" all give 0.
int32_t NumberOf(std::string_view line) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  return error == std::errc() && end == line.data() + line.size() ? value : 0;
}

// The views point into the caller's text, which must outlive them. "3\r\n\r\n" gives "3" and "",
// with no extra line after the last break.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::string ConnectFileName(int32_t playerId) {
  return "user\\" + std::to_string(playerId ^ kConnectFileMask) + "Connect.dat";
}

bool WriteConnectFile(platform::FileSystem& files, int32_t playerId, const TConnectFile& file) {
  const std::string text =
      std::to_string(file.Group) + "\r\n" + std::to_string(file.Row) + "\r\n\r\n\r\n" + std::to_string(file.Slot) + "\r\n";
  return files.WriteAll(ConnectFileName(playerId), std::vector<uint8_t>(text.begin(), text.end()));
}

std::optional<TConnectFile> ReadConnectFile(const platform::FileSystem& files, int32_t playerId) {
  const auto bytes = files.ReadAll(ConnectFileName(playerId));
  if (!bytes) return std::nullopt;
  const std::string text(bytes->begin(), bytes->end());
  const std::vector<std::string_view> lines = LinesOf(text);
  auto line = [&](std::size_t i) { return i < lines.size() ? NumberOf(lines[i]) : 0; };
  return TConnectFile{line(0), line(1), line(4)};
}

}  // namespace shell
