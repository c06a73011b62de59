/*
 * Applies server reports about worn equipment to the local player or a partner. A handler decodes
 * the body, finds the wearer through Member() and changes the slot in place, so the order is
 * decode, locate, change, then notify. The sub-code decides whether the slot lies in MainEquip or
 * ExtraEquip. The handlers keep no state of their own: they work on the player reached through the
 * current TItems, and a report that arrives before that player exists raises a RangeFault.
 */
#include "items/equipment/equip_reports.h"

#include <algorithm>
#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "items/equipment/equip_answers.h"
#include "items/items.h"
#include "net/message_groups.h"
#include "net/messages/items/equipment_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/fight.h"
#include "widgets/boxes/notice_box.h"

namespace items {

namespace {

using net::BodyReader;

// Ceiling for Wear and the value that counts as broken; the reported sub-code 250 is a message
// number and has nothing to do with it.
constexpr uint8_t kBroken = 250;

TItems& Items() {
  TItems* items = CurrentItems();
  if (!items) throw RangeFault("equipment message before the item managers exist");
  return *items;
}

player::TPlayer& Player() {
  player::TPlayer* p = Items().Player();
  if (!p) throw RangeFault("equipment message without a local player");
  return *p;
}

// The player (member 0) or the partner of that row; a missing partner faults.
actors::THuman& Member(uint8_t member) {
  // Rows run from 1 to kPartnerRows inclusive, because 0 stands for the player. The pointer is
  // tested before Present, so an unfilled row ends in the fault and not in a null access.
  player::TPlayer& p = Player();
  if (member == 0) return p;
  if (member > player::kPartnerRows || !p.Followers[member] || !p.Followers[member]->Present)
    throw RangeFault("equipment of partner row " + std::to_string(member) + ", which is empty");
  return *p.Followers[member];
}

// "<partner name> " before a partner's equipment; nothing for the player's.
std::string OwnerPrefix(uint8_t member) { return member == 0 ? std::string() : Member(member).Name + " "; }

bool InFight() { return Player().FightState != 0; }

// The partner's name leads the notice unless withOwner is off.
void NoticeBroken(uint8_t member, const actors::TEquip& equip, bool withOwner = true) {
  const std::string name = Items().Catalog().Name(equip.ItemId);
  widgets::NoticeBoxes().ShowText((withOwner ? OwnerPrefix(member) : std::string()) + name + base::Big5Text("毀壞"),
                                  2000);
}

// Selects the extra slots for the single-slot reports. 212 is not listed because RevBroken tests
// for it itself.
bool ExtraSub(uint8_t sub) { return sub == 221 || sub == 222 || sub == 214; }

actors::TEquip& EquipReportsSlot(const net::EquipSlotReport& r) {
  actors::THuman& owner = Member(r.Member);
  return ExtraSub(r.Sub) ? owner.ExtraEquip[r.Slot] : owner.MainEquip[r.Slot];
}

void RevWear(const BodyReader& body) {
  const net::EquipSlotReport r = net::EquipSlotReport::Decode(body);
  actors::TEquip& equip = EquipReportsSlot(r);
  // Wear is capped, so a reported 255 is stored as 250 and still meets the equality test for a
  // broken item below.
  equip.Wear = std::min(r.Value, kBroken);
  // The enhancement notice appears even in a fight, while the broken notice needs an occupied slot
  // and no fight. During a fight RevBroken announces the breakage instead, which keeps the two
  // handlers from both reporting it.
  if (r.Sub == 250) widgets::NoticeBoxes().ShowText(base::Big5Text("因強化失敗，被強化裝備增加損壞度50"), 2000);
  // A failed enhancement names the broken item alone, whoever wears it.
  if (equip.Wear == kBroken && equip.ItemId != 0 && !InFight()) NoticeBroken(r.Member, equip, r.Sub != 250);
}

void RevStrength(const BodyReader& body) {
  const net::EquipSlotReport r = net::EquipSlotReport::Decode(body);
  EquipReportsSlot(r).ExtByteB = r.Value;
}

void RevPartnerCleared(const BodyReader& body) {
  const net::EquipSlotReport r = net::EquipSlotReport::Decode(body);
  const bool extra = ExtraSub(r.Sub);
  if (r.Member != 0) {
    // Partner slots are cleared through the player's own methods; the player's slot is emptied
    // directly below.
    extra ? Player().ClearPartnerExtraEquip(r.Member, r.Slot) : Player().ClearPartnerEquip(r.Member, r.Slot);
    return;
  }
  EquipClear(EquipReportsSlot(r), false);
}

// 23/35 names its position by the new item's kind (1..6); 23/212 carries an
// extra position 1..12 for an item of kind 11..17. Anything else is ignored.
void RevBroken(const BodyReader& body) {
  const net::EquipBroken r = net::EquipBroken::Decode(body);
  const uint8_t kind = Items().Catalog().Kind(r.ItemId);
  // For 23/35 the kind is the index: an item of kind 3 replaces MainEquip[3], and Position serves
  // just the log line. For 23/212 Position is the index.
  const bool extra = r.Sub == 212;
  if (extra ? (r.Position < 1 || r.Position > 12 || kind < 11 || kind > 17) : (kind < 1 || kind > 6)) {
    platform::LogInfo("23/" + std::to_string(r.Sub) + ": item " + std::to_string(r.ItemId) + " of kind " +
                      std::to_string(kind) + " at position " + std::to_string(r.Position) + " ignored");
    return;
  }
  actors::THuman& owner = Member(r.Member);
  // A reference into the wearer's slot, not a copy. The old name and look must be read through it
  // before EquipClear empties the slot.
  actors::TEquip& old = extra ? owner.ExtraEquip[r.Position] : owner.MainEquip[kind];
  actors::TEquip worn;
  worn.ItemId = r.ItemId;
  worn.Wear = kBroken;
  const bool fighting = InFight();
  if (fighting) {
    NoticeBroken(r.Member, old);
  } else {
    worn.ExtWordC = old.ExtWordC;  // the look stays
  }
  EquipClear(old, false);
  if (!extra) {
    owner.PutOnEquip(worn, false);
  } else if (r.Position >= 7 && r.Position <= 11) {
    // Positions 7 to 11 are passed on explicitly so that the replacement lands in the reported
    // slot; the other extra positions go through the call without a position.
    owner.PutOnExtraEquipAt(worn, r.Position, false);
  } else {
    owner.PutOnExtraEquip(worn, false);
  }
  // The player's fighter stands in slot 1 and a partner's in slot 2.
  if (fighting) {
    // The fighter has to be told separately. Position follows the same rule as above: the reported
    // position for extra equipment, the item's kind for main equipment.
    seams::Fight::EquipChangeMark mark;
    mark.FighterSlot = r.Member == 0 ? 1 : 2;
    mark.Extra = extra;
    mark.Position = extra ? r.Position : kind;
    mark.ItemId = r.ItemId;
    base::Service<seams::Fight>().MarkFighterEquipChanged(mark);
  }
}

}  // namespace

void RegisterEquipReportHandlers(net::TFConnect& connect) {
  // 221 and 222 are the extra-slot counterparts of the main-slot wear reports, so one handler can
  // serve them; EquipReportsSlot tells them apart by sub-code.
  for (int sub : {27, 221, 28, 222, 250}) connect.RegisterReceiver(net::MsgItem, sub, RevWear);
  connect.RegisterReceiver(net::MsgItem, 242, RevStrength);
  for (int sub : {51, 214}) connect.RegisterReceiver(net::MsgItem, sub, RevPartnerCleared);
  for (int sub : {35, 212}) connect.RegisterReceiver(net::MsgItem, sub, RevBroken);
}

}  // namespace items
