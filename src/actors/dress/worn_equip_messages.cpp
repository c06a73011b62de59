// The server's equipment messages on persons: other players dressed anew
// (5/0, 5/31) and items put on the player's partners (23/24, 23/207).
#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/dress/worn_equip.h"
#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "net/message_groups.h"
#include "net/messages/items/equipment_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"

namespace actors {
namespace {

// Main slots run 1..6 and are indexed by item kind; extra slots run 1..12 and are indexed by the
// slot the message names.
constexpr uint8_t kWornEquipMessagesLastMainSlot = 6, kWornEquipMessagesHandSlot = 6,
                  kWornEquipMessagesLastExtraSlot = 12;
constexpr uint8_t kWornEquipMessagesCostumeFigure = 2, kWornEquipMessagesPairKind = 17;
constexpr uint8_t kReservedSlotFirst = 244, kReservedSlotLast = 248;

// The other player of the table that a record names; none for the local
// player's own id.
THuman* OtherPlayer(THumManage& people, uint32_t id) {
  // The record's id is unsigned and Id is signed, so the comparison is made unsigned and the table
  // lookup signed, on the same 32 bits.
  if (static_cast<uint32_t>(people.LocalPlayer().Id) == id) return nullptr;
  return people.Player(people.FindPlayerSlot(static_cast<int32_t>(id)));
}

// Clears the item id and the picture index only; the slot's other fields keep their values.
void EmptySlot(TEquip& slot) {
  slot.ItemId = 0;
  slot.PicIndex = -1;
}

void LogSkipped(uint32_t id, const char* what, int count) {
  platform::LogWarning("equipment of player " + std::to_string(id) + ": " + std::to_string(count) + " " + what +
                       " skipped");
}

}  // namespace

// Copies what the record carries. SlotNo and PicIndex are not filled in here, unlike in the 5/0
// and 5/31 handlers, which set both themselves.
TEquip EquipFromRecord(const net::EquipRecord& r) {
  TEquip e;
  e.ItemId = r.ItemId;
  e.Wear = r.Wear;
  e.ExtByteA = r.ExtByteA;
  e.ExtByteB = r.ExtByteB;
  e.ExtWordB = r.ExtWordB;
  e.ExpireTime = r.ExpireTime;
  e.PlusLevel = r.PlusLevel;
  e.ExtByteC = r.ExtByteC;
  e.ExtWordC = r.ExtWordC;
  return e;
}

// The message is a whole outfit: slots 1..6 are emptied first, so a slot the message does not fill
// ends up empty. An item's slot is its kind, not its place in the list; of two items of one kind
// the later one stays.
void RevPlayerMainEquip(THumManage& people, const net::PlayerMainItems& worn) {
  THuman* p = OtherPlayer(people, worn.PlayerId);
  if (!p) return;
  for (uint8_t s = 1; s <= kWornEquipMessagesLastMainSlot; ++s) EmptySlot(p->MainEquip[s]);
  int skipped = 0;
  for (uint16_t item : worn.Items) {
    if (item == 0) continue;
    const uint8_t k = WornItemKind(item);
    // An unknown item has kind 0 and is counted here too. The test must come before k indexes
    // MainEquip.
    if (k < 1 || k > kWornEquipMessagesLastMainSlot) {
      ++skipped;
      continue;
    }
    // A kind-6 item whose figure kind is 2 still goes into slot 6, but its look codes are written
    // with part kind 2. Other items use their own kind for both.
    const uint8_t partKind =
        k == kWornEquipMessagesHandSlot && ItemFigureKind(*p, item) == kWornEquipMessagesCostumeFigure
            ? kWornEquipMessagesCostumeFigure
            : k;
    TEquip& slot = p->MainEquip[k];
    slot.ItemId = item;
    slot.SlotNo = k;
    slot.PicIndex = WornItemPicture(item, p->BodyKind);
    PutLookCodes(p->LookPattern, item, p->BodyKind, partKind);
  }
  if (skipped != 0) LogSkipped(worn.PlayerId, "items of a kind without a main slot", skipped);
}

// The slot comes from the entry, and the item's kind is not checked. Entries with item 0 or slot 0
// are passed over without being counted as skipped.
void RevPlayerExtraEquip(THumManage& people, const net::PlayerExtraItems& worn) {
  THuman* p = OtherPlayer(people, worn.PlayerId);
  if (!p) return;
  for (uint8_t s = 1; s <= kWornEquipMessagesLastExtraSlot; ++s) EmptySlot(p->ExtraEquip[s]);
  int skipped = 0;
  for (const net::PlayerExtraItems::Entry& e : worn.Entries) {
    if (e.ItemId == 0 || e.Slot == 0) continue;
    // Keeps the index inside the twelve slots emptied above: slot 12 is stored, slot 13 is only
    // counted.
    if (e.Slot > kWornEquipMessagesLastExtraSlot) {
      ++skipped;
      continue;
    }
    TEquip& slot = p->ExtraEquip[e.Slot];
    slot.ItemId = e.ItemId;
    slot.SlotNo = e.Slot;
    slot.PicIndex = WornItemPicture(e.ItemId, p->BodyKind);
  }
  if (skipped != 0) LogSkipped(worn.PlayerId, "items of an extra slot above 12", skipped);
}

void RevPartnerMainEquip(THuman& follower, THuman* rideFigure, bool riddenRow, const net::EquipPutOn& put) {
  const uint8_t kind = WornItemKind(put.Item.ItemId);
  if (kind < 1 || kind > kWornEquipMessagesLastMainSlot) return;
  follower.PutOnEquip(EquipFromRecord(put.Item), false);
  if (rideFigure && riddenRow && (IsBodyClassFigure(follower) || kind == 6 || kind == 3)) {
    // Only the item id is passed on, so the ridden figure gets none of the record's plus level,
    // expiry or extension values.
    TEquip bare;
    bare.ItemId = put.Item.ItemId;
    rideFigure->PutOnEquip(bare, false);
  }
}

void RevPartnerExtraEquip(THuman& follower, const net::EquipPutOn& put) {
  const uint8_t kind = WornItemKind(put.Item.ItemId);
  if (kind < 11 || kind > 18) return;
  // For kinds other than 17 the record's slot is not used; PutOnExtraEquip receives the item
  // alone.
  if (kind != kWornEquipMessagesPairKind) return follower.PutOnExtraEquip(EquipFromRecord(put.Item), false);
  if (put.Slot >= kReservedSlotFirst && put.Slot <= kReservedSlotLast) return;
  follower.PutOnExtraEquipAt(EquipFromRecord(put.Item), put.Slot, false);
}

void RegisterWornEquipMessages(net::TFConnect& connect) {
  // The manager is looked up when a message arrives, not at registration, so registering needs no
  // manager. While there is none, the message is dropped undecoded.
  connect.RegisterReceiver(net::MsgPlayerState, 0, [](const net::BodyReader& body) {
    if (THumManage* people = HumManage()) RevPlayerMainEquip(*people, net::PlayerMainItems::Decode(body));
  });
  connect.RegisterReceiver(net::MsgPlayerState, 31, [](const net::BodyReader& body) {
    if (THumManage* people = HumManage()) RevPlayerExtraEquip(*people, net::PlayerExtraItems::Decode(body));
  });
}

}  // namespace actors
