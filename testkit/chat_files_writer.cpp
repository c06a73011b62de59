/*
 * Builds the text of a player's settings file and the path and bytes of a blocked list, whole or
 * with one chosen fault. TalkSettingsFile takes its pairs from TalkKeys, spoils one line or the
 * user id, and hands the lines to TalkSettingsText. For the blocked list, BlockedLines makes plain
 * lines and BlockedListFile encodes them; the caller joins these steps. Results are returned in
 * memory, and nothing is written to disk.
 */
#include "testkit/chat_files_writer.h"

namespace testkit {

std::vector<std::pair<std::string, std::string>> TalkKeys(const TalkValues& v) {
  const std::pair<const char*, int32_t> keys[] = {{"FormMode", v.FormMode},
                                                  {"FormPositionX", v.FormPositionX},
                                                  {"FormPositionY", v.FormPositionY},
                                                  {"FormSizeW", v.FormSizeW},
                                                  {"FormSizeH", v.FormSizeH},
                                                  {"BackGroundNo", v.BackGroundNo},
                                                  {"MsgChannel", v.MsgChannel},
                                                  {"ReSizeX", v.ReSizeX},
                                                  {"ReSizeY", v.ReSizeY}};
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [name, value] : keys) out.emplace_back(name, std::to_string(value));
  return out;
}

std::string TalkSettingsText(const std::string& user, bool section, const std::vector<std::string>& lines) {
  std::string text;
  if (!user.empty()) text += "User=" + user + "\r\n";
  if (section) text += "[Talk]\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string TalkSettingsFile(uint32_t playerId, const TalkValues& values, ChatFileFault fault) {
  const uint32_t user = fault == ChatFileFault::ForeignUser ? playerId + 1 : playerId;
  std::vector<std::string> lines;
  for (const auto& [name, value] : TalkKeys(values)) {
    // Faults find their line by key name. If a key is renamed in TalkKeys, the name must change
    // here too, or the fault would quietly yield an undamaged file.
    if (fault == ChatFileFault::MissingKey && name == "ReSizeY") continue;
    if (fault == ChatFileFault::BadNumber && name == "FormSizeW") {
      lines.push_back(name + "=5x0");
    } else if (fault == ChatFileFault::NoEquals && name == "FormMode") {
      lines.push_back(name + value);
    } else {
      lines.push_back(name + "=" + value);
    }
  }
  return TalkSettingsText(std::to_string(user), true, lines);
}

std::string BlockedListPath(uint32_t folder, uint32_t playerId) {
  // The mask changes the number in the file name: player 100 gets BlkLst88.dat. The folder number
  // is used as it is.
  return "user\\Server" + std::to_string(folder) + "\\BlkLst" + std::to_string(playerId ^ kBlockedFileMask) + ".dat";
}

std::string BlockedLine(const std::string& name, int64_t id) { return name + "=" + std::to_string(id); }

std::vector<uint8_t> BlockedListFile(const std::vector<std::string>& lines) {
  std::vector<uint8_t> bytes;
  for (const std::string& line : lines) {
    // The key covers the line's characters but not the CR LF after them, so the line ends stay
    // readable in the encoded file. 'A' (0x41) is stored as 0x56.
    for (char c : line) bytes.push_back(static_cast<uint8_t>(c) ^ kBlockedLineKey);
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

std::vector<std::string> BlockedLines(const std::vector<std::pair<std::string, int64_t>>& entries,
                                      ChatFileFault fault) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& [name, id] = entries[i];
    lines.push_back(BlockedLine(name, id));
    // Damage is added once, after the first entry, so an empty list stays empty whatever the
    // fault.
    if (i != 0) continue;
    // For a first entry "Ann" with id 7 the three faults give "=8", "Ann2=8x" and "Ann39". The
    // changed ids and names keep a damaged line distinct from the entry before it.
    if (fault == ChatFileFault::MissingKey) lines.push_back("=" + std::to_string(id + 1));
    if (fault == ChatFileFault::BadNumber) lines.push_back(BlockedLine(name + "2", id + 1) + "x");
    if (fault == ChatFileFault::NoEquals) lines.push_back(name + "3" + std::to_string(id + 2));
  }
  return lines;
}

}  // namespace testkit
