#pragma once
// The local player's partner recall (19/2), registered with the protocol
// object by the main form.
namespace net {
class TFConnect;
}

namespace player {

void RegisterPartnerRecall(net::TFConnect& connect);

}  // namespace player
