#pragma once
// The actor manager as the folders below it reach it: the people seam (the
// world-player cache, the other players and the map NPCs the road's messages,
// the map and the game tables ask for, and the dialogue boxes' persons).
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
