/*
 * Applies the server's equipment answers to the local player and his partners.
 * RegisterEquipAnswers binds the MsgItem subs to small receivers, which look up the player, build
 * the table of partner rows and pass the body to RevEquipList, RevEquipSlot or RevEquipBag. Those
 * decode the message and put items on, swap or empty worn slots, or move a worn item into the bag.
 * A move copies the item first and clears the worn slot last, because the copy reads from that
 * slot.
 */
#include "items/equip_answers.h"

#include <array>
#include <string>

#include "actors/hum_manage.h"
#include "actors/human.h"
#include "actors/worn_equip.h"
#include "base/fault.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/equipment_messages.h"
#include "net/protocol.h"
#include "items/equip_from_bag.h"
#include "items/items.h"
#include "items/thing_ops.h"
#include "player/player.h"
#include "seams/items_role_window.h"

namespace items {
namespace {

// Extra items of this worn kind go to the slot named in the message; the others are put on without
// one.
constexpr uint8_t kPairKind = 17;

// The slot number comes straight from a message, so it is checked against the list before use. An
// index equal to the size already throws, while slot 0 passes.
actors::TEquip& SlotOf(actors::THuman& person, bool extra, uint8_t slot) {
  if (extra) {
    if (slot >= person.ExtraEquip.size()) throw RangeFault("extra slot " + std::to_string(slot));
    return person.ExtraEquip[slot];
  }
  if (slot >= person.MainEquip.size()) throw RangeFault("main slot " + std::to_string(slot));
  return person.MainEquip[slot];
}

}  // namespace

// The field names differ between the two records: ExtSmallA travels as ExtInt and ExtSmallB as
// ExtWordA. WornFromBag is the way back, so a new field must be added to both. The item id is not
// part of the attributes and goes separately.
net::ItemAttributes WornAttributes(const actors::TEquip& e) {
  net::ItemAttributes a;
  a.Wear = e.Wear;
  a.ExtByteA = e.ExtByteA;
  a.ExtByteB = e.ExtByteB;
  a.ExtInt = e.ExtSmallA;
  a.ExtWordA = e.ExtSmallB;
  a.ExtWordB = e.ExtWordB;
  a.ExpireTime = e.ExpireTime;
  a.PlusLevel = e.PlusLevel;
  a.ExtByteC = e.ExtByteC;
  a.ExtWordC = e.ExtWordC;
  return a;
}

// ExtInt and ExtWordA are cut to one byte here, so an ExtInt of 300 arrives as 44. SlotNo is not
// set from the bag item.
actors::TEquip WornFromBag(const actors::TThing& t) {
  actors::TEquip e;
  e.ItemId = t.ItemId;
  e.Wear = t.Wear;
  e.ExtByteA = t.ExtByteA;
  e.ExtByteB = t.ExtByteB;
  e.ExtSmallA = static_cast<uint8_t>(t.ExtInt);
  e.ExtSmallB = static_cast<uint8_t>(t.ExtWordA);
  e.ExtWordB = static_cast<uint16_t>(t.ExtWordB);
  e.ExpireTime = t.ExpireTime;
  e.PlusLevel = t.PlusLevel;
  e.ExtByteC = t.ExtByteC;
  e.ExtWordC = t.ExtWordC;
  return e;
}

namespace {

// Bag slots count from 1, so 0 is refused, and kBagSlots itself is still valid.
actors::TThing& BagSlot(player::TPlayer& p, uint8_t slot) {
  if (slot < 1 || slot > player::kBagSlots) throw RangeFault("bag slot " + std::to_string(slot));
  return p.Bag[slot];
}

// The slot's item into the bag slot (and the bag grid at that cell), then the slot emptied.
void IntoBag(TItems& items, player::TPlayer& p, actors::TEquip& from, uint8_t bagSlot, bool withGrid, bool main) {
  const TItemCatalog catalog = items.Catalog();
  // A bad bag slot throws here while the arguments are evaluated, before the worn item is touched.
  ThingAdd(BagSlot(p, bagSlot), from.ItemId, 1, WornAttributes(from), catalog);
  if (withGrid) {
    uint8_t cell = bagSlot;
    items.Grid().AddItem(from.ItemId, 1, cell);
  }
  // Must stay last: both additions above read the item id from this slot.
  EquipClear(from, main);
}

}  // namespace

// The slot number is saved across the reset, since it belongs to the place and not to the item.
// Pass main as true only for the player's own main slots, because it also blanks the picture in
// the role window.
void EquipClear(actors::TEquip& slot, bool main) {
  const uint8_t no = slot.SlotNo;
  slot = actors::TEquip{};
  slot.SlotNo = no;
  slot.PicIndex = -1;
  if (main) base::Service<seams::RoleWindow>().SetMainSlotPicture(no, -1);
}

void RevEquipList(actors::THuman& player, const net::BodyReader& body) {
  const net::EquipList list = net::EquipList::Decode(body);
  // Entries are applied in message order; slots the list does not name are not cleared here.
  for (const net::EquipList::Entry& e : list.Entries) {
    if (list.Sub == net::EquipList::kMainSet) {
      player.PutOnEquip(actors::EquipFromRecord(e.Item), false);
    } else if (actors::WornItemKind(e.Item.ItemId) == kPairKind) {
      player.PutOnExtraEquipAt(actors::EquipFromRecord(e.Item), e.Slot, false);
    } else {
      player.PutOnExtraEquip(actors::EquipFromRecord(e.Item), false);
    }
  }
}

void RevEquipSlot(actors::THuman& player, actors::THuman* const* partners, const net::BodyReader& body) {
  const net::EquipSlotReport r = net::EquipSlotReport::Decode(body);
  // The range test comes before the array read, so a bad row gives null. An empty row gives null
  // too, and the partner cases then do nothing.
  actors::THuman* partner = r.Member >= 1 && r.Member <= player::kPartnerRows ? partners[r.Member] : nullptr;
  switch (r.Sub) {
    case 12: case 19: EquipClear(SlotOf(player, false, r.Slot), true); break;
    case 210: case 213: EquipClear(SlotOf(player, true, r.Slot), false); break;
    // The flag is false although this is a main slot: the role window's main pictures are cleared
    // for the player's own slots.
    case 21: if (partner) EquipClear(SlotOf(*partner, false, r.Slot), false); break;
    case 211: if (partner) EquipClear(SlotOf(*partner, true, r.Slot), false); break;
    // Slot and Value are the two slots to swap; a zero in either one skips the swap.
    case 218: if (r.Slot != 0 && r.Value != 0) player.SwapExtraEquip(r.Slot, r.Value); break;
    case 220: if (partner && r.Slot != 0 && r.Value != 0) partner->SwapExtraEquip(r.Slot, r.Value); break;
    default: break;
  }
}

void RevEquipBag(TItems& items, actors::THuman& person, actors::THuman* const* partners, const net::BodyReader& body) {
  // The bag belongs to TPlayer, so another kind of person ends the call before decoding.
  auto* p = dynamic_cast<player::TPlayer*>(&person);
  if (!p) return;
  const net::EquipSlotReport r = net::EquipSlotReport::Decode(body);
  actors::THuman* partner = r.Member >= 1 && r.Member <= player::kPartnerRows ? partners[r.Member] : nullptr;
  switch (r.Sub) {
    // Here Value is the bag slot, and the last two flags are withGrid and main.
    case 16: IntoBag(items, *p, SlotOf(*p, false, r.Slot), r.Value, true, true); break;
    case 208: IntoBag(items, *p, SlotOf(*p, true, r.Slot), r.Value, true, false); break;
    // A partner's item reaches the bag slot; the grid follows on the next list.
    case 22: if (partner) IntoBag(items, *p, SlotOf(*partner, false, r.Slot), r.Value, false, false); break;
    case 209: if (partner) IntoBag(items, *p, SlotOf(*partner, true, r.Slot), r.Value, false, false); break;
    default: break;
  }
}

void RegisterEquipAnswers(net::TFConnect& connect) {
  RegisterEquipFromBag(connect);
  // Dereferences HumManage, so each receiver tests it first.
  auto local = [] { return dynamic_cast<player::TPlayer*>(&actors::HumManage()->LocalPlayer()); };
  for (int sub : {11, 204}) {
    connect.RegisterReceiver(net::MsgItem, sub, [local](const net::BodyReader& body) {
      if (player::TPlayer* p = actors::HumManage() ? local() : nullptr) RevEquipList(*p, body);
    });
  }
  for (int sub : {12, 19, 210, 213, 21, 211, 218, 220}) {
    connect.RegisterReceiver(net::MsgItem, sub, [local](const net::BodyReader& body) {
      player::TPlayer* p = actors::HumManage() ? local() : nullptr;
      if (!p) return;
      // Built anew for each message from the current followers. The extra element keeps row
      // numbers starting at 1, and index 0 stays null.
      std::array<actors::THuman*, player::kPartnerRows + 1> partners{};
      for (int row = 1; row <= player::kPartnerRows; ++row) partners[static_cast<size_t>(row)] = p->Followers[static_cast<size_t>(row)].get();
      RevEquipSlot(*p, partners.data(), body);
    });
  }
  connect.RegisterReceiver(net::MsgItem, 20, [](const net::BodyReader&) {});  // RevNothing
  for (int sub : {16, 22, 208, 209}) {
    connect.RegisterReceiver(net::MsgItem, sub, [local](const net::BodyReader& body) {
      player::TPlayer* p = actors::HumManage() ? local() : nullptr;
      TItems* items = CurrentItems();
      if (!p || !items) return;
      std::array<actors::THuman*, player::kPartnerRows + 1> partners{};
      for (int row = 1; row <= player::kPartnerRows; ++row) partners[static_cast<size_t>(row)] = p->Followers[static_cast<size_t>(row)].get();
      RevEquipBag(*items, *p, partners.data(), body);
    });
  }
}

}  // namespace items
