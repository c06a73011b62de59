#pragma once
// The handlers of the local player's timed effects: 5/14, 5/15, 5/17, 5/21,
// 5/22, 74/3 and the timed effect list of 66/1 and 66/2. The operations are
// TPlayer's (timed_effects.cpp).
namespace net {
class TFConnect;
}

namespace player {

void RegisterTimedEffectMessages(net::TFConnect& connect);

}  // namespace player
