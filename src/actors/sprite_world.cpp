/*
 * Keeps the sprite drawing's world pointer set, with an inert fallback.
 */
#include "actors/sprite_world.h"

#include "platform/system/clock.h"

namespace actors {
namespace {
TSpriteWorld inert;
}  // namespace

// An address constant, so set before any dynamic initialiser runs.
TSpriteWorld* detail::installedWorld = &inert;

uint32_t TSpriteWorld::FrameTick() { return platform::GetClock().TickCount(); }

void SetSpriteWorld(TSpriteWorld* world) { detail::installedWorld = world ? world : &inert; }

}  // namespace actors
