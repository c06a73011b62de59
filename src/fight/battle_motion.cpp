/*
 * Gives a new motion's three tick fields one shared clock reading, so they start equal.
 */
#include "fight/battle_motion.h"

#include "platform/clock.h"

namespace fight {

namespace {

uint32_t Now() { return platform::GetClock().TickCount(); }

}  // namespace

KP_TBattleMotion::KP_TBattleMotion() {
  const uint32_t now = Now();
  LastStepX = LastStepY = StepStarted = now;
}

}  // namespace fight
