#include "events/event_entry.h"

// Empty until the scripts, stories, star system and scene tables are built;
// they fill these.
namespace events {

bool ScriptRunning() { return false; }
void ContinueScript() {}
void ClearWaitingWindow() {}
void SetStepDone(bool /*on*/) {}
void SetStepHold(bool /*on*/) {}
void EndFightWait() {}
bool WaitingForReply() { return false; }
void TalkToClickedNpc() {}
void ClickMapObject() {}
bool TakeSwallowedRelease() { return false; }
bool TakeMapRedrawPending() { return false; }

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

void DrawEventOutlines() {}
void ClearIndicators() {}
void ClearScript() {}
void SetScene(int32_t /*scene*/, const std::string& /*name*/) {}
void SetCityFlag() {}
void FreeLeftoverCutScene() {}
void ResetStillPictures() {}
void PlaySceneMusic() {}
void ReplaySceneMusic() {}
void ClearScriptMusic() {}
void ClearEventCheckSuspension() {}

}  // namespace events
