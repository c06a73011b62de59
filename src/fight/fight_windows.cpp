/*
 * Lets code outside the fight folder work its windows without holding pointers to them. A call
 * that acts on a window or on the fight manager fetches it through its accessor at that moment, so
 * no such pointer is kept here between calls. Slides, layouts and marks live in the windows
 * themselves. Two calls leave callbacks behind, the hot-key bar's drop functions and the companion
 * panel's links, and these run after the call that set them has returned.
 */
#include "fight/fight_windows.h"

#include <algorithm>
#include <utility>

#include "fight/autoplay/auto_play_form.h"
#include "fight/autoplay/auto_play_form_plus.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/method_key.h"
#include "fight/skills/npc_skill_study_form.h"
#include "fight/skills/skill_record_form.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_npc_form.h"
#include "fight/windows/outcome_panel.h"
#include "fight/windows/retreat_buttons.h"
#include "net/messages/fight/fight_messages.h"

namespace fight {

// ---- the skill windows

void DropSkillOnFightWindow(const widgets::TQo_GrBasic* target, uint16_t skill) {
  TWy_SkillRecordForm* record = SkillRecordWindow();
  if (const auto* key = dynamic_cast<const TZK_MethodKey*>(target)) {
    // OwnerWindow 1 routes the drop to the settings whose rows need the slot group as well as the
    // tag; for any other value the tag alone names the row.
    if (key->OwnerWindow != 1) {
      if (TZK_AutoPlayFormPlus* settings = AutoPlayFormPlus()) settings->DropSkill(key->Tag, skill);
    } else if (TAutoSlgPlayForm* settings = AutoSlgPlayForm()) {
      settings->DropSkill(key->SlotGroup, key->Tag, skill);
    }
  } else if (record && target == record->MemoryList) {
    // Only onto a row of the list: below its rows the drop stores nothing,
    // unlike a drop from the memory page's own list.
    const int32_t row = record->MemoryList->SelectedIndex();
    if (row >= 0 && row < 5) record->StoreSkill(row, skill);
  }
}

void SetHotKeySkillDrop(std::function<int32_t(const widgets::TQo_GrBasic*)> slotOf,
                        std::function<void(int32_t slot, uint16_t skill)> store) {
  SetHotKeySlotOf(std::move(slotOf));
  // The store outlives this call, so whatever it captures by reference has to live until a later
  // call replaces it.
  SkillDropReceivers().HotKey = std::move(store);
}

uint16_t StudyWindowSkill(const widgets::TQo_GrBasic& button) {
  const auto* form = dynamic_cast<const TSkillNpcStudyForm*>(button.TopForm());
  // Entry 0 of ShownSkill is never answered: with 10 entries, tags 1 to 9 are valid. The lower
  // bound also keeps a negative tag from turning into a huge index in the cast below.
  if (!form || button.Tag < 1 || button.Tag >= static_cast<int32_t>(form->ShownSkill.size())) return 0;
  return form->ShownSkill[static_cast<size_t>(button.Tag)];
}

// ---- the automatic-play windows

void ShowAutoPlayWindow() {
  if (TVX_AutoPlayForm* remote = AutoPlayWindow()) remote->Show();
}

void StopAutoPlay() {
  if (TVX_AutoPlayForm* remote = AutoPlayWindow()) remote->StopAutoPlay();
}

void ClearAutoPlayWander() {
  if (TVX_AutoPlayForm* remote = AutoPlayWindow()) remote->ClearWander();
}

void RememberAutoPlaySlotForReconnect() {
  if (TVX_AutoPlayForm* remote = AutoPlayWindow()) remote->RememberSlotForReconnect();
}

// ---- the battle bar

void ShowBattleBar() {
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SetVisible(1);
}

bool BattleBarShown() {
  const TWY_BattleMainForm* bar = BattleMainForm();
  return bar && bar->Visible;
}

void SlideBattleBarOut() {
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SetPanelSlide(2);
}

void BringInBattleBar() {
  TWY_BattleMainForm* bar = BattleMainForm();
  // Both halves count: a hidden bar with PanelSlide 1 is still slid in and shown, while a visible
  // one in slide 1 or 3 is left alone so that its slide is not started again.
  if (bar && !(bar->Visible && (bar->PanelSlide == 1 || bar->PanelSlide == 3))) {
    bar->SetPanelSlide(1);
    bar->Show();
  }
}

uint8_t BattleBarLayout() {
  const TWY_BattleMainForm* bar = BattleMainForm();
  // A caller cannot tell a missing bar from one whose Layout is 0.
  return bar ? bar->Layout : 0;
}

void ApplyBattleBarLayout(uint8_t layout) {
  TWY_BattleMainForm* bar = BattleMainForm();
  if (!bar) return;
  if (bar->Layout != layout) {
    // The file holds the new arrangement with the places as they are now.
    bar->Layout = layout;
    bar->SaveMethodButtons();
  }
  // Runs for an unchanged layout too, so passing the current value lays the bar out again without
  // a save. It has to follow the save, which must see the places before they are laid out anew.
  bar->SetLayout(layout, 0);
}

bool BattleBarMarksFighter() {
  const TWY_BattleMainForm* bar = BattleMainForm();
  return bar && std::any_of(bar->FighterTable.begin(), bar->FighterTable.end(),
                            [](const FighterRow& r) { return r.Bytes()[6] != 0; });
}

void ClearBattleBarFighterRecords() {
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->FighterTable.fill({});
}

// ---- the status panel's companion panel

widgets::TQo_GrBasic* MakeCompanionPanel(widgets::TQo_GrBasic* parent) {
  TFightManage* manager = FightManage();
  if (!manager || !parent) return nullptr;
  auto* panel = new THJ_BattleNpcForm(parent, *manager);
  // The battle bar answers for the rows, as for its own partner panels; the
  // bar is looked up at each call, it may come later than the panel.
  TBattleNpcLinks& links = panel->Links;
  links.SelectFighter = [](int32_t slot) {
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SelectFighter(slot);
  };
  links.FighterPresetFlag = [](int32_t slot) -> uint8_t {
    const TWY_BattleMainForm* bar = BattleMainForm();
    return bar ? bar->FighterPresetFlag(slot) : 0;
  };
  links.ClearFighterRow = [](int32_t slot) {
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->ClearFighterRow(slot);
  };
  // The manager is fetched again inside the link instead of captured, so without a manager or a
  // field the answer is false.
  links.CanCommandFighter = [](int32_t slot) {
    TFightField* field = FightManage() ? FightManage()->Field() : nullptr;
    return field && field->CanCommandFighter(slot);
  };
  links.CommandFighter = [](int32_t slot) {
    if (TFightField* field = FightManage() ? FightManage()->Field() : nullptr) {
      // The field is given the slot before the wanted one and then told to advance: for slot 3 it
      // gets 2 first. Swapping the two calls would advance from whichever fighter was current
      // before.
      field->SetCurrentFighter(slot - 1);
      field->AdvanceToNextFighter(true);
    }
  };
  return panel;
}

void SetCompanionPanelSlot(widgets::TQo_GrBasic* panel, int32_t slot) {
  // A null pointer or a widget of another class fails the cast and is left alone.
  if (auto* npc = dynamic_cast<THJ_BattleNpcForm*>(panel)) npc->Slot = slot;
}

// ---- the retreat buttons

bool AllSoldiersRetreated() {
  const THJ_SoldierRetreatBtnAry* army = RetreatButtons();
  return army && army->AllRetreat != 0;
}

void RetreatWholeArmy() {
  if (THJ_SoldierRetreatBtnAry* army = RetreatButtons()) army->RetreatAllClick();
}

void LeaveSpectating() {
  if (TFightManage* manager = FightManage()) {
    // OutcomePanel makes the panel on first use, so there is a place to keep the choice even if no
    // outcome was shown before.
    TFightForm1& panel = manager->OutcomePanel();
    panel.Outcome = 3;
    net::SendFightOutcome({1, panel.Outcome});
  }
}

}  // namespace fight
