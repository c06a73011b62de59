#pragma once
// The GPS point the server keeps for the player (74/1) and another player's
// teleport light played again (74/2).
namespace net {
class TFConnect;
}

namespace navigation {

void RegisterGpsMessages(net::TFConnect& connect);

}  // namespace navigation
