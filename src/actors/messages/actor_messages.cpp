/*
 * Server messages about players are bound here to handlers that read an id and new values at fixed
 * offsets in the body. An equipment change goes to the cache entry and to the table person
 * separately, so either may be missing, and while the local player fights the changed cache slot
 * is copied to a fighter as well. The equipment handlers drop the local player's own id, whereas
 * roles and contest values reach him too. Impossible slots or values raise RangeFault, while ids
 * found nowhere change nothing.
 */
#include "actors/messages/actor_messages.h"

#include <array>
#include <climits>
#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/hum_manage.h"
#include "actors/messages/message_persons.h"
#include "actors/messages/player_cache.h"
#include "base/fault.h"
#include "base/service.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/community.h"
#include "seams/community_window.h"
#include "seams/items_role_window.h"

namespace actors {
namespace {

constexpr uint8_t kCostumeSlot = 2, kHandSlot = 6, kCostumeFigure = 2;
constexpr uint8_t kLastExtraSlot = 12, kPairKind = 17;
constexpr uint8_t kNegativeSign = 2;
constexpr uint8_t kLevelAttr = 35, kHpAttr = 25, kSpAttr = 26;

// The look of a cache entry or a person: its pattern, its slots, its body
// kind, and whose figures decide what is worn as a costume.
struct TDressing {
  // Holds references into the cache entry or person, so a change made through a by-value TDressing
  // still lands in the original.
  TLookPattern& Pattern;
  std::array<TEquip, 7>& Slots;
  uint8_t BodyKind;
  const TSpritePerson& FigureOf;
};

void EmptySlot(TEquip& slot) {
  slot.ItemId = 0;
  slot.Kind = 0;
  slot.PicIndex = -1;
}

void PutIn(TEquip& slot, uint16_t item, uint8_t bodyKind) {
  slot.ItemId = item;
  slot.Kind = ItemKindOf(item);
  slot.PicIndex = EquipPictureOf(item, bodyKind);
}

// A costume leaving or changing gives the slot-2 garment's lower parts back.
void ResplitGarment(TDressing d, uint16_t item) {
  // Does nothing unless slot 2 holds an item and the leaving item counts as a costume for
  // FigureOf.
  const uint16_t garment = d.Slots[kCostumeSlot].ItemId;
  if (garment != 0 && ItemFigureKind(d.FigureOf, item) == kCostumeFigure)
    SplitItemLook(d.Pattern, garment, d.BodyKind, kCostumeFigure, 3, 4);
}

void TakeOff(TDressing d, uint8_t slot, uint16_t item) {
  // Must come before the slot is emptied, because it reads the garment from the same slots.
  ResplitGarment(d, item);
  EmptySlot(d.Slots[slot]);
}

void PutOn(TDressing d, uint8_t slot, uint16_t item) {
  // Passes the item being replaced, not the new one, so this has to run before PutIn overwrites
  // the slot.
  ResplitGarment(d, d.Slots[slot].ItemId);
  // Picks which item shapes the look and under which type. A costume uses type 2 whatever its
  // slot. Otherwise a hand item whose figure kind equals the target slot wins: with a hand item of
  // figure kind 3, putting an item into slot 3 stores that item there but splits the look from the
  // hand item as type 3.
  uint8_t type = slot;
  uint16_t lookFrom = item;
  const uint16_t hand = d.Slots[kHandSlot].ItemId;
  if (ItemFigureKind(d.FigureOf, item) == kCostumeFigure) {
    type = kCostumeFigure;
  } else if (hand != 0 && ItemFigureKind(d.FigureOf, hand) == slot) {
    type = ItemFigureKind(d.FigureOf, hand);
    lookFrom = hand;
  }
  PutIn(d.Slots[slot], item, d.BodyKind);
  SplitItemLook(d.Pattern, lookFrom, d.BodyKind, type);
}

// 5/1 and 5/2: id at 2, item at 6; never the local player's own. Also known
// as TWHumManage.RevEquipItem.
void RevEquip(const net::BodyReader& body) {
  THumManage* m = HumManage();
  const uint32_t id = body.U32(2);
  const uint16_t item = body.U16(6);
  if (!m || IsLocalId(*m, id)) return;
  const uint8_t slot = ItemKindOf(item);
  // The item kind doubles as the index into the seven-entry slot array, so it must be 1 to 6
  // before it is used.
  if (slot < 1 || slot > kHandSlot)
    throw RangeFault("item " + std::to_string(item) + " of kind " + std::to_string(slot) + " has no main slot");
  const auto change = body.Sub() == 2 ? PutOn : TakeOff;
  if (TWorldPlayer* e = CachedPlayer(id)) {
    // A cache entry has no figure of its own to ask, so the local player's decides about costumes;
    // the table person below uses its own.
    change(TDressing{e->LookPattern, e->MainEquip, e->BodyKind, m->LocalPlayer()}, slot, item);
    if (LocalPlayerFights()) CopyToFighter(false, id, 0, false, slot, e->MainEquip[slot], e->LookPattern);
  }
  if (THuman* p = TablePerson(*m, id)) change(TDressing{p->LookPattern, p->MainEquip, p->BodyKind, *p}, slot, item);
}

// 5/29 and 5/30: id at 2, item at 6, the slot of a kind-17 item at 8. Also
// known as TWHumManage.RevEquipItem2.
void RevExtraEquip(const net::BodyReader& body) {
  THumManage* m = HumManage();
  const uint32_t id = body.U32(2);
  const uint16_t item = body.U16(6);
  if (!m || IsLocalId(*m, id)) return;
  const uint8_t kind = ItemKindOf(item);
  // Slot 0 stands for "no extra slot" and ends the handler quietly. Kinds 11 to 16 map to slots 1
  // to 6, so kind 14 gives slot 4; kind 17 takes its slot from the body, which is why the upper
  // bound is checked afterwards.
  uint8_t slot = 0;
  if (kind >= 11 && kind <= 16)
    slot = kind - 10;
  else if (kind == kPairKind)
    slot = body.U8(8);
  else if (kind == 18)
    slot = kLastExtraSlot;
  if (slot == 0) return;
  if (slot > kLastExtraSlot) throw RangeFault("extra slot " + std::to_string(slot));
  const bool on = body.Sub() == 30;
  if (TWorldPlayer* e = CachedPlayer(id)) {
    if (on)
      PutIn(e->ExtraEquip[slot], item, e->BodyKind);
    else
      EmptySlot(e->ExtraEquip[slot]);
    if (LocalPlayerFights()) CopyToFighter(false, id, 0, true, slot, e->ExtraEquip[slot], e->LookPattern);
  }
  if (THuman* p = TablePerson(*m, id)) {
    if (on) {
      p->ExtraEquip[slot].ItemId = item;
      p->ExtraEquip[slot].PicIndex = EquipPictureOf(item, p->BodyKind);
    } else {
      ClearEquip(p->ExtraEquip[slot]);
      p->ExtraEquip[slot].PicIndex = -1;
    }
  }
}

// 5/32: two kind-17 items, slot and 32-bit item each, from offset 6. Also
// known as TWHumManage.RevItemValue.
void RevExtraPair(const net::BodyReader& body) {
  THumManage* m = HumManage();
  const uint32_t id = body.U32(2);
  if (!m || IsLocalId(*m, id)) return;
  THuman* p = TablePerson(*m, id);
  if (!p) return;
  // Each record is five bytes: slot at 6 and item at 7 to 10, then slot at 11 and item at 12 to
  // 15. The first is stored before the second is checked, so a fault in the second leaves the
  // first applied.
  for (std::size_t at : {std::size_t{6}, std::size_t{11}}) {
    const uint8_t slot = body.U8(at);
    const uint32_t item = body.U32(at + 1);
    if (slot > kLastExtraSlot || item > 0xFFFF)
      throw RangeFault("extra pair: slot " + std::to_string(slot) + ", item " + std::to_string(item));
    TEquip& e = p->ExtraEquip[slot];
    e.ItemId = static_cast<uint16_t>(item);
    e.Kind = kPairKind;
    e.PicIndex = EquipPictureOf(e.ItemId, p->BodyKind);
  }
}

// 5/8: id at 2, value at 6 (also known as TWHumManage.RevPlayerByte).
void RevStateByte(const net::BodyReader& body) {
  const uint32_t id = body.U32(2);
  const uint8_t value = body.U8(6);
  seams::CommunityWindow& community = base::Service<seams::CommunityWindow>();
  // While this flag is set the community window takes the byte and the cache entry stays
  // unchanged.
  if (community.FriendStateFlag()) return community.SetFriendStateByte(id, value);
  if (TWorldPlayer* e = CachedPlayer(id)) e->StateByte = value;
}

// RoleToBody: roles 1..13 as body kind and second look number.
struct TRoleBody {
  uint8_t BodyKind, SecondLook;
};
// Indexed directly by role; row 0 only fills the gap, since role 0 is rejected. Role 3, for
// example, gives body kind 1 and second look 3.
constexpr TRoleBody kRoleBodies[14] = {{0, 0}, {2, 0}, {2, 1}, {1, 3}, {4, 2}, {4, 1}, {3, 0},
                                       {3, 1}, {4, 4}, {4, 5}, {4, 0}, {4, 6}, {3, 2}, {4, 5}};

// 5/12: id at 2, role at 6 (also known as THumManage.RevHumanByte).
void RevRole(const net::BodyReader& body) {
  THumManage* m = HumManage();
  const uint32_t id = body.U32(2);
  const uint8_t role = body.U8(6);
  if (!m || role < 1 || role > 13) return;
  const TRoleBody r = kRoleBodies[role];
  if (THuman* p = PersonOf(*m, id)) p->BodyKind = r.BodyKind, p->SecondLookNo = r.SecondLook;
  if (TWorldPlayer* e = CachedPlayer(id)) e->BodyKind = r.BodyKind, e->SecondLookNo = r.SecondLook;
  if (IsLocalId(*m, id)) base::Service<seams::RoleWindow>().RefreshRoleWindow();
}

// 8/3: id at 2, attribute at 6, sign at 7, value at 8.
void RevWorldAttr(const net::BodyReader& body) {
  const uint32_t id = body.U32(2);
  const uint8_t code = body.U8(6);
  int32_t value = body.I32(8);
  // The sign travels apart from the value: 30 with sign byte 2 becomes -30. INT32_MIN has no
  // positive counterpart, so it is refused before the negation.
  if (body.U8(7) == kNegativeSign) {
    if (value == INT32_MIN) throw RangeFault("attribute value overflows when negated");
    value = -value;
  }
  TWorldPlayer* e = CachedPlayer(id);
  if (e) {
    e->SetAttr(code, value);
    // Runs after SetAttr and sends the entry's resulting Hp or Sp, not the raw message value.
    if (LocalPlayerFights() && (code == kHpAttr || code == kSpAttr))
      base::Service<seams::Fight>().CopyFighterVital(id, code, code == kHpAttr ? e->Hp : e->Sp);
  }
  if (code != kLevelAttr) return;
  // The friends and the organisation take the level whatever the cache
  // holds; a cached entry has passed it on already.
  base::Service<seams::Community>().SetFriendLevel(id, static_cast<uint8_t>(value));
  if (!e) ShareMemberLevel(id, static_cast<uint8_t>(value));
}

// The local player's own value, else the cache entry's and the person's.
template <class V>
void SetContestValue(uint32_t id, V value, V TWorldPlayer::*cached, V THuman::*shown) {
  // The member pointers choose the field, so one routine serves all three contest values. For the
  // local player it returns before the cache is touched.
  THumManage* m = HumManage();
  if (!m) return;
  if (IsLocalId(*m, id)) {
    m->LocalPlayer().*shown = value;
    return;
  }
  if (TWorldPlayer* e = CachedPlayer(id)) e->*cached = value;
  if (THuman* p = TablePerson(*m, id)) p->*shown = value;
}

}  // namespace

void RevTeamPkScore(uint32_t id, uint16_t value) {
  // The 16 bits are reinterpreted as signed, so 65535 is stored as -1.
  SetContestValue<int16_t>(id, static_cast<int16_t>(value), &TWorldPlayer::TeamPkScore, &THuman::TeamPkScore);
}
void RevTeamPkRank(uint32_t id, uint8_t value) {
  SetContestValue<uint8_t>(id, value, &TWorldPlayer::TeamPkRank, &THuman::TeamPkRank);
}
void RevChallengeWins(uint32_t id, uint8_t value) {
  SetContestValue<uint8_t>(id, value, &TWorldPlayer::ChallengeWins, &THuman::ChallengeWins);
}

void RegisterActorMessages(net::TFConnect& connect) {
  // Both subs share one handler, which tells them apart through body.Sub().
  for (int sub : {1, 2}) connect.RegisterReceiver(net::MsgPlayerState, sub, RevEquip);
  connect.RegisterReceiver(net::MsgPlayerState, 8, RevStateByte);
  connect.RegisterReceiver(net::MsgPlayerState, 12, RevRole);
  for (int sub : {29, 30}) connect.RegisterReceiver(net::MsgPlayerState, sub, RevExtraEquip);
  connect.RegisterReceiver(net::MsgPlayerState, 32, RevExtraPair);
  connect.RegisterReceiver(net::MsgAttribute, 3, RevWorldAttr);
  RegisterPartnerMessages(connect);
}

}  // namespace actors
