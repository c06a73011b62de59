#pragma once
// The local player's partner recall (19/2), registered with the protocol
// object by the main form, and the fight step that 19/1, 19/2 and 19/10 take
// before their handling.
#include <cstdint>

namespace net {
class TFConnect;
}

namespace player {

class TPlayer;

// In a real fight (state neither 0 nor 4) whose current fighter is of this
// kind (4 a partner, 1 the player) the turn moves on to the next fighter.
void DeployFightStep(const TPlayer& me, uint8_t fighterKind);
// The same for the local player, when there is one.
void DeployFightStep(uint8_t fighterKind);

void RegisterPartnerRecall(net::TFConnect& connect);

}  // namespace player
