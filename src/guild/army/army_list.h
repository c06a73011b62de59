#pragma once
// The organisation member list (TQo_ArmyList): the member table five slots a
// page in its own order, each row's office, name, contribution, level and
// presence, and for officers the actions on a row (hand over, appoint or
// dismiss a deputy, expel, command); below, the player's own presence switch.
#include <array>
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace guild {

class TNB_OrganManage;

// The members the world-player table knows, the player himself counted
// first (so never below 1).
int32_t CountOnlineMembers();

class TQo_ArmyList : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kLeft = 510, kTop = 26, kWidth = 290, kHeight = 418;
  static constexpr int32_t kRows = 5;
  // The place in the table (slot 1 the leader) of the last deputy office a
  // row of page 0 shows.
  static constexpr int32_t kLastShownDeputySlot = 4;
  // Three deputies fill the offices the list lets the leader appoint to.
  static constexpr uint8_t kDeputiesFull = 3;

  TQo_ArmyList();
  ~TQo_ArmyList() override;

  void Show() override;
  void Paint() override;
  // The rows' presence and army type, and which action buttons each row shows.
  void Refresh();
  void PageRight();
  void PageLeft();
  // Tag: row x 10 + action (0 hand over, 1 appoint or dismiss, 2 expel, 3 command).
  void RowAction(int32_t Tag);
  // Tag 0 opens or closes the list of states; 1..3 choose online, away, busy.
  void StateClick(int32_t Tag);
  // The player's presence: 0 online, 1 away, 2 busy (the friends window's
  // state when it exists).
  uint8_t OwnPresence() const;

  uint8_t Page = 0;
  std::array<uint8_t, kRows> RowOnline{};
  std::array<uint8_t, kRows> RowArmyType{};
  uint8_t ActionRow = 0;
  std::array<widgets::TQo_FixedButton*, 4 * kRows> RowButtons{};
  std::array<widgets::TQo_FixedButton*, 4> StateButtons{};
  uint8_t StateListOpen = 0;
  widgets::TQo_FixedButton* LeftArrow = nullptr;
  widgets::TQo_FixedButton* RightArrow = nullptr;
  widgets::TQo_FixedButton* SmallClose = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;

 private:
  void SetOwnPresence(uint8_t state);
  // The member of the action row on the current page; 0 for none.
  uint32_t ActionMemberId() const;
  uint8_t presence_ = 0;
};

// The program's one member list; none before the windows are made.
TQo_ArmyList* ArmyList();

}  // namespace guild
