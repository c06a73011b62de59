#pragma once
// The fight as the main form drives it: the frame's steps over the field and
// the fight windows reset at the entry into a scene.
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
