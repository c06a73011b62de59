#pragma once
// The wide field's hint that a monster can be clicked to attack: the enemy
// it stands over, whether a click has already sent a command (the hint goes),
// and the view button's size it is placed by.
#include <cstdint>

namespace fight {

struct TFieldAttackHint {
  int32_t HintSlot = 0;  // also known as HintTargetSlot
  uint8_t ClickCommandSent = 0;
  int32_t ViewBtnWidth = 0, ViewBtnFrameHeight = 0;  // "Btn_View_3", three frames
};

}  // namespace fight
