#pragma once
// The weapon bank (TQo_ArmyWeaponBank): the organisation's seven weapon
// stocks, taken out by kind and amount (39/52) and put in from the carried
// bag (39/53). The amount boxes keep their texts between uses.
#include <array>
#include <cstdint>
#include <string>

#include "guild/donations/donate_item.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace guild {

class TQo_ArmyWeaponBank : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kLeft = 378, kTop = 0, kWidth = 422, kHeight = 325;
  static constexpr std::size_t kSlots = 50;
  // A deposit carries the selected slots among the first 25 only.
  static constexpr std::size_t kDepositSlots = 25;
  static constexpr std::size_t kWeapons = 7;

  TQo_ArmyWeaponBank();
  ~TQo_ArmyWeaponBank() override;

  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void Paint() override;
  void SetColor(TColor AColor) override;

  // Only organisation weapons are offered.
  void LoadBag();
  void ToggleSlot(int32_t n);
  // 39/52: {kind, amount} for each box holding a number, then every box "0";
  // an amount past 16 bits refuses the take-out with a notice.
  void Withdraw();
  // 39/53: the selected slots among 1..25; they stay selected.
  void Deposit();

  std::array<TQo_DonateItem*, kSlots + 1> Slots{};  // 0 unused
  std::array<widgets::TQo_Editor*, kWeapons> AmountEditors{};
  widgets::TQo_FixedButton* WithdrawButton = nullptr;
  widgets::TQo_FixedButton* DepositButton = nullptr;
  widgets::TQo_FixedButton* SmallClose = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
};

// The icon numbers of weapon kinds 1..7 ("icon_" + number + "s").
inline constexpr std::array<int32_t, 7> kWeaponIcons = {36964, 36967, 36966, 36961, 36960, 36963, 36962};

TQo_ArmyWeaponBank* ArmyWeaponBank();

}  // namespace guild
