#pragma once
// The event manager as the folders above the events call it. The scene's
// events (TEventManage, reached through EventManage()), its scripts, picture
// stories, the star system and the books answer here; the cut-scenes are not
// built, so their entries keep an empty answer until they are.
#include <cstdint>
#include <string>

#include "base/types.h"
#include "platform/devices/input.h"

namespace events {

// ---- the script
bool ScriptRunning();  // the event manager's busy byte: an event runs
// The script waiting on a closed window goes on (TEventManage.ContinueScript).
void ContinueScript();
// TEventManage.WaitingWindow cleared: the script's window has closed.
void ClearWaitingWindow();
void SetStepDone(bool on);
void SetStepHold(bool on);
// The local player left the fight the event manager waits for: its counter 0
// and its go-on flag 1 (nothing while it does not wait).
void EndFightWait();
bool WaitingForReply();
void TalkToClickedNpc();
// The main form's world click at a screen point offered to the doors (also
// known as ClickDoor); true when a door event started.
bool ClickMapObject(int32_t x, int32_t y);
// The swallow-release flag (ClickUsed): true (and cleared) when it was set.
bool TakeSwallowedRelease();
// The frame's trigger checks (TEventManage.CheckTriggers).
void CheckTriggers();
// The running cut-scene's map redraw was pending; the flag is cleared.
bool TakeMapRedrawPending();

// ---- the picture stories (TAvgManage)
bool PictureStoryOpen();
void FinishPictureStory();  // TAvgManage.Finish (0, True): the running story scene ends
// TAvgManage.ClickStoryObject: true when the click started a story object.
bool ClickStoryObject(platform::MouseButton button, int32_t x, int32_t y);
bool StoryChoicesShown();  // TAvgManage.IsChoiceShown
void ClickStoryScene(int32_t x, int32_t y);
// The story question box is visible (Esc does nothing while the player's
// story lock is set).
bool StoryQuestionShown();
// The frame's story steps while the story is shown (timers, background,
// actors), and the close of a story whose finish was asked for (mode 0: the
// main-screen windows stay as they are).
void StoryManagerSteps();
void CloseStoryScene(uint8_t mode);
// The help window's leave button: the help mode off, the saved choice step
// run again, 88/8 sent.
void LeaveHelpWindow();

// ---- the star system (KP_StarSystem)
bool StarDisplayActive();
// A fight starts: a pending star point is settled (the last-shown index kept,
// or the current one marked seen) and the main-screen windows shown.
void SettleStarPoint();
// A release while the star system is active (the right button: its info
// panel or its armed release; the left in the pose state: the next pose).
void StarSystemRelease(bool right);
// The developer panel's star-system buttons ("星" start kind 1, "星2" kind 2):
// the star system on or off, then the main-screen windows shown again.
void ToggleStarSystem(uint8_t startKind);
// One frame of the star sky or star show, the pointer at `mouse`.
void StarSystemStep(TPoint mouse);
// Logout: the owned stars and the chosen star are forgotten.
void ResetStars();
// The star-book utensil (item 39055) clicked: the sky opens over a hidden
// scene, without the notebook.
void StarBookFromUtensil();

// ---- the windows
// The information panel of another player (TVX_SHowHumInfoForm) is visible.
bool PlayerInfoPanelShown();
void ToggleTaskView();  // Txw_TaskView, refreshed before it is shown
// The frame's task-view refresh, while one of the player's two mark-change
// flags is set.
bool PlayerTaskFlags();
void TaskViewRefresh();
// The guide book (TfirstBookForm): visible, and its frame's content.
bool GuideBookVisible();
void GuideBookOverlay();

// ---- the scene
// The main form's developer overlay while the first debug switch is 0: every
// event object of the three lists draws its outline.
void DrawEventOutlines();
// The seven indicator flags: step done, waiting, end requested, step hold,
// picture event, click used, follow.
void ClearIndicators();
void ClearScript();  // the script text and its counter
void SetScene(int32_t scene, const std::string& name);
void SetCityFlag();
void FreeLeftoverCutScene();
void ResetStillPictures();
void PlaySceneMusic();
void ReplaySceneMusic();
// The music an event script chose, and its flag.
void ClearScriptMusic();
void ClearEventCheckSuspension();

}  // namespace events
