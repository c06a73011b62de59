#pragma once
// TQK_MethodBtn: the player picks one of the battle bar's two command-button
// arrangements and ticks one box. OK applies the arrangement to the bar and,
// when it changed, saves it with the bar's fourteen button places in the
// player's MethodBtn file. The system window's button toggles it.
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace hud {

class TQK_MethodBtn : public widgets::TQo_FixedForm {
 public:
  TQK_MethodBtn();
  ~TQK_MethodBtn() override;

  void Paint() override;
  // The option follows the bar's arrangement; the box its committed value.
  void Show() override;
  void ChooseOption(int32_t Tag);
  void RefreshOptions();
  void ToggleCheck();
  void Apply();
  void Toggle();
  // At every scene entry of the player.
  void ResetCheck();

  bool Option = true;  // arrangement 1
  uint8_t EditedCheck = 0, CommittedCheck = 0;
  widgets::TQo_FixedButton* OkButton = nullptr;
  widgets::TQo_FixedButton* OptionBoxes[3] = {};  // 1, 2
  widgets::TQo_FixedButton* CheckBox = nullptr;
};

TQK_MethodBtn* MethodBtnForm();

}  // namespace hud
