// The messages about players' partners and rides and the values of the local
// player's bag items: a player mounts a partner or his vehicle form and gets
// off again, the ridden partner and the shown partner change their gear, and
// the server sets usage values on bag items.
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "actors/messages/actor_messages.h"
#include "actors/messages/message_persons.h"
#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "actors/thing.h"
#include "base/fault.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/game_utils.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/items/equipment_messages.h"
#include "net/protocol.h"
#include "seams/community_window.h"
#include "seams/housing.h"
#include "seams/items.h"
#include "seams/player_vehicles.h"

namespace actors {
namespace {

constexpr int32_t kRideSlotBase = 1900;   // + partner row
constexpr uint16_t kVehicleForm = 11500;  // the NPC a player rides as his vehicle form
constexpr uint8_t kRobotBodySlot = 12, kLastMainSlot = 6, kPartnerMessagesLastExtraSlot = 12;
constexpr uint8_t kVehicleSeated = 2, kVehicleItemClass = 39, kVehicleOutConfirmed = 2;
constexpr uint8_t kPetLook = 255;
constexpr uint8_t kPartnerMessagesStandAction = 8;
constexpr std::size_t kItemClass = 15, kItemLevel = 45, kItemRobotId = 22;
constexpr std::size_t kRobotLook = 18;
constexpr std::size_t kRideListRecord = 11;
// Lying in these keeps the person's pose when he dismounts.
constexpr uint16_t kBedItems[] = {39105, 39100};
// Bag items whose 16-bit value 15/30 and 15/31 set.
constexpr uint16_t kStoreItems[] = {34206, 34220, 34237, 34253};
constexpr uint16_t kStoreItem31 = 34232;

bool PartnerRow(uint8_t row) { return row >= 1 && row <= 10; }

uint8_t RecordByte(std::span<const uint8_t> r, std::size_t at) { return at < r.size() ? r[at] : 0; }
uint16_t RecordWord(std::span<const uint8_t> r, std::size_t at) {
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}

uint8_t PetTypeOf(uint32_t npcId) { return npcId <= 0xFFFF ? gamedb::PartnerIndexOf(static_cast<uint16_t>(npcId)) : 0; }

// The look of the vehicle form: the figure of the robot the item in the
// player's extra slot 12 (his robot body) names.
int32_t VehicleFormLook(const THuman& rider) {
  TSpriteWorld& w = SpriteWorld();
  const uint16_t robot = RecordWord(w.ItemRecord(rider.ExtraEquip[kRobotBodySlot].ItemId), kItemRobotId);
  return RecordWord(w.RobotRecord(robot), kRobotLook);
}

// THuman.PutOnEquip of an item id alone; nothing for 0.
void PutOnItem(THuman& f, uint16_t itemId) {
  if (itemId == 0) return;
  TEquip item;
  item.ItemId = itemId;
  f.PutOnEquip(item, false);
}

void ClearMainSlots(THuman& f) {
  for (uint8_t k = 1; k <= kLastMainSlot; ++k) ClearEquip(f.MainEquip[k]);
}

// The mounted flags of partner rows 1..10 and the community window's riding marks.
void ClearMountedRows(THuman& p) {
  for (int32_t row = 1; row <= 10; ++row)
    if (TFollowNpc* f = p.PartnerFollower(row)) f->Mounted = 0;
  base::Service<seams::CommunityWindow>().ClearRidingMarks();
}

// Another player's ridden pet: the cache keeps the look number the body
// names, and the follower wears it.
void DressOthersPet(uint32_t id, TFollowNpc& f, uint32_t npcId, uint32_t lookNo) {
  if (PetTypeOf(npcId) == 0) return;
  TWorldPlayer* e = CachedPlayer(id);
  if (e && e->RidePattern != lookNo) e->RidePattern = lookNo;
  SeparatePetPatt(f.LookPattern, static_cast<int32_t>(e ? e->RidePattern : lookNo), kPetLook, 0);
}

// 15/16 steps 1 to 3 (also the records of 23/116): the ride follower made
// when missing and mounted; the person sits on it. Null without followers.
TFollowNpc* Mount(THuman& p, uint8_t row, uint32_t npcId) {
  TFollowNpc* f = p.RideFollower(true, kRideSlotBase + row);
  if (!f) return nullptr;
  f->OwnerId = static_cast<uint32_t>(p.Id);
  f->SetNpcData(npcId);
  f->MapX = p.MapX;
  f->MapY = p.MapY;
  f->Mounted = 1;
  f->RidePartner = 1;
  p.RidePartner = 1;
  p.RiddenRow = row;
  p.MountLift = f->MountLift;
  p.ShadowOn = 0;
  p.Partner = f;
  return f;
}

// The vehicle form's follower: NPC 11500 in the figure of the robot body.
void TakeVehicleForm(THuman& p, TFollowNpc& f) {
  f.RidePartner = 2;
  f.LookNo = VehicleFormLook(p);
}

// 15/16: partner row at 2, id at 3, NPC id at 7, look number at 11. Also
// known as THumManage.RevPartnerGear.
void RevRideStart(const net::BodyReader& body) {
  THumManage* m = HumManage();
  const uint8_t row = body.U8(2);
  const uint32_t id = body.U32(3), npcId = body.U32(7), lookNo = body.U32(11);
  THuman* p = m && PartnerRow(row) ? PersonOf(*m, id) : nullptr;
  TFollowNpc* f = p ? Mount(*p, row, npcId) : nullptr;
  if (!f) return;
  ClearMainSlots(*f);
  if (p != &m->LocalPlayer()) return DressOthersPet(id, *f, npcId, lookNo);
  // The local player's partner row lends the follower its gear and look.
  if (THuman* partner = p->PartnerFollower(row))
    for (uint8_t k = 1; k <= kLastMainSlot; ++k) PutOnItem(*f, partner->MainEquip[k].ItemId);
  if (const uint8_t pet = PetTypeOf(npcId))
    SeparatePetPatt(f->LookPattern, static_cast<int32_t>(p->PetLookNo(pet)), kPetLook, 0);
}

// 15/17: id at 2. Without a ride follower the person still stands up. Also
// known as THumManage.RevDismount.
void RevRideEnd(const net::BodyReader& body) {
  THumManage* m = HumManage();
  THuman* p = m ? PersonOf(*m, body.U32(2)) : nullptr;
  if (!p) return;
  ClearMountedRows(*p);
  p->FreeRideFollower();
  p->Partner = nullptr;
  p->RidePartner = 0;
  p->RiddenRow = 0;
  const uint16_t furniture = p->WorkUtensilNo ? base::Service<seams::Housing>().FurnitureItem(p->WorkUtensilNo) : 0;
  if (furniture != kBedItems[0] && furniture != kBedItems[1]) p->SetAction(kPartnerMessagesStandAction);
  p->MountLift = 0;
  p->ShadowOn = 1;
}

// 15/25: id at 2. The player rides his vehicle form. Also known as
// THumManage.RevPartnerRobot.
void RevRideVehicle(const net::BodyReader& body) {
  THumManage* m = HumManage();
  THuman* p = m ? PersonOf(*m, body.U32(2)) : nullptr;
  if (!p) return;
  ClearMountedRows(*p);
  TFollowNpc* f = Mount(*p, 0, kVehicleForm);
  if (!f) return;
  TakeVehicleForm(*p, *f);
  p->RiddenRow = 0;
}

// 23/116: from offset 2, records of partner row, id, NPC id (16-bit) and look
// number. An id found nowhere ends the list; the records before it stay.
// Also known as TWHumManage.RevFollower.
void RevRideList(const net::BodyReader& body) {
  THumManage* m = HumManage();
  if (!m) return;
  for (std::size_t at = 2; at + kRideListRecord <= body.Size(); at += kRideListRecord) {
    const uint8_t row = body.U8(at);
    const uint32_t id = body.U32(at + 1), npcId = body.U16(at + 5), lookNo = body.U32(at + 7);
    if (!PartnerRow(row) && npcId != kVehicleForm) continue;
    THuman* p = PersonOf(*m, id);
    if (!p) return;
    TFollowNpc* f = Mount(*p, row, npcId);
    if (!f) continue;
    if (npcId == kVehicleForm) TakeVehicleForm(*p, *f);
    DressOthersPet(id, *f, npcId, lookNo);
  }
}

// 15/26..28: partner row at 2, id at 3; only another player's ride follower
// of that row.
TFollowNpc* RiddenFollower(const net::BodyReader& body) {
  THumManage* m = HumManage();
  const uint8_t row = body.U8(2);
  const uint32_t id = body.U32(3);
  if (!m || IsLocalId(*m, id) || !PartnerRow(row)) return nullptr;
  THuman* p = TablePerson(*m, id);
  return p && p->RiddenRow == row ? p->RideFollower(false, 0) : nullptr;
}

// 15/26: NPC id at 7, item ids from 11 to the end (also known as
// THumManage.RevPartnerEquipList).
void RevRideEquipList(const net::BodyReader& body) {
  TFollowNpc* f = RiddenFollower(body);
  if (!f) return;
  ClearMainSlots(*f);
  for (std::size_t at = 11; at + 2 <= body.Size(); at += 2) PutOnItem(*f, body.U16(at));
  const uint32_t npcId = body.U32(7);
  if (PetTypeOf(npcId) == 0) return;
  if (TWorldPlayer* e = CachedPlayer(body.U32(3)))
    SeparatePetPatt(f->LookPattern, static_cast<int32_t>(e->RidePattern), kPetLook, 0);
}

// 15/27: the item at 11 put on (also known as THumManage.RevPartnerEquipPut).
void RevRideEquipOn(const net::BodyReader& body) {
  TFollowNpc* f = RiddenFollower(body);
  const uint16_t item = body.U16(11);
  if (f) PutOnItem(*f, item);
}

// 15/28: the slot at 11 cleared (also known as THumManage.RevPartnerEquipClear).
void RevRideEquipOff(const net::BodyReader& body) {
  TFollowNpc* f = RiddenFollower(body);
  const uint8_t slot = body.U8(11);
  if (!f || slot == 0) return;
  if (slot > kLastMainSlot) throw RangeFault("ridden partner slot " + std::to_string(slot));
  ClearEquip(f->MainEquip[slot]);
}

// ---- the shown partner's gear (23/69, 23/70, 23/215, 23/216)

// The shown partner: the local player's active partner, another player's
// partner row 1; it counts only with an id.
THuman* ShownPartner(THuman& owner, bool local) {
  THuman* partner = local ? owner.MainPartnerFollower() : owner.PartnerFollower(1);
  return partner && partner->Id != 0 ? partner : nullptr;
}

struct TPartnerChange {
  THumManage& Manager;
  THuman& Owner;
  THuman& Partner;
};

// Another player's shown partner, by the id at 2.
std::optional<TPartnerChange> OthersPartner(const net::BodyReader& body) {
  THumManage* m = HumManage();
  const uint32_t id = body.U32(2);
  if (!m || IsLocalId(*m, id)) return std::nullopt;
  THuman* owner = TablePerson(*m, id);
  THuman* partner = owner ? ShownPartner(*owner, false) : nullptr;
  if (!partner) return std::nullopt;
  return TPartnerChange{*m, *owner, *partner};
}

// The local player's active partner or another player's shown partner.
std::optional<TPartnerChange> AnyPartner(const net::BodyReader& body) {
  THumManage* m = HumManage();
  const uint32_t id = body.U32(2);
  if (!m) return std::nullopt;
  const bool local = IsLocalId(*m, id);
  THuman* owner = local ? &m->LocalPlayer() : TablePerson(*m, id);
  THuman* partner = owner ? ShownPartner(*owner, local) : nullptr;
  if (!partner) return std::nullopt;
  return TPartnerChange{*m, *owner, *partner};
}

// The fighter, and another player's partner at work on his utensil, follow
// the shown partner.
void Spread(const TPartnerChange& c, bool extra, uint8_t slot) {
  const TEquip& e = extra ? c.Partner.ExtraEquip[slot] : c.Partner.MainEquip[slot];
  if (LocalPlayerFights())
    CopyToFighter(true, static_cast<uint32_t>(c.Partner.Id), static_cast<uint32_t>(c.Owner.Id), extra, slot, e,
                  c.Partner.LookPattern);
  if (&c.Owner == &c.Manager.LocalPlayer() || c.Owner.WorkUtensilNo == 0) return;
  THuman& worker = c.Manager.UtensilFigure(c.Manager.FindPlayerSlot(c.Owner.Id));
  if (worker.Id == c.Partner.Id) worker.Assign(c.Partner);
}

// The body byte of the partner's NPC record: 1..4 wears a player body.
uint8_t PartnerBody(const THuman& partner) {
  const gamedb::TGameTables* tables = SpriteWorld().Tables();
  return tables ? tables->Npc.Byte35Of(partner.Id) : 0;
}

// A partner wearing player equipment (body byte 1..4, word class 4 or 5)
// takes the item's look codes for its body.
void SplitPartnerLook(THuman& partner, uint16_t item, uint8_t slot) {
  const uint8_t body = PartnerBody(partner);
  const gamedb::TGameTables* tables = SpriteWorld().Tables();
  if (body < 1 || body > 4 || !tables || !gamedb::IsNpcWordClass4Or5(tables->Npc, partner.Id)) return;
  SplitItemLook(partner.LookPattern, item, body, slot);
}

uint8_t MainSlotOf(uint16_t item) {
  const uint8_t slot = ItemKindOf(item);
  if (slot < 1 || slot > kLastMainSlot)
    throw RangeFault("partner item " + std::to_string(item) + " of kind " + std::to_string(slot));
  return slot;
}

void PutOnPartner(const TPartnerChange& c, bool extra, uint8_t slot, uint16_t item) {
  TEquip& e = extra ? c.Partner.ExtraEquip[slot] : c.Partner.MainEquip[slot];
  ClearEquip(e);
  e.ItemId = item;
  e.Kind = ItemKindOf(item);
  e.PicIndex = EquipPictureOf(item, PartnerBody(c.Partner));
  if (!extra) SplitPartnerLook(c.Partner, item, slot);
  Spread(c, extra, slot);
}

void TakeOffPartner(const TPartnerChange& c, bool extra, uint8_t slot) {
  const uint8_t last = extra ? kPartnerMessagesLastExtraSlot : kLastMainSlot;
  if (slot == 0) return;
  if (slot > last) throw RangeFault("partner slot " + std::to_string(slot));
  TEquip& e = extra ? c.Partner.ExtraEquip[slot] : c.Partner.MainEquip[slot];
  ClearEquip(e);
  e.PicIndex = -1;
  Spread(c, extra, slot);
}

// 23/69: id at 2, item at 6 (also known as THumManage.RevPartnerEquip and
// RevOtherEquip).
void RevPartnerEquipOn(const net::BodyReader& body) {
  const uint16_t item = body.U16(6);
  if (const auto c = OthersPartner(body)) PutOnPartner(*c, false, MainSlotOf(item), item);
}

// 23/70: id at 2, slot at 6 (also known as THumManage.RevPartnerEquip and
// RevOtherEquipList).
void RevPartnerEquipOff(const net::BodyReader& body) {
  const uint8_t slot = body.U8(6);
  if (const auto c = AnyPartner(body)) TakeOffPartner(*c, false, slot);
}

// 23/215: id at 2, item at 6, the slot of a kind-17 item at 8. Also known as
// THumManage.RevPartnerExtra and RevOtherExtra.
void RevPartnerExtraOn(const net::BodyReader& body) {
  const uint16_t item = body.U16(6);
  const uint8_t kind = ItemKindOf(item);
  const uint8_t slot = kind == 17 ? body.U8(8) : gamedb::EquipSlotOfKind(kind);
  const auto c = OthersPartner(body);
  if (!c || slot == 0) return;
  if (slot > kPartnerMessagesLastExtraSlot) throw RangeFault("partner extra slot " + std::to_string(slot));
  PutOnPartner(*c, true, slot, item);
}

// 23/216: id at 2, slot at 6 (also known as THumManage.RevPartnerExtra and
// RevOtherExtraSlot).
void RevPartnerExtraOff(const net::BodyReader& body) {
  const uint8_t slot = body.U8(6);
  if (const auto c = AnyPartner(body)) TakeOffPartner(*c, true, slot);
}

// ---- the local player's bag items (15/14, 15/29..31)

// The local player's bag slot 1..50 at offset 2; none outside.
TThing* OwnBagSlot(const net::BodyReader& body) {
  THumManage* m = HumManage();
  return m ? m->LocalPlayer().BagSlot(body.U8(2)) : nullptr;
}

// Ceil(1.3 ^ level) x 1800, the most a vehicle item is used.
double VehicleWearLimit(uint8_t level) { return std::ceil(std::pow(1.3, level)) * 1800; }

// 15/14: bag slot at 2, id at 3, usage at 7, value at 11. Whatever it
// carries, it answers the vehicle request. The slot's usage is its ExtInt,
// its vehicle-out byte its VehicleState, its 16-bit value its ExtWordA. Also
// known as THumManage.RevVehicleItem.
void RevVehicleUsage(const net::BodyReader& body) {
  base::Service<seams::PlayerVehicles>().VehicleRequestAnswered();
  THumManage* m = HumManage();
  TThing* t = OwnBagSlot(body);
  if (!t || m->LocalPlayer().VehicleState != kVehicleSeated) return;
  const std::span<const uint8_t> r = SpriteWorld().ItemRecord(t->ItemId);
  if (RecordByte(r, kItemClass) != kVehicleItemClass || t->VehicleState != kVehicleOutConfirmed) return;
  t->ExtInt = body.I32(7);
  t->ExtWordA = static_cast<int16_t>(body.U16(11));
  const double limit = VehicleWearLimit(RecordByte(r, kItemLevel));
  if (t->ExtInt > limit) t->ExtInt = static_cast<int32_t>(limit);
}

// 15/29..31: bag slot at 2, value at 3 (also known as
// THumManage.RevBagItemValue, RevBagItemValue2 and RevBagItemCounter).
void RevBagValue(const net::BodyReader& body) {
  TThing* t = OwnBagSlot(body);
  if (!t) return;
  const uint32_t value = body.U32(3);
  const gamedb::TGameTables* tables = SpriteWorld().Tables();
  switch (body.Sub()) {
    case 29:
      if (tables && tables->Item.BottleKindOf(t->ItemId) != 0) t->ExtInt = static_cast<int32_t>(value);
      break;
    case 30:
      for (uint16_t item : kStoreItems)
        if (t->ItemId == item) t->ExtWordA = static_cast<int16_t>(value & 0xFFFF);
      break;
    default:
      if (t->ItemId == kStoreItem31) t->ExtWordA = static_cast<int16_t>(value & 0xFFFF);
  }
}

}  // namespace

void ConfirmDiscard(uint8_t sub) {
  static constexpr uint8_t kDiscards[] = {13, 19, 113, 119, 125, 126, 127, 128};
  for (uint8_t known : kDiscards)
    if (sub == known) return net::SendEquipRequest(sub, base::Service<seams::Items>().EquipRequest());
}

void RegisterPartnerMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgPartner, 14, RevVehicleUsage);
  connect.RegisterReceiver(net::MsgPartner, 16, RevRideStart);
  connect.RegisterReceiver(net::MsgPartner, 17, RevRideEnd);
  connect.RegisterReceiver(net::MsgPartner, 25, RevRideVehicle);
  connect.RegisterReceiver(net::MsgPartner, 26, RevRideEquipList);
  connect.RegisterReceiver(net::MsgPartner, 27, RevRideEquipOn);
  connect.RegisterReceiver(net::MsgPartner, 28, RevRideEquipOff);
  for (int sub : {29, 30, 31}) connect.RegisterReceiver(net::MsgPartner, sub, RevBagValue);
  connect.RegisterReceiver(net::MsgItem, 69, RevPartnerEquipOn);
  connect.RegisterReceiver(net::MsgItem, 70, RevPartnerEquipOff);
  connect.RegisterReceiver(net::MsgItem, 116, RevRideList);
  connect.RegisterReceiver(net::MsgItem, 215, RevPartnerExtraOn);
  connect.RegisterReceiver(net::MsgItem, 216, RevPartnerExtraOff);
}

}  // namespace actors
