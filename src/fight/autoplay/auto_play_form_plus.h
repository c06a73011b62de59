#pragma once
// TZK_AutoPlayFormPlus: the two-role automatic-battle settings, one record
// for the player (tab 1) and one shared by all partners (tab 2), with a
// third page of information. Nothing in the program shows it; its records
// reach the player through Apply (the remote-play start and the settings
// file) and come back through LoadFromPlayer.
#include <array>
#include <cstdint>

#include "player/player.h"
#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
class TQo_Editor;
}  // namespace widgets

namespace fight {

class TZK_MethodKey;

// Slots of the window's keys, their Tags.
inline constexpr int32_t kPlusDefaultSlots = 2, kPlusFaintSlot = 9;

class TZK_AutoPlayFormPlus : public widgets::TQo_FixedForm {
 public:
  TZK_AutoPlayFormPlus();
  ~TZK_AutoPlayFormPlus() override;

  void Show() override;
  void Hide() override;
  // The editors are read while the window is shown.
  void FramePass(widgets::TQo_HInputDevice& device) override;

  void Apply();
  void LoadFromPlayer();
  void ResetSettings();
  void ShowPage(int32_t tab);
  void CheckModified();
  // Slots 1..2 default, 3..5 conditional, 6..8 healing, 9 faint.
  void DropSkill(int32_t slot, uint16_t id);
  void DropItem(int32_t slot, uint16_t id);

  void OptionClick(int32_t n);
  void ThresholdModeClick();
  void TargetClick(int32_t slot);
  void ClearKey(TZK_MethodKey& key);
  void CycleKey(TZK_MethodKey& key);

  // The record of tab 1 (the player) or 2 (the partners).
  player::RecAutoFightSetPlus& TabRecord(int32_t tab) { return Records[tab == 2 ? 1 : 0]; }

  std::array<player::RecAutoFightSetPlus, 2> Records{};  // the player's, the partners'
  int32_t Tab = 1;
  uint8_t Modified = 0;
  int32_t LastCharacterId = 0;

  std::array<widgets::TQo_FixedButton*, 4> TabButtons{};      // 1..3
  std::array<widgets::TQo_FixedButton*, 7> OptionBoxes{};     // 1..6
  std::array<TZK_MethodKey*, 10> Keys{};                      // 1..9
  std::array<widgets::TQo_FixedButton*, 10> TargetButtons{};  // 3..9
  std::array<widgets::TQo_Editor*, 3> ThresholdEditors{};
  widgets::TQo_FixedButton* ThresholdModeButton = nullptr;

 private:
  void ShowSlot(int32_t slot);
  void StoreSlot(int32_t slot, uint8_t kind, int32_t id);
  bool SkillAccepted(int32_t slot, uint16_t id);
  bool ItemAccepted(int32_t slot, uint16_t id);
  bool OwnsSkill(uint16_t id);
  void ReadEditors();
  player::TPlayer* Player() const;
};

TZK_AutoPlayFormPlus* AutoPlayFormPlus();

}  // namespace fight
