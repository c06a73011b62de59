#pragma once
// The player subsystem's seams: the local player as the rest of the program
// reaches it, and the maker through which the actor manager's local player
// is a TPlayer and its table's players are TPlayers.
#include "base/service.h"

namespace actors {
class THumManage;
}
namespace platform {
class FileSystem;
}

namespace player {

class TPlayer;

// The local player the manager holds, made by this subsystem's maker.
TPlayer& LocalPlayerOf(actors::THumManage& manager);

// The mount table reads the rider offsets file from files when given; the
// chat log is written there.
void InstallPlayerSeams(base::ServiceSet& seams, actors::THumManage& manager, platform::FileSystem* files = nullptr);

}  // namespace player
