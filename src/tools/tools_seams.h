#pragma once
// The game-master tools behind seams::Tools: the action record, the
// manager, the console's and the monitor's state; and their installer.
#include <cstdint>
#include <string>

#include "seams/tools.h"
#include "tools/console_text.h"
#include "tools/gm_form.h"
#include "tools/gm_manage.h"
#include "tools/monitor.h"

namespace base {
class ServiceSet;
}
namespace net {
class TFConnect;
}
namespace platform {
class FileSystem;
}

namespace tools {

class TGameMasterTools : public seams::Tools {
 public:
  TGameMasterTools(platform::FileSystem* files, ConfirmFn confirm);
  ~TGameMasterTools() override;

  TQD_GMForm Record;
  TGmManage Manager;
  TGmForm Console;
  TMonitorManager Monitor;

  // The console's stop-all button.
  void PressStopAll() { Console.StopAll(); }
  void OfferGmPick(uint32_t playerId) override;
  // The frame's step while the own character holds staff right 101: the
  // console's running broadcast rows that are due send.
  void BroadcastTick() { Console.BroadcastTick(); }
};

// Ctrl+F8: the debug menu's cut-scene test (TYV_DebugMenu.PlayTestScript),
// with its own staff-right and state checks; empty until the debug menu is
// built.
void PlayTestScript();

// The headless answer of the tools' yes/no questions: the text is logged and
// the answer is yes.
bool LoggedYes(const std::string& big5);

// The tools made last and still alive (the program makes one), for the
// folders above; nullptr while there are none.
TGameMasterTools* GameMasterTools();

// Makes the tools, installs them as seams::Tools and registers their
// receivers of groups 16, 199 and 200.
TGameMasterTools& InstallToolsSeams(base::ServiceSet& seams, net::TFConnect& connect, platform::FileSystem* files,
                                    ConfirmFn confirm = LoggedYes);

}  // namespace tools
