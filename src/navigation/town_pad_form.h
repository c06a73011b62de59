#pragma once
// TTownmarkForm: eight arrows in a ring that pan the cut-scene player's own
// map while one is held. The window set-up makes it; nothing shows it.
#include <array>
#include <cstdint>

#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
}

namespace navigation {

class TTownmarkForm : public widgets::TQo_FixedForm {
 public:
  TTownmarkForm();

  void Paint() override;
  void ArrowDown(int32_t tag);
  void ArrowClick();

  std::array<widgets::TQo_FixedButton*, 9> ArrowButtons{};  // 1..8
  uint8_t PressedArrow = 0;
};

}  // namespace navigation
