#pragma once
// A check box drawn without a skin: a small box, ticked or not, and its
// caption. A click (a left press and release on it) flips it, then OnClick
// fires.
#include <cstdint>
#include <string>

#include "widgets/component.h"

namespace widgets {

class TQo_CheckBox : public TQo_Component {
 public:
  TQo_CheckBox(TQo_GrBasic* AParent, const std::string& Big5Caption, int32_t AX, int32_t AY, int32_t AW,
               bool AChecked = false);

  void Paint() override;
  bool HitTest(int32_t PX, int32_t PY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;

  uint8_t Checked = 0;
  uint8_t Pressed = 0;
  static constexpr int32_t kHeight = 16, kBox = 12;
};

}  // namespace widgets
