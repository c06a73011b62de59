/*
 * Hands the hot-key list from the server, and bag items dropped on the bar, to whichever hot-key
 * bar exists at that moment.
 */
#include "hud/hot_keys/hot_keys.h"

#include "base/fault.h"
#include "hud/hot_keys/hot_key_bar.h"
#include "net/message_groups.h"
#include "net/messages/road/small_group_messages.h"
#include "net/protocol.h"

namespace hud {

void RegisterHotKeys(net::TFConnect& connect) {
  // The bar is looked up for each message, so it may be made or destroyed after registration.
  connect.RegisterReceiver(net::MsgHotKey, 1, [](const net::BodyReader& body) {
    if (TQo_HotKeyForm* bar = HotKeyBar()) return bar->RevHotKeys(body);
    // Without a bar the list is still read, and its faults still logged.
    const net::HotKeyList list = net::HotKeyList::Decode(body);
    if (list.OutOfRange) throw RangeFault("hot-key page or slot out of range");
    if (list.Truncated) throw RangeFault("hot-key record cut short");
  });
}

// Without a bar the drop does nothing.
void HotKeyTakeItem(int32_t slot, uint16_t itemId) {
  if (TQo_HotKeyForm* bar = HotKeyBar()) bar->SetItemSlot(slot, itemId, TQo_HotKeyForm::kCurrentPage, true);
}

}  // namespace hud
