#pragma once
// The game-master and developer tools behind seams::Tools: the action record,
// the manager, the console's and the monitor's state, the debug menu's state
// and the stage panel's position stack; the windows that show them find the
// tools here. And their installer.
#include <cstdint>
#include <string>

#include "seams/tools.h"
#include "tools/dev/debug_actions.h"
#include "tools/dev/stage_stack.h"
#include "tools/gm/console_text.h"
#include "tools/gm/gm_form.h"
#include "tools/gm/gm_manage.h"
#include "tools/gm/monitor.h"

namespace base {
class ServiceSet;
}
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace platform {
class FileSystem;
}
namespace widgets {
class TQo_UIHandler;
class TQo_GrBasic;
}  // namespace widgets

namespace media {
class TFrameSteps;
}

namespace tools {

// The tools' windows that exist (the window set-up makes them), for the
// tools' own code to reach; each window enters and leaves itself.
struct TToolWindows {
  widgets::TQo_GrBasic* Console = nullptr;   // TGmForm's window
  widgets::TQo_GrBasic* Monitor = nullptr;   // TForm5
  widgets::TQo_GrBasic* Launcher = nullptr;  // TYV_TestForm1
  widgets::TQo_GrBasic* DebugMenu = nullptr;
};

class TGameMasterTools : public seams::Tools {
 public:
  TGameMasterTools(platform::FileSystem* files, ConfirmFn confirm);
  ~TGameMasterTools() override;

  TQD_GMForm Record;
  TGmManage Manager;
  TGmForm Console;
  TMonitorManager Monitor;
  TDebugMenuState DebugMenu;
  TPF_Stack StageStack;  // the stage panel's (TPF_MenuForm)
  TToolWindows Windows;

  // ---- seams::Tools
  void OfferGmPick(uint32_t playerId) override;
  bool AllAreaLineShown() override;

  // The frame's step while the own character holds staff right 101: the
  // console's running broadcast rows that are due send.
  void BroadcastTick() { Console.BroadcastTick(); }
  // Whether the developer switch is on for the own character and, for a
  // right other than 0, the own id holds it (IsActionAllowed).
  bool Allowed(uint8_t right) const;
  // The debug menu's "播放" (TYV_DebugMenu.PlayScript, also known as
  // PlayTestScript): Enter in its edit field and Ctrl+F8.
  void PlayScript();
  // A scene entry: under the developer switch the launcher and the monitor
  // come up once per logged-in character.
  void EnteredWorld();
  // The logout: the next login's entry brings them up again.
  void LeftWorld() { shownFor_ = 0; }
  // 23/82: the two-value code of a bag item (TNB_DebugGetItem.RevItemCode).
  void RevItemCode(const net::BodyReader& body);

  platform::FileSystem* Files() const { return files_; }

 private:
  platform::FileSystem* files_;
  uint32_t shownFor_ = 0;
};

// Ctrl+F8 on the main form: the debug menu's "播放".
void PlayTestScript();

// The tools made last and still alive (the program makes one), for the
// folders above and the tools' windows; nullptr while there are none.
TGameMasterTools* GameMasterTools();

// The program's Yes/No question, through the message box: `onYes` runs once
// the player answered yes.
void AskThroughMessageBox(const std::string& big5, std::function<void()> onYes);

// Makes the tools, installs them as seams::Tools and registers their
// receivers of groups 16, 199 and 200 and of 23/82.
TGameMasterTools& InstallToolsSeams(base::ServiceSet& seams, net::TFConnect& connect, platform::FileSystem* files,
                                    ConfirmFn confirm = AskThroughMessageBox);

// The frame steps and answers this folder does.
void AddToolsFrameSteps(media::TFrameSteps& steps);
// The staff's windows (console, monitor, launcher, debug menu) made in the handler.
void MakeStaffWindows(widgets::TQo_UIHandler& handler);

}  // namespace tools
