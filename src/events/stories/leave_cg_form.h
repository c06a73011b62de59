#pragma once
// The leave window of a story scene (TLeaveCGForm): one button that ends the
// scene, offered only while the scene waits for a click.
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace events {

class TLeaveCGForm final : public widgets::TQo_Form {
 public:
  TLeaveCGForm();
  ~TLeaveCGForm() override;
  // Hides itself while no scene is open or a list runs, shows itself again
  // when the lists have run out.
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  // The screen-wide window lets every press but its button's through to the
  // story's lumps.
  bool HitTest(int32_t PX, int32_t PY) override;
  widgets::TQo_FixedButton* LeaveButton = nullptr;
};

// The window made last and still alive; nullptr while there is none.
TLeaveCGForm* LeaveCGForm();
// The window-set maker of its entry.
widgets::TQo_GrBasic* MakeLeaveCGForm();

}  // namespace events
