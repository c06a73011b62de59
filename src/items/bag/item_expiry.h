#pragma once
// 23/140 kind 2 (TThingManage.ExpireItem): an item whose time or uses ran out
// leaves its place, or becomes its broken replacement, with the chat lines
// and notices of each place.
#include "net/messages/items/item_messages.h"

namespace items {

class TItems;

void ExpireItem(TItems& items, const net::ItemExpiry& expiry);

}  // namespace items
