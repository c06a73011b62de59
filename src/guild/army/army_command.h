#pragma once
// The command window (TQo_ArmyCommand): an officer sets two marks of one
// member, the task-master mark and the army type (39/16 through the
// manager). It acts on the member-table slot it was opened with and shows
// the marks again only when opened next.
#include <array>
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace guild {

class TQo_ArmyCommand : public widgets::TQo_Form {
 public:
  static constexpr int32_t kLeft = 510, kTop = 0, kWidth = 150, kHeight = 240;
  // Slots 1..4 (the leader and the deputies) carry no task-master mark.
  static constexpr int32_t kLastOfficeSlot = 4;
  static constexpr int32_t kAbsentMs = 6000;

  TQo_ArmyCommand();
  ~TQo_ArmyCommand() override;

  void OpenFor(int32_t slot);
  void UpdateButtons();
  // 0 flips the task-master mark, 1 asks for the next army type.
  void CommandClick(int32_t Tag);
  void Paint() override;

  int32_t Slot = 0;
  std::array<widgets::TQo_FixedButton*, 2> CommandButtons{};
};

TQo_ArmyCommand* ArmyCommand();

}  // namespace guild
