/*
 * Turns the server's item and bank messages into changes to the bag, the stored lists, equipment,
 * the ground and the bank. RegisterItemHandlers binds the functions to message numbers; a handler
 * decodes the body, checks the slot numbers it will index with and calls the manager or list
 * concerned. Some then play a sound, show a notice or refresh a window. The managers and the
 * player are fetched through Items() and Player(), which throw RangeFault when there are none, so
 * a message that comes too early changes nothing.
 */
#include "items/bag/item_handlers.h"

#include "items/windows/bank_item_form.h"
#include "items/windows/express_form.h"
#include "items/windows/extra_bag_form.h"
#include "items/windows/obtained_items_form.h"

#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "items/bag/item_expiry.h"
#include "items/bag/thing_ops.h"
#include "items/equipment/equip_reports.h"
#include "items/items.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/items/item_use_messages.h"
#include "net/messages/simple_records.h"
#include "net/messages/trade/money_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/fight.h"
#include "seams/trade.h"
#include "widgets/boxes/notice_box.h"

namespace items {

namespace {

using net::BodyReader;

constexpr char kGainSound[] = "sound\\wav0152.wav";

// The managers, or a fault that the dispatcher logs.
TItems& Items() {
  // Looked up anew on every call, so the handlers may be registered before the managers exist.
  TItems* items = CurrentItems();
  if (!items) throw RangeFault("item message before the item managers exist");
  return *items;
}

player::TPlayer& Player() {
  player::TPlayer* p = Items().Player();
  if (!p) throw RangeFault("item message without a local player");
  return *p;
}

// Both ends are allowed. The fault ends the handler, so a message with several records keeps the
// ones stored before the bad one.
void CheckSlot(int32_t slot, int32_t low, int32_t high, const char* what) {
  if (slot < low || slot > high)
    throw RangeFault(std::string(what) + " slot " + std::to_string(slot) + " outside " + std::to_string(low) + ".." +
                     std::to_string(high));
}

// A count of 3 gives the name, 3, the counter word and a space, which separates the entries joined
// by RevItemsListed.
std::string CountText(const TItemCatalog& catalog, uint16_t id, int32_t count) {
  return catalog.Name(id) + std::to_string(count) + base::Big5Text("個") + " ";
}

// ---- the bag ------------------------------------------------------------

void RevBagList(const BodyReader& body) {
  TThingManage& things = Items().Things;
  Player();  // a bag list without a local player faults
  for (const net::BagItem& record : net::BagList::Decode(body).Items) {
    CheckSlot(record.Slot, 1, kBagSlots, "bag");
    things.PutIntoSlot(record.Slot, record.ItemId, record.Count, record.Attributes);
  }
}

void RevBagItemGained(const BodyReader& body) {
  const net::BagItem item = net::BagItemGained::Decode(body).Item;
  CheckSlot(item.Slot, 0, kBagSlots, "bag");
  Items().Things.AddBagItem(item.ItemId, item.Count, item.Slot, item.Attributes);
  media::PlaySoundEffect(kGainSound);
  base::Service<seams::Trade>().RefreshUtensilBuyWindow();
}

void RevItemGained(const BodyReader& body) {
  const net::ItemGained gain = net::ItemGained::Decode(body);
  TThingManage& things = Items().Things;
  // The flag is set before GainItem runs, so it is already up for this gain. Sub 68 differs only
  // in the last argument, and 6 takes neither path.
  if (gain.Sub == 203) {
    things.CollectGains = true;
    base::Service<seams::Fight>().CountFightGain();
  }
  things.GainItem(gain.ItemId, gain.Count, gain.Attributes, gain.Sub == 68);
}

void RevItemsListed(const BodyReader& body) {
  const net::ItemCountList list = net::ItemCountList::Decode(body);
  TItems& items = Items();
  const TItemCatalog catalog = items.Catalog();
  std::string text;
  for (const auto& e : list.Entries) {
    // Sub 100 puts every entry into the slot it names; 101 only lists the items in the notice, and
    // the bag stays unchanged.
    if (list.Sub == 100) {
      CheckSlot(e.Slot, 1, kBagSlots, "bag");
      Player();  // faults without a local player
      items.Things.PutIntoSlot(e.Slot, e.ItemId, e.Count, {});
    }
    text += CountText(catalog, e.ItemId, e.Count);
  }
  if (list.Sub == 100) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("得到") + text, 1200);
    media::PlaySoundEffect(kGainSound);
  } else {
    widgets::NoticeBoxes().ShowText(base::Big5Text("因物品欄己滿,隔日補發") + text, 2000);
  }
}

