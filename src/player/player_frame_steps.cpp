/*
 * Registers the per-frame steps and yes/no answers that the frame loop asks of the local player,
 * so that loop need not know the player's type. The handlers capture nothing: each fetches its
 * player, form, scene or id anew when called.
 */
#include "player/local_player_seam.h"

#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "media/frame/frame_steps.h"
#include "player/looks/robot_style_form.h"
#include "player/player.h"

namespace player {

void AddPlayerFrameSteps(media::TFrameSteps& steps) {
  using C = media::TFrameCall;
  using Q = media::TFrameQuery;
  // A step does nothing while there is no local player, so registering may come before one exists.
  steps.Add(C::PlayerChecks, [] {
    if (TPlayer* me = LocalPlayer()) me->FrameChecks();
  });
  steps.Add(C::RobotStyleStep, [] {
    if (TQK_RobotStyle* form = RobotStyleForm()) form->PlayEffect();
  });
  steps.Add(C::PlayerPeriodicSteps, [] {
    if (TPlayer* me = LocalPlayer()) me->PeriodicSteps();
  });
  steps.Add(C::PlayerStatusOverlay, [] {
    if (TPlayer* me = LocalPlayer()) me->DrawStatusTexts();
  });
  steps.Add(C::FestivalCountdown, [] {
    if (TPlayer* me = LocalPlayer()) me->TickNewYearCountdown();
  });
  // The null test comes first, so no player answers false.
  steps.AddAnswer(Q::InFight, [] { return LocalPlayer() && LocalPlayer()->FightState != 0; });
  // The map's free scroll (and its screen shake) runs in a player city.
  steps.AddAnswer(Q::PlayerCityScene, [] { return gamedb::IsScene61001Group(LocalPlayerScene()); });
  steps.AddAnswer(Q::PlayerSwims, [] { return LocalPlayer() && LocalPlayer()->IsSwimming(); });
  steps.AddAnswer(Q::StaffRight101, [] { return gamedb::HasStaffRight(static_cast<int32_t>(LocalPlayerId()), 101); });
}

}  // namespace player
