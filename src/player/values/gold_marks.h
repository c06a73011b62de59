#pragma once
// The local player's gold, bank gold, marks and mall bonus as the server
// changes them; the handlers are registered with the protocol object by the
// main form.
namespace net {
class TFConnect;
}

namespace player {

// 24/6, 24/7, 26/1, 26/2, 26/4, 29/1, 29/2 and 29/4.
void RegisterGoldMarkMessages(net::TFConnect& connect);

}  // namespace player
