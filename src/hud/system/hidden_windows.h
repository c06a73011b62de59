#pragma once
// Windows the loading makes and registers but nothing ever shows: the option
// and channel windows, whose switches live in option_switches.h, and seven
// small windows of the same module whose behaviour nothing reads.
#include <string>
#include <utility>

#include "widgets/windows/form.h"

namespace hud {

class THiddenWindow : public widgets::TQo_FixedForm {
 public:
  explicit THiddenWindow(std::string ClassName) {
    Name = std::move(ClassName);
    Draggable = 0;
    Visible = 0;
    SetSize(0, 0);
  }
};

}  // namespace hud
