#pragma once
// The main form's developer panel (TabControl2) with its teleport panel
// (Panel4), drawn with the program's own widgets. It opens only for a player
// whose settings switch DeveloperMode on; its switches are read by the parts
// of the program they steer.
#include <array>
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace shell {

class TForm1;

// The panel's check boxes, scroll bars and up-downs as the form starts them.
struct TDebugSwitches {
  bool ChkUseSoft = true;   // "軟體畫法": the picture database draws in software
  bool ChkSmallMap = true;  // "Load小地圖": scene entry loads the small map
  bool ChkOldLocate = false, ChkSecFix = true, ChkThirdFix = true, ChkFourFix = false;
  bool CheckBox1 = false;  // "80%"
  bool CheckBox2 = false, CheckBox3 = false;
  bool HJ_ShowRobot = false;
  std::array<uint8_t, 4> ScrollBars{0, 0, 0, 10};  // ScrollBar1..ScrollBar4 (the clouds' value)
  std::array<int32_t, 4> UpDowns{};                // ZK_UpDown1..ZK_UpDown4, -200..200
  uint8_t WalkOrFlyTag = 0;                        // PF_WalkOrFly: 1 walk, 0 fly
};

// Panel4: a scene number and a map point to go to.
class TTeleportPanel : public widgets::TQo_Form {
 public:
  TTeleportPanel();
  void btTwinkleClick();         // "Go": the world's teleport, hidden when it went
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

  void Paint() override;

  // ---- buttons, named by their controls
  void Button4Click();   // "清除": the log memo emptied
  void Button17Click();  // "斷線更新"
  void Button1Click();   // "SendToSer": the material reference window
  void Button6Click();   // "身": the player's figure number from Edit1
  void Button3Click();   // "隊": the team dump
  void Button11Click();  // "障": the map's developer overlays
  void Button14Click();  // "徑": the third debug switch
  void Button40Click();  // the first debug switch
  void Button50Click();  // "Slg": the fourth debug switch
  // "1".."14", "16": a screen transition; "1" and "2" first take a still
  // picture away when one is shown.
  void TransitionClick(uint8_t kind);
  void Button28Click();        // "狀態": the developer counter 0..4 to the memo
  void Button29Click();        // "透明"
  void Button30Click();        // "顛倒"
  void Button31Click();        // "壓扁"
  void Button32Click();        // "膨脹"
  void Button35Click();        // "戰": the fight request 11/250, no payload
  void Button41Click();        // "放大"
  void Button42Click();        // "縮小"
  void Button44Click();        // "X"
  void Wy_LightTestClick();    // "H"
  void btnMakeThingClick();    // "製"
  void Button45Click();        // "圖": the picture names' index checked
  void Button46Click();        // "星"
  void Button47Click();        // "星2"
  void Button52Click();        // "村": the scene's village title, staff right 51
  void Button55Click();        // "勝敗"
  void Button38Click();        // the warehouse menu
  void Button43Click();        // "家"
  void PetChoseClick();        // "排課": the partner chooser shown or hidden
  void Button51Click();        // "B$G"
  void PF_WalkOrFlyClick();    // "飛?" / "走?"
  void Button54Click();        // "修測"
  void Button57Click();        // "支線"
  void Button58Click();        // 800 x 600
  void Button59Click();        // 1024 x 748
  void Button33Click();        // the fight-action test body
  void WyBtn_ProtocolClick();  // "協定": the protocol copy sent again
  void TeleportClick();        // shows Panel4
  void btn_SwitchFormClick();  // shows the skin chooser

  // ---- the other controls
  void ScrollBarChange(int index, int32_t position);  // ScrollBar1..4 as 0..3
  void UpDownChanging(int index, int32_t position);   // ZK_UpDown1..4 as 0..3
  void Edit3Change();
  void Edit4Change();
  // A check box by its caption's control; the protocol box is the
  // connection's.
  enum class Box : uint8_t {
    ChkUseSoft,
    ChkSmallMap,
    ChkOldLocate,
    ChkSecFix,
    ChkThirdFix,
    ChkFourFix,
    CheckBox1,
    CheckBox2,
    CheckBox3,
    HJ_ShowRobot,
    WyChk_Protocol
  };
  void CheckBoxClick(Box box);
  bool Checked(Box box) const;
  widgets::TQo_Button* CheckBox(Box box) { return boxes_[static_cast<size_t>(box)]; }

  TDebugSwitches Switches;
  uint8_t DeveloperCounter = 0;  // Button28's, read by nothing else
  // The captioned controls the tests press.
  widgets::TQo_Button* Button35 = nullptr;
  widgets::TQo_Button* Button11 = nullptr;
  widgets::TQo_Button* Button58 = nullptr;
  widgets::TQo_Button* Button59 = nullptr;
  widgets::TQo_Button* Button44 = nullptr;
  widgets::TQo_Button* ChkSmallMap = nullptr;
  widgets::TQo_Button* TeleportButton = nullptr;
  widgets::TQo_Button* PF_WalkOrFly = nullptr;
  widgets::TQo_Button* Button52 = nullptr;
  widgets::TQo_Button* Wy_LightTest = nullptr;      // "H"
  widgets::TQo_Button* btn_SwitchForm = nullptr;    // a picture button, no caption
  widgets::TQo_Editor* Edit1 = nullptr;             // "12"
  widgets::TQo_Editor* Edit3 = nullptr;             // "0"
  widgets::TQo_Editor* Edit4 = nullptr;             // "0"
  widgets::TQo_Editor* Wy_TestLightVal1 = nullptr;  // "S10247"
  widgets::TQo_Editor* Wy_TestLightVal2 = nullptr;  // "50"
  widgets::TQo_Editor* edMakeThing = nullptr;       // "38034"

 private:
  widgets::TQo_Button* AddButton(const char* utf8, int32_t x, int32_t y, int32_t w, void (TDebugPanel::*handler)());
  widgets::TQo_Button* AddAction(int32_t x, int32_t y, int32_t w, const std::string& caption,
                                 std::function<void()> action);
  widgets::TQo_Editor* AddEditor(int32_t x, int32_t y, int32_t w, const char* text);
  void AddRows();
  void ShowBoxState(Box box);
  void ToggleSwitch(size_t index);
  void TestValueChange(widgets::TQo_Editor& edit, uint8_t which);
  void DrawLabel(int32_t x, int32_t y, const std::string& big5);

  TForm1& form_;
  TTeleportPanel& teleport_;
  std::array<widgets::TQo_Button*, 11> boxes_{};
};

// The fight-action test body of Button33: 50/1 with fixed fields, then two
// random bytes.
std::string FightActionTestBody();

}  // namespace shell
