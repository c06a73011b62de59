#pragma once
// The handler of the hot-spring pack (5/16). Fishing and the hot springs
// themselves are TPlayer's (fishing.cpp).
namespace net {
class TFConnect;
}

namespace player {

void RegisterFishingMessages(net::TFConnect& connect);

}  // namespace player
