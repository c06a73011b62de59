#pragma once
// The stages, the dungeons and the activity boards as the folders above
// them call them. Each call does nothing (or answers "none") before its
// manager or window is made.
#include <cstdint>

namespace missions {

// ---- the stage windows
// The main button bar's stage button, once the beginner mission is done:
// closes the mission window, the dungeon window and the creation window when
// any is shown, else opens the mission window in mission mode.
void StageButtonClick();
// The mini-map frame's win/lose button.
void WinLoseClick();
// A scene or a game taking the screen hides the whole family.
void HideStageFamily();
// The developer panel's button: the mission tab's side filter inverted, its
// side list refreshed when the tab is shown.
void ToggleBranchDisplay();

// ---- the dungeons
// The local player's dungeon state: 0 in no dungeon (also without the manager).
uint8_t DungeonState();
// The logout: the dungeon state is the player's and goes with him.
void ForgetDungeonState();
bool SceneIsDungeon(int32_t scene);
// The map a scene shows: its dungeon's for a dungeon scene, else its own.
int32_t MapNumberOfScene(int32_t scene);
void RefreshDungeonWindow();
// The dungeon window's enter and leave buttons.
void DungeonEnterClick();
void DungeonLeaveClick();

// ---- the activity boards
void ShowActivityWindow();
void ShowForumWindow();
// The activity window's flashing notice forgotten (the logout).
void ClearFlashed();

}  // namespace missions
