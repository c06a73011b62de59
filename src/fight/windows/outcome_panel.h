#pragma once
// The in-fight outcome panel (TFightForm1, "請選擇輸贏狀況...."): win, lose,
// escape, end of watching and the seat toggle. Made once, hidden; in play it
// serves through its Outcome and MedalSlot bytes, which the battle bar, the
// chat bar and the victory-medal question set before 11/0, 11/1 and 23/106
// are sent.
#include <cstdint>

#include "widgets/windows/form.h"

namespace widgets {
class TQo_Button;
class TQo_FixedButton;
class TQo_Memo;
}  // namespace widgets

namespace fight {

class TFightManage;

class TFightForm1 final : public widgets::TQo_Form {
 public:
  static constexpr int32_t kPanelW = 220, kPanelH = 133;
  static constexpr int32_t kMinimizeOffsetX = 50, kMinimizeOffsetY = 25;
  TFightForm1(TFightManage& manager, int32_t screenWidth);

  void WinClick();
  void LoseClick();
  void EscapeClick();
  void EndWatchClick();
  // The victory-medal question's OK and Cancel.
  void MedalConfirmed();
  void MedalCancelled();
  void SeatClick();
  void ToggleMinimize();

  // ---- fields, in order
  uint8_t Outcome = 0;  // 1 win, 2 lose, 3 escape
  int32_t PanelW = kPanelW, PanelH = kPanelH;
  int32_t MinimizeOffsetX = kMinimizeOffsetX, MinimizeOffsetY = kMinimizeOffsetY;
  widgets::TQo_Button* WinButton = nullptr;
  widgets::TQo_Button* LoseButton = nullptr;
  widgets::TQo_Button* EscapeButton = nullptr;
  widgets::TQo_Button* SeatButton = nullptr;
  widgets::TQo_Button* EndWatchButton = nullptr;
  widgets::TQo_FixedButton* MinimizeButton = nullptr;
  widgets::TQo_Memo* Prompt = nullptr;
  uint8_t MedalSlot = 0;
  // The fight the medal question was asked in (the manager's FightEndCount).
  uint32_t MedalFight = 0;
  uint8_t Minimized = 0;
  uint8_t SeatOn = 1;

 private:
  // The fighters' performances end before an outcome is declared.
  void EndPerformances();
  // 11/sub with the panel's outcome byte.
  void SendOutcome(uint8_t sub);
  void FullLayout();
  TFightManage& manager_;
};

}  // namespace fight
