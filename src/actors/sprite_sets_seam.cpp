/*
 * Makes the startup sprite sets available by name through the service set, then has the people
 * seams installed into the same set.
 */
#include "actors/sprite_sets_seam.h"

#include <memory>

#include "actors/people_seam.h"
#include "actors/sprites/sprite_set.h"
#include "actors/sprites/startup_sprite_sets.h"
#include "seams/actors.h"

namespace actors {
namespace {

class TSpriteSetsSeam final : public seams::SpriteSets {
 public:
  // Holds only a reference, so the startup sprites must outlive the service set that owns this
  // object.
  explicit TSpriteSetsSeam(const TStartupSprites& sprites) : sprites_(sprites) {}
  seams::TRoleShowSet* SetNamed(std::string_view name) override { return sprites_.RoleShowSet(name); }

 private:
  const TStartupSprites& sprites_;
};

}  // namespace

void InstallActorsSeams(base::ServiceSet& seams, const TStartupSprites& sprites, world::TWorld& world,
                        std::function<media::TQo_CachePicDB*()> pictures) {
  seams.Own<seams::SpriteSets>(std::make_unique<TSpriteSetsSeam>(sprites));
  // The picture source is moved on here and is not to be used afterwards in this function.
  InstallPeopleSeams(seams, world, std::move(pictures));
}

}  // namespace actors
