/*
 * Connects the socket events and the exit window to the real windows and the main form.
 * Constructing the wiring installs two services, one answering the connection's questions about
 * windows and one carrying out the exit window's requests; destroying it takes them out again.
 * Both hold a reference to the main form, which must outlive the wiring.
 */
#include "shell/connection/exit_wiring.h"

#include "base/service.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shell/connection/connection_windows.h"
#include "shell/connection/exit_window.h"
#include "shell/connection/logout_reset.h"
#include "shell/frame/main_form.h"
#include "shell/login/account_password_form.h"
#include "shell/login/login_form.h"
#include "shell/login/server_select_form.h"
#include "shell/roles/role_create_form.h"
#include "shell/roles/role_password_form.h"
#include "shell/roles/role_select_form.h"

namespace shell {

namespace {

// Empties the slot only while it still holds this object, so a service installed later by someone
// else stays in place.
template <class S>
void Release(S* mine) {
  if (mine && base::ServiceSlot<S>() == mine) base::SetService<S>(nullptr);
}

// Login windows may not have been made yet; a null one counts as not shown, and HideIfMade skips
// it.
bool ExitWiringShown(const widgets::TQo_GrBasic* window) { return window && window->Visible; }
void HideIfMade(widgets::TQo_GrBasic* window) {
  if (window) window->Hide();
}

}  // namespace

// What the game connection's socket events ask of the windows.
class TExitWiring::Connection final : public ConnectionWindows {
 public:
  explicit Connection(TForm1& form) : form_(form) {}
  bool ServerListShown() override { return ExitWiringShown(SelectServerWindow()); }
  bool LoginWindowVisible() override {
    // The account password window counts as visible here, yet HideLoginWindows leaves it alone: it
    // goes through CancelAccountApplication, which also clears the player's ids. The disconnect
    // handler asks about that window separately for this reason.
    return ExitWiringShown(IDPassored()) || ExitWiringShown(SelectCharacter()) || ExitWiringShown(CreateCharacter()) ||
           ExitWiringShown(InputPwAndDarkPw()) || AccountPasswordWindowVisible();
  }
  bool AccountPasswordWindowVisible() override { return ExitWiringShown(CBAccChangePass()); }
  bool RoleEntryAwaited() override { return SelectCharacter() && SelectCharacter()->EntryAwaited; }
  void ForgetRoleEntry() override {
    if (SelectCharacter()) SelectCharacter()->EntryAwaited = 0;
  }
  void HideLoginWindows() override {
    HideIfMade(IDPassored());
    HideIfMade(SelectCharacter());
    HideIfMade(CreateCharacter());
    HideIfMade(InputPwAndDarkPw());
  }
  void CancelAccountApplication() override {
    // Without a local player there are no ids to clear, but the window is still hidden.
    if (player::TPlayer* me = player::LocalPlayer()) me->Id = me->AccountNo = 0;
    HideIfMade(CBAccChangePass());
  }
  bool ExitWindowShown() override { return ExitWiringShown(WillCloseForm()); }
  void ShowExitWindow(const std::string& big5, bool buttons) override {
    TYV_WillCloseForm1* exit = WillCloseForm();
    // Before the window is made the request is dropped, text included.
    if (!exit) return;
    exit->SetReason(big5);
    // With false the buttons stay as they are; nothing is hidden. Over and Update are not touched
    // in either case.
    if (buttons) {
      exit->SetButtonShown(net::DisconnectButton::PrePage, true);
      exit->SetButtonShown(net::DisconnectButton::Exit, true);
    }
    exit->Show();
  }
  void StartTransition(uint8_t kind) override { form_.Transitions().StartTransition(kind); }

 private:
  TForm1& form_;
};

// What the exit window's buttons ask of the main form.
class TExitWiring::Host final : public TExitWindowHost {
 public:
  explicit Host(TForm1& form) : form_(form) {}
  void ResetSession() override {
    // Collected at each call, so the reset gets the server window that exists at that moment.
    TLogoutTargets targets{form_.Ctrl(), form_.Connection(), &form_.UIHandler(), SelectServerWindow()};
    // The qualifier is needed: inside this class the plain name finds the member, which takes no
    // arguments.
    shell::ResetSession(targets);
  }
  void CloseMainForm() override { form_.Close(); }

 private:
  TForm1& form_;
};

TExitWiring::TExitWiring(TForm1& form)
    : connection_(std::make_unique<Connection>(form)), host_(std::make_unique<Host>(form)) {
  base::SetService<ConnectionWindows>(connection_.get());
  base::SetService<TExitWindowHost>(host_.get());
}

// This body runs before the members are destroyed, so both slots are cleared while the objects
// still exist and no slot is left pointing at a freed one.
TExitWiring::~TExitWiring() {
  Release<TExitWindowHost>(host_.get());
  Release<ConnectionWindows>(connection_.get());
}

}  // namespace shell
