#pragma once
// The handlers of the effects and signs the server starts over players:
// 23/38 (the local player's aura), 23/148 (a rocket firework over any
// player), 23/41 (the camp light), 23/55 (fireworks over a player), 45/14
// (the spark light over the spouses) and 20/44 (the wait sign).
namespace net {
class TFConnect;
}

namespace player {

void RegisterEffectMessages(net::TFConnect& connect);

}  // namespace player
