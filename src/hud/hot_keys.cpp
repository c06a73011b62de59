#include "hud/hot_keys.h"

#include "base/fault.h"
#include "net/message_groups.h"
#include "net/messages/small_group_messages.h"
#include "net/protocol.h"

namespace hud {

void RegisterHotKeys(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgHotKey, 1, [](const net::BodyReader& body) {
    const net::HotKeyList list = net::HotKeyList::Decode(body);
    for (const net::HotKeyEntry& entry : BarEntries(list)) SetHotKey(entry);
    if (list.Truncated) throw RangeFault("hot-key record cut short");
  });
}

std::vector<net::HotKeyEntry> BarEntries(const net::HotKeyList& list) {
  std::vector<net::HotKeyEntry> taken;
  for (const net::HotKeyEntry& entry : list.Entries)
    if (entry.Kind == 1 || entry.Kind == 2) taken.push_back(entry);
  return taken;
}

// Empty until the hot-key bar (TQo_HotKeyForm) is built and keeps the entry.
void SetHotKey(const net::HotKeyEntry& /*entry*/) {}

// Empty until the hot-key bar (TQo_HotKeyForm) is built and keeps the item.
void HotKeyTakeItem(int32_t /*slot*/, uint16_t /*itemId*/) {}

// Empty until the pending use (PendingUse) is built.
void ApplyPendingToSelf() {}
void ApplyPendingToPartner(uint32_t /*partnerId*/, uint32_t /*ownerId*/) {}
void DropPending() {}

}  // namespace hud
