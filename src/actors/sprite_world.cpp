#include "actors/sprite_world.h"

namespace actors {
namespace {
TSpriteWorld inert;
}  // namespace

TSpriteWorld* detail::installedWorld = &inert;

void SetSpriteWorld(TSpriteWorld* world) { detail::installedWorld = world ? world : &inert; }

}  // namespace actors
