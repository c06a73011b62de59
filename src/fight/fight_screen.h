#pragma once
// The fight as the main form drives it: the frame's steps over the field,
// the presses and keys its input routing hands on, and the fight windows reset
// at the entry into a scene.
#include <cstdint>

namespace fight {

class TFightManage;

// The local player fights or watches: his fighter's state is not 0.
bool InFight(const TFightManage& manager);
// The field ended and freed at once, when there is one (the logout reset).
void FreeFightField(TFightManage& manager);

// ---- the main frame's steps while a fight is shown
// The fighters' frame step, then the field's frame.
void FieldFrame(TFightManage& manager);
// The field's late overlays, after the scene.
void FieldOverlays(TFightManage& manager);
// TFightField.DrawDimming: the screen darkened while a skill asks for it.
void DrawFieldDimming(TFightManage& manager);

// ---- what the input routing hands on; each does nothing without the field
// or the window it reaches
// TFightManage.LeftClick: a click over a teammate's head picks it as the
// target or whispers to it before the field sees the click.
void FightLeftClick(TFightManage& manager);
// The right click on the field, the way out of a chosen order: the target
// lock ended, the current fighter's default order again, the battle bar's
// command buttons shown and refreshed, the view on the fighter being ordered
// (else, with no action under way, on the player's own), the pending move and
// the last target cleared.
void FightRightClick(TFightManage& manager);
// TWY_BattleMainForm.DragButtonTo: the battle bar follows the pointer.
void BattleBarFollow(int32_t x, int32_t y);
// THJ_BattleJudgeCdnForm.SetBlink (2) on a press: ignored when hidden.
void BlinkJudgePanel();
// The skill window's pending skill use (TWy_SkillForm): cancelled with the
// cursor restored, or only cleared (its flags and target values).
bool SkillUsePending();
void CancelPendingSkill();
void ClearPendingSkill();
// Ctrl+S: the skill window shown or hidden.
void ToggleSkillWindow();

// ---- the windows at the entry into the game world
// The skill window's list filled anew; the tree and study windows follow the
// learned skills every frame.
void RefreshSkillWindows();
// TWy_BattleSkillForm.Reset: both lists, the recent skills, the top rows and
// the mode bytes cleared.
void ResetBattleSkillWindow();
// TWy_SkillForm.Reset: the player shown again, the list from its top.
void ResetSkillWindow();
// TWY_BattleMainForm.LoadMethodButtons.
void RefreshBattleMainWindow();
// The remote-play settings, then the per-role plans, reloaded for this character.
void ReloadAutoPlaySettings();
void ResetBattleOrganisation();
void ResetSiegeAutoPlay();

}  // namespace fight
