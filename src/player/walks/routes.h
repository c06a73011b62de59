#pragma once
// The handlers of the guided routes: 88/13, 88/14, 88/16, 88/17, 88/21 and
// 88/22. The walking itself is TPlayer's (routes.cpp).
namespace net {
class TFConnect;
}

namespace player {

void RegisterRouteMessages(net::TFConnect& connect);

}  // namespace player
