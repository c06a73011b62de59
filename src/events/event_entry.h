#pragma once
// The event manager as the folders above the events call it. The scene's
// events (TEventManage, reached through EventManage()), its scripts, films,
// picture stories, the star system and the books answer here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/types.h"
#include "platform/devices/input.h"

namespace actors {
class TMapNpc;
}

namespace events {

// The event manager is made (it is not in small tests nor before loading);
// every call below does nothing and answers empty without it.
bool EventsMade();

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
// The waiting step's window closed without an answer (TEventManage.AnswerClose).
void AnswerStepClose();
// The NPCs a script holds are let go.
void ReleaseHeldNpcs();
// The next film of the player's queue in a new player (client state 1);
// false when none waits.
bool PlayQueuedFilm();
// The last film's kept ground drawn at its view in place of the map's
// background while an event runs: false (and the kept ground dropped) when
// it does not stand in.
bool DrawFilmBackdrop();
// The last film's kept ground covers the screen (kept, with a picture), as
// the fight start's entry light asks before it plays.
bool FilmGroundCoversScreen();
// A developer's film (a .sty path) starts; false when it cannot.
bool PlayFilm(const std::string& path);
// The running film's own map scrolls at its edge (direction 1..8, 0 stops).
void ScrollFilmMap(uint8_t direction);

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

// A sparkle (kind 0) or an item's icon flying to the player (kind 1) at a
// map point.
void ShowTreasureLight(int32_t x, int32_t y, uint8_t kind, uint16_t itemId);
// The star system's view mode (0 while neither sky nor show is up).
uint8_t StarViewMode();
// The star choice of the community and team windows as they close (nothing
// in the short memory mode).
void CloseWithStarChoice(uint8_t star);

// ---- the windows
// The information panel of another player (TVX_SHowHumInfoForm) is visible.
bool PlayerInfoPanelShown();
void ToggleTaskView();  // Txw_TaskView, refreshed before it is shown
// The developer menu's task button: the list refreshed, then its visibility
// flipped.
void FlipTaskView();
// The frame's task-view refresh, while one of the player's two mark-change
// flags is set.
bool PlayerTaskFlags();
void TaskViewRefresh();
// The guide book (TfirstBookForm): visible, and its frame's content.
bool GuideBookVisible();
void GuideBookOverlay();

// ---- the scene's map NPCs (role 1..MapNpcCount(); nullptr for an empty
// slot or a role past the table)
int32_t MapNpcCount();
actors::TMapNpc* MapNpcOfRole(int32_t role);
// The scene's door events as the small map marks them: the sign number (the
// record's extra byte, 0 none), the light kind (1 and 2 stand for a village
// map's doors) and the door's point in map pixels.
struct TEventSign {
  uint8_t Sign = 0;
  uint8_t Kind = 0;
  TPoint At;
};
int32_t EventSignCount();
// Door event j (1..EventSignCount()); none for an empty slot.
std::optional<TEventSign> EventSignOf(int32_t j);
// The music byte of an event's fight record (0: the scene's default).
uint8_t EventFightMusic(uint16_t eventNumber);
// The home scenes' waymark point (map pixels), while it is shown.
std::optional<TPoint> HomeWaymark();
// The number of event-file loads, each of which places the waymark anew.
uint32_t WaymarkLoads();
void CheckDoors();
// The zone kinds of the current home scene.
std::array<uint8_t, 7>* EventZoneKinds();
// The music centre's playlist and its track.
void SetMusicCentreTrack(int32_t track);
void SetMusicCentrePlaylist(const std::vector<std::string>& tracks);

// ---- the scene
// The main form's developer overlay while the first debug switch is 0: every
// event object of the three lists draws its outline.
void DrawEventOutlines();
// The seven indicator flags: step done, waiting, end requested, step hold,
// picture event, click used, follow.
void ClearIndicators();
void ClearScript();  // the script text and its counter
// The world entered: the script's music, the zone kinds and the city edit
// mode of the session before are forgotten.
void EnterWorld();
void SetCityFlag();
void FreeLeftoverCutScene();
void ResetStillPictures();
void PlaySceneMusic();
void ReplaySceneMusic();
// The music an event script chose, and its flag.
void ClearScriptMusic();
// The scene change completed: the door checks a 20/7 paused run again.
void ClearEventCheckSuspension();
void EnterEventScene();
void FreeEventSceneObjects();  // the logout reset
void ShowArrival(uint16_t scene);

// ---- the scene change
// The map a scene shows (homeMode: the house mode byte of a home scene).
uint16_t MapOfScene(uint16_t scene, uint8_t homeMode);
// The scene values a change carries (zone kinds of a home scene).
void ClearSceneValues();
void SetSceneValue(int index, uint8_t value);
// The change the server asked for waits for its completion (modeRow: the
// row of the scene-mode table).
void AskSceneChange(uint16_t scene, int32_t x, int32_t y, int modeRow);
bool SceneChangePending();
void SetSceneChangePending(bool pending);
uint16_t PendingScene();
void SetPendingSceneName(const std::string& name);
// The pending scene's map, the player on it and its events.
void LoadNewScene();

}  // namespace events
