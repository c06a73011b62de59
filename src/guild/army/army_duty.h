#pragma once
// The livelihood window (TQo_ArmyDuty): the local player's eight work skills,
// each with its level, its progress through the level as a text and an
// 80-pixel bar. It only shows; every paint reads the player's values.
#include <array>
#include <cstdint>
#include <string>

#include "widgets/windows/form.h"

namespace guild {

// One row: the progress text and the filled bar's width (-1: no bar, the
// level has no further total).
struct TDutyRow {
  std::string Text;
  int32_t BarWidth = -1;
};
inline constexpr int32_t kDutyBarWidth = 80;
// Experience below the level's total is shown as it is (a negative text)
// with an empty bar; the bar never passes its 80 pixels.
TDutyRow DutyRow(uint16_t level, uint32_t experience);

class TQo_ArmyDuty : public widgets::TQo_Form {
 public:
  static constexpr int32_t kLeft = 572, kTop = 0, kWidth = 228, kHeight = 435;
  static constexpr std::size_t kRows = 8;

  TQo_ArmyDuty();
  ~TQo_ArmyDuty() override;

  void Paint() override;

  // Rows 0..7: the main work, duties 1..4, production 1..2, duty 5.
  struct TSkill {
    uint16_t Level = 0;
    uint32_t Experience = 0;
  };
  static std::array<TSkill, kRows> Skills();

  std::array<int32_t, kRows> RowIcons{};
};

TQo_ArmyDuty* ArmyDuty();

}  // namespace guild
