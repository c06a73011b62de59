#pragma once
// Three developer windows: the launcher of tool windows (TKX_TestForm1), the
// widget test form (TKV_TestForm1) and the city-building test panel
// (TBuildTestForm).
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/lists/combo_box.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace tools {

class TKX_TestForm1 : public widgets::TQo_Form {
 public:
  TKX_TestForm1();
  // Shows (gate given) a window of another folder by its class.
  void ShowTool(const char* className, uint8_t right);
  void ToggleTool(const char* className);
  // The tilted-view flag stepped 0, 1, 2, 0 and shown: "2D", "3D-1", "2D-2".
  void ViewModeClick();
  widgets::TQo_Button* ViewModeButton = nullptr;
};

class TKV_TestForm1 : public widgets::TQo_Form {
 public:
  TKV_TestForm1();
  // "加能量" 2, "減能量" 3: the player's route continued from that step.
  void RouteStepClick(uint8_t step);
  widgets::THJ_ComboBox* Combo = nullptr;
};

class TBuildTestForm : public widgets::TQo_Form {
 public:
  TBuildTestForm();
  void Paint() override;
  void CitySend(uint8_t sub);  // 92/sub, group and sub only
  void NextClick();            // "Next": the main bar's other layout
  void SiegeClick();           // "測戰鬥"
  void ShowPeopleClick();      // "顯示人" / "不秀人"
  void TaxClick();             // "稅收"
  void DisasterClick();        // "災難": the city's typhoon from (46, 46) to (46, 32)
  void RouteClick();           // "派兵"
  void SiteClick();            // "搶城"
  widgets::TQo_Button* ShowPeopleButton = nullptr;
  widgets::TQo_Editor *SceneEdit = nullptr, *TargetEdit = nullptr, *SpareEdit = nullptr;
};

}  // namespace tools
