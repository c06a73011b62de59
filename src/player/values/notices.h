#pragma once
// The handlers of the local player's notices and refusals: 5/25, 5/33, 5/34,
// 2/13, 92/31, 87/12, 87/31 and the fireworks of 23/151 (the vote page of
// 23/145 is the item protocol's one handler). The operations and the
// countdowns are TPlayer's (notices.cpp).
namespace net {
class TFConnect;
}

namespace player {

void RegisterNoticeMessages(net::TFConnect& connect);

}  // namespace player
