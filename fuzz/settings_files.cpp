// The small setting files from untrusted bytes: "Sinfo.txt", "SERVER.INI"
// (read as traditional and as simplified text), the reconnection file and
// "LoginSave.dat", and the system window's share of a player's settings file.
// The first byte picks the file. The reconnection file also goes round: what
// the writer was given from the input's numbers is what the reader gives
// back. The settings written read back whole, as written, and a second write
// leaves the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "base/user_settings.h"
#include "hud/system/connect_file.h"
#include "hud/system/system_settings.h"
#include "scratch_files.h"
#include "shell/login/login_form.h"
#include "shell/login/server_list.h"
#include "shell/startup/program_block.h"

namespace {

void ServerList(std::string_view text) {
  for (bool simplified : {false, true}) {
    shell::TServerNameTable names;
    const shell::TServerList list = shell::ParseServerList(text, simplified, names);
    for (int32_t group : list.Order()) {
      const shell::TServerGroup& g = list.Groups[std::size_t(group)];
      if (!g.Present || g.Names.size() != g.Addresses.size()) std::abort();
      if (g.Names.size() > std::size_t(shell::kServerLinesPerGroup)) std::abort();
    }
  }
}

void ConnectFileRoundTrip(const uint8_t* data, size_t size) {
  int32_t numbers[4] = {};
  std::memcpy(numbers, data, std::min(size, sizeof numbers));
  const hud::TConnectFile written{numbers[0], numbers[1], numbers[2]};
  platform::FileSystem& files = fuzz::Scratch().Files();
  if (!hud::WriteConnectFile(files, numbers[3], written)) std::abort();
  if (hud::ReadConnectFile(files, numbers[3]) != written) std::abort();
  files.Delete(hud::ConnectFileName(numbers[3]));
}

std::vector<uint8_t> SavedSettings(platform::FileSystem& files, uint32_t id) {
  auto bytes = files.ReadAll(base::TUserSettings::PathOf(id));
  if (!bytes) std::abort();
  return *bytes;
}

bool SameKeys(const hud::TSystemValues& a, const hud::TSystemValues& b) {
  for (size_t i = 7; i <= 9; ++i)
    if (a.Switches[i] != b.Switches[i]) return false;
  for (size_t i = 1; i <= 7; ++i)
    if (a.Sliders[i] != b.Sliders[i]) return false;
  for (size_t i = 1; i <= 11; ++i)
    if ((a.HumInfo[i] > 0) != (b.HumInfo[i] > 0)) return false;
  return a.BattleSwitch == b.BattleSwitch && a.AutoReconnect == b.AutoReconnect &&
         a.SaveChatMessage == b.SaveChatMessage;
}

void SystemSettings(const uint8_t* data, size_t size) {
  constexpr uint32_t kPlayer = 4242;
  platform::FileSystem& files = fuzz::Scratch().Files();
  if (!files.WriteAll(base::TUserSettings::PathOf(kPlayer), std::span<const uint8_t>(data, size))) std::abort();
  hud::TSystemValues values;
  hud::ReadSystemSettings(files, kPlayer, values, (size & 1) != 0);
  if (!hud::WriteSystemSettings(files, kPlayer, values)) std::abort();
  const std::vector<uint8_t> first = SavedSettings(files, kPlayer);
  hud::TSystemValues back;
  if (!hud::ReadSystemSettings(files, kPlayer, back, false) || !SameKeys(values, back)) std::abort();
  if (!hud::WriteSystemSettings(files, kPlayer, back) || SavedSettings(files, kPlayer) != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t which = data[0] % 6;
  ++data, --size;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  switch (which) {
    case 0: {
      fuzz::Scratch().Write("Sinfo.txt", data, size);
      const auto sinfo = shell::ReadSinfo(fuzz::Scratch().Files());
      if (!sinfo) std::abort();
      shell::MainFormModes(shell::TParams{}, sinfo);
      shell::AgreementValues(shell::TParams{}, sinfo);
      break;
    }
    case 1:
      ServerList(text);
      break;
    case 2: {
      // A file that an earlier run left (its id XOR 0x5A is 0 here).
      const std::string name = hud::ConnectFileName(0);
      platform::FileSystem& files = fuzz::Scratch().Files();
      files.WriteAll(name, std::span<const uint8_t>(data, size));
      if (!hud::ReadConnectFile(files, 0)) std::abort();
      files.Delete(name);
      break;
    }
    case 3:
      ConnectFileRoundTrip(data, size);
      break;
    case 4:
      for (const std::string& id : shell::ParseLoginHistory(text))
        if (id.empty() || id.size() > shell::kAccountMaxLength || id.find('\n') != std::string::npos ||
            text.find(id) == std::string_view::npos)
          std::abort();
      if (shell::ParseLoginHistory(text).size() > shell::kLoginHistorySaved) std::abort();
      break;
    case 5:
      SystemSettings(data, size);
      break;
  }
  return 0;
}
