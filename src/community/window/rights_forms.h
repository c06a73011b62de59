#pragma once
// The organisation rights dialogs of the community window's member page:
// TVX_setauthorityForm grants or withdraws the ticked members' rights (39/16)
// and appoints or dismisses a vice leader (39/14, 39/11); TVX_MYauthorityForm
// shows the player's own rights.
#include <array>
#include <cstdint>

#include "widgets/windows/form.h"

namespace widgets {
class TQo_Editor;
class TQo_FixedButton;
}  // namespace widgets

namespace community {

class TVX_setauthorityForm : public widgets::TQo_Form {
 public:
  TVX_setauthorityForm();
  ~TVX_setauthorityForm() override;

  // Filled from Selection every time.
  void Show() override;
  // The vice-leader box is there exactly while one member is ticked.
  void Paint() override;
  void Toggle();
  // Only a right the player may give: right 1 the leader's, rights 2..5
  // their holders'.
  void ToggleRight(int32_t right);
  void ToggleViceLeader();
  // 39/16 for each ticked member in record order; for one member ticked by
  // the leader, 39/14 or 39/11 after it.
  void Confirm();

  // The one ticked member's record, or minus the number ticked.
  int32_t Selection = 0;
  std::array<uint8_t, 6> RightStates{};  // [1..5]
  uint8_t ViceLeader = 0;
  widgets::TQo_Editor* NameBox = nullptr;
  std::array<widgets::TQo_FixedButton*, 6> RightBoxes{};  // [1..5]
  widgets::TQo_FixedButton* ViceLeaderBox = nullptr;
};

class TVX_MYauthorityForm : public widgets::TQo_Form {
 public:
  TVX_MYauthorityForm();
  ~TVX_MYauthorityForm() override;

  // Marks only for rights 2 and 5 and for a vice leader's place.
  void Show() override;
  void Toggle();

  widgets::TQo_Editor* NameBox = nullptr;
  std::array<widgets::TQo_FixedButton*, 6> RightMarks{};  // [1..5]
  widgets::TQo_FixedButton* ViceLeaderMark = nullptr;
};

// The program's dialogs; nullptr before the set-up made them.
TVX_setauthorityForm* SetRightsForm();
TVX_MYauthorityForm* MyRightsForm();

}  // namespace community
