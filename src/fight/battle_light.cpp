/*
 * Stamps four tick fields of a new light from one clock reading, so they start equal.
 */
#include "fight/battle_light.h"

#include "platform/clock.h"

namespace fight {

namespace {

uint32_t Now() { return platform::GetClock().TickCount(); }

}  // namespace

KP_TLight::KP_TLight() {
  const uint32_t now = Now();
  FrameTick = TickX = TickY = StartTick = now;
}

KP_TLight::~KP_TLight() = default;

}  // namespace fight
