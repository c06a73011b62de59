// The small setting files from untrusted bytes: "Sinfo.txt", "SERVER.INI"
// (read as traditional and as simplified text), the reconnection file and
// "LoginSave.dat". The first byte picks the file. The reconnection file also goes round: what the
// writer was given from the input's numbers is what the reader gives back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "scratch_files.h"
#include "shell/connect_file.h"
#include "shell/login_form.h"
#include "shell/program_block.h"
#include "shell/server_list.h"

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
  const shell::TConnectFile written{numbers[0], numbers[1], numbers[2]};
  platform::FileSystem& files = fuzz::Scratch().Files();
  if (!shell::WriteConnectFile(files, numbers[3], written)) std::abort();
  if (shell::ReadConnectFile(files, numbers[3]) != written) std::abort();
  files.Delete(shell::ConnectFileName(numbers[3]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t which = data[0] % 5;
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
      const std::string name = shell::ConnectFileName(0);
      platform::FileSystem& files = fuzz::Scratch().Files();
      files.WriteAll(name, std::span<const uint8_t>(data, size));
      if (!shell::ReadConnectFile(files, 0)) std::abort();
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
  }
  return 0;
}
