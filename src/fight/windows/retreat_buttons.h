#pragma once
// The army retreat buttons (THJ_SoldierRetreatBtnAry): in a siege fight a
// small menu at the mouse for one of the player's soldiers orders it, its
// army kind or all soldiers to retreat, or opens the town tactic window. The
// server's retreat notices (90/26..28) mark the soldiers that already retreat;
// the marks last one fight.
#include <array>
#include <cstdint>

#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace widgets {
class TQo_FixedButton;
}

namespace fight {

class TFightField;

// The army kind of a soldier by its id: 1..5, 0 for any other id.
uint8_t ArmyKind(int32_t id);

class THJ_SoldierRetreatBtnAry final : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kButtonW = 67, kButtonH = 25;
  THJ_SoldierRetreatBtnAry();
  ~THJ_SoldierRetreatBtnAry() override;

  // Hides itself when no fight field exists.
  void Paint() override;

  // Slots 1..100 only: the menu opens at the mouse for that soldier.
  void OpenFor(int32_t Slot);
  void Reset();
  void RetreatOneClick();
  void RetreatArmyClick();
  void RetreatAllClick();
  void TacticClick();
  // 90/26, 90/27, 90/28; a body without its cell is malformed (it faults).
  void RevSoldierRetreat(const net::BodyReader& body);
  void RevArmyRetreat(const net::BodyReader& body);
  void RevAllRetreat(const net::BodyReader& body);

  // ---- fields, in declaration order
  widgets::TQo_FixedButton* RetreatOne = nullptr;
  widgets::TQo_FixedButton* RetreatArmy = nullptr;
  widgets::TQo_FixedButton* RetreatAll = nullptr;
  widgets::TQo_FixedButton* Tactic = nullptr;
  widgets::TQo_FixedButton* Cancel = nullptr;
  std::array<uint8_t, 101> RetreatMarks{};  // slots 1..100
  uint8_t AllRetreat = 0;
  std::array<uint8_t, 6> ArmyMarks{};  // kinds 1..5
  uint8_t Soldier = 0;

 private:
  TFightField* Field() const;
  // The soldier's cell sent with 90/15 or 90/16.
  void SendRetreat(uint8_t sub);
};

// The one instance while it exists; nullptr otherwise.
THJ_SoldierRetreatBtnAry* RetreatButtons();

// The handlers of 90/26..28; nothing while the buttons are not made.
void RegisterRetreatMessages(net::TFConnect& connect);

}  // namespace fight
