/*
 * Adapts a TWorld to the seams::World interface and hands the adapter to the service set. The
 * adapter holds only a reference, so the world must outlive any use of the service, while a map
 * renewed later is picked up by the next call.
 */
#include "world/world_seams.h"

#include "seams/world.h"
#include "world/world_objects.h"

namespace world {

namespace {

class TWorldSeam final : public seams::World {
 public:
  explicit TWorldSeam(TWorld& world) : world_(world) {}

  bool MapExists() override { return world_.Map() != nullptr; }
  int32_t MapWidth() override { return world_.MapWidth(); }
  int32_t MapHeight() override { return world_.MapHeight(); }
  TPoint ViewOrigin() override { return world_.ViewOrigin(); }

 private:
  TWorld& world_;
};

}  // namespace

void InstallWorldSeams(base::ServiceSet& set, TWorld& world) {
  set.Own<seams::World>(std::make_unique<TWorldSeam>(world));
}

}  // namespace world
