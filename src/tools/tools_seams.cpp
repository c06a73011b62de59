#include "tools/tools_seams.h"

#include <memory>

#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/log.h"
#include "seams/shell.h"

namespace tools {

namespace {

// The tools made last and still alive.
TGameMasterTools* current = nullptr;

}  // namespace

TGameMasterTools::TGameMasterTools(platform::FileSystem* files, ConfirmFn confirm)
    : Manager(files), Console(Manager, Record, confirm), Monitor(files, confirm) {
  Manager.SetForm(&Console);
  current = this;
}

TGameMasterTools::~TGameMasterTools() {
  if (current == this) current = nullptr;
}

TGameMasterTools* GameMasterTools() { return current; }

void PlayTestScript() {}

// Cursor kinds 6 ask, 7 mute, 8 unmute: the target, then 16/2, 16/3 or 16/4.
void TGameMasterTools::OfferGmPick(uint32_t playerId) {
  seams::MainForm& main = base::Service<seams::MainForm>();
  const uint8_t kind = main.PointerMode();
  if (kind < 6 || kind > 8) return;
  main.SetupMouse(0);
  const std::string id = std::to_string(playerId);
  std::string line;
  if (kind == 6) {
    Record.Targets.A = playerId;
    line = B5("對玩家 ") + id + B5(" 問問題");
  } else if (kind == 7) {
    Record.Targets.B = playerId;
    line = B5("玩家 ") + id + B5(" 被禁言");
  } else {
    Record.Targets.C = playerId;
    line = B5("玩家 ") + id + B5(" 被解言");
  }
  if (!main.RoleEntered()) return;
  net::SendGmConsole(static_cast<uint8_t>(kind - 4), Console.ConsoleValues());
  Console.Memo5.push_back(line);
}

bool LoggedYes(const std::string& big5) {
  platform::LogInfo("game-master question answered yes: " + big5);
  return true;
}

TGameMasterTools& InstallToolsSeams(base::ServiceSet& seams, net::TFConnect& connect, platform::FileSystem* files,
                                    ConfirmFn confirm) {
  TGameMasterTools& tools = seams.Own<seams::Tools>(std::make_unique<TGameMasterTools>(files, std::move(confirm)));
  RegisterGmManageHandlers(connect, tools.Manager);
  RegisterMonitorHandlers(connect, tools.Monitor);
  return tools;
}

}  // namespace tools