void RevItemsUsed(const BodyReader& body) {
  const net::ItemCountList list = net::ItemCountList::Decode(body);
  player::TPlayer& p = Player();
  const TItemCatalog catalog = Items().Catalog();
  for (const auto& e : list.Entries) {
    // Slot names the user here, not a bag slot: 0 is the player, 1 to 4 the partners. A higher
    // number is skipped before it can index Followers, without a fault.
    if (e.Slot > 4) continue;
    const actors::THuman* user = e.Slot == 0 ? static_cast<actors::THuman*>(&p) : p.Followers[e.Slot].get();
    // An empty partner row still gets its line, without a name.
    const std::string name = user ? user->Name : std::string();
    base::Service<seams::Chat>().AddTalkLine(
        0, name + base::Big5Text("使用") + catalog.Name(e.ItemId) + std::to_string(e.Count) + base::Big5Text("個"), 10,
        255);
  }
}

void RevItemRemoved(const BodyReader& body) {
  const net::ItemIdByte record = net::ItemIdByte::Decode(body);
  // Value is a count under sub 7. Under 26 it is a flag: 1 shows the notice, and the bag is not
  // touched.
  if (record.Sub == 7) {
    Items().Things.RemoveItemCount(record.ItemId, record.Value);
    base::Service<seams::Trade>().RefreshUtensilBuyWindow();
  } else if (record.Value == 1) {
    widgets::NoticeBoxes().ShowText(Items().Catalog().Name(record.ItemId) + base::Big5Text("消滅了"), 1200);
  }
}

void RevBagSlotChange(const BodyReader& body) {
  const net::BagSlotChange change = net::BagSlotChange::Decode(body);
  TThingManage& things = Items().Things;
  CheckSlot(change.Slot, 1, kBagSlots, "bag");
  // Sub 9 takes units out of the slot; 10 moves them to Target, which is checked only there
  // because 9 does not use it.
  if (change.Sub == 9) {
    // A cell the express sent leaves the express window's targets even when
    // part of its count stays in the bag.
    if (things.SlotMarks[change.Slot].Express != 0)
      if (TVX_ExpressForm* express = CurrentExpressWindow()) express->DropSentCell(change.Slot);
    // Cleared only after the test above, which needs the old mark.
    things.SlotMarks[change.Slot].Express = 0;
    things.TakeFromBag(change.Slot, change.Count);
  } else {
    CheckSlot(change.Target, 1, kBagSlots, "bag");
    things.MoveInBag(change.Slot, change.Count, change.Target);
  }
  base::Service<seams::Trade>().RefreshUtensilBuyWindow();
}

// ---- the other lists ----------------------------------------------------

template <size_t N>
void StoreRecords(std::array<actors::TThing, N>& list, const net::StoredList& records, int32_t high) {
  // Slots the message does not name keep their contents. Three attributes are copied from a
  // record; the others stay at their defaults.
  const TItemCatalog catalog = Items().Catalog();
  for (const net::StoredItem& r : records.Items) {
    CheckSlot(r.Slot, 1, high, "list");
    net::ItemAttributes a;
    a.Wear = r.Wear;
    a.ExtByteA = r.ExtByteA;
    a.ExtByteB = r.ExtByteB;
    ThingAdd(list[r.Slot], r.ItemId, r.Count, a, catalog);
  }
}

