#pragma once
// Group 6 from the server: another player's walk, the stop order and the
// position corrections. The local player's team members follow him on the
// client, so their relayed walks are dropped.
namespace net {
class TFConnect;
}

namespace player {

void RegisterServerMoves(net::TFConnect& connect);

}  // namespace player
