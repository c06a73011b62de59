#pragma once
// The local player as the message handlers of net/messages still read and set
// him (seams::LocalPlayer).
#include <memory>

#include "player/local_player_seam.h"
#include "seams/player.h"

namespace player {

std::unique_ptr<seams::LocalPlayer> NewHandlersSeam(actors::THumManage& manager);

}  // namespace player
