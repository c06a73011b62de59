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

namespace media {
class TFrameSteps;
}

namespace actors {

class TStartupSprites;

void InstallActorsSeams(base::ServiceSet& seams, const TStartupSprites& sprites, world::TWorld& world,
                        std::function<media::TQo_CachePicDB*()> pictures);

// The frame steps and answers this folder does.
void AddActorsFrameSteps(media::TFrameSteps& steps);

}  // namespace actors
