#pragma once
// What the game connection's socket events need of the windows around it: the
// login screens, the exit window, the screen transition and the main form's
// log memo. The exit wiring installs it (base::Service); tests install their
// own.
#include <cstdint>
#include <string>

#include "platform/system/log.h"

namespace shell {

class ConnectionWindows {
 public:
  virtual ~ConnectionWindows() = default;

  // The main form's log memo.
  virtual void AppendMemo(const std::string& big5) { platform::LogInfo(big5); }
  virtual void ClearMemo() {}

  // The server-selection screen is on show.
  virtual bool ServerListShown() { return false; }
  // Any of the login window, character selection, character creation,
  // character password or account password window is visible.
  virtual bool LoginWindowVisible() { return false; }
  virtual bool AccountPasswordWindowVisible() { return false; }
  // A chosen role's world entry is awaited; forgotten with the connection.
  virtual bool RoleEntryAwaited() { return false; }
  virtual void ForgetRoleEntry() {}
  // Hides the login, character selection, character creation and character
  // password windows.
  virtual void HideLoginWindows() {}
  // Clears the local player's id and account number and hides the account
  // password window.
  virtual void CancelAccountApplication() {}

  virtual bool ExitWindowShown() { return false; }
  // Puts the text into the exit window and shows it; with `buttons` also its
  // back and exit buttons.
  virtual void ShowExitWindow(const std::string& /*big5*/, bool /*buttons*/) {}
  virtual void StartTransition(uint8_t /*kind*/) {}
};

}  // namespace shell
