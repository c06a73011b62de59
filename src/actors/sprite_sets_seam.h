#pragma once
// The actors' seams: the start-up sprite sets behind the game tables'
// sprite-set choice, and the actor manager (people_seam.h).
#include <functional>

#include "base/service.h"

namespace media {
class TQo_CachePicDB;
}
namespace world {
class TWorld;
}

namespace actors {

class TStartupSprites;

void InstallActorsSeams(base::ServiceSet& seams, const TStartupSprites& sprites, world::TWorld& world,
                        std::function<media::TQo_CachePicDB*()> pictures);

}  // namespace actors
