#pragma once
// The actor manager as the rest of the program reaches it: the people seam
// (the table of other players, the per-scene state, the frame's steps).
#include <functional>

#include "base/service.h"

namespace media {
class TQo_CachePicDB;
}
namespace world {
class TWorld;
}

namespace actors {

class THumManage;

// The manager is made here and is the program's (HumManage()) while the
// seams are installed; persons take the pictures that exist when made.
void InstallPeopleSeams(base::ServiceSet& seams, world::TWorld& world,
                        std::function<media::TQo_CachePicDB*()> pictures);

}  // namespace actors
