#include "hud/hud_seams.h"

#include <memory>
#include <optional>

#include "actors/hum_manage.h"
#include "actors/human.h"
#include "fight/skills/skill_info_popup.h"
#include "hud/system_settings.h"
#include "hud/time_effect_status_form.h"
#include "items/role_window_seams.h"
#include "platform/log.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "seams/shell_files.h"

namespace hud {
namespace {

uint32_t LocalPlayerId() {
  actors::THumManage* people = actors::HumManage();
  return people ? static_cast<uint32_t>(people->LocalPlayer().Id) : 0;
}

class THudSeam final : public seams::Hud {
 public:
  // The disconnect window is the shell's exit window.
  void SetDisconnectText(const std::string& big5) override { base::Service<seams::RoadShell>().SetExitReason(big5); }
  void SetDisconnectButton(net::DisconnectButton button, bool shown) override {
    base::Service<seams::RoadShell>().SetExitButtonShown(button, shown);
  }
  void ShowDisconnect() override { base::Service<seams::RoadShell>().ShowExitWindow(); }
  void ResetPlayerWindows() override { items::ResetRoleWindows(); }
  // The timed-effect strip: emptied by the scene windows' reset, emptied and
  // shown with the main screen, hidden with the main panels.
  void ResetTimedEffectStatus() override {
    if (TTimeEffectStatusForm* strip = TimeEffectStatus()) strip->ClearEffects();
  }
  void RefreshTimedEffectStatus() override {
    if (TTimeEffectStatusForm* strip = TimeEffectStatus()) {
      strip->ClearEffects();
      strip->Show();
    }
  }
  void HideTimedEffectStatus() override {
    if (TTimeEffectStatusForm* strip = TimeEffectStatus()) strip->Hide();
  }
  // Of the system window only the automatic-reconnection switch is held (by
  // the main form): read at every scene entry, written when automatic play
  // starts. A switch read on writes the connection file again.
  void ReloadSystemSettings(int32_t /*slot*/) override {
    platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
    if (!files) return;
    const std::optional<bool> on = ReadAutoReconnect(*files, LocalPlayerId());
    if (!on) return;
    seams::ShellFiles& shell = base::Service<seams::ShellFiles>();
    shell.SetAutoReconnect(*on);
    if (*on) shell.SaveReconnectFile();
  }
  void SaveSystemSettings() override {
    platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
    const uint32_t id = LocalPlayerId();
    if (files && id != 0 && !SaveAutoReconnect(*files, id, base::Service<seams::ShellFiles>().AutoReconnectOn()))
      platform::LogWarning("system settings: not saved");
  }
  // The skill-tree windows' pop-ups are drawn by the fight's skill windows.
  void ShowSkillTreeButton(widgets::TQo_GrBasic& button) override { fight::ShowTreeSkillInfo(button, false); }
  void ShowSkillTreeView(widgets::TQo_GrBasic& view) override { fight::ShowTreeSkillInfo(view, true); }
};

}  // namespace

void InstallHudSeams(base::ServiceSet& seams) { seams.Own<seams::Hud>(std::make_unique<THudSeam>()); }

}  // namespace hud
