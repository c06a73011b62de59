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
    if (bar->TargetTeammateHead()) return;
  }
  manager.FieldLeftClick();
}

void FightRightClick(TFightManage& manager) {
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SetCommandButtons(false);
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
