#pragma once
// The handlers of the item lines: group 23's bag, list, gain and ground
// messages, the item kinds of 23/140, and group 30 (the item bank).
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace items {

void RegisterItemHandlers(net::TFConnect& connect);
// TThingManage.SetDurability: 23/140's kind 1 and the used magic map's
// 23/168 carry the same fields.
void SetDurability(const net::BodyReader& body);

}  // namespace items
