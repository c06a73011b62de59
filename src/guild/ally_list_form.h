#pragma once
// The alliance list window (TQo_AllyListForm): the organisations the server
// listed, each row its name, its alliance as seen from the own one, its
// size and its leader, with the leader's presence and the emblem beside it.
// The leader sees five rows and the switch, refresh and leave buttons, and
// invites by a double click; a member sees his own alliance's one row.
#include <cstdint>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace guild {

class TQo_AllyListForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kLeft = 100, kTop = 30, kWidth = 506;
  static constexpr int32_t kLeaderHeight = 332, kMemberHeight = 163;
  static constexpr int32_t kPanelX = 14, kPanelY = 62, kRowHeight = 36;
  static constexpr int32_t kListX = 41, kListY = 7;

  TQo_AllyListForm();
  ~TQo_AllyListForm() override;

  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  // Tag 0 the alliance switch, 1 asks for the list again, 2 leaves.
  void ButtonClick(int32_t Tag);
  void FillList();
  void UpdateButtons();
  void RowDblClick(int32_t Row);

  // The organisation of each row; rows name organisations by id, so a
  // list re-sorted under the window never points a row at another record.
  std::vector<int32_t> RowOrgs;
  std::vector<uint8_t> RowOnline;  // per row of the list
  std::vector<uint8_t> RowEmblem;  // per row: the emblem store has one
  bool LeaderLayout = false;
  widgets::TQo_panel* ListPanel = nullptr;
  widgets::TQo_SelectText* List = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_FixedButton* SwitchButton = nullptr;
  widgets::TQo_FixedButton* RefreshButton = nullptr;
  widgets::TQo_FixedButton* LeaveButton = nullptr;
  widgets::TQo_FixedButton* SmallClose = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
};

// The program's one alliance window; none before the windows are made.
TQo_AllyListForm* AllyListForm();

}  // namespace guild
