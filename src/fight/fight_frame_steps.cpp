/*
 * Ties the fight to the frame loop: each frame call or query is given a small lambda that passes
 * it on to the fight manager. The lambdas capture nothing and ask for the manager on every run, so
 * they can be registered before a fight exists and hold no stale pointer. Without a manager the
 * steps do nothing and the queries answer false.
 */
#include "fight/fight_seams.h"

#include "fight/field/fight_manage.h"
#include "fight/fight_screen.h"
#include "fight/presentation/battle_ground.h"
#include "media/frame/frame_steps.h"

namespace fight {

void AddFightFrameSteps(media::TFrameSteps& steps) {
  using C = media::TFrameCall;
  steps.Add(C::FightStillFrame, [] {
    if (TFightManage* fight = FightManage()) fight->DrawGround();
  });
  steps.Add(C::FightFieldUpdate, [] {
    if (TFightManage* fight = FightManage()) FieldFrame(*fight);
  });
  steps.Add(C::FightFieldDraw, [] {
    if (TFightManage* fight = FightManage()) FieldOverlays(*fight);
  });
  steps.Add(C::FightDimming, [] {
    if (TFightManage* fight = FightManage()) DrawFieldDimming(*fight);
  });
  steps.Add(C::StartFightEndTransition, [] {
    if (TFightManage* fight = FightManage()) fight->StartEndTransition();
  });
  // The frame's fight-end step clears the byte a watch request set.
  steps.Add(C::ClearPlayerFightFlag, [] {
    if (TFightManage* fight = FightManage()) fight->ClearWatchRequest();
  });
  steps.Add(C::ClearFightTarget, [] {
    if (TFightManage* fight = FightManage()) fight->SetPendingSlot(0);
  });
  steps.AddAnswer(media::TFrameQuery::FightFieldExists, [] { return FightManage() && FightManage()->Field(); });
  steps.AddAnswer(media::TFrameQuery::FightGroundCoversScreen, [] {
    const TFightManage* fight = FightManage();
    // The order matters: field and ground are tested for null before the ground is dereferenced,
    // so either one absent gives false.
    return fight && fight->Field() && fight->Ground() && fight->Ground()->CoversScreen();
  });
}

}  // namespace fight
