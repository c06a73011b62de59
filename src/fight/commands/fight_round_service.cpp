/*
 * Answers the command round's seam by passing each call on to the battle bar, the skill windows or
 * the current field. Nothing is cached: the window or field is looked up on every call, so the
 * service can be installed before a fight and outlive it. When the piece is absent, commands do
 * nothing and questions get a neutral answer such as 0, false or the basic attack.
 * ProgramRoundWindows and ProgramBarLinks give the same answers as callbacks, so a changed rule
 * here usually belongs there too.
 */
#include "fight/commands/fight_round_service.h"

#include <memory>

#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "fight/skills/skill_record_form.h"
#include "fight/skills/skill_windows.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_skill_form.h"
#include "seams/fight_round.h"

namespace fight {
namespace {

// Null both without a manager and while the manager has no field, so callers need one test only.
TFightField* Field() {
  TFightManage* manager = FightManage();
  return manager ? manager->Field() : nullptr;
}

class TFightRoundService final : public seams::FightRound {
 public:
  // ---- the battle bar
  void SelectFighter(int32_t slot) override {
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SelectFighter(slot);
  }
  int32_t SelectedFighter() override {
    const TWY_BattleMainForm* bar = BattleMainForm();
    // Zero and negative values of BarFighter both come back as 0, which callers can read as no
    // fighter selected.
    return bar && bar->BarFighter > 0 ? bar->BarFighter : 0;
  }
  void SetCommandButtons(bool shown) override {
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SetCommandButtons(shown);
  }
  uint8_t FighterPresetFlag(int32_t slot) override {
    const TWY_BattleMainForm* bar = BattleMainForm();
    return bar ? bar->FighterPresetFlag(slot) : 0;
  }
  int32_t FighterPreset(int32_t slot, int32_t which) override {
    const TWY_BattleMainForm* bar = BattleMainForm();
    return bar ? bar->FighterPreset(slot, which) : 0;
  }
  // The bar's open sub-panels are its two automatic-mode menus.
  void ClearPendingPanel() override {
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->CloseAutoMenus();
  }
  // Slot 0 is the bar's empty selection, so closing the input is the same as selecting nobody.
  void CloseCommandInput() override { SelectFighter(0); }
  bool BarShown() override {
    const TWY_BattleMainForm* bar = BattleMainForm();
    return bar && bar->Visible;
  }

  // ---- the skill windows
  void CloseSkillWindows() override { HideBattleSkillWindow(); }
  uint16_t RecentSkillOf(int32_t slot, int32_t n) override {
    TWy_BattleSkillForm* window = BattleSkillWindow();
    const TFightField* field = Field();
    // The window keeps its skills by kind and id rather than by slot, so the slot must first be
    // turned into a fighter of the current field.
    const TFightHum* f = field ? field->Fighter(slot) : nullptr;
    if (!window || !f) return TWy_BattleSkillForm::kBasicAttack;
    return window->SkillOfSlot(static_cast<uint8_t>(f->Kind), static_cast<int32_t>(f->Id), n);
  }
  void NoteSkillUsed(uint16_t skill, int32_t slot) override {
    if (TWy_BattleSkillForm* window = BattleSkillWindow()) window->NoteSkillUsed(skill, slot);
  }
  void SetPlayerModeByte(uint8_t mode) override {
    if (TWy_BattleSkillForm* window = BattleSkillWindow()) window->PlayerModeByte = mode;
  }
  void SetPartnerModeByte(uint8_t mode) override {
    if (TWy_BattleSkillForm* window = BattleSkillWindow()) window->PartnerModeByte = mode;
  }
  void ToggleBattleSkillWindow() override {
    if (TWy_BattleSkillForm* window = BattleSkillWindow()) window->Toggle();
  }
  void HideBattleSkillWindow() override {
    // Hide is reached only for a visible window, so repeated calls have no further effect.
    if (TWy_BattleSkillForm* window = BattleSkillWindow(); window && window->Visible) window->Hide();
  }
  uint16_t RememberedSkill(int32_t slot) override {
    TWy_SkillRecordForm* memory = SkillRecordWindow();
    const TFightField* field = Field();
    const TFightHum* f = field ? field->Fighter(slot) : nullptr;
    return memory && f ? memory->MemoryPowerSkill(*f) : 0;
  }

  // ---- the field's command input
  void SetCurrentFighter(int32_t slot) override {
    if (TFightField* field = Field()) field->SetCurrentFighter(slot);
  }
  uint8_t FighterRowClass(int32_t slot) override {
    const TFightField* field = Field();
    return field ? field->FighterRowClass(slot) : 0;
  }
  bool ChooseSkill(uint16_t skill) override {
    TFightField* field = Field();
    if (!field) return false;
    // The field may turn the skill down without saying so, hence the choice is read back: true
    // means the current fighter now really holds this skill.
    field->ChooseSkill(skill, true);
    const TFightHum* current = field->CurrentFighter();
    return current && current->ChosenSkill == skill;
  }
  void ClickAsTarget(int32_t slot) override {
    TFightField* field = Field();
    // An empty slot gives a null fighter and the click is dropped.
    if (TFightHum* target = field ? field->Fighter(slot) : nullptr) field->ClickAsTarget(*target);
  }
  void SendPowerForm() override {
    if (TFightField* field = Field()) field->PowerFormCommand(field->CurrentSlot);
  }
  void FinishCommandInput() override {
    if (TFightField* field = Field()) field->FinishCommandInput();
  }
  std::optional<uint8_t> WatchedSide() override {
    const TFightField* field = Field();
    // A TurnSide of 0 means no side to watch and becomes an empty optional, so a caller can't take
    // 0 for a side.
    if (!field || field->TurnSide == 0) return std::nullopt;
    return static_cast<uint8_t>(field->TurnSide);
  }
  bool EntryFlag() override {
    const TFightField* field = Field();
    return field && field->EntryFlag != 0;
  }
  void ClearEntryFlag() override {
    if (TFightField* field = Field()) field->EntryFlag = 0;
  }
};

}  // namespace

void InstallFightRoundSeams(base::ServiceSet& seams) {
  // The service set takes ownership of the service.
  seams.Own<seams::FightRound>(std::make_unique<TFightRoundService>());
}

}  // namespace fight
