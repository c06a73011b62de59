#pragma once
// TWy_SkillForm ("特技 [Ctrl+S]"): the skills of the player or one of his
// partners by tab, with levels, costs, category and experience. Outside a
// fight a skill that acts on a person is armed as a pending use: the cursor
// changes and the next click on a person sends 51/1. Skills are dragged from
// the list onto hot-key slots and the automatic-battle keys.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/windows/form.h"

namespace items {
class TQo_DragItem;
}

namespace fight {

class TFightField;

class TWy_SkillForm : public widgets::TQo_FixedForm {
 public:
  TWy_SkillForm();
  ~TWy_SkillForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;

  void FillList(int32_t tab);
  void AddSkillRow(uint16_t skill, uint8_t level);
  void ShowTab(int32_t tab);
  void SelectTab(int32_t tab);
  void SwitchCharacter(int32_t tag);
  void OpenSkillMemory();
  // The skill tree view.
  void OpenSkillTree();
  void PickSkill(int32_t row);
  void ArmSkillDrag();
  void DropSkill(items::TQo_DragItem& drag, widgets::TQo_GrBasic* target);
  void PageUp();
  void PageDown();
  // The pending use cleared with the cursor back to normal, or (a right
  // release on the surface) cleared only.
  void CancelPending();
  void ClearPending();
  // Also known as PickTarget: the click on a person completes the pending use.
  void UsePendingSkill(uint8_t targetKind, uint32_t targetId, uint32_t targetOwnerId);
  void Reset();
  // Attribute 110 changed: the current tab again while shown.
  void Refill();
  // Page and page count of the list at 7 rows a page.
  static std::array<int32_t, 2> PageOf(int32_t topRow, int32_t rows);

  // ---- widgets
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* CloseSmall = nullptr;
  widgets::TQo_FixedButton* ArrowUp = nullptr;
  widgets::TQo_FixedButton* ArrowDown = nullptr;
  widgets::TQo_FixedButton* PrevCharacter = nullptr;
  widgets::TQo_FixedButton* NextCharacter = nullptr;
  std::array<widgets::TQo_FixedButton*, 7> TabButtons{};  // 1..6
  std::array<widgets::TQo_FixedButton*, 9> RowButtons{};  // 1..8, kept hidden
  widgets::TWy_ImgListItem* SkillList = nullptr;
  widgets::TQo_FixedButton* SkillTreeButton = nullptr;

  // ---- fields
  struct TRow {
    uint16_t Skill = 0;
    uint8_t Level = 0;
  };
  std::vector<TRow> Rows;            // by list row
  std::vector<uint16_t> RowOfSkill;  // by skill id: its row + 1, 0 when not listed
  uint8_t ShownCharacter = 0;
  uint16_t TopRow = 0;
  struct TPendingSkill {
    int32_t Skill = 0;  // 0 nothing pending
    uint8_t User = 0;   // 0 the player, 1..4 a partner number
    uint8_t TargetKind = 0;
    int32_t TargetId = 0;
    int32_t TargetOwnerId = 0;
  } PendingSkill;
  int32_t CurrentTab = 1;

 private:
  void AddEquipSkills(uint8_t row);
  // The pick in a fight: the fight's checks, then the current fighter's command.
  void PickInFight(TFightField& field, uint16_t skill);
  void Arm(int32_t skill);
  void DrawSelected();
};

}  // namespace fight
