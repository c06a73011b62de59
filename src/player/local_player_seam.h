#pragma once
// The player subsystem's seams: the local player as the rest of the program
// reaches it, and the maker through which the actor manager's local player
// is a TPlayer and its table's players are TPlayers.
#include <cstdint>

#include "base/service.h"
#include "seams/actors_people.h"

namespace actors {
class THumManage;
}
namespace platform {
class FileSystem;
}

namespace media {
class TFrameSteps;
}

namespace player {

class TPlayer;

// The local player the manager holds, made by this subsystem's maker.
TPlayer& LocalPlayerOf(actors::THumManage& manager);
// The running program's local player, the one the folders above the player
// call directly: that of the installed manager (actors::HumManage()); nullptr
// while no manager is installed or its local player is not this subsystem's
// (no maker was installed, as in tests that need no player).
TPlayer* LocalPlayer();
// Its id, scene number (SceneNo) and fight state (non-zero while in a
// fight, 4 watching); 0 while there is none.
uint32_t LocalPlayerId();
uint16_t LocalPlayerScene();
uint8_t LocalPlayerFightState();
// The local player as the speaker beside a question; nobody while there is none.
seams::TTalkPerson LocalPlayerSpeaker();

// The logout's renewal: the local player's parts are released and a new,
// marked-new player holds the old account text, knows the old id and keeps
// the chat-log switch.
void RenewLocalPlayer(actors::THumManage& manager);
// The logout frees the vehicle and mount manager the installed seams hold
// and makes a new one.
void RenewTrafficManager();

// What each seam of the local player's topics answers over: the local player
// of the manager it was installed with.
class TOverLocalPlayer {
 public:
  explicit TOverLocalPlayer(actors::THumManage& manager) : manager_(manager) {}

 protected:
  TPlayer& P() const { return LocalPlayerOf(manager_); }
  actors::THumManage& manager_;
};

// Installs the local player's seams (its topics and the mounts). The mount
// table reads the rider offsets file from files when given; the chat log is
// written there.
void InstallPlayerSeams(base::ServiceSet& seams, actors::THumManage& manager, platform::FileSystem* files = nullptr);

// The frame steps and answers this folder does.
void AddPlayerFrameSteps(media::TFrameSteps& steps);

}  // namespace player