// TPlayer.AddWareItem, AddStoreItem2, AddSaleItem: stacks with room first,
// then the first free slot, until all is placed or no slot is left.
template <size_t N>
void AddToList(std::array<actors::TThing, N>& list, const net::StoredItem& item) {
  const TItemCatalog catalog = Items().Catalog();
  net::ItemAttributes a;
  a.Wear = item.Wear;
  a.ExtByteA = item.ExtByteA;
  a.ExtByteB = item.ExtByteB;
  // A count of 5 with room for 2 on a stack places 2 there and, in the next round, tries the other
  // 3 on another stack or a free slot.
  int32_t left = item.Count;
  const bool stacks = catalog.Stackable(item.ItemId);
  for (size_t round = 0; left > 0 && round < N; ++round) {
    // 0 stands for no slot found, which works because both searches start at 1.
    size_t slot = 0;
    for (size_t s = 1; s < N && slot == 0 && stacks; ++s)
      if (list[s].Count > 0 && list[s].ItemId == item.ItemId && list[s].Count < kStackLimit) slot = s;
    // Entered with slot still 0 when the item does not stack or no stack has room.
    for (size_t s = 1; s < N && slot == 0; ++s)
      if (list[s].Count == 0) slot = s;
    if (slot == 0) return;
    const uint8_t added = ThingAdd(list[slot], item.ItemId, left, a, catalog);
    // Without progress the next round would pick the same slot again.
    if (added == 0) return;
    left -= added;
  }
}

void RevStoredList(const BodyReader& body) {
  const net::StoredList list = net::StoredList::Decode(body);
  player::TPlayer& p = Player();
  // The sub number picks the list; the sale list ends at slot 10, the other two at kBagSlots.
  if (list.Sub == 43) StoreRecords(p.CityStoreItems, list, kBagSlots);
  if (list.Sub == 47) StoreRecords(p.SecondStoreItems, list, kBagSlots);
  if (list.Sub == 61) StoreRecords(p.SaleItems, list, 10);
}

void RevStoredAdd(const BodyReader& body) {
  const net::StoredAdd add = net::StoredAdd::Decode(body);
  player::TPlayer& p = Player();
  // AddToList chooses the slots itself and does not read Item.Slot.
  if (add.Sub == 44) AddToList(p.CityStoreItems, add.Item);
  if (add.Sub == 48) AddToList(p.SecondStoreItems, add.Item);
  if (add.Sub == 60) AddToList(p.SaleItems, add.Item);
}

void RevStoredClear(const BodyReader& body) {
  const net::ByteBody clear = net::ByteBody::Decode(body);
  player::TPlayer& p = Player();
  if (clear.Sub == 62) {
    CheckSlot(clear.Value, 0, 10, "web-sale");
    ThingClear(p.SaleItems[clear.Value]);
    return;
  }
  // Slot 0 is accepted; StoreRecords and AddToList never fill it.
  CheckSlot(clear.Value, 0, kBagSlots, "list");
  // The receivers are bound for 45, 49 and 62, so anything but 45 here means the second store.
  ThingClear(clear.Sub == 45 ? p.CityStoreItems[clear.Value] : p.SecondStoreItems[clear.Value]);
}

// ---- 23/140, the item kinds beside the server clock ---------------------

}  // namespace

