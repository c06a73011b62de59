#pragma once
// The stage window family: TPF_StageForm (two instances: the information
// window, mode 2, and the mission window, mode 3), whose content is drawn by
// a separate sub-window per mode laid over it and kept above it; the tab
// button that never raises its window; the help-mode overlay and the loading
// panel.
#include <cstdint>

#include "missions/mission_calls.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
}

namespace missions {

// A fixed button whose press never activates its top-level window.
class TPF_TabBtn : public widgets::TQo_FixedButton {
 public:
  TPF_TabBtn(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h);
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
};

class TPF_StageForm : public widgets::TQo_Form {
 public:
  static constexpr uint8_t kTeleport = 1, kInformation = 2, kMission = 3, kDungeonSummary = 4;
  static constexpr int32_t kWidth = 395, kHeight = 486;
  // The first instance made is the information window, the second the
  // mission window.
  TPF_StageForm();
  ~TPF_StageForm() override;

  void Paint() override;
  void Show() override;
  void Hide() override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;

  void Toggle();
  void InfoTabClick();
  void MissionTabClick();
  void DungeonTabClick();
  bool IsInfoShown() const { return Visible && Mode == kInformation; }
  void SetBackground(const char* picture);

  uint8_t Mode = kInformation;
  TPF_TabBtn *MissionTab = nullptr, *DungeonTab = nullptr;
  TPF_TabBtn *CloseButton = nullptr, *OkButton = nullptr, *CloseSmallButton = nullptr;

 private:
  // The sub-window of the mode shown (Show, so it follows), the others of the
  // mode's list hidden.
  void ShowModeSubWindow();
  void HideOtherSubWindows();
};

// The two instances, while they exist.
TPF_StageForm* StageInfoWindow();
TPF_StageForm* StageMissionWindow();

// The local player is a team's member, not its leader (team state 2).
bool TeamMember();
// The refusals of a request that moves the player, each true when it
// refuses: teleporting barred (with its own notice); a team's member
// ("隊員無法使用", 1000 ms); both in that order.
bool TeleportRefused();
bool TeamMemberRefused();
inline bool MoveRefused() { return TeleportRefused() || TeamMemberRefused(); }

// A sub-window's Show: it takes its owner's place and size first.
void FollowOwner(widgets::TQo_GrBasic& sub, const widgets::TQo_GrBasic* owner);

// A dungeon window's mission or information tab: it hides, the mission
// window takes its place, shows and runs the tab.
void ReturnToStage(widgets::TQo_GrBasic& from, bool information);

// A fixed form: the overlay covers the whole screen, where a movable form
// would keep itself above the chat bar.
class TPF_HelpModeForm : public widgets::TQo_FixedForm {
 public:
  TPF_HelpModeForm();
  ~TPF_HelpModeForm() override;
  void LeaveClick();
  widgets::TQo_FixedButton* LeaveButton = nullptr;
};
TPF_HelpModeForm* HelpModeForm();

class TPF_LoadingForm : public widgets::TQo_Form {
 public:
  TPF_LoadingForm();
  ~TPF_LoadingForm() override;
  void Show() override;
  void Paint() override;
  int32_t Frame = 0;
  double FrameStamp = 0;  // milliseconds of the tick counter
  int32_t PictureWidth = 0, FrameHeight = 0;
};
TPF_LoadingForm* LoadingForm();

// 88/8 (the loading panel), 88/5 kind 3 (its end) and 88/9 (the help-mode
// overlay's end).
void RegisterStageHandlers(net::TFConnect& connect);

}  // namespace missions
