#include "hud/hot_keys.h"

#include "base/fault.h"
#include "net/message_groups.h"
#include "net/messages/small_group_messages.h"
#include "net/protocol.h"
#include "seams/hud.h"

namespace hud {

void RegisterHotKeys(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgHotKey, 1, [](const net::BodyReader& body) {
    const net::HotKeyList list = net::HotKeyList::Decode(body);
    // The bar is not built yet: the hud's seam takes the skill and item entries.
    for (const net::HotKeyEntry& entry : list.Entries)
      if (entry.Kind == 1 || entry.Kind == 2) base::Service<seams::Hud>().SetHotKey(entry);
    if (list.Truncated) throw RangeFault("hot-key record cut short");
  });
}

// Empty until the hot-key bar (TQo_HotKeyForm) is built and keeps the item.
void HotKeyTakeItem(int32_t /*slot*/, uint16_t /*itemId*/) {}

}  // namespace hud