// TThingManage.SetDurability: the wear byte (at most 250) of a
// non-stackable item in the place the body names.
bool SetDurability(const BodyReader& body) {
  // Defined outside the unnamed namespace, so other sources can link to it. The result tells
  // whether an item took the new wear.
  const net::DurabilityUpdate update = net::DurabilityUpdate::Decode(body);
  TItems& items = Items();
  player::TPlayer& p = Player();
  // Clamped before the cast: 300 becomes 250, where the cast alone would give 44.
  const uint8_t wear = static_cast<uint8_t>(std::clamp<int64_t>(update.Value, 0, 250));
  const TItemCatalog catalog = items.Catalog();
  bool applied = false;
  // Shared by the three places that hold a TThing; worn items and bank cells are other types and
  // repeat the test in their own case.
  auto apply = [&](actors::TThing& t) {
    if (t.Count == 0 || catalog.Stackable(t.ItemId)) return;
    t.Wear = wear;
    applied = true;
  };
  switch (update.Place) {
    case 1:
      CheckSlot(update.Slot, 1, kBagSlots, "bag");
      apply(p.Bag[update.Slot]);
      break;
    case 2:
    case 3: {
      CheckSlot(update.Slot, 0, 6, "equipment");
      actors::THuman* owner = &p;
      if (update.Place == 3) {
        CheckSlot(update.Row, 1, player::kPartnerRows, "partner");
        owner = p.Followers[update.Row].get();
        // An empty row or a partner not present leaves everything unchanged and gives false.
        if (!owner || !owner->Present) break;
      }
      actors::TEquip& worn = owner->MainEquip[update.Slot];
      // Here an id of 0, not a count of 0, marks the empty slot.
      if (worn.ItemId == 0 || catalog.Stackable(worn.ItemId)) break;
      worn.Wear = wear;
      applied = true;
      break;
    }
    case 4:
      CheckSlot(update.Slot, 1, kBagSlots, "storeroom");
      apply(p.GarageItems[update.Slot]);
      break;
    case 7: {
      CheckSlot(update.Slot, 1, kBagSlots, "bank");
      actors::TBankThing& cell = p.BankItems[update.Slot];
      if (cell.Count == 0 || catalog.Stackable(cell.ItemId)) break;
      cell.Wear = wear;
      applied = true;
      break;
    }
    case 9:
      CheckSlot(update.Slot, 1, 25, "value-added");
      apply(p.PackItems[update.Slot]);
      break;
    default:
      break;
  }
  return applied;
}

namespace {

void RevItemState(const BodyReader& body) {
  // Only the kind is used from this first decode; the chosen branch then reads the same body again
  // in its own layout. Kinds not handled here go on to the protocol's function.
  const net::ItemStateReport report = net::ItemStateReport::Decode(body);
  if (report.Kind == net::ItemStateReport::kDurability) {
    SetDurability(body);
    return;
  }
  if (report.Kind == net::ItemStateReport::kExpiry) {
    ExpireItem(Items(), net::ItemExpiry::Decode(body));
    return;
  }
  net::RevItemState(body);
}

// ---- the ground ---------------------------------------------------------

void RevGroundRemoved(const BodyReader& body) {
  const net::GroundRemoved removed = net::GroundRemoved::Decode(body);
  CheckSlot(removed.Index, 1, 255, "ground");
  Items().Ground.Remove(removed.Index, removed.Animated);
}

void RevGroundItem(const BodyReader& body) {
  const net::GroundItemAdded added = net::GroundItemAdded::Decode(body);
  // AppearKind may be absent, and then counts as 0.
  Items().Ground.AddItem(added.ItemId, added.X, added.Y, added.AppearKind.value_or(0), added.Value);
}

void RevGroundGold(const BodyReader& body) {
  const net::GroundGoldAdded added = net::GroundGoldAdded::Decode(body);
  // Amount is unsigned and AddGold is given a signed value: 3000000000 is capped at 2147483647
  // instead of turning negative.
  Items().Ground.AddGold(static_cast<int32_t>(std::min<uint32_t>(added.Amount, INT32_MAX)), added.X, added.Y,
                         added.Animated);
}

void RevGroundList(const BodyReader& body) {
  const net::GroundList list = net::GroundList::Decode(body);
  // The entries are gathered before ClearAll, so the old ground is dropped only once the whole
  // list has been read.
  std::vector<TGdThingManage::TListEntry> entries;
  for (const auto& e : list.Entries) entries.push_back({e.Kind, e.Index, e.ItemOrGold, e.X, e.Y, e.Value});
  TGdThingManage& ground = Items().Ground;
  ground.ClearAll();
  ground.SetList(entries);
}

// ---- group 30, the bank -------------------------------------------------

void RevBankList(const BodyReader& body) {
  const net::BankSlotItems list = net::BankSlotItems::Decode(body);
  TBankThingManage& bank = Items().Bank;
  for (const auto& [cell, item] : list.Entries) {
    // A bad cell faults here, before AddAt; entries already added stay.
    CheckSlot(cell, 1, TBankThingManage::kCells, "bank");
    // The list marks the item's cells whatever went in; 30/4 only a whole count.
    if (!bank.AddAt(cell, item.ItemId, item.A, TBankBlock::From(item)) && list.Sub == 1)
      bank.MarkCovered(cell, item.ItemId, cell);
    // 30/4 handles only its first entry.
    if (list.Sub == 4) return;
  }
}

void RevBankAdd(const BodyReader& body) {
  const net::BankItem item = net::BankItem::Decode(body, 2);
  Items().Bank.AddBankItem(item.ItemId, item.A, TBankBlock::From(item));
}

void RevBankTake(const BodyReader& body) {
  const net::ItemIdByte take = net::ItemIdByte::Decode(body);
  // Takes by item id; RevBankCellTake below takes by cell.
  Items().Bank.TakeBankItem(take.ItemId, take.Value);
}

void RevBankCellTake(const BodyReader& body) {
  // The first byte is the cell; the second goes to TakeAt unchanged.
  const auto take = net::ByteFields<2>::Decode(body);
  CheckSlot(take.Values[0], 1, TBankThingManage::kCells, "bank");
  Items().Bank.TakeAt(take.Values[0], take.Values[1]);
}

}  // namespace

