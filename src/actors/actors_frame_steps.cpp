/*
 * Hooks the people in view into the frame: list building, drawing, labels, emblems, updating, held
 * walking and clearing the hover. Each step asks for the manager when it runs, not when it is
 * added, and does nothing while there is none.
 */
#include "actors/sprite_sets_seam.h"

#include "actors/hum_manage.h"
#include "actors/persons/pass_clock.h"
#include "actors/walks/walk_command.h"
#include "media/frame/frame_steps.h"

namespace actors {

void AddActorsFrameSteps(media::TFrameSteps& steps) {
  using C = media::TFrameCall;
  steps.Add(C::BuildSceneList, [] {
    if (THumManage* people = HumManage()) people->BuildDrawList();
  });
  // The pass object is declared ahead of the lookup, so it lives until the drawing call has
  // returned.
  steps.Add(C::DrawScene, [] {
    TPeoplePass pass;
    if (THumManage* people = HumManage()) people->DrawScene();
  });
  steps.Add(C::SceneOverlay, [] {
    TPeoplePass pass;
    if (THumManage* people = HumManage()) people->DrawOverheadInfo();
  });
  steps.Add(C::UpdatePersons, [] {
    TPeoplePass pass;
    if (THumManage* people = HumManage()) people->TickAll();
  });
  steps.Add(C::HoldToWalk, [] {
    if (THumManage* people = HumManage()) HoldToWalk(people->LocalPlayer());
  });
  steps.Add(C::ClearActorTarget, [] {
    if (THumManage* people = HumManage()) people->SetHovered(-1);
  });
  // The player emblem pass, between the scene and the labels.
  steps.Add(C::PlayerOverlayStep, [] {
    TPeoplePass pass;
    if (THumManage* people = HumManage()) people->DrawPlayerEmblems();
  });
}

}  // namespace actors
