#pragma once
// A group of choices drawn without a skin: a framed box with its caption and
// one row per choice, exactly one of them chosen. A press on a row chooses
// it, then OnClick fires.
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/component.h"

namespace widgets {

class TQo_RadioGroup : public TQo_Component {
 public:
  TQo_RadioGroup(TQo_GrBasic* AParent, const std::string& Big5Caption, std::vector<std::string> Big5Items, int32_t AX,
                 int32_t AY, int32_t AW);

  void Paint() override;
  bool HitTest(int32_t PX, int32_t PY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  // The choice is made on the press; the release adds nothing.
  void MouseUp(uint8_t, int32_t, int32_t) override {}
  // The row under a screen point; -1 off the rows.
  int32_t ItemAt(int32_t ScreenY) const;

  std::vector<std::string> Items;
  int32_t ItemIndex = 0;
  static constexpr int32_t kTitle = 18, kRow = 18;
};

}  // namespace widgets
