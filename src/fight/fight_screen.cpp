/*
 * Passes the main form's frame steps, clicks and window resets on to the fight manager, its field
 * and the fight windows. The field comes from the manager given in and the windows from accessors
 * asked at each call; both may be null, and then only the steps that need them are skipped.
 * Nothing is kept here between calls. A click may touch both sides, the battle bar being served
 * before the manager's own click handling.
 */
#include "fight/fight_screen.h"

#include "actors/persons/human.h"
#include "fight/autoplay/auto_play_form.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_form.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_organ.h"
#include "fight/windows/battle_skill_form.h"
#include "fight/windows/judge_panels.h"
#include "platform/system/clock.h"

namespace fight {

bool InFight(const TFightManage& manager) {
  const actors::THuman* local = manager.LocalPlayer();
  return local && local->FightState != 0;
}

void FreeFightField(TFightManage& manager) {
  if (manager.Field()) manager.FightEnd();
}

void FieldFrame(TFightManage& manager) {
  // Stored before the field is looked up, so the manager's tick count also moves on while there is
  // no field.
  manager.FrameTicks = platform::GetClock().TickCount();
  if (TFightField* field = manager.Field()) {
    field->TickFighters();
    field->BuildAutoCommand();
    field->Frame();
    if (TBattleOrganForm* organ = BattleOrganForm()) organ->ApplyAutoModes();
  }
}

void FieldOverlays(TFightManage& manager) {
  if (TFightField* field = manager.Field()) {
    field->DrawLateOverlays();
    manager.ShowHoveredFighter();
  }
}

void DrawFieldDimming(TFightManage& manager) {
  if (TFightField* field = manager.Field()) field->DrawDimming();
}

void FightLeftClick(TFightManage& manager) {
  if (TWY_BattleMainForm* bar = BattleMainForm()) {
    bar->CloseAutoMenus();
    bar->WhisperTeammateHead();
    // A head picked as the target uses up the click; without this return the field would act on
    // the same click too.
    if (bar->TargetTeammateHead()) return;
  }
  manager.FieldLeftClick();
}

namespace {

bool AnyFighterActing(const TFightField& field) {
  // Slots count from 1 and kFighterSlots is the exclusive end; a fighter counts here when it is
  // both Used and Acting.
  for (int32_t slot = 1; slot < kFighterSlots; ++slot)
    if (const TFightHum* f = field.Fighter(slot); f && f->Used && f->Acting) return true;
  return false;
}

}  // namespace

void FightRightClick(TFightManage& manager) {
  manager.EndTargetLock();
  TFightField* field = manager.Field();
  if (field) field->SelectDefaultCommand();
  if (TWY_BattleMainForm* bar = BattleMainForm()) {
    bar->SetCommandButtons(true);
    if (field && field->CurrentFighter()) bar->ApplyButtonPictures(field->CurrentSlot);
  }
  if (field) {
    if (field->CurrentFighter()) {
      field->CenterCameraOn(1, static_cast<uint32_t>(field->CurrentSlot));
    } else if (const actors::THuman* local = manager.LocalPlayer(); local && !AnyFighterActing(*field)) {
      // FindFighterSlot's 0 means not found and leaves the view alone; a result of 4 centres on
      // slot 4.
      if (const int32_t own = field->FindFighterSlot(local->Id, 1))
        field->CenterCameraOn(1, static_cast<uint32_t>(own));
    }
  }
  // Runs even with no field or bar, after the steps above have read the current fighter.
  manager.FieldRightClick();
}

void BattleBarFollow(int32_t x, int32_t y) {
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->DragButtonTo(x, y);
}

void BlinkJudgePanel() {
  if (THJ_BattleJudgeCdnForm* judge = JudgePanel(); judge && judge->Visible) judge->SetBlink(2);
}

bool SkillUsePending() {
  const TWy_SkillForm* w = SkillWindow();
  // No window and a Skill of 0 both mean that nothing is pending.
  return w && w->PendingSkill.Skill != 0;
}

void CancelPendingSkill() {
  if (TWy_SkillForm* w = SkillWindow()) w->CancelPending();
}

void ClearPendingSkill() {
  if (TWy_SkillForm* w = SkillWindow()) w->ClearPending();
}

void ToggleSkillWindow() {
  if (TWy_SkillForm* w = SkillWindow()) w->Toggle();
}

void RefreshSkillWindows() {
  if (TWy_SkillForm* w = SkillWindow()) w->Refill();
}

void ResetBattleSkillWindow() {
  if (TWy_BattleSkillForm* window = BattleSkillWindow()) window->Reset();
}

void ResetSkillWindow() {
  if (TWy_SkillForm* w = SkillWindow()) w->Reset();
}

void RefreshBattleMainWindow() {
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->LoadMethodButtons();
}

void ReloadAutoPlaySettings() {
  if (TVX_AutoPlayForm* remote = AutoPlayWindow()) {
    remote->LoadSdFile();
    remote->LoadSettings();
  }
}

void ResetBattleOrganisation() {
  if (TBattleOrganForm* organ = BattleOrganForm()) organ->ClearData();
}

void ResetSiegeAutoPlay() {
  if (TAutoSlgPlayForm* w = AutoSlgPlayForm()) w->ResetSettings();
}

}  // namespace fight
