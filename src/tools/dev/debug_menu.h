#pragma once
// The developer launcher (TYV_TestForm1: "測試", "除錯", "看圖" at the right
// edge) and the debug menu (TYV_DebugMenu): about forty buttons that open
// the other test panels and windows of other folders, set a pointer pick
// mode, and send test requests; its edit field names the cut-scene script
// "播放" plays. Each button needs the developer switch and, for most, a
// staff right of the own id.
#include <cstdint>
#include <functional>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace tools {

class TYV_TestForm1 : public widgets::TQo_Form {
 public:
  TYV_TestForm1();
  ~TYV_TestForm1() override;
  void TestClick();     // "測試": the developer panel shown or hidden (gate 50)
  void DebugClick();    // "除錯": the debug menu shown or hidden (gate 51)
  void PictureClick();  // "看圖": in a fight, the skill-list test with tag 46
  widgets::TQo_Button *TestButton = nullptr, *DebugButton = nullptr, *PictureButton = nullptr;
};

class TYV_DebugMenu : public widgets::TQo_Form {
 public:
  TYV_DebugMenu();
  ~TYV_DebugMenu() override;
  // The edit field follows the tools' text, which a click may have changed.
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }

  // The button of that caption (Big5), nullptr when there is none.
  widgets::TQo_Button* Button(const std::string& big5Caption) const;

  // ---- the menu's own buttons (16.136's call the plain actions)
  void ChestClick();                 // "關寶箱"
  void VolumeClick();                // "音量"
  void PickModeClick(uint8_t mode);  // "加入隊" 2, "Pk" 1, "觀戰" 3, "參戰" 4
  void LeaveTeamClick();             // "離隊"
  void PartnerClick();               // "增FNpc"
  void TaskClick();                  // "任務"
  void LogoutClick();                // "登出"
  void QuitClick();                  // "離開"
  // Shows the window when hidden, else hides it, without activating it.
  void ToggleWindow(const char* className, uint8_t right);

  widgets::TQo_Editor* ScriptEdit = nullptr;
  widgets::TQo_Button* DisbandButton = nullptr;  // "解散", hidden: nothing shows it

 private:
  widgets::TQo_Button* Add(const char* utf8, int32_t x, int32_t y, std::function<void()> click);
  std::vector<widgets::TQo_Button*> buttons_;
};

}  // namespace tools
