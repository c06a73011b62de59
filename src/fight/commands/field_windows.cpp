/*
 * Builds the callbacks through which the field drives the judge panel, the retreat buttons, the
 * fighter menus and the partner skill window. Those that use a window look it up when called and
 * do nothing while it is absent, so the set can be built before the windows are.
 */
#include "fight/field/field_windows.h"

#include "fight/commands/fighter_commands.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/npc_skill_form.h"
#include "fight/windows/judge_panels.h"
#include "fight/windows/retreat_buttons.h"

namespace fight {

TFieldWindows ProgramFieldWindows() {
  TFieldWindows w;
  w.FieldMade = [] {
    if (THJ_BattleJudgeCdnForm* judge = JudgePanel()) judge->SetVisible(0);
  };
  w.FieldEnding = [] {
    if (THJ_SoldierRetreatBtnAry* retreat = RetreatButtons()) retreat->Hide();
    if (THJ_BattleJudgeCdnForm* judge = JudgePanel()) judge->SetBlink(0);
  };
  // Inside the lambda the name still means the namespace function, not the member being assigned.
  w.HideFighterMenus = [] { HideFighterMenus(); };
  w.FieldEnded = [] {
    if (THJ_BattleJudgeCdnForm* judge = JudgePanel()) judge->NewFight();
    if (THJ_SoldierRetreatBtnAry* retreat = RetreatButtons()) retreat->Reset();
  };
  w.HidePartnerSkills = [] {
    if (TQo_NPCSkillForm* partnerSkills = NpcSkillWindow(); partnerSkills && partnerSkills->Visible)
      partnerSkills->Hide();
  };
  w.OpenJudgeForRound = [] {
    if (THJ_BattleJudgeCdnForm* judge = JudgePanel()) judge->OpenForRound();
  };
  return w;
}

}  // namespace fight
