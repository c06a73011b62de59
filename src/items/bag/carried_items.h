#pragma once
// The local player's carried-item helpers: counting an item over the bag and
// the tool bag, the next slot holding it, free bag cells, adding to the
// warehouse and the second store, and the one-day item exchange. (TPlayer's
// in the original: TPlayer.NextItemSlot, CountItem, CountFreeBagCells,
// FindUsableBagSlot, AddToWarehouse, AddToSecondStore; built here over the
// player's lists, the items' rules being needed.)
#include <cstdint>

#include "net/messages/items/bag_messages.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace items {

class TItems;

// Tool-bag entry e is slot 50 + e.
inline constexpr int32_t kFirstToolSlot = 51, kLastToolSlot = 75;

// What a carried-bag slot 1..50 holds: the item and its count; nothing for
// another slot or without the player. The second form reads the managers the
// installer made.
struct TBagEntry {
  uint16_t ItemId = 0;
  uint8_t Count = 0;
};
TBagEntry BagEntryAt(const TItems& items, int32_t slot);
TBagEntry BagEntryAt(int32_t slot);

// The first slot after `after` holding the item with a count: carried-bag
// slots 1..50, then tool-bag slots 51..75. Item 34164 also needs its slot
// usable. 0 when none.
int32_t NextItemSlot(TItems& items, uint16_t id, int32_t after);
// The count over every slot NextItemSlot finds: a tool-bag slot counts its
// entry (a slot there has no carried-bag count).
int32_t CountItem(TItems& items, uint16_t id);
// Cells 1..50 of the bag grid with no item.
int32_t CountFreeBagCells(TItems& items);
// The first bag slot holding the item with its durability below 250 that is
// usable; 0 when none.
int32_t FindUsableBagSlot(TItems& items, uint16_t id);
// Stacks with room first (stackable items), then empty slots 1..50; stops
// silently when no slot is left. The attributes go through unchanged.
void AddToWarehouse(TItems& items, uint16_t id, int32_t count, const net::ItemAttributes& attributes);
void AddToSecondStore(TItems& items, uint16_t id, int32_t count, const net::ItemAttributes& attributes);
// 23/42: items 20748..20750 become 20747 in every list the player keeps.
void ExchangeItems(TItems& items);

// 23/42 and 23/241 (the items closed this week); the sender of 23/76.
void RegisterCarriedItemHandlers(net::TFConnect& connect);

}  // namespace items