// Where several sub-numbers share a handler that treats them differently, it tells them apart by
// Sub, in places with one of them as the else branch. A number added to such a list may therefore
// need its own branch there as well.
void RegisterItemHandlers(net::TFConnect& connect) {
  using net::MsgBankItem;
  using net::MsgItem;
  connect.RegisterReceiver(MsgItem, 5, RevBagList);
  connect.RegisterReceiver(MsgItem, 8, RevBagItemGained);
  for (int sub : {6, 68, 203}) connect.RegisterReceiver(MsgItem, sub, RevItemGained);
  for (int sub : {100, 101}) connect.RegisterReceiver(MsgItem, sub, RevItemsListed);
  connect.RegisterReceiver(MsgItem, 52, RevItemsUsed);
  // An item used (23/15) or its like (23/36): the server's word comes with the gain sound alone.
  for (int sub : {15, 36})
    connect.RegisterReceiver(MsgItem, sub, [](const BodyReader&) { media::PlaySoundEffect(kGainSound); });
  for (int sub : {7, 26}) connect.RegisterReceiver(MsgItem, sub, RevItemRemoved);
  for (int sub : {9, 10}) connect.RegisterReceiver(MsgItem, sub, RevBagSlotChange);
  for (int sub : {43, 47, 61}) connect.RegisterReceiver(MsgItem, sub, RevStoredList);
  for (int sub : {44, 48, 60}) connect.RegisterReceiver(MsgItem, sub, RevStoredAdd);
  for (int sub : {45, 49, 62}) connect.RegisterReceiver(MsgItem, sub, RevStoredClear);
  // One handler for 23/140: the protocol's clock, the item kinds here.
  connect.RegisterReceiver(MsgItem, 140, RevItemState);
  connect.RegisterReceiver(MsgItem, 2, RevGroundRemoved);
  connect.RegisterReceiver(MsgItem, 3, RevGroundItem);
  connect.RegisterReceiver(MsgItem, 4, RevGroundList);
  connect.RegisterReceiver(MsgItem, 18, RevGroundGold);
  // 1 and 4 share one layout; RevBankList tells them apart.
  for (int sub : {1, 4}) connect.RegisterReceiver(MsgBankItem, sub, RevBankList);
  connect.RegisterReceiver(MsgBankItem, 2, RevBankAdd);
  connect.RegisterReceiver(MsgBankItem, 3, RevBankTake);
  connect.RegisterReceiver(MsgBankItem, 5, RevBankCellTake);
  connect.RegisterReceiver(MsgBankItem, 8, [](const BodyReader&) { Items().Bank.EmptyAll(); });
  // These functions add the receivers kept with their own windows and reports.
  RegisterEquipReportHandlers(connect);
  RegisterExtraBagHandlers(connect);
  RegisterBankWindowHandlers(connect);
  RegisterObtainedItemHandlers(connect);
}

}  // namespace items
