#include "events/event_entry.h"

#include <utility>

#include "events/books/guide_book.h"
#include "events/books/task_view.h"
#include "events/event_manage.h"
#include "events/stories/avg_manage.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"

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
  return m && std::exchange(m->MovieGlobals.GroundIsMap, false);
}

namespace {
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
  if (view->Visible) return view->Hide();
  view->RefreshList();
  view->Show();
}
void TaskViewRefresh() {
  if (Txw_TaskView* view = TaskView()) view->RefreshList();
}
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
  m->SetBusyByte(0);
  m->FollowActive = 0;
}
void ClearScript() {}
void SetScene(int32_t /*scene*/, const std::string& /*name*/) {}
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
void ClearScriptMusic() {
  if (TEventManage* m = EventManage()) m->MusicOverride.clear();
}
void ClearEventCheckSuspension() {}

}  // namespace events
