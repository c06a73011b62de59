/*
 * Connects the events code to the frame loop by handing the frame-step table one callback for each
 * named call and one answer for each named query. The callbacks that need the event manager, the
 * introduction form or the local player look them up when they run, not when they are added, and
 * do nothing if the lookup gives null. The others pass straight on to functions of the events
 * code.
 */
#include "events/event_manage.h"

#include "events/event_entry.h"
#include "events/films/movie_entry.h"
#include "events/films/photo_book.h"
#include "events/stars/role_intro.h"
#include "media/frame/frame_steps.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/input_device.h"

namespace events {

// The device comes as a function, not a reference, so the input device is looked up at the moment
// StarSystemStep needs the mouse position. The lambda keeps its own copy of that function, because
// the parameter is gone once this call returns.
void AddEventsFrameSteps(media::TFrameSteps& steps, std::function<widgets::TQo_HInputDevice&()> device) {
  using C = media::TFrameCall;
  using Q = media::TFrameQuery;
  steps.Add(C::EventUpdate, [] {
    if (TEventManage* manage = EventManage()) manage->Update();
  });
  steps.Add(C::EventScriptStep, [] { CheckTriggers(); });
  steps.Add(C::StoryManagerSteps, [] { StoryManagerSteps(); });
  steps.Add(C::CloseStoryScene, [] { CloseStoryScene(0); });
  steps.Add(C::StarSystemStep, [device] { StarSystemStep(device().GetMousePos()); });
  steps.Add(C::TaskViewRefresh, [] { TaskViewRefresh(); });
  // The role-introduction page goes under every window.
  steps.Add(C::RoleIntroPage, [] {
    if (TVX_SHowHumInfoForm* intro = HumInfoForm(); intro && intro->Visible) intro->DrawPage();
  });
  steps.Add(C::GuideBookOverlay, [] { GuideBookOverlay(); });
  steps.Add(C::EventLights, [] {
    if (TEventManage* manage = EventManage()) manage->DrawTreasureLights();
  });
  // A pending level-up shows only while no event script runs.
  steps.Add(C::ShowLevelUp, [] {
    if (player::TPlayer* me = player::LocalPlayer(); me && !ScriptRunning()) me->ShowLevelUp();
  });
  steps.Add(C::CutSceneScript, [] { UpdateFilm(); });
  steps.Add(C::CutSceneDraw, [] { DrawFilm(); });
  steps.Add(C::CutSceneLastStep, [] { LayoutFilm(); });
  steps.Add(C::CutSceneMusic, [] { ResumeFilmMusic(); });
  steps.Add(C::FreeCutScenePlayer, [] { FreeFilm(); });
  // A film chosen in the photo book returns to the book.
  steps.Add(C::PhotoBookReplay, [] { PhotoBookReplay(); });
  steps.AddAnswer(Q::StoryScenePlays, [] { return PictureStoryOpen(); });
  steps.AddAnswer(Q::CutSceneBackdrop, [] { return FilmBackdrop(); });
  steps.AddAnswer(Q::PhotoBookReplaySet, [] { return PhotoBookReplaySet(); });
  steps.AddAnswer(Q::GuideBookVisible, [] { return GuideBookVisible(); });
  steps.AddAnswer(Q::PlayerTaskFlags, [] { return PlayerTaskFlags(); });
}

}  // namespace events
