/*
 * Searches and counts what the local player carries, fills the two stores, carries out the item
 * exchange and registers the messages belonging to these. Slots 1..50 are records of the bag and
 * 51..75 entries of the tool bag, two different layouts that NextItemSlot joins into one walk,
 * which CountItem repeats. The message handlers look up the current managers when a message comes,
 * and the receivers change nothing when there are none.
 */
#include "items/bag/carried_items.h"

#include <algorithm>
#include <array>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "items/bag/thing_ops.h"
#include "items/items.h"
#include "net/message_groups.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/housing_goods.h"
#include "seams/housing_item_windows.h"
#include "widgets/boxes/notice_box.h"

namespace items {
namespace {

constexpr uint16_t kCheckedItem = 34164;  // needs its slot usable
constexpr uint8_t kWornOut = 250;
constexpr uint16_t kExchangedTo = 20747;
constexpr int32_t kToolBag = 0;

// Tool-bag entry e: a 16-bit id and a count byte at 3 e of its record.
uint16_t EntryId(const player::TPlayer& p, int32_t e) {
  // The low byte comes first. Entry 1, which is slot 51, starts at byte 3: bytes 11 and 81 there
  // give 81 * 256 + 11 = 20747, and byte 5 is its count.
  const auto& bag = p.ExtraBags[kToolBag];
  return static_cast<uint16_t>(bag[3u * e] | bag[3u * e + 1] << 8);
}
uint8_t EntryCount(const player::TPlayer& p, int32_t e) { return p.ExtraBags[kToolBag][3u * e + 2]; }

// TRW_Form.IsSlotUsable of the tool bag, as far as the player's lists tell.
bool ToolEntryUsable(TItems& items, uint16_t id) {
  if (!items.Things.IsItemClosed(id)) return true;
  widgets::NoticeBoxes().ShowText(base::Big5Text("本週不開放該物品"), 2000);
  return false;
}

bool Exchanged(uint16_t id) { return id >= 20748 && id <= 20750; }

// A template because bag, bank and equipment records are different types that share ItemId. Only
// the id changes. The new id lies outside the exchanged range, so a second pass alters nothing.
template <class T>
void Exchange(T& record) {
  if (Exchanged(record.ItemId)) record.ItemId = kExchangedTo;
}

// Each round fills one slot: a stack with room if the item stacks, otherwise the first empty slot,
// whose search is skipped once a slot is found. If a stack takes 20 of 30, the next round starts
// with 10. What was placed before the store ran full stays there.
void AddToStore(TItems& items, std::array<actors::TThing, kBagSlots + 1>& store, uint16_t id, int32_t count,
                const net::ItemAttributes& attributes) {
  const TItemCatalog catalog = items.Catalog();
  while (count > 0) {
    int32_t slot = 0;
    if (catalog.Stackable(id)) {
      for (int32_t s = 1; s <= kBagSlots && slot == 0; ++s)
        if (store[static_cast<size_t>(s)].ItemId == id && store[static_cast<size_t>(s)].Count < kStackLimit) slot = s;
    }
    for (int32_t s = 1; s <= kBagSlots && slot == 0; ++s)
      if (store[static_cast<size_t>(s)].ItemId == 0) slot = s;
    if (slot == 0) return;
    const uint8_t added = ThingAdd(store[static_cast<size_t>(slot)], id, count, attributes, catalog);
    if (added == 0) return;
    count -= added;
  }
}

}  // namespace

TBagEntry BagEntryAt(const TItems& items, int32_t slot) {
  const player::TPlayer* p = items.Player();
  if (!p || slot < 1 || slot > kBagSlots) return {};
  const actors::TThing& t = p->Bag[static_cast<size_t>(slot)];
  return {t.ItemId, t.Count};
}

TBagEntry BagEntryAt(int32_t slot) {
  const TItems* items = CurrentItems();
  return items ? BagEntryAt(*items, slot) : TBagEntry{};
}

int32_t NextItemSlot(TItems& items, uint16_t id, int32_t after) {
  player::TPlayer* p = items.Player();
  if (!p || id == 0) return 0;
  for (int32_t s = std::max(after + 1, 1); s <= kBagSlots; ++s) {
    const actors::TThing& t = p->Bag[static_cast<size_t>(s)];
    // A record that still has the id but a count of 0 does not count as holding the item.
    if (t.ItemId != id || t.Count == 0) continue;
    if (id == kCheckedItem && !items.Things.IsBagSlotUsable(s)) continue;
    return s;
  }
  // With `after` inside the bag this scan starts at slot 51. With `after` at 60 the bag loop has
  // run no round and this one starts at slot 61, entry 11.
  for (int32_t s = std::max(after + 1, kFirstToolSlot); s <= kLastToolSlot; ++s) {
    const int32_t e = s - kBagSlots;
    if (EntryId(*p, e) != id || EntryCount(*p, e) == 0) continue;
    // For a closed item this test also shows the notice, so a search or a count of item 34164 can
    // raise it.
    if (id == kCheckedItem && !ToolEntryUsable(items, id)) continue;
    return s;
  }
  return 0;
}

// Each step passes the slot just found, so the walk only moves forward and counts no slot twice.
// Five in slot 3 and two in tool-bag entry 1 give 7. Id 0 gives 0, because NextItemSlot refuses
// it.
int32_t CountItem(TItems& items, uint16_t id) {
  const player::TPlayer* p = items.Player();
  if (!p) return 0;
  int32_t total = 0;
  // Every slot NextItemSlot can give, so a tool-bag entry is counted too.
  for (int32_t slot = NextItemSlot(items, id, 0), n = 0; slot != 0 && n < kLastToolSlot;
       slot = NextItemSlot(items, id, slot), ++n)
    total += slot <= kBagSlots ? p->Bag[static_cast<size_t>(slot)].Count : EntryCount(*p, slot - kBagSlots);
  return total;
}

// Counts the grid's cells, not the player's bag records, so the answer is as current as the grid
// is.
int32_t CountFreeBagCells(TItems& items) {
  const TWY_ItemGrid& grid = items.Grid();
  int32_t n = 0;
  for (int32_t c = 1; c <= kBagSlots; ++c) n += grid.Cells[static_cast<size_t>(c)].ItemId == 0 ? 1 : 0;
  return n;
}

int32_t FindUsableBagSlot(TItems& items, uint16_t id) {
  const player::TPlayer* p = items.Player();
  if (!p) return 0;
  for (int32_t s = 1; s <= kBagSlots; ++s) {
    const actors::TThing& t = p->Bag[static_cast<size_t>(s)];
    // Wear counts upwards: 249 still passes, 250 does not. The usable check comes last, so it is
    // asked only for slots that pass the other tests.
    if (t.ItemId == id && t.Count > 0 && t.Wear < kWornOut && items.Things.IsBagSlotUsable(s)) return s;
  }
  return 0;
}

void AddToWarehouse(TItems& items, uint16_t id, int32_t count, const net::ItemAttributes& attributes) {
  if (player::TPlayer* p = items.Player()) AddToStore(items, p->GarageItems, id, count, attributes);
}

void AddToSecondStore(TItems& items, uint16_t id, int32_t count, const net::ItemAttributes& attributes) {
  if (player::TPlayer* p = items.Player()) AddToStore(items, p->SecondStoreItems, id, count, attributes);
}

void ExchangeItems(TItems& items) {
  player::TPlayer* p = items.Player();
  if (!p) return;
  for (actors::TThing& t : p->Bag) Exchange(t);
  for (actors::TBankThing& t : p->BankItems) Exchange(t);
  for (size_t i = 1; i <= 6; ++i) Exchange(p->MainEquip[i]);
  for (int32_t row = 1; row <= player::kPartnerRows; ++row)
    if (actors::TFollowNpc* f = p->PartnerFollower(row))
      for (size_t i = 1; i <= 6; ++i) Exchange(f->MainEquip[i]);
  for (actors::TThing& t : p->GarageItems) Exchange(t);
  for (actors::TThing& t : p->SecondStoreItems) Exchange(t);
  // The partners kept at the inn wear theirs in the inn's records.
  seams::HousingGoods& stored = base::Service<seams::HousingGoods>();
  // These records are reached only through the service's getter and setter, by row and slot, so
  // Exchange cannot be applied to them.
  for (uint8_t row = 1; row <= player::kPartnerRows; ++row)
    for (uint8_t slot = 1; slot <= 6; ++slot)
      if (Exchanged(stored.StoredPartnerEquip(row, slot))) stored.SetStoredPartnerEquip(row, slot, kExchangedTo);
}

void RegisterCarriedItemHandlers(net::TFConnect& connect) {
  // The automatic-play remote controller's bag slot.
  connect.RegisterSender(net::MsgItem, 76, [](const net::SendCall& call) {
    // Without managers the message is still queued, with slot 0.
    const TItems* items = CurrentItems();
    call.Queue(net::ByteBody{net::MsgItem, 76, items ? items->Things.RemoteSlot : uint8_t{0}}.Encode());
  });
  connect.RegisterReceiver(net::MsgItem, 42, [](const net::BodyReader&) {
    if (TItems* items = CurrentItems()) ExchangeItems(*items);
  });
  // The items closed this week: as many ids as the body holds, at most ten.
  // Also known as TPlayer.RevShortcutList.
  connect.RegisterReceiver(net::MsgItem, 241, [](const net::BodyReader& body) {
    TItems* items = CurrentItems();
    if (!items) return;
    // Byte 2 is the declared number and the ids follow from byte 3, two bytes each. A body of 9
    // bytes holds (9 - 3) / 2 = 3 ids, so 3 are read even if 10 are declared. The size test keeps
    // the subtraction from going below zero.
    const size_t fits = body.Size() > 3 ? (body.Size() - 3) / 2 : 0;
    const size_t declared = body.Size() > 2 ? body.U8(2) : 0;
    const size_t n = std::min<size_t>({declared, fits, net::ShortcutList::kMost});
    std::array<uint16_t, 10> ids{};
    for (size_t i = 0; i < n; ++i) ids[i] = body.U16(3 + 2 * i);
    items->Things.SetClosedItems(std::span<const uint16_t>(ids.data(), n));
  });
  // The bookcase (5/13) and the book desk (5/24): a book into slot 1..10
  // (also known as TPlayer.RevBookCaseSlot and RevBookDeskSlot).
  for (int sub : {13, 24}) {
    connect.RegisterReceiver(net::MsgPlayerState, sub, [](const net::BodyReader& body) {
      TItems* items = CurrentItems();
      player::TPlayer* p = items ? items->Player() : nullptr;
      const uint8_t slot = body.U8(2);
      const uint16_t id = body.U16(3);
      // The player is tested first, which also covers missing managers before the catalog is used.
      // Id 0 skips the type test and is stored, which empties the slot; any other id must be of
      // type 103.
      if (!p || slot == 0 || slot > 10 || (id != 0 && items->Catalog().Type(id) != 103)) return;
      const bool desk = body.Sub() == 24;
      (desk ? p->BookDeskBooks : p->BookcaseBooks)[slot] = id;
      // The windows are told after the player's record holds the new book.
      base::Service<seams::HousingItemWindows>().ShowBookSlot(desk, slot, id);
    });
  }
}

}  // namespace items
