#pragma once
// What the game connection's socket events need of the windows above the
// shell's connection: the login screens, the exit window, the screen
// transition and the main form's log memo. The login screens and the exit
// window implement it when they are built; until then the inert defaults
// stand (the memo goes to the program's log).
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"
#include "platform/log.h"

namespace seams {

class ConnectionWindows {
 public:
  static constexpr std::string_view kOwner = "shell";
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

// What the exit window asks of the main form.
class TExitWindowHost {
 public:
  static constexpr std::string_view kOwner = "shell";
  virtual ~TExitWindowHost() = default;
  // ResetSession: back to the server list with a clean state.
  virtual void ResetSession() {}
  // The main form's normal closing, which ends the program.
  virtual void CloseMainForm() {}
};

}  // namespace seams
