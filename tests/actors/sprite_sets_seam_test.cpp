/*
 * Loads the start-up sprite sets through a temporary root, installs the actors' seams over them
 * and checks that lookups through the service agree with the loaded sets while installed lives,
 * and answer null afterwards.
 */
#include "actors/sprite_sets_seam.h"

#include <gtest/gtest.h>

#include "actors/sprites/sprite_set.h"
#include "actors/sprites/startup_sprite_sets.h"
#include "platform/devices/surface.h"
#include "seams/actors.h"
#include "testkit/test_roots.h"
#include "world/world_objects.h"

namespace actors {
namespace {

// The start-up sets as the game tables' sprite-set choice sees them.
TEST(SpriteSetsSeam, AnswersTheStartUpSetsByNameUntilTakenOut) {
  testkit::TempRoots roots;
  TStartupSprites sprites;
  sprites.Load(roots.Files(), 3);
  {
    // This scope bounds the life of installed. The sets themselves outlive it, so the null answer
    // after the closing brace shows the seam withdrawn, not the sets gone.
    platform::Surface surface(64, 64);
    world::TWorld world(surface);
    base::ServiceSet installed;
    InstallActorsSeams(installed, sprites, world, [] { return nullptr; });
    seams::SpriteSets& sets = base::Service<seams::SpriteSets>();
    seams::TRoleShowSet* set = sets.SetNamed("004f");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(sets.SetNamed("004f"), set) << "the choice compares sets by identity";
    EXPECT_NE(sets.SetNamed("005f"), set);
    EXPECT_EQ(set->FirstShape(), sprites.SetNamed("004f")->ShapeIdBase);
    EXPECT_EQ(sets.SetNamed("no such set"), nullptr);
  }
  EXPECT_EQ(base::Service<seams::SpriteSets>().SetNamed("004f"), nullptr) << "the inert default again";
}

}  // namespace
}  // namespace actors
