#pragma once
// The fight skill-choice window (TWy_BattleSkillForm): the commanded
// fighter's five recent skills and all the skills it may choose, split by four
// tabs. Rows that cannot be used now are greyed or marked at every paint; a
// pick is checked in a fixed order and handed to the fight field, and a
// user-only skill completes the command at once. The recent lists of the
// player, the main partner and ten mercenaries live as long as the program.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
class TWy_ImgListItem;
}  // namespace widgets

namespace fight {

class TFightField;
class TFightHum;

// What the window asks of the command input and of the battle bar; the fight
// installer fills them in. Empty ones answer "usable" / nothing.
struct TBattleSkillLinks {
  // CheckSkillUsable of the checking fighter, no message: 0 usable.
  std::function<uint8_t(int32_t slot, uint16_t skill)> CheckSkill;
  // TFightField.CheckPartnerSkill: 0, 255 refused, 256 too far.
  std::function<int32_t(int32_t slot, uint16_t skill)> CheckPartnerSkill;
  // TFightField.IsSkillUsable: 1 when some target is in reach.
  std::function<uint8_t(int32_t slot, uint16_t skill)> IsSkillUsable;
  // TFightField.ValidateSkillChoice of the current fighter: 0 usable.
  std::function<uint8_t(int32_t slot, uint16_t skill)> ValidateSkillChoice;
  // TFightField.CheckCrystalSkill: true (with its notice) stops the pick.
  std::function<bool(uint16_t skill)> CheckCrystalSkill;
  // TFightField.ChooseSkill (skill, 1); the fighter's ChosenSkill tells.
  std::function<void(uint16_t skill)> ChooseSkill;
  std::function<void()> SelectDefaultCommand;
  // TFightHum.ClickAsTarget of the fighter in the slot.
  std::function<void(int32_t slot)> ClickAsTarget;
  // TWY_BattleMainForm.SetCommandButtons and the bar's selected fighter.
  std::function<void(bool shown)> SetCommandButtons;
  std::function<int32_t()> SelectedFighter;
};

class TWy_BattleSkillForm final : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 238, kHeight = 441;
  static constexpr uint16_t kBasicAttack = 10001, kWeaponAttack = 65535;
  TWy_BattleSkillForm();
  ~TWy_BattleSkillForm() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  void Show() override;
  void Toggle();

  void Reset();
  // The skill memory window brings its memories up to date and hands over,
  // by the commanded fighter's kind, the player's list, the main partner's or
  // the ten partner records.
  void LoadRecent();
  // A partner's or mercenary's recent list written back into the memory
  // records of every partner row holding that NPC, and saved.
  void StoreRecent(int32_t npcId);
  void FillAllSkills();
  void FillCategory(uint8_t category);
  void FillPlayerRecent();
  void FillPartnerRecent();
  void FillMercenaryRecent(int32_t npcId);
  void FillCloneRecent(int32_t slot);
  void NoteSkillUsed(uint16_t skill, int32_t slot);
  // Kind 1, 4 or 24 and Index 1..5; 10001 for an empty entry or anything else.
  uint16_t SkillOfSlot(uint8_t kind, int32_t npcId, int32_t index);
  int32_t MercenaryRecordOf(int32_t npcId);
  void ClearMercenaryRecord(int32_t npcId);
  uint16_t MercenarySkillOfSlot(int32_t npcId, int32_t index) const;
  void RefreshUsable();
  void PickFromList(int32_t row);
  void PickFromRecent(int32_t row);
  // A row dragged out of either list drops as one of the skill window's.
  void ArmSkillDrag();
  void SelectTab(int32_t tab);
  void ShowAllTab();
  void ShowCategoryTab(uint8_t category);
  void ButtonClick(int32_t tag);
  void PageUpClick();
  void PageDownClick();

  // ---- fields, in declaration order
  widgets::TQo_FixedButton* ArrowUp = nullptr;
  widgets::TQo_FixedButton* ArrowDown = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* CloseSmall = nullptr;
  widgets::TWy_ImgListItem* RecentList = nullptr;
  widgets::TWy_ImgListItem* SkillList = nullptr;
  int32_t ForbidPic = -1;                  // "Icon_Forbid_2"
  std::array<int32_t, 6> PlayerRecent{};   // 1..5, most recent first
  std::array<int32_t, 6> PartnerRecent{};  // 1..5
  struct TMercenaryRecord {
    int32_t NpcId = 0;  // 0: free
    int32_t Spare = 0;
    std::array<int32_t, 6> Skills{};  // 1..5
  };
  std::array<TMercenaryRecord, 11> MercenaryRecords{};  // 1..10
  uint16_t PlayerTopRow = 0, PartnerTopRow = 0;
  uint8_t PlayerModeByte = 0, PartnerModeByte = 0;
  std::array<widgets::TQo_FixedButton*, 5> TabButtons{};  // 1..4

  TBattleSkillLinks Links;

 private:
  TFightField* Field() const;
  TFightHum* Current() const;
  // The fighter whose skills a clone shows; the fighter itself otherwise.
  // (A fighter's PartnerRow is its MercenaryRow.)
  TFightHum* Checking() const;
  void AddSkillRow(widgets::TWy_ImgListItem& list, uint16_t skill, int32_t level, int32_t key, int32_t at = -1);
  void AddEquipSkills(int32_t slot);
  void FillRecentByKind();
  void MarkRow(widgets::TWy_ImgListItem& list, int32_t row, bool usable, bool forbid);
  void Pick(widgets::TWy_ImgListItem& list, int32_t row, bool fromList);
  void DrawHint() override;
  TPoint mouse_{-1, -1};
};

// The one instance while it exists; nullptr otherwise.
TWy_BattleSkillForm* BattleSkillWindow();
// The window as the window set-up makes it, its links answered by the
// running fight's field and the battle bar.
widgets::TQo_GrBasic* MakeBattleSkillWindow();

}  // namespace fight
