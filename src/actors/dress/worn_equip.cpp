// Putting an item into a slot of a person: the values, the slot icon, the
// look pattern of player figures and body-class partners, and the copies the
// fight field, the role window and the emotion window keep.
#include "actors/dress/worn_equip.h"

#include <span>
#include <string>
#include <utility>

#include "actors/dress/equip_notice.h"
#include "actors/dress/look_pattern.h"
#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/fault.h"
#include "base/service.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "seams/community_window.h"
#include "seams/fight.h"
#include "seams/items_role_window.h"

namespace actors {
namespace {

namespace ItemOff = gamedb::ItemOffset;

constexpr uint8_t kLastMainSlot = 6, kHandSlot = 6, kLastExtraSlot = 12;
constexpr uint8_t kCostumeFigure = 2, kPairKind = 17, kBackKind = 18, kPairPart = 4;
constexpr uint8_t kWatching = 4;                       // the local player's fight mode while watching a fight
constexpr uint16_t kLookCodes = ItemOff::ValueArrays;  // part p, body kind b: 16 (p - 1) + 4 (b - 1)

uint16_t Word(std::span<const uint8_t> r, std::size_t at) {
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}
int32_t Long(std::span<const uint8_t> r, std::size_t at) {
  return at + 4 <= r.size() ? static_cast<int32_t>(uint32_t{Word(r, at)} | uint32_t{Word(r, at + 2)} << 16) : 0;
}
uint8_t Byte(std::span<const uint8_t> r, std::size_t at) { return at < r.size() ? r[at] : 0; }

// A player whose body kind is outside 1..4 is neither a player figure nor a partner; putting on an
// item then stores values and icon but touches no look pattern and makes no copies.
bool IsPlayerFigure(const THuman& p) { return (p.Kind == 1 || p.Kind == 2) && p.BodyKind >= 1 && p.BodyKind <= 4; }
bool IsPartner(const THuman& p) { return p.Kind == 4 || p.Kind == 24; }

// The local player fights (not only watches).
bool WornEquipLocalFights() {
  // Without a person manager the mode counts as 0, which means no fight.
  THumManage* people = HumManage();
  const uint8_t mode = people ? people->LocalPlayer().FightState : 0;
  return mode != 0 && mode != kWatching;
}

// The body byte of a partner's NPC record (0: no figure class).
uint8_t NpcFigureClass(const THuman& p) { return Byte(SpriteWorld().NpcRecord(p.Id), gamedb::NpcOffset::Byte35); }

// The look code of part 1..4 for body kind (or NPC class) 1..4.
int32_t LookCode(std::span<const uint8_t> item, uint8_t part, uint8_t bodyKind) {
  // Codes are four bytes each, four body kinds to a part. Part 3 for body kind 2 lies 32 + 4 = 36
  // bytes after kLookCodes.
  return Long(item, kLookCodes + 16 * (part - 1) + 4 * (bodyKind - 1));
}

// Leaves PicIndex and SlotNo of the target alone: callers compute the icon afterwards, and the
// slot number belongs to the position, not to the item.
void CopyValues(const TEquip& from, TEquip& to) {
  to.ItemId = from.ItemId;
  to.Wear = from.Wear;
  to.ExtByteA = from.ExtByteA;
  to.ExtByteB = from.ExtByteB;
  to.ExtWordB = from.ExtWordB;
  to.ExpireTime = from.ExpireTime;
  to.PlusLevel = from.PlusLevel;
  to.ExtByteC = from.ExtByteC;
  to.ExtWordC = from.ExtWordC;
}

// The record the icon and the look come from: the look item's, else the item's.
uint16_t SourceItem(const TEquip& slot) { return slot.ExtWordC != 0 ? slot.ExtWordC : slot.ItemId; }

// Copies the slot and the whole LookPattern as they are now, so it must run after the icon is set
// and the look codes are written.
void CopyToFighter(const THuman& p, bool extra, uint8_t slot) {
  const TEquip& e = extra ? p.ExtraEquip[slot] : p.MainEquip[slot];
  seams::Fight::FighterEquip copy;
  copy.Partner = p.Kind != 1;
  copy.PersonId = static_cast<uint32_t>(p.Id);
  copy.OwnerId = p.OwnerId;
  copy.Extra = extra;
  copy.Slot = slot;
  copy.ItemId = e.ItemId;
  copy.LookItemId = e.ExtWordC;
  copy.PicIndex = e.PicIndex;
  copy.LookPattern = p.LookPattern;
  base::Service<seams::Fight>().CopyFighterEquip(copy);
}

// The role window's copy; extra slots are named by the item's kind.
void CopyToWindow(const THuman& p, bool extra, uint8_t slot) {
  seams::RoleWindow& window = base::Service<seams::RoleWindow>();
  window.CopyStatusFigure(p.SlotCode, p.Id);
  if (extra)
    window.SetExtraSlotPicture(WornItemKind(p.ExtraEquip[slot].ItemId), p.ExtraEquip[slot].PicIndex);
  else
    window.SetMainSlotPicture(slot, p.MainEquip[slot].PicIndex);
}

bool ShownPersonIsPartner() {
  const uint8_t kind = base::Service<seams::RoleWindow>().ShownPersonKind();
  return kind == 4 || kind == 24;
}

// The equip notice, and the emotion window told in every case.
void Announce(const THuman& p, uint16_t item, bool notify) {
  seams::RoleWindow& window = base::Service<seams::RoleWindow>();
  bool show = notify;
  // With the role window closed, an item whose Word413 equals this person's id is put on without a
  // notice. With the window open the caller's wish stands.
  if (!window.RoleWindowVisible()) {
    const uint16_t owner = Word(SpriteWorld().ItemRecord(item), ItemOff::Word413);
    if (owner != 0 && owner == p.Id) show = false;
  }
  if (show) ShowEquipNotice(p, item, 1);
  base::Service<seams::CommunityWindow>().EquipChanged();
}

}  // namespace

// Integer division keeps the thousands, so set words 4000 to 5999 qualify. A missing record reads
// as 0 and does not.
bool IsBodyClassFigure(const THuman& person) {
  const int32_t set = Word(SpriteWorld().NpcRecord(person.Id), gamedb::NpcOffset::Word81) / 1000;
  return set == 4 || set == 5;
}

uint8_t WornItemKind(uint16_t itemId) { return Byte(SpriteWorld().ItemRecord(itemId), ItemOff::Kind); }

// Returns -1 when there is no picture database or no item record.
int32_t WornItemPicture(uint16_t itemId, uint8_t bodyKind) {
  THumManage* people = HumManage();
  media::TQo_CachePicDB* pictures = people ? people->Pictures() : nullptr;
  const std::span<const uint8_t> r = SpriteWorld().ItemRecord(itemId);
  if (!pictures || r.empty()) return -1;
  // Body kind 0 stands for the local player's own, which is what the methods below pass.
  const uint8_t body = bodyKind != 0 ? bodyKind : people->LocalPlayer().BodyKind;
  const uint16_t alternative = Word(r, ItemOff::AltPicture);
  // Body kinds 2 and 4 get the alternative picture if the item has one; the others, and items
  // without an alternative, get the ordinary number.
  const uint16_t number = alternative != 0 && (body == 2 || body == 4) ? alternative : Word(r, ItemOff::Picture);
  return pictures->GetPicIndex(std::to_string(number));
}

// Offers all four codes, while partKind, passed as the select, decides which triples are really
// written. Kind 2, for example, changes bytes 12 to 20 only: two triples of part 2 and one of part
// 3.
void PutLookCodes(std::span<uint8_t, kLookPatternSize> pattern, uint16_t itemId, uint8_t bodyKind, uint8_t partKind) {
  const std::span<const uint8_t> r = SpriteWorld().ItemRecord(itemId);
  if (r.empty() || bodyKind < 1 || bodyKind > 4) return;
  for (uint8_t part = 1; part <= 4; ++part) SeparatePatt(pattern, LookCode(r, part, bodyKind), part, partKind);
}

// The item's kind is also its main slot number. Values and icon are stored for everyone; look
// codes and the copies for other windows follow for player figures and for partners with a body
// class.
void THuman::PutOnEquip(const TEquip& worn, bool notify) {
  const uint8_t k = WornItemKind(worn.ItemId);
  // Checked before anything is stored, so a throw leaves the person unchanged.
  if (k > kLastMainSlot)
    throw RangeFault("item " + std::to_string(worn.ItemId) + " of kind " + std::to_string(k) + " has no main slot");
  TEquip& slot = MainEquip[k];
  CopyValues(worn, slot);
  const uint16_t source = SourceItem(slot);
  slot.PicIndex = WornItemPicture(source, 0);

  if (IsPlayerFigure(*this)) {
    uint8_t partKind = k;
    uint16_t codesFrom = source;
    // Read after the slot was filled, so for k 6 this is the item just put on.
    const uint16_t hand = MainEquip[kHandSlot].ItemId;
    // A costume figure writes the bytes of kind 2, whatever slot the item itself occupies.
    if (ItemFigureKind(*this, slot.ItemId) == kCostumeFigure) {
      partKind = kCostumeFigure;
    } else if (hand != 0 && ItemFigureKind(*this, hand) == k) {
      // The hand item's look overrides that kind's (its own record when known).
      if (!SpriteWorld().ItemRecord(hand).empty()) codesFrom = hand;
    }
    PutLookCodes(LookPattern, codesFrom, BodyKind, partKind);
    // The fight's copy needs this player to be in a fight and the local player to be fighting too,
    // not watching. Followers of Kind 2 are left out.
    if (FightState != 0 && WornEquipLocalFights() && Kind == 1) CopyToFighter(*this, false, k);
    if (base::Service<seams::RoleWindow>().ShownPersonKind() == 1) CopyToWindow(*this, false, k);
  } else if (IsPartner(*this)) {
    const uint8_t figureClass = NpcFigureClass(*this);
    // Partners that fail this test keep the stored values and icon and still reach Announce, but
    // their pattern stays as it was.
    if (figureClass != 0 && IsBodyClassFigure(*this)) {
      // The NPC's figure class takes the place of a body kind; PutLookCodes ignores classes above
      // 4.
      PutLookCodes(LookPattern, source, figureClass, k);
      if (WornEquipLocalFights()) CopyToFighter(*this, false, k);
      if (ShownPersonIsPartner()) CopyToWindow(*this, false, k);
    }
  }
  Announce(*this, slot.ItemId, notify);
}

// Kinds 11 to 16 go to slots 1 to 6, so kind 13 fills slot 3, and kind 18 goes to slot 12. Another
// kind returns with nothing stored and no notice. The look pattern is not touched here.
void THuman::PutOnExtraEquip(const TEquip& worn, bool notify) {
  const uint8_t kind = WornItemKind(worn.ItemId);
  uint8_t s = 0;
  if (kind >= 11 && kind <= 16)
    s = static_cast<uint8_t>(kind - 10);
  else if (kind == kBackKind)
    s = kLastExtraSlot;
  if (s == 0) return;
  TEquip& slot = ExtraEquip[s];
  CopyValues(worn, slot);
  slot.PicIndex = WornItemPicture(SourceItem(slot), 0);
  if (kind == kBackKind && base::Service<seams::RoleWindow>().RoleWindowVisible())
    base::Service<seams::RoleWindow>().HideEquipSlot19();
  if (IsPlayerFigure(*this)) {
    if (FightState != 0 && WornEquipLocalFights() && Kind == 1) CopyToFighter(*this, true, s);
    if (base::Service<seams::RoleWindow>().ShownPersonKind() == 1) CopyToWindow(*this, true, s);
  } else if (IsPartner(*this)) {
    // No figure class is asked for, unlike for main slots, because no look codes depend on it
    // here.
    if (WornEquipLocalFights()) CopyToFighter(*this, true, s);
    if (ShownPersonIsPartner()) CopyToWindow(*this, true, s);
  }
  Announce(*this, slot.ItemId, notify);
}

// Kind 17 does not fix a slot, so the caller names it. The slot is checked before the kind, so a
// bad slot throws even for an item that would be ignored.
void THuman::PutOnExtraEquipAt(const TEquip& worn, uint8_t s, bool notify) {
  if (s > kLastExtraSlot) throw RangeFault("extra slot " + std::to_string(s));
  if (WornItemKind(worn.ItemId) != kPairKind) return;
  TEquip& slot = ExtraEquip[s];
  CopyValues(worn, slot);
  const uint16_t source = SourceItem(slot);
  slot.PicIndex = WornItemPicture(source, 0);
  if (IsPlayerFigure(*this)) {
    if (FightState != 0 && WornEquipLocalFights() && Kind == 1) CopyToFighter(*this, true, s);
    if (base::Service<seams::RoleWindow>().ShownPersonKind() == 1) CopyToWindow(*this, true, s);
  } else if (IsPartner(*this)) {
    // A non-zero class is enough here; the set test of IsBodyClassFigure does not apply.
    if (const uint8_t figureClass = NpcFigureClass(*this); figureClass != 0) {
      const std::span<const uint8_t> r = SpriteWorld().ItemRecord(source);
      if (!r.empty() && figureClass <= 4)
        SeparatePatt(LookPattern, LookCode(r, kPairPart, figureClass), kPairPart, kPairKind);
      if (WornEquipLocalFights()) CopyToFighter(*this, true, s);
      if (ShownPersonIsPartner()) CopyToWindow(*this, true, s);
    }
  }
  Announce(*this, slot.ItemId, notify);
}

// Exchanges two extra slots with their icons; no look, copy or notice is updated here.
void THuman::SwapExtraEquip(uint8_t slotA, uint8_t slotB) {
  if (slotA > kLastExtraSlot || slotB > kLastExtraSlot)
    throw RangeFault("extra slots " + std::to_string(slotA) + " and " + std::to_string(slotB));
  TEquip& a = ExtraEquip[slotA];
  TEquip& b = ExtraEquip[slotB];
  std::swap(a, b);
  // Gives each position its own number back. Swapping slots 3 and 5 moves number 5 into slot 3
  // along with the item, and this second swap returns it. Equal slots change nothing.
  std::swap(a.SlotNo, b.SlotNo);
}

}  // namespace actors
