#include "fight/fight_screen.h"

#include "actors/human.h"
#include "fight/autoplay/auto_play_form.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_windows.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_organ.h"
#include "fight/windows/battle_skill_form.h"
#include "platform/clock.h"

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
