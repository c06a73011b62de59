#pragma once
// The stages, the dungeons and the activity boards as the folders above
// them call them. Each call does nothing (or answers "none") before its
// manager or window is made.
#include <cstdint>

namespace missions {

// ---- the stage windows
// The main bar's stage button: the stage window shown or hidden.
void StageButtonClick();
// The small map's win-and-lose button.
void WinLoseClick();
// The stage window and the windows it opened hidden.
void HideStageFamily();
void RefreshCreationWindow();
// The developer panel's switch of the branch display.
void ToggleBranchDisplay();

// ---- the dungeons
// The local player's dungeon state: 0 in no dungeon (also without the manager).
uint8_t DungeonState();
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
