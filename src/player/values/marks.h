#pragma once
// The local player's mark handlers (24/1, 24/2, 24/4, 24/5); the operations
// themselves are TPlayer's (marks.cpp).
namespace net {
class TFConnect;
}

namespace player {

void RegisterMarkHandlers(net::TFConnect& connect);

}  // namespace player
