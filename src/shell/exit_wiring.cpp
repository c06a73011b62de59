#include "shell/exit_wiring.h"

#include <optional>

#include "base/service.h"
#include "hud/time_effect_status_form.h"
#include "platform/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/fight_skills.h"
#include "seams/hud.h"
#include "seams/items_role_window.h"
#include "seams/shell.h"
#include "seams/shell_connection.h"
#include "seams/shell_files.h"
#include "shell/account_password_form.h"
#include "shell/exit_window.h"
#include "shell/login_form.h"
#include "shell/logout_reset.h"
#include "shell/main_form.h"
#include "shell/role_create_form.h"
#include "shell/role_password_form.h"
#include "shell/role_select_form.h"
#include "shell/server_select_form.h"
#include "shell/system_settings.h"

namespace shell {

namespace {

template <class S>
void Release(S* mine) {
  if (mine && base::ServiceSlot<S>() == mine) base::SetService<S>(nullptr);
}

bool Shown(const widgets::TQo_GrBasic* window) { return window && window->Visible; }
void HideIfMade(widgets::TQo_GrBasic* window) {
  if (window) window->Hide();
}

}  // namespace

// What the game connection's socket events ask of the windows.
class TExitWiring::Connection final : public seams::ConnectionWindows {
 public:
  explicit Connection(TForm1& form) : form_(form) {}
  bool ServerListShown() override { return Shown(SelectServerWindow()); }
  bool LoginWindowVisible() override {
    return Shown(IDPassored()) || Shown(SelectCharacter()) || Shown(CreateCharacter()) || Shown(InputPwAndDarkPw()) ||
           AccountPasswordWindowVisible();
  }
  bool AccountPasswordWindowVisible() override { return Shown(CBAccChangePass()); }
  void HideLoginWindows() override {
    HideIfMade(IDPassored());
    HideIfMade(SelectCharacter());
    HideIfMade(CreateCharacter());
    HideIfMade(InputPwAndDarkPw());
  }
  void CancelAccountApplication() override {
    if (player::TPlayer* me = player::LocalPlayer()) me->Id = me->AccountNo = 0;
    HideIfMade(CBAccChangePass());
  }
  bool ExitWindowShown() override { return Shown(WillCloseForm()); }
  void ShowExitWindow(const std::string& big5, bool buttons) override {
    TYV_WillCloseForm1* exit = WillCloseForm();
    if (!exit) return;
    exit->SetReason(big5);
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

// The disconnect notice's use of the exit window, which the shell builds;
// the rest of the hud stays inert until the hud is built.
class TExitWiring::DisconnectWindow final : public seams::Hud {
 public:
  void SetDisconnectText(const std::string& big5) override {
    if (TYV_WillCloseForm1* exit = WillCloseForm()) exit->SetReason(big5);
  }
  void SetDisconnectButton(net::DisconnectButton button, bool shown) override {
    if (TYV_WillCloseForm1* exit = WillCloseForm()) exit->SetButtonShown(button, shown);
  }
  void ShowDisconnect() override {
    if (TYV_WillCloseForm1* exit = WillCloseForm()) exit->Show();
  }
  void ResetPlayerWindows() override { base::Service<seams::RoleWindow>().ResetWindow(); }
  // The timed-effect strip: emptied by the scene windows' reset, emptied and
  // shown with the main screen, hidden with the main panels.
  void ResetTimedEffectStatus() override {
    if (hud::TTimeEffectStatusForm* strip = hud::TimeEffectStatus()) strip->ClearEffects();
  }
  void RefreshTimedEffectStatus() override {
    if (hud::TTimeEffectStatusForm* strip = hud::TimeEffectStatus()) {
      strip->ClearEffects();
      strip->Show();
    }
  }
  void HideTimedEffectStatus() override {
    if (hud::TTimeEffectStatusForm* strip = hud::TimeEffectStatus()) strip->Hide();
  }
  // Of the system window only the automatic-reconnection switch is held (by
  // the main form): read at every scene entry, written when automatic play
  // starts. A switch read on writes the connection file again.
  void ReloadSystemSettings(int32_t /*slot*/) override {
    platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
    if (!files) return;
    const std::optional<bool> on = ReadAutoReconnect(*files, player::LocalPlayerId());
    if (!on) return;
    seams::ShellFiles& shell = base::Service<seams::ShellFiles>();
    shell.SetAutoReconnect(*on);
    if (*on) shell.SaveReconnectFile();
  }
  void SaveSystemSettings() override {
    platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
    const uint32_t id = player::LocalPlayerId();
    if (files && id != 0 && !SaveAutoReconnect(*files, id, base::Service<seams::ShellFiles>().AutoReconnectOn()))
      platform::LogWarning("system settings: not saved");
  }
  // The skill-tree windows' pop-ups are drawn by the fight's skill windows.
  void ShowSkillTreeButton(widgets::TQo_GrBasic& button) override {
    base::Service<seams::FightSkills>().ShowTreeSkillInfo(button, false);
  }
  void ShowSkillTreeView(widgets::TQo_GrBasic& view) override {
    base::Service<seams::FightSkills>().ShowTreeSkillInfo(view, true);
  }
};

// What the exit window's buttons ask of the main form.
class TExitWiring::Host final : public seams::TExitWindowHost {
 public:
  explicit Host(TForm1& form) : form_(form) {}
  void ResetSession() override {
    TLogoutTargets targets{form_.Ctrl(), form_.Connection(), &form_.UIHandler(), SelectServerWindow()};
    shell::ResetSession(targets);
  }
  void CloseMainForm() override { form_.Close(); }

 private:
  TForm1& form_;
};

TExitWiring::TExitWiring(TForm1& form)
    : connection_(std::make_unique<Connection>(form)),
      disconnect_(std::make_unique<DisconnectWindow>()),
      host_(std::make_unique<Host>(form)) {
  base::SetService<seams::ConnectionWindows>(connection_.get());
  // The hud keeps its own when it installs one first.
  if (!base::ServiceSlot<seams::Hud>()) base::SetService<seams::Hud>(disconnect_.get());
  base::SetService<seams::TExitWindowHost>(host_.get());
}

TExitWiring::~TExitWiring() {
  Release<seams::TExitWindowHost>(host_.get());
  Release<seams::Hud>(disconnect_.get());
  Release<seams::ConnectionWindows>(connection_.get());
}

}  // namespace shell
