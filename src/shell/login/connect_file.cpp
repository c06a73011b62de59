/*
 * Stores the place to reconnect to as a small text file per player and reads it back; writer and
 * reader must agree on the line positions.
 */
#include "shell/login/connect_file.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "base/text_lines.h"
#include "platform/files/files.h"

namespace shell {

namespace {

int32_t NumberOf(std::string_view line) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  // The whole line must be a number: "12" gives 12, while "12a", an empty line or an overflowing
  // number gives 0.
  return error == std::errc() && end == line.data() + line.size() ? value : 0;
}

}  // namespace

std::string ConnectFileName(int32_t playerId) {
  return "user\\" + std::to_string(playerId ^ kConnectFileMask) + "Connect.dat";
}

bool WriteConnectFile(platform::FileSystem& files, int32_t playerId, const TConnectFile& file) {
  const std::string text = std::to_string(file.Group) + "\r\n" + std::to_string(file.Row) + "\r\n\r\n\r\n" +
                           std::to_string(file.Slot) + "\r\n";
  return files.WriteAll(ConnectFileName(playerId), std::vector<uint8_t>(text.begin(), text.end()));
}

std::optional<TConnectFile> ReadConnectFile(const platform::FileSystem& files, int32_t playerId) {
  const auto bytes = files.ReadAll(ConnectFileName(playerId));
  if (!bytes) return std::nullopt;
  const std::string text(bytes->begin(), bytes->end());
  const std::vector<std::string_view> lines = base::TextLines(text);
  auto line = [&](std::size_t i) { return i < lines.size() ? NumberOf(lines[i]) : 0; };
  return TConnectFile{line(0), line(1), line(4)};
}

}  // namespace shell
