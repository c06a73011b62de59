#pragma once
// The handlers of the item lines: group 23's bag, list, gain and ground
// messages, the item kinds of 23/140, and group 30 (the item bank).
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace items {

void RegisterItemHandlers(net::TFConnect& connect);
// TThingManage.SetDurability: 23/140's kind 1, the used magic map's 23/168
// and the dismantling answer 23/143 carry the same fields. True when an item
// of the place took the wear.
bool SetDurability(const net::BodyReader& body);

}  // namespace items
