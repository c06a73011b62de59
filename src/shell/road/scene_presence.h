#pragma once
// The persons the server places in the scene: the scene entry's records of
// the local player and of others (groups 3 and 4), the teleports (group 7)
// and the entered-world message (5/4).
#include "shell/road/road_links.h"

namespace net {
class TFConnect;
}

namespace shell {

class TSceneChange;

void RegisterScenePresence(net::TFConnect& connect, TRoadLinks links, TSceneChange& change);

}  // namespace shell
