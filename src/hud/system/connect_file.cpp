/*
 * Keeps the server place and role slot of the last login in a small text file, and the account and
 * password in memory. The Keep and Remember functions fill the one ConnectMemory object as the
 * login proceeds, and SaveConnectFile writes the file from it once the needed values are there.
 * UpdateConnectPassword goes the other way first: it reads the file back into the memory, then
 * saves again.
 */
#include "hud/system/connect_file.h"

#include <charconv>
#include <climits>
#include <exception>
#include <string_view>
#include <vector>

#include "base/service.h"
#include "base/text_lines.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "seams/shell.h"

namespace hud {

namespace {

// The whole line must be a number: "12" gives 12, while "", "12a", " 12" and a value too large for
// int32_t give nullopt.
std::optional<int32_t> ConnectLineNumber(std::string_view line) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (error != std::errc() || end != line.data() + line.size()) return std::nullopt;
  return value;
}

// Lines 1, 2 and 5 as bytes; nullopt when one is not.
std::optional<TConnectFile> ParseConnectFileStrictly(const std::vector<uint8_t>& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  const std::vector<std::string_view> lines = base::TextLines(text);
  if (lines.size() < 5) return std::nullopt;
  int32_t numbers[3] = {};
  constexpr size_t kLines[3] = {0, 1, 4};
  for (size_t i = 0; i < 3; ++i) {
    const std::optional<int32_t> n = ConnectLineNumber(lines[kLines[i]]);
    // The three values go into uint8_t fields later, so anything outside 0..255 is refused here
    // instead of being cut.
    if (!n || *n < 0 || *n > 255) return std::nullopt;
    numbers[i] = *n;
  }
  return TConnectFile{numbers[0], numbers[1], numbers[2]};
}

}  // namespace

std::string ConnectFileName(int32_t playerId) {
  return "user\\" + std::to_string(playerId ^ shell::kConnectFileMask) + "Connect.dat";
}

bool WriteConnectFile(platform::FileSystem& files, int32_t playerId, const TConnectFile& file) {
  // Group 2, row 5 and slot 1 become the lines "2", "5", "", "" and "1". The two empty lines keep
  // the slot on the fifth line, where both readers look for it.
  const std::string text = std::to_string(file.Group) + "\r\n" + std::to_string(file.Row) + "\r\n\r\n\r\n" +
                           std::to_string(file.Slot) + "\r\n";
  return files.WriteAll(ConnectFileName(playerId), std::vector<uint8_t>(text.begin(), text.end()));
}

std::optional<TConnectFile> ReadConnectFile(const platform::FileSystem& files, int32_t playerId) {
  const auto bytes = files.ReadAll(ConnectFileName(playerId));
  if (!bytes) return std::nullopt;
  const std::string text(bytes->begin(), bytes->end());
  const std::vector<std::string_view> lines = base::TextLines(text);
  // The lenient counterpart of the strict parser: a missing or unreadable line reads as 0, and the
  // range is not checked, so 300 comes back as 300.
  auto line = [&](std::size_t i) { return i < lines.size() ? ConnectLineNumber(lines[i]).value_or(0) : 0; };
  return TConnectFile{line(0), line(1), line(4)};
}

TConnectMemory& ConnectMemory() {
  static TConnectMemory memory;
  return memory;
}

void KeepConnectPlace(uint8_t group, uint8_t server) {
  ConnectMemory().Group = group;
  ConnectMemory().Server = server;
}

void KeepConnectLogin(const std::string& account, const std::string& password) {
  ConnectMemory().Account = account;
  ConnectMemory().Password = password;
}

void RememberRole(uint8_t slot, const std::string& password) {
  ConnectMemory().Slot = slot;
  ConnectMemory().Password = password;
}

bool SaveConnectFile() {
  const TConnectMemory& memory = ConnectMemory();
  // Slot 0 stands for no role chosen yet, as it is the initial value.
  if (memory.Account.empty() || memory.Password.empty() || memory.Slot == 0) return false;
  const uint32_t id = player::LocalPlayerId();
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  // The id is narrowed to int32_t for the file name, so larger values are refused first.
  if (!files || id == 0 || id > static_cast<uint32_t>(INT32_MAX)) return false;
  try {
    if (WriteConnectFile(*files, static_cast<int32_t>(id), {memory.Group, memory.Server, memory.Slot})) return true;
    platform::LogWarning("reconnection file: not written");
  } catch (const std::exception& fault) {
    platform::LogWarning(std::string("reconnection file: ") + fault.what());
  }
  return false;
}

void UpdateConnectPassword(const std::string& password) {
  const uint32_t id = player::LocalPlayerId();
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!files || id == 0 || id > static_cast<uint32_t>(INT32_MAX)) return;
  const auto bytes = files->ReadAll(ConnectFileName(static_cast<int32_t>(id)));
  if (!bytes) return;
  // Read strictly because the file is about to be rewritten: the lenient reader would turn damaged
  // lines into zeros and save those over it.
  const std::optional<TConnectFile> file = ParseConnectFileStrictly(*bytes);
  if (!file) {
    platform::LogWarning("reconnection file: unreadable, left as it is");
    return;
  }
  TConnectMemory& memory = ConnectMemory();
  memory.Group = static_cast<uint8_t>(file->Group);
  memory.Server = static_cast<uint8_t>(file->Row);
  memory.Slot = static_cast<uint8_t>(file->Slot);
  memory.Password = password;
  // The save has its own conditions: with no account remembered, or slot 0 in the file, the memory
  // is updated but the file stays unwritten.
  SaveConnectFile();
}

}  // namespace hud
