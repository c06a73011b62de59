#pragma once
// The two older mini-map windows: KP_TMiniMapForm for maps built of tiles
// and KP_TMiniMapForm_World for world scenes. Neither draws a map; the
// frame makes both invisible every frame, so one shown is seen for that
// frame only. The short memory mode makes neither.
#include <cstdint>

#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
}

namespace navigation {

class TNavigation;

class KP_TMiniMapForm : public widgets::TQo_Form {
 public:
  static constexpr uint16_t kHiddenScene = 12533;

  explicit KP_TMiniMapForm(TNavigation& owner);
  ~KP_TMiniMapForm() override;

  widgets::TWindowRole WindowRole() const override { return widgets::TWindowRole::MiniMap; }
  void Show() override;
  void Paint() override;
  void RightMouseUp(uint8_t, int32_t, int32_t) override {}

  int32_t FrameWidth = 0, FrameHeight = 0;
  widgets::TQo_FixedButton* MinimiseButton = nullptr;  // made hidden, never shown
  uint8_t Minimised = 0;

 private:
  TNavigation& owner_;
};

class KP_TMiniMapForm_World : public widgets::TQo_Form {
 public:
  explicit KP_TMiniMapForm_World(TNavigation& owner);
  ~KP_TMiniMapForm_World() override;

  // Its drawing switch is never set: nothing is drawn.
  void Paint() override {}
  void RightMouseUp(uint8_t, int32_t, int32_t) override {}

 private:
  TNavigation& owner_;
};

}  // namespace navigation
