#pragma once
// The persons the server places in the scene: the scene entry's records of
// the local player and of others (groups 3 and 4), the teleports (group 7)
// and the entered-world message (5/4).
#include "shell/road/road_links.h"

namespace actors {
class THuman;
}
namespace net {
class TFConnect;
}

namespace shell {

class TSceneChange;

void RegisterScenePresence(net::TFConnect& connect, TRoadLinks links, TSceneChange& change);

// Another player with a staff id is drawn with the staff figure: body kind 0
// and look value C 206, over the looks his record gave him.
void ApplyStaffLook(actors::THuman& person);

}  // namespace shell
