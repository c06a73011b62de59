/*
 * Offers the main form to other code as service objects placed in a service set. The developer
 * switches and the ask-box lookup keep a reference to the form and read its panels and windows at
 * each call, so the form must outlive them, and a panel made after the installation is still
 * found.
 */
#include "shell/frame/shell_seams.h"

#include <memory>

#include "seams/shell.h"
#include "seams/shell_developer.h"
#include "shell/frame/main_form.h"
#include "shell/windows/change_password_form.h"
#include "widgets/boxes/talk_msg_form.h"

namespace shell {

namespace {

// The developer panel's switches; before the panel exists, the form's defaults.
class TDeveloperSwitches final : public seams::DeveloperSwitches {
 public:
  explicit TDeveloperSwitches(TForm1& form) : form_(form) {}
  bool Checked(Box box) override {
    const TDebugPanel* panel = form_.DebugPanel;
    if (!panel) return seams::DeveloperSwitches::Checked(box);
    const TDebugSwitches& s = panel->Switches;
    switch (box) {
      case Box::ChkOldLocate:
        return s.ChkOldLocate;
      case Box::ChkSecFix:
        return s.ChkSecFix;
      case Box::ChkThirdFix:
        return s.ChkThirdFix;
      case Box::CheckBox1:
        return s.CheckBox1;
      case Box::CheckBox2:
        return s.CheckBox2;
      case Box::CheckBox3:
        return s.CheckBox3;
    }
    // Reached only by a Box value that has no case above.
    return false;
  }
  uint8_t WalkOrFlyTag() override { return form_.DebugPanel ? form_.DebugPanel->Switches.WalkOrFlyTag : 0; }
  uint8_t DebugSwitch(uint8_t number) override {
    // Switches are numbered from 1 but stored from 0: number 4 reads element 3, while 0 and 5
    // answer 0 instead of reading outside the array.
    return number >= 1 && number <= 4 ? form_.Ctrl().DebugSwitches[number - 1u] : 0;
  }
  TPoint PictureTestOffset() override {
    if (!form_.DebugPanel) return {};
    const auto& upDowns = form_.DebugPanel->Switches.UpDowns;
    return {upDowns[0], upDowns[1]};
  }
  void ToggleDebugPanel() override { form_.ToggleDebugPanel(); }
  void ShowSkinChooser() override {
    if (widgets::TQo_GrBasic* skins = form_.Windows().SkinWindow) skins->Show();
  }
  void HideTeleportPanel() override {
    if (form_.TeleportPanel && form_.TeleportPanel->Visible) form_.TeleportPanel->Hide();
  }

 private:
  TForm1& form_;
};

}  // namespace

void InstallShellSeams(base::ServiceSet& seams, TForm1& form) {
  // One object is given under four service types, so they all work on the same state.
  seams.Own<seams::MainForm, seams::RoadShell, seams::ShellFiles, RoadForm>(std::make_unique<TMainFormSeam>(form));
  // The box is looked up when a question is asked, not now. The cast gives null when there is no
  // ask box or it is of another class.
  seams.Own<TChangePasswordLinks>(std::make_unique<TAskBoxLinks>(
      [&form] { return dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(form.Windows().AskBox()); }));
  seams.Own<seams::DeveloperSwitches>(std::make_unique<TDeveloperSwitches>(form));
}

}  // namespace shell
