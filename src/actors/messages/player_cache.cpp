/*
 * Turns person records into cached player entries and copies those entries onto the THuman objects
 * of the scene. AddFromRecord parses a record into a table entry, working out item kinds, pictures
 * and look colours from the item data as it goes; CopyLook and ShowCachedPlayer later carry the
 * result to a person. Slots run from 1, so 0 serves as "not found" or "table full" in the lookups.
 * The free functions at the end reach the cache through one program-wide pointer, which must be
 * set with SetWHumManage before they find anything.
 */
#include "actors/messages/player_cache.h"

#include <algorithm>
#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "platform/system/log.h"
#include "seams/guild.h"
#include "seams/shell.h"

namespace actors {
namespace {

// Not owned: SetWHumManage only stores the address, so whoever installs a cache must keep it alive
// while it is installed. Null means no cache.
TWHumManage* current = nullptr;

// Item.Dat fields the cache reads.
constexpr std::size_t kItemPicture = 18, kItemAltPicture = 427, kItemKind = 46;
constexpr std::size_t kItemLookCodes = 44;  // parts 1..4 at 44, 60, 76, 92, plus 4 x body kind
constexpr uint8_t kLastMainSlot = 6, kPlayerCacheLastExtraSlot = 12;
constexpr int kPersonNameBytes = 16, kPersonTextBytes = 13;

// Little-endian, so bytes 34 12 (hex) give 0x1234. A read past the end of the record yields 0,
// which callers treat like a field that is not set.
uint16_t PlayerCacheWord(std::span<const uint8_t> r, std::size_t at) {
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}
// Low word first. The bounds test covers all four bytes, so a cut value becomes 0 instead of
// keeping its lower half.
uint32_t Long(std::span<const uint8_t> r, std::size_t at) {
  return at + 4 <= r.size() ? uint32_t{PlayerCacheWord(r, at)} | uint32_t{PlayerCacheWord(r, at + 2)} << 16 : 0;
}

uint8_t ItemKind(uint16_t itemId) {
  const std::span<const uint8_t> r = SpriteWorld().ItemRecord(itemId);
  return kItemKind < r.size() ? r[kItemKind] : 0;
}

// SlotNo is left alone, so the numbering from the TWorldPlayer constructor survives. PicIndex is
// -1 because that is what EquipPicture answers for no picture.
void EmptySlot(TEquip& slot) {
  slot.ItemId = 0;
  slot.Kind = 0;
  slot.PicIndex = -1;
}

// SlotNo is not copied: the target keeps its own number.
void CopySlot(const TEquip& from, TEquip& to) {
  to.ItemId = from.ItemId;
  to.Kind = from.Kind;
  to.ExtWordB = from.ExtWordB;
  to.PicIndex = from.PicIndex;
}

template <std::size_t N>
void NumberSlots(std::array<TEquip, N>& slots) {
  for (std::size_t i = 0; i < N; ++i) slots[i].SlotNo = static_cast<uint8_t>(i);
}

// Narrowing to a byte would wrap silently, so a value outside 0..255 throws instead;
// SeparatePetPatt catches it.
uint8_t PlayerCacheDigitByte(int32_t digit) {
  if (digit < 0 || digit > 255) throw RangeFault("Range check error");
  return static_cast<uint8_t>(digit);
}

}  // namespace

TWHumManage* WHumManage() { return current; }

std::optional<std::string> CachedName(uint32_t id) {
  return current ? current->CachedName(static_cast<int32_t>(id)) : std::nullopt;
}

std::optional<std::string> TWHumManage::CachedName(int32_t id) const {
  const TWorldPlayer* e = FindPlayer(id);
  return e ? std::optional<std::string>(e->Name) : std::nullopt;
}
void SetWHumManage(TWHumManage* cache) { current = cache; }

// An entry starts with the empty look: the 4s in LookPattern match the digits of kEmptyLookNo, and
// the unused pet type 0 holds 0. Equipment slots are numbered here once, since later writes to a
// slot in this code leave SlotNo alone.
TWorldPlayer::TWorldPlayer() {
  PetPatterns.fill(kEmptyLookNo);
  PetPatterns[0] = 0;
  LookPattern.fill(4);
  NumberSlots(MainEquip);
  NumberSlots(ExtraEquip);
}

// The organisation records take a member's level only on a shared server,
// where the member rows show the server's values.
void ShareMemberLevel(uint32_t id, uint8_t level) {
  if (base::Service<seams::RoadShell>().KeptLoginGate().Flag == 1)
    base::Service<seams::Guild>().SetMemberLevel(id, level);
}

// The range test runs before the assignment, so a value that throws leaves the old field in place.
void TWorldPlayer::SetAttr(uint8_t code, int32_t value) {
  // A value outside its field faults; a negative one does not fit either.
  const auto fit = [&](int32_t limit) {
    if (value < 0 || value > limit)
      throw RangeFault("SetAttr: " + std::to_string(value) + " outside attribute " + std::to_string(code));
    return value;
  };
  switch (code) {
    case 25:
      // HP is the one field that is clamped: 70000 is stored as 65535 and -5 as 0, while 70000 for
      // code 26 throws.
      Hp = static_cast<uint16_t>(std::clamp(value, 0, 65535));
      break;
    case 26:
      Sp = static_cast<uint16_t>(fit(65535));
      break;
    case 29:
      Attr29 = static_cast<uint16_t>(fit(65535));
      break;
    case 31:
      Attr31 = static_cast<uint8_t>(fit(255));
      break;
    case 33:
      Attr33 = static_cast<uint16_t>(fit(65535));
      break;
    case 35:
      Level = static_cast<uint8_t>(fit(255));
      // Reached only once the level has passed its range test, so a faulty value never gets to the
      // guild records.
      ShareMemberLevel(static_cast<uint32_t>(Id), Level);
      break;
    case 39:
      Rebirths = static_cast<uint8_t>(fit(255));
      break;
    case 207:
      // Codes 207 and 208 fill full 32-bit fields, so negative values are kept too.
      Attr207 = value;
      break;
    case 208:
      Attr208 = value;
      break;
    default:
      break;
  }
}

TWHumManage::TWHumManage(std::function<media::TQo_CachePicDB*()> pictures) : pictures_(std::move(pictures)) {}

// Slot 0 gives nullptr, which lets FindPlayer and FindPlayerByName pass on a failed search without
// testing it themselves.
TWorldPlayer* TWHumManage::Entry(int32_t slot) const {
  return slot >= 1 && slot <= kCachedPlayers ? slots_[slot].get() : nullptr;
}

// The picture source is asked anew at each call, so the database may be set up after the cache. An
// empty source, a null database or an unknown item gives -1. Body kinds 2 and 4 take the
// alternative picture number, but only when the item has one; otherwise the common number stands.
int32_t TWHumManage::EquipPicture(uint16_t itemId, uint8_t bodyKind) const {
  const std::span<const uint8_t> r = SpriteWorld().ItemRecord(itemId);
  media::TQo_CachePicDB* pictures = pictures_ ? pictures_() : nullptr;
  if (r.empty() || !pictures) return -1;
  uint16_t number = PlayerCacheWord(r, kItemPicture);
  if (const uint16_t alt = PlayerCacheWord(r, kItemAltPicture); alt != 0 && (bodyKind == 2 || bodyKind == 4))
    number = alt;
  return pictures->GetPicIndex(std::to_string(number));
}

uint8_t ItemKindOf(uint16_t itemId) { return ItemKind(itemId); }

// Each part holds one 4-byte code per body kind: part 2 for body kind 3 is read at 44 + 16 + 12 =
// 72. Parts count from 1.
void SplitItemLook(std::span<uint8_t, kLookPatternSize> pattern, uint16_t itemId, uint8_t bodyKind, uint8_t select,
                   uint8_t first, uint8_t last) {
  if (bodyKind < 1 || bodyKind > 4) return;
  const std::span<const uint8_t> r = SpriteWorld().ItemRecord(itemId);
  if (r.empty()) return;
  // The second bound limits the parts to four and also ends the loop for a last of 255, where a
  // byte counter would wrap and never pass it.
  for (uint8_t part = first; part <= last && part <= 4; ++part)
    SeparatePatt(pattern, static_cast<int32_t>(Long(r, kItemLookCodes + 16 * (part - 1) + 4 * bodyKind)), part, select);
}

void TWHumManage::AddFromRecord(std::string_view record) {
  const net::BodyReader body(record);
  const int32_t id = body.I32(0);
  // The slot either holds this id already or is free, so another player's entry is never
  // overwritten. When the table is full the record is dropped.
  const int32_t slot = FindSlotOrFree(id);
  if (slot == 0) return;
  std::unique_ptr<TWorldPlayer>& held = slots_[slot];
  // Counted before the entry is replaced, because afterwards a new player can't be told from a
  // refreshed one.
  if (!held || held->Id != id) ++count_;
  // A known player gets a fresh entry as well: values the record does not carry, such as Hp or
  // Attr31, go back to their defaults, and pointers to the old entry become invalid.
  held = std::make_unique<TWorldPlayer>();
  TWorldPlayer& e = *held;
  e.Id = id;
  e.BodyKind = body.U8(4);
  e.Attr24 = body.U8(5);
  e.Level = body.U8(6);
  e.Scene = body.U16(7);
  e.ExtraLookNo = body.U8(13);
  e.SecondLookNo = body.U8(14);
  e.LookNo = body.U8(15);
  // The base look goes in before the items, whose codes are then split over it.
  SeparatePatt(e.LookPattern, body.I32(16), 1, 255);
  SeparatePatt(e.LookPattern, body.I32(20), 5, 255);

  for (uint8_t s = 1; s <= kLastMainSlot; ++s) EmptySlot(e.MainEquip[s]);
  const std::size_t n = body.U8(24);
  for (std::size_t i = 0; i < n; ++i) {
    const uint16_t item = body.U16(25 + 2 * i);
    const uint8_t kind = ItemKind(item);
    // The kind is the array index below, so it has to be tested first. Of two items of the same
    // kind, the later one keeps the slot.
    if (kind > kLastMainSlot)
      throw RangeFault("person record " + std::to_string(id) + ": main item " + std::to_string(item) + " of kind " +
                       std::to_string(kind));
    TEquip& slotOf = e.MainEquip[kind];
    slotOf.ItemId = item;
    slotOf.Kind = kind;
    slotOf.PicIndex = EquipPicture(item, e.BodyKind);
    SplitItemLook(e.LookPattern, item, e.BodyKind, kind);
  }
  for (uint8_t s = 1; s <= kPlayerCacheLastExtraSlot; ++s) EmptySlot(e.ExtraEquip[s]);
  const std::size_t m = body.U8(25 + 2 * n);
  for (std::size_t i = 0; i < m; ++i) {
    const std::size_t at = 26 + 2 * n + 3 * i;
    const uint16_t item = body.U16(at);
    // Extra items name their slot in the record instead of taking it from their kind, and they do
    // not touch the look pattern.
    const uint8_t s = body.U8(at + 2);
    if (s > kPlayerCacheLastExtraSlot)
      throw RangeFault("person record " + std::to_string(id) + ": extra slot " + std::to_string(s));
    e.ExtraEquip[s].ItemId = item;
    e.ExtraEquip[s].Kind = ItemKind(item);
    e.ExtraEquip[s].PicIndex = EquipPicture(item, e.BodyKind);
  }

  // Everything behind the two item lists moves with their lengths. With 2 main and 1 extra item, t
  // = 26 + 4 + 3 = 33, so the name length is at 40 and the name at 41; a 5-byte name puts the text
  // length at 46.
  const std::size_t t = 26 + 2 * n + 3 * m;
  e.TeamPkScore = body.I16(t);
  e.TeamPkRank = body.U8(t + 2);
  e.StateByte = body.U8(t + 3);
  e.ChallengeWins = body.U8(t + 4);
  e.Rebirths = body.U8(t + 5);
  e.RecordByte = body.U8(t + 6);
  const std::size_t nameLen = body.U8(t + 7);
  // Only the stored text is cut. The offsets after it use the length from the record, or the
  // following fields would be read from the wrong place.
  e.Name = base::CutForWire(body.Text(t + 8, nameLen), kCachedNameBytes);
  const std::size_t textLen = body.U8(t + 8 + nameLen);
  e.ProfileText = base::CutForWire(body.Text(t + 9 + nameLen, textLen), kCachedTextBytes);
  e.PetPattern = body.U32(t + 9 + nameLen + textLen);
  e.RidePattern = body.U32(t + 13 + nameLen + textLen);
}

int32_t TWHumManage::FindSlot(int32_t id) const {
  for (int32_t slot = 1; slot <= kCachedPlayers; ++slot)
    if (slots_[slot] && slots_[slot]->Id == id) return slot;
  return 0;
}

// The whole table is searched for the id before a free slot is taken; otherwise a gap at a lower
// slot would give a cached player a second entry.
int32_t TWHumManage::FindSlotOrFree(int32_t id) const {
  if (const int32_t slot = FindSlot(id)) return slot;
  for (int32_t slot = 1; slot <= kCachedPlayers; ++slot)
    if (!slots_[slot]) return slot;
  return 0;
}

TWorldPlayer* TWHumManage::FindPlayer(int32_t id) const { return Entry(FindSlot(id)); }

// When two entries carry the same name, the lower slot wins.
int32_t TWHumManage::FindSlotByName(std::string_view name) const {
  for (int32_t slot = 1; slot <= kCachedPlayers; ++slot)
    if (slots_[slot] && slots_[slot]->Name == name) return slot;
  return 0;
}

TWorldPlayer* TWHumManage::FindPlayerByName(std::string_view name) const { return Entry(FindSlotByName(name)); }

// Destroys the entry, so pointers from Entry or FindPlayer must not be kept across this call.
void TWHumManage::Remove(int32_t id) {
  const int32_t slot = FindSlot(id);
  if (slot == 0) return;
  slots_[slot].reset();
  --count_;
}

void TWHumManage::ClearAll() {
  for (std::unique_ptr<TWorldPlayer>& slot : slots_) slot.reset();
  count_ = 0;
}

void TWHumManage::SetScene(int32_t id, uint16_t scene) {
  if (TWorldPlayer* e = FindPlayer(id)) e->Scene = scene;
}

// The cache entry is changed too: the hand item's colours are split into its own pattern before
// that pattern is copied. This is why the cache can't be const here.
void TWHumManage::CopyLook(int32_t id, THuman& person, const TSpritePerson& local) {
  TWorldPlayer* found = FindPlayer(id);
  if (!found) return;
  TWorldPlayer& e = *found;
  person.Present = 1;
  person.LookLoaded = true;
  person.Id = e.Id;
  person.BodyKind = e.BodyKind;
  person.Attr24 = e.Attr24;
  person.Level = e.Level;
  person.Rebirths = e.Rebirths;
  person.Attr31 = e.Attr31;
  person.ExtraLookNo = e.ExtraLookNo;
  person.SecondLookNo = e.SecondLookNo;
  person.LookNo = e.LookNo;
  person.ProfileText = base::CutForWire(e.ProfileText, kPersonTextBytes);
  person.Name = base::CutForWire(e.Name, kPersonNameBytes);
  person.TeamPkScore = e.TeamPkScore;
  person.TeamPkRank = e.TeamPkRank;
  person.ChallengeWins = e.ChallengeWins;
  for (uint8_t s = 1; s <= kLastMainSlot; ++s) CopySlot(e.MainEquip[s], person.MainEquip[s]);
  // The hand item's colours again, as the local player would wear it.
  const TEquip& hand = e.MainEquip[kLastMainSlot];
  // The select byte is 2 when the local player's figure kind for the item is 2, else the item's
  // own kind. This must come before LookPattern is copied, or the person would get the old
  // colours.
  SplitItemLook(e.LookPattern, hand.ItemId, e.BodyKind, ItemFigureKind(local, hand.ItemId) == 2 ? 2 : hand.Kind);
  for (uint8_t s = 1; s <= kPlayerCacheLastExtraSlot; ++s) CopySlot(e.ExtraEquip[s], person.ExtraEquip[s]);
  person.LookPattern = e.LookPattern;
}

void SeparatePetPatt(std::span<uint8_t, kLookPatternSize> pattern, int32_t lookNo, uint8_t type, uint8_t /*part*/) {
  if (type != 255) return;
  // Splits the number into three groups of three digits: 123456789 puts 1, 2, 3 at 39..41, 4, 5, 6
  // at 3..5 and 7, 8, 9 at 6..8.
  const int32_t m = lookNo / 1000000, k = lookNo / 1000 % 1000, u = lookNo % 1000;
  const std::pair<std::size_t, int32_t> groups[] = {{39, m}, {3, k}, {6, u}};
  try {
    for (const auto& [at, value] : groups) {
      // Only a negative number can fail here, as the largest int32_t gives 21 for its top digit.
      // For -1, eight bytes are written as 0 before the last one throws.
      pattern[at] = PlayerCacheDigitByte(value / 100);
      pattern[at + 1] = PlayerCacheDigitByte(value / 10 % 10);
      pattern[at + 2] = PlayerCacheDigitByte(value % 10);
    }
  } catch (const RangeFault& e) {
    platform::LogError(std::string(e.what()) + "In THumManage.SeparatePetPatt Procedure ");
  }
}

void CopyCachedLook(THumManage& people, TWHumManage& cache, int32_t id, int32_t slot) {
  THuman* p = CheckedPlayer(people, slot, "CopyLook");
  if (!p) return;
  // The slot takes the id even when the cache does not hold it; CopyLook then leaves the rest of
  // the person as it was.
  people.SetPlayerId(slot, id);
  cache.CopyLook(id, *p, people.LocalPlayer());
}

void FreeOtherPlayers() {
  THumManage* people = HumManage();
  if (people) people->ClearPlayers();
  if (TWHumManage* cache = WHumManage()) cache->ClearAll();
  if (people) {
    people->SetHovered(-1);
    people->SetPointed(-1);
  }
}

// A lighter copy than CopyLook: equipment, LookPattern, Level and LookLoaded are not set, so the
// person is not fully dressed by this call alone.
void ShowCachedPlayer(THumManage& people, const TWHumManage& cache, int32_t id) {
  const TWorldPlayer* e = cache.FindPlayer(id);
  if (!e) return;
  const int32_t slot = people.FindOrFreeSlot(id);
  if (slot == 0) return;
  THuman& p = people.EnsurePlayer(slot);
  people.SetPlayerId(slot, id);
  people.UpdateCount();
  p.Present = 1;
  p.Name = base::CutForWire(e->Name, kPersonNameBytes);
  p.Attr31 = e->Attr31;
  p.Rebirths = e->Rebirths;
  p.ExtraLookNo = e->ExtraLookNo;
  p.SecondLookNo = e->SecondLookNo;
  p.LookNo = e->LookNo;
  p.ProfileText = base::CutForWire(e->ProfileText, kPersonTextBytes);
}

}  // namespace actors
