#pragma once
// The soldier making of the own city under the selected barracks: the
// soldier in the making, the time left and how many wait. It only draws what
// the city manager holds. Created hidden once and reached through its global.
#include <cstdint>

#include "widgets/windows/form.h"

namespace city {

class TStructManage;

// The soldier in the making's bar, 47 pixels when done.
void DrawSoldierBar(const TStructManage& m, int32_t x, int32_t y);

class TMakeSoldierForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 140, kHeight = 163;
  TMakeSoldierForm();
  ~TMakeSoldierForm() override;
  void Place();
  // The three figures as drawn: percent (99 at most), minutes left, waiting.
  struct TFigures {
    int32_t Percent = 0, MinutesLeft = 0, Waiting = 0;
  };
  TFigures Figures() const;
  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
};

TMakeSoldierForm* MakeSoldierForm();

}  // namespace city
