/*
 * Hands calls from the rest of the game to the installed TEventManage and to what it owns:
 * scripts, films, picture stories, the star system and the scene's tables. The task view and the
 * guide book are reached through their own lookups. No state is kept here: the manager is looked
 * up again on a call, and without one the call does nothing or answers false, zero, null or an
 * empty optional. A scene change takes several calls: AskSceneChange records the target and raises
 * the pending flag, SetPendingSceneName adds the name, and LoadNewScene builds the scene.
 */
#include "events/event_entry.h"

#include <algorithm>
#include <utility>

#include "events/books/guide_book.h"
#include "events/books/task_view.h"
#include "events/event_manage.h"
#include "events/films/movie.h"
#include "events/stories/avg_manage.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "world/map_object.h"

// The scene's events, the scripts, the picture stories and the star system
// answer through the manager.
namespace events {

bool ScriptRunning() { return EventManage() && EventManage()->ScriptRunning(); }
void ContinueScript() {
  if (TEventManage* m = EventManage()) m->ContinueScript();
}
void ClearWaitingWindow() {
  if (TEventManage* m = EventManage()) m->ClearWaitingWindow();
}
void SetStepDone(bool on) {
  if (TEventManage* m = EventManage()) m->SetStepDone(on);
}
void SetStepHold(bool on) {
  if (TEventManage* m = EventManage()) m->SetStepHold(on);
}
void EndFightWait() {
  if (TEventManage* m = EventManage()) m->EndFightWait();
}
// WaitServer is shared: the manager's SetWaitingWindow raises the same byte as an awaited server
// answer, so this is also true while a script's window holds the step. ClearWaitingWindow ends
// both kinds of wait.
bool WaitingForReply() { return EventManage() && EventManage()->WaitServer != 0; }
void TalkToClickedNpc() {
  if (TEventManage* m = EventManage()) m->TalkToClickedNpc();
}
bool ClickMapObject(int32_t x, int32_t y) { return EventManage() && EventManage()->ClickDoor(x, y); }
bool TakeSwallowedRelease() { return EventManage() && EventManage()->TakeClickUsed(); }
void CheckTriggers() {
  if (TEventManage* m = EventManage()) m->CheckTriggers();
}
bool TakeMapRedrawPending() {
  TEventManage* m = EventManage();
  // Reads and clears the flag in one step, so a second call before the next request answers false.
  // A caller that takes the flag has to do the redraw itself.
  return m && std::exchange(m->MovieGlobals.GroundIsMap, false);
}

namespace {
// The manager's constructor publishes itself before it makes Avg, so a manager can exist while Avg
// is still null. Both cases end in the same nullptr for the story calls below.
TAvgManage* EventEntryAvg() {
  TEventManage* m = EventManage();
  return m ? m->Avg.get() : nullptr;
}
}  // namespace

bool PictureStoryOpen() { return EventEntryAvg() && EventEntryAvg()->Active != 0; }
void FinishPictureStory() {
  if (TAvgManage* avg = EventEntryAvg()) avg->Finish(0, true);
}
bool ClickStoryObject(platform::MouseButton button, int32_t x, int32_t y) {
  return EventEntryAvg() && EventEntryAvg()->HotSpotClick(button, x, y);
}
bool StoryChoicesShown() { return EventEntryAvg() && EventEntryAvg()->CGRunning != 0; }
void ClickStoryScene(int32_t x, int32_t y) {
  if (TAvgManage* avg = EventEntryAvg()) avg->LumpClicked(x, y);
}
bool StoryQuestionShown() { return false; }
void StoryManagerSteps() {
  if (TAvgManage* avg = EventEntryAvg()) avg->FrameSteps();
}
void CloseStoryScene(uint8_t mode) {
  if (TAvgManage* avg = EventEntryAvg()) avg->CloseScene(mode);
}
void LeaveHelpWindow() {
  TEventManage* m = EventManage();
  if (!m || !m->Avg) return;
  m->Avg->HelpMode = 0;
  // RunScriptStep takes no argument and works on Step, so the saved step must be copied back
  // before the call.
  m->Step = m->Avg->SavedStep;
  m->RunScriptStep();
  net::FConnect().SendMsg(net::MsgActivity, 8, 0);
}

bool StarDisplayActive() { return EventManage() && EventManage()->Stars.ViewMode != 0; }
void SettleStarPoint() {
  if (TEventManage* m = EventManage()) m->Stars.FightStart();
}
void StarSystemRelease(bool right) {
  if (TEventManage* m = EventManage()) m->Stars.Release(right);
}
// The two developer operations of the star system are empty.
void ToggleStarSystem(uint8_t /*startKind*/) {}
void StarSystemStep(TPoint mouse) {
  if (TEventManage* m = EventManage()) m->Stars.Step(mouse);
}
void ResetStars() {
  if (TEventManage* m = EventManage()) m->Stars.Logout();
}

bool PlayerInfoPanelShown() { return EventManage() && EventManage()->PlayerInfoPanelShown(); }
void ToggleTaskView() {
  Txw_TaskView* view = TaskView();
  if (!view) return;
  // Hiding returns before the refresh; the list is rebuilt only on the way to being shown.
  if (view->Visible) return view->Hide();
  view->RefreshList();
  view->Show();
}
void TaskViewRefresh() {
  if (Txw_TaskView* view = TaskView()) view->RefreshList();
}
// Only reads the two flags. Refreshing the view through TaskViewRefresh does not lower them here,
// so the answer stays true until the player's flags are cleared elsewhere.
bool PlayerTaskFlags() {
  const player::TPlayer* me = player::LocalPlayer();
  return me && (me->MarksChanged || me->MarkFlagsChanged);
}
bool GuideBookVisible() { return EventManage() && EventManage()->FirstBookShown(); }
void GuideBookOverlay() {
  if (TfirstBookForm* book = FirstBookForm()) book->DrawContent();
}

void DrawEventOutlines() {
  if (TEventManage* m = EventManage()) m->DrawEventOutlines();
}
void ClearIndicators() {
  TEventManage* m = EventManage();
  if (!m) return;
  m->StepDone = m->WaitServer = m->EndRequested = m->ChoiceOpen = m->ClickUsed = 0;
  // The busy state is not a field of the manager but a byte in the control block, so it needs its
  // setter. FollowNpc keeps its number below; only its active flag drops.
  m->SetBusyByte(0);
  m->FollowActive = 0;
}
void ClearScript() {}
// The world entered: nothing a script chose in the session before carries
// over into this one. The pending scene stays the last scene change's, which
// a teleport into a home completes again; the arrival names the player's
// own scene.
void EnterWorld() {
  TEventManage* m = EventManage();
  if (!m) return;
  m->MusicOverride.clear();
  m->ClearSceneValues();
  m->CityEditMode = 0;
}
void SetCityFlag() {}
void FreeLeftoverCutScene() {
  if (TEventManage* m = EventManage()) m->FreeFilm();
}
void ResetStillPictures() {}
void PlaySceneMusic() {
  if (TEventManage* m = EventManage()) m->PlaySceneMusic();
}
void ReplaySceneMusic() {
  if (TEventManage* m = EventManage()) m->ReplaySceneMusic();
}
// Drops the override without starting any music, unlike the manager's ClearMusicOverride.
// PlaySceneMusic has to follow if the change should be heard at once.
void ClearScriptMusic() {
  if (TEventManage* m = EventManage()) m->MusicOverride.clear();
}
// A completed scene change ends the pause a 20/7 put on the door checks.
void ClearEventCheckSuspension() {
  if (TEventManage* m = EventManage()) m->EndRequested = 0;
}

bool EventsMade() { return EventManage() != nullptr; }
void AnswerStepClose() {
  if (TEventManage* m = EventManage()) m->AnswerClose();
}
void ReleaseHeldNpcs() {
  if (TEventManage* m = EventManage()) m->ReleaseAllHeld();
}
bool PlayFilm(const std::string& path) { return EventManage() && EventManage()->PlayFilm(path); }
void ScrollFilmMap(uint8_t direction) {
  TEventManage* m = EventManage();
  // Movie exists only while a film runs, and its map is checked separately.
  if (m && m->Movie && m->Movie->Map) m->Movie->Map->SetEdgeScroll(direction);
}
// Kinds above 1 are ignored, and itemId matters only for kind 1, where an unknown item shows
// nothing. Six lights can run together; a seventh stops the one whose FrameOffset is greatest and
// takes its slot.
void ShowTreasureLight(int32_t x, int32_t y, uint8_t kind, uint16_t itemId) {
  if (TEventManage* m = EventManage()) m->ShowTreasureLight(x, y, kind, itemId);
}
uint8_t StarViewMode() { return EventManage() ? EventManage()->Stars.ViewMode : 0; }
void FlipTaskView() {
  Txw_TaskView* view = TaskView();
  if (!view) return;
  view->RefreshList();
  view->SetVisible(view->Visible ? 0 : 1);
}

// Roles count from 1, so callers loop from 1 up to and including this number. The cap keeps that
// loop inside MapNpcs, which has kRoleSlots + 1 entries.
int32_t MapNpcCount() {
  const TEventManage* m = EventManage();
  return m ? std::min<int32_t>(m->Tables.RoleCount, kRoleSlots) : 0;
}
// The NPC stays owned by the manager, and ClearScene frees it, so the pointer must not be kept
// across a scene change.
actors::TMapNpc* MapNpcOfRole(int32_t role) {
  TEventManage* m = EventManage();
  if (!m || role < 0 || role >= static_cast<int32_t>(m->MapNpcs.size())) return nullptr;
  return m->MapNpcs[static_cast<size_t>(role)].get();
}
int32_t EventSignCount() {
  const TEventManage* m = EventManage();
  return m ? std::min<int32_t>(m->Tables.DoorCount, kDoorSlots) : 0;
}
// Checked against the slot limit, not DoorCount, so an empty slot is caught by the null test. The
// answer is a copy and stays usable after the door is freed.
std::optional<TEventSign> EventSignOf(int32_t j) {
  const TEventManage* m = EventManage();
  if (!m || j < 1 || j > kDoorSlots) return std::nullopt;
  const TDoor* door = m->Tables.Doors[static_cast<size_t>(j)].get();
  if (!door) return std::nullopt;
  return TEventSign{door->Extra, door->LightKind, {door->Left, door->Top}};
}
uint8_t EventFightMusic(uint16_t eventNumber) {
  const TEventManage* m = EventManage();
  return m && eventNumber != 0 ? m->FightMusicByte(eventNumber) : 0;
}
std::optional<TPoint> HomeWaymark() {
  const TEventManage* m = EventManage();
  if (!m || !m->Waymark.Shown) return std::nullopt;
  return m->Waymark.Point;
}
// Compare with a remembered number to notice a new load, even when the waymark's point is
// unchanged.
uint32_t WaymarkLoads() {
  const TEventManage* m = EventManage();
  return m ? m->Waymark.Loads : 0;
}
void CheckDoors() {
  if (TEventManage* m = EventManage()) m->CheckDoors();
}
// Gives the live array, not a copy: writes through it change the bytes that choose the house
// pictures, and ClearSceneValues zeroes them.
std::array<uint8_t, 7>* EventZoneKinds() {
  TEventManage* m = EventManage();
  return m ? &m->ZoneKinds : nullptr;
}
void SetMusicCentreTrack(int32_t track) {
  if (TEventManage* m = EventManage()) m->MusicCentre.TrackIndex = track;
}
void SetMusicCentrePlaylist(const std::vector<std::string>& tracks) {
  if (TEventManage* m = EventManage()) m->MusicCentre.Playlist = tracks;
}
void EnterEventScene() {
  if (TEventManage* m = EventManage()) m->EnterScene();
}
void FreeEventSceneObjects() {
  if (TEventManage* m = EventManage()) m->FreeSceneObjects();
}
void ShowArrival(uint16_t scene) {
  if (TEventManage* m = EventManage()) m->ShowArrival(scene);
}

// Static in the manager, so this one works before any manager is made.
uint16_t MapOfScene(uint16_t scene, uint8_t homeMode) { return TEventManage::MapOfScene(scene, homeMode); }
void ClearSceneValues() {
  if (TEventManage* m = EventManage()) m->ClearSceneValues();
}
// Valid indexes are 0 to 6; TEventManage's own version drops others, so index 7 changes nothing.
void SetSceneValue(int index, uint8_t value) {
  if (TEventManage* m = EventManage()) m->SetSceneValue(index, value);
}
// Loads nothing yet. A second request before completion overwrites the first, and PendingSceneName
// keeps its old text until it is set separately. TEventManage's own SceneModeOfRow passes rows 0
// to 255 through and turns others into 0: row 3 gives mode 3, row 300 gives 0.
void AskSceneChange(uint16_t scene, int32_t x, int32_t y, int modeRow) {
  TEventManage* m = EventManage();
  if (!m) return;
  m->PendingScene = scene;
  m->PendingX = x;
  m->PendingY = y;
  m->PendingMode = m->SceneModeOfRow(modeRow);
  m->SceneChangePending = true;
}
bool SceneChangePending() { return EventManage() && EventManage()->SceneChangePending; }
// Touches the flag alone. The scene, arrival point and mode stay, which lets a home teleport
// complete the same change again.
void SetSceneChangePending(bool pending) {
  if (TEventManage* m = EventManage()) m->SceneChangePending = pending;
}
uint16_t PendingScene() { return EventManage() ? EventManage()->PendingScene : 0; }
void SetPendingSceneName(const std::string& name) {
  if (TEventManage* m = EventManage()) m->PendingSceneName = name;
}
void LoadNewScene() {
  if (TEventManage* m = EventManage()) m->LoadNewScene();
}

}  // namespace events
