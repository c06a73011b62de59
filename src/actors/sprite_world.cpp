#include "actors/sprite_world.h"

namespace actors {
namespace {
TSpriteWorld inert;
TSpriteWorld* current = nullptr;
}  // namespace

TSpriteWorld& SpriteWorld() { return current ? *current : inert; }
void SetSpriteWorld(TSpriteWorld* world) { current = world; }

}  // namespace actors
