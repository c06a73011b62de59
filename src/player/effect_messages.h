#pragma once
// The handlers of the effects the server starts over players: 23/38 (the
// local player's aura) and 23/148 (a rocket firework over any player).
namespace net {
class TFConnect;
}

namespace player {

void RegisterEffectMessages(net::TFConnect& connect);

}  // namespace player
