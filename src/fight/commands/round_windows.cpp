/*
 * Builds two sets of callbacks: one lets the round drive the battle bar and the skill-choice
 * window, the other lets the bar reach the field, the skill-choice window and the skill memory.
 * The callbacks capture nothing and look up their window or field at each call, so they can be
 * made before a fight and kept after it. An absent piece turns a command into nothing and a
 * question into a neutral answer. TFightRoundService answers the same questions through the seam,
 * so keep the two in step.
 */
#include "fight/field/round_windows.h"

#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_record_form.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_skill_form.h"

namespace fight {
namespace {

// One null result covers both a missing manager and a manager without a field.
TFightField* Field() {
  TFightManage* manager = FightManage();
  return manager ? manager->Field() : nullptr;
}

// Shared by CloseSkillWindows and HideBattleSkillWindow, so both leave an already hidden window
// alone.
void HideSkillChoice() {
  if (TWy_BattleSkillForm* window = BattleSkillWindow(); window && window->Visible) window->Hide();
}

}  // namespace

TRoundWindows ProgramRoundWindows() {
  TRoundWindows w;
  w.SelectFighter = [](int32_t slot) {
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SelectFighter(slot);
  };
  w.SelectedFighter = [] {
    const TWY_BattleMainForm* bar = BattleMainForm();
    // Anything not above 0 is reported as 0, meaning no fighter is selected.
    return bar && bar->BarFighter > 0 ? int32_t{bar->BarFighter} : 0;
  };
  w.SetCommandButtons = [](bool shown) {
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SetCommandButtons(shown);
  };
  // The return type is spelled out because the conditional with a plain 0 would otherwise make the
  // lambda return int.
  w.FighterPresetFlag = [](int32_t slot) -> uint8_t {
    const TWY_BattleMainForm* bar = BattleMainForm();
    return bar ? bar->FighterPresetFlag(slot) : 0;
  };
  w.FighterPreset = [](int32_t slot, int32_t which) {
    const TWY_BattleMainForm* bar = BattleMainForm();
    return bar ? bar->FighterPreset(slot, which) : 0;
  };
  w.ClearPendingPanel = [] {
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->CloseAutoMenus();
  };
  w.CloseCommandInput = [] {
    // Selecting slot 0 empties the bar, which ends the input.
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SelectFighter(0);
  };
  w.BarShown = [] {
    const TWY_BattleMainForm* bar = BattleMainForm();
    return bar && bar->Visible;
  };
  w.CloseSkillWindows = HideSkillChoice;
  w.RecentSkillOf = [](int32_t slot, int32_t n) -> uint16_t {
    TWy_BattleSkillForm* window = BattleSkillWindow();
    const TFightField* field = Field();
    const TFightHum* f = field ? field->Fighter(slot) : nullptr;
    // With no window or no fighter in the slot the basic attack is the answer, so the caller
    // always gets a skill number.
    if (!window || !f) return TWy_BattleSkillForm::kBasicAttack;
    return window->SkillOfSlot(static_cast<uint8_t>(f->Kind), static_cast<int32_t>(f->Id), n);
  };
  w.NoteSkillUsed = [](uint16_t skill, int32_t slot) {
    if (TWy_BattleSkillForm* window = BattleSkillWindow()) window->NoteSkillUsed(skill, slot);
  };
  w.SetPlayerModeByte = [](uint8_t mode) {
    if (TWy_BattleSkillForm* window = BattleSkillWindow()) window->PlayerModeByte = mode;
  };
  w.SetPartnerModeByte = [](uint8_t mode) {
    if (TWy_BattleSkillForm* window = BattleSkillWindow()) window->PartnerModeByte = mode;
  };
  return w;
}

TBarLinks ProgramBarLinks() {
  TBarLinks l;
  l.FighterRowClass = [](int32_t slot) -> uint8_t {
    const TFightField* field = Field();
    return field ? field->FighterRowClass(slot) : 0;
  };
  l.ChooseSkill = [](uint16_t skill) {
    TFightField* field = Field();
    if (!field) return false;
    // The field can refuse the skill silently; comparing the current fighter's choice afterwards
    // tells the bar whether it was taken.
    field->ChooseSkill(skill, true);
    const TFightHum* current = field->CurrentFighter();
    return current && current->ChosenSkill == skill;
  };
  l.ClickAsTarget = [](int32_t slot) {
    TFightField* field = Field();
    if (TFightHum* target = field ? field->Fighter(slot) : nullptr) field->ClickAsTarget(*target);
  };
  l.SetCurrentFighter = [](int32_t slot) {
    if (TFightField* field = Field()) field->SetCurrentFighter(slot);
  };
  l.FinishCommandInput = [] {
    if (TFightField* field = Field()) field->FinishCommandInput();
  };
  // The optional must be named as the return type, since nullopt and a byte are different types
  // and could not be deduced together. TurnSide 0 gives the empty optional.
  l.WatchedSide = []() -> std::optional<uint8_t> {
    const TFightField* field = Field();
    if (!field || field->TurnSide == 0) return std::nullopt;
    return static_cast<uint8_t>(field->TurnSide);
  };
  l.EntryFlag = [] {
    const TFightField* field = Field();
    return field && field->EntryFlag != 0;
  };
  l.SendPowerForm = [] {
    // The command is for whichever fighter is current at the click; PowerFormCommand itself drops
    // a slot outside the field or an unused one.
    if (TFightField* field = Field()) field->PowerFormCommand(field->CurrentSlot);
  };
  l.ToggleBattleSkillWindow = [] {
    if (TWy_BattleSkillForm* window = BattleSkillWindow()) window->Toggle();
  };
  l.HideBattleSkillWindow = HideSkillChoice;
  l.RememberedSkill = [](int32_t slot) -> uint16_t {
    TWy_SkillRecordForm* memory = SkillRecordWindow();
    const TFightField* field = Field();
    const TFightHum* f = field ? field->Fighter(slot) : nullptr;
    // 0 means no remembered skill, also when the memory window or the fighter is absent.
    return memory && f ? memory->MemoryPowerSkill(*f) : 0;
  };
  return l;
}

}  // namespace fight
