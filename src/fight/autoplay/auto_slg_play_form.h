#pragma once
// TAutoSlgPlayForm: the per-role automatic-battle plans (the player and each
// partner row): two default attacks, three conditional actions with a target
// option, three healing rows, seven options and the stand and target modes.
// The window edits a private copy of every role's record and writes them
// into the player only on OK. It shows only beside the remote-play window.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "player/player.h"
#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
class TQo_Editor;
}  // namespace widgets

namespace fight {

class TZK_MethodKey;

// What the settings windows reach of the automatic-play files, set by their
// owner: the adv file saved on OK (failures are the saver's to swallow).
struct TAutoBattleHooks {
  std::function<void()> SaveAdvFile;
};
TAutoBattleHooks& AutoBattleHooks();

// The three pseudo-actions and the ids that need no ownership.
inline constexpr int32_t kNormalAttack = 10001, kWaitAction = 60021, kEscapeAction = 60041;

// The hint of an action on a key: kind 2 a skill ("普通攻擊", "待機", "逃跑"
// for the pseudo-actions, else the name, " SP:" and the fixed cost), kind 1
// an item with its HP/SP effects; empty when there is nothing to describe.
std::string DescribeAction(uint8_t kind, int32_t id);
// Whether a conditional slot holding content `procKind` whose skill has
// target kind `targetKind` may take target option 1..3.
bool TargetOptionAllowed(uint8_t procKind, uint8_t targetKind, uint8_t option, bool partner);

class TAutoSlgPlayForm : public widgets::TQo_FixedForm {
 public:
  TAutoSlgPlayForm();
  ~TAutoSlgPlayForm() override;

  void Show() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  bool PassesWhileHidden() const override { return true; }
  void Paint() override;

  // ---- called from the remote-play window, the files and the partner list
  void Toggle();
  void ApplySettings();   // OK
  void RevertSettings();  // Cancel
  void LoadFromPlayer();
  void RefreshRole();
  void ResetSettings();
  void ForgetPartner(uint32_t npcId);
  void CheckModified();

  // ---- drops, by the key's row group and Tag
  void DropDefaultSkill(int32_t slot, uint16_t id);
  void DropProcSkill(int32_t slot, uint16_t id);
  void DropHealSkill(int32_t slot, uint16_t id);
  void DropHealItem(int32_t slot, uint16_t id);
  void RefuseItem();
  void DropSkill(uint8_t group, int32_t slot, uint16_t id);
  void DropItem(uint8_t group, int32_t slot, uint16_t id);

  // ---- the window's own controls
  void SwitchRole(int32_t tag);
  void OptionClick(int32_t n);
  void StandModeClick();
  void TargetModeClick();
  void TargetButtonClick(int32_t n);
  void TargetChoiceClick(int32_t option);
  void TrackTargetChoices(int32_t mouseX, int32_t mouseY);
  void ClearKey(TZK_MethodKey& key);
  void CycleKey(TZK_MethodKey& key);

  // The window's record of a role (partner number, 0 the player); null for a
  // number without a partner row.
  player::RecAutoFightSet* RoleRecord(uint8_t number);

  uint8_t CurrentRole = 0;  // partner number, 0 the player
  int32_t LastCharacterId = 0;
  uint8_t Modified = 0;
  bool ChoicesOpen = false;
  int32_t ChoiceSlot = 0;
  int32_t ChoiceX = 0, ChoiceY = 0;                                         // the target button the choices belong to
  TPoint Mouse{};                                                           // as the last frame saw it
  std::array<player::RecAutoFightSet, player::kPartnerRows + 1> Records{};  // 0 the player, rows 1..10

  std::array<widgets::TQo_FixedButton*, 8> OptionBoxes{};  // 1..7
  std::array<TZK_MethodKey*, 3> DefaultKeys{}, ProcKeys{}, HealKeys{};
  std::array<widgets::TQo_FixedButton*, 3> TargetButtons{}, TargetChoices{};
  std::array<widgets::TQo_Editor*, 3> ThresholdEditors{};
  widgets::TQo_FixedButton* OkButton = nullptr;
  widgets::TQo_FixedButton* CancelButton = nullptr;
  widgets::TQo_FixedButton* StandModeButton = nullptr;
  widgets::TQo_FixedButton* TargetModeButton = nullptr;

 private:
  bool ShowKey(TZK_MethodKey& key, uint8_t kind, bool clear, int32_t picture, int32_t id);
  void StoreProcSlot(int32_t slot, uint8_t kind, bool clear, int32_t id);
  void StoreHealSlot(int32_t slot, uint8_t kind, bool clear, int32_t id);
  bool CheckOwnedSkill(uint16_t id);
  bool CheckHealAction(int32_t slot, uint8_t kind, int32_t id, int32_t picture);
  void ShowAction(TZK_MethodKey& key, uint8_t kind, int32_t id, bool healForm);
  void ShowModes();
  player::TPlayer* Player() const;
};

// The one window of the program, or null.
TAutoSlgPlayForm* AutoSlgPlayForm();

}  // namespace fight
