#include "events/event_entry.h"

#include <utility>

#include "events/event_manage.h"

// The scene's events and scripts answer through the manager; the stories
// and the star system leave their entries empty until they are built.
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

bool PictureStoryOpen() { return false; }
void FinishPictureStory() {}
bool ClickStoryObject(platform::MouseButton /*button*/, int32_t /*x*/, int32_t /*y*/) { return false; }
bool StoryChoicesShown() { return false; }
void ClickStoryScene(int32_t /*x*/, int32_t /*y*/) {}
bool StoryQuestionShown() { return false; }

bool StarDisplayActive() { return false; }
void SettleStarPoint() {}
void StarSystemRelease(bool /*right*/) {}
void ToggleStarSystem(uint8_t /*startKind*/) {}

bool PlayerInfoPanelShown() { return false; }
void ToggleTaskView() {}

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
