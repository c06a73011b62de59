#pragma once
// The main form's developer panel (TabControl2) with its teleport panel
// (Panel4), drawn with the program's own widgets. It opens only for a player
// whose settings switch DeveloperMode on; its switches are read by the parts
// of the program they steer.
#include <array>
#include <cstdint>

#include "widgets/button.h"
#include "widgets/editor.h"
#include "widgets/form.h"

namespace shell {

class TForm1;

// The panel's check boxes and scroll bars as the form starts them.
struct TDebugSwitches {
  bool ChkUseSoft = true;   // "軟體畫法"
  bool ChkSmallMap = true;  // "Load小地圖": scene entry loads the small map
  bool ChkOldLocate = false, ChkSecFix = true, ChkThirdFix = true, ChkFourFix = false;
  bool CheckBox1 = false;  // "80%"
  bool HJ_ShowRobot = false;
  bool WyChk_Protocol = false;
  std::array<uint8_t, 4> ScrollBars{0, 0, 0, 10};  // ScrollBar1..ScrollBar4 (the clouds' value)
};

// Panel4: a scene number and a map point to go to.
class TTeleportPanel : public widgets::TQo_Form {
 public:
  TTeleportPanel();
  void btTwinkleClick();       // "Go": the world's teleport, hidden when it went
  void btnTwinkleCancelClick();  // "Cancle"
  widgets::TQo_Editor* SceneNumEditor = nullptr;
  widgets::TQo_Editor* MapXEditor = nullptr;
  widgets::TQo_Editor* MapYEditor = nullptr;
  widgets::TQo_Button* GoButton = nullptr;
  widgets::TQo_Button* CancelButton = nullptr;
};

class TDebugPanel : public widgets::TQo_Form {
 public:
  // Hidden, at (10, 50).
  TDebugPanel(TForm1& form, TTeleportPanel& teleport);

  void Button35Click();  // "戰": the fight request 11/250, no payload
  void Button11Click();  // "障": the map's developer overlays
  void Button58Click();  // 800 x 600
  void Button59Click();  // 1024 x 748
  void Button44Click();  // "X"
  void ChkSmallMapClick();
  void TeleportClick();  // shows Panel4

  TDebugSwitches Switches;
  widgets::TQo_Button* Button35 = nullptr;
  widgets::TQo_Button* Button11 = nullptr;
  widgets::TQo_Button* Button58 = nullptr;
  widgets::TQo_Button* Button59 = nullptr;
  widgets::TQo_Button* Button44 = nullptr;
  widgets::TQo_Button* ChkSmallMap = nullptr;
  widgets::TQo_Button* TeleportButton = nullptr;

 private:
  widgets::TQo_Button* AddButton(const char* utf8, int32_t x, int32_t y, void (TDebugPanel::*handler)());
  void ShowSmallMapState();

  TForm1& form_;
  TTeleportPanel& teleport_;
};

}  // namespace shell
