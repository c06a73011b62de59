#pragma once
// The handlers of the item lines: group 23's bag, list, gain and ground
// messages, the item kinds of 23/140, and group 30 (the item bank).
namespace net {
class TFConnect;
}

namespace items {

void RegisterItemHandlers(net::TFConnect& connect);

}  // namespace items
