/*
 * Translates the raw partner block of a bed into the stored-partner layout, and moves such a
 * partner back into a carried row. Both paths read the same offsets through small byte readers.
 * The way back reuses the translation, then sets from the block what the stored form narrows or
 * handles differently, puts the items on and recomputes the values last.
 */
#include "housing/inns/bed_partner.h"

#include <algorithm>
#include <string>

#include "actors/dress/equip.h"
#include "actors/persons/follow_npc.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "housing/housing_owner.h"
#include "player/partners/fnpc_manage.h"
#include "player/player.h"

namespace housing {
namespace {

using R = RecStoredPartner;
using Block = std::array<uint8_t, 786>;

// kName is the position of the length byte; the text itself starts one byte later, at 3.
constexpr size_t kName = 2, kNameBytes = 16;
constexpr size_t kExp = 19, kLevel = 23, kHp = 24, kSp = 26, kStats = 28, kValueB = 38, kFriendliness = 39,
                 kLodgeable = 40, kValueA = 41, kLives = 43, kMeritRank = 44, kPow = 45, kMerit = 47, kSkills = 51,
                 kValueC = 81;
// Entries count from 1, so the first worn item is at 71 + 34 = 105 and the last extra item at 313
// + 34 * 12 = 721. Entry 0 would begin inside the skill bytes.
constexpr size_t kWorn = 71, kExtra = 313, kEntry = 34;

// Low byte first: 0x34, 0x12 reads as 0x1234. Reading by bytes also works at odd offsets such as
// 19.
uint16_t U16(const Block& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
uint32_t U32(const Block& b, size_t at) { return U16(b, at) | static_cast<uint32_t>(U16(b, at + 2)) << 16; }

std::string NameOf(const Block& b) {
  // The length byte comes from the message, so it is capped at 16 to keep the copy inside the name
  // field.
  const size_t n = std::min<size_t>(b[kName], kNameBytes);
  return base::CutForWire(std::string(reinterpret_cast<const char*>(b.data() + kName + 1), n), kNameBytes);
}

// Record order: intelligence, strength, constitution, agility, wisdom.
constexpr size_t kStatAt[] = {R::kInt, R::kStr, R::kCon, R::kAgi, R::kWis};

}  // namespace

TStoredPartnerBytes BedPartnerAsStored(const TUtensilManage::TBedRecord& record) {
  const Block& b = record.Partner;
  TStoredPartnerBytes bytes{};
  R r(bytes);
  r.SetU16(R::kNpcId, U16(b, 0));
  r.SetName(NameOf(b));
  r.SetU32(R::kExp, U32(b, kExp));
  r.SetByte(R::kLevel, b[kLevel]);
  r.SetU16(R::kHp, U16(b, kHp));
  r.SetU16(R::kSp, U16(b, kSp));
  for (size_t k = 0; k < 5; ++k) r.SetU16(kStatAt[k], U16(b, kStats + 2 * k));
  r.SetByte(R::kValueB, b[kValueB]);
  r.SetByte(R::kFriendliness, b[kFriendliness]);
  r.SetByte(R::kLodgeable, b[kLodgeable]);
  r.SetU16(R::kValueA, U16(b, kValueA));
  r.SetByte(R::kLives, b[kLives]);
  r.SetByte(R::kMeritRank, b[kMeritRank]);
  r.SetU16(R::kPow, U16(b, kPow));
  // The stored field is 16 bits wide: 70000 is kept as 65535 instead of wrapping to 4464.
  // TakeBedPartner restores the full number.
  r.SetU16(R::kMeritPoints, static_cast<uint16_t>(std::min<uint32_t>(U32(b, kMerit), 65535)));
  // The target starts 5 bytes further in, past the room of a block 0, because its skill blocks are
  // numbered from 1.
  for (size_t k = 0; k < 30; ++k) r.SetByte(R::kSkills + 5 + k, b[kSkills + k]);
  for (size_t k = 1; k <= 6; ++k) r.SetU16(R::kEquip + 2 * k, U16(b, kWorn + kEntry * k));
  for (size_t k = 1; k <= 12; ++k) r.SetU16(R::kExtraEquip + 2 * k, U16(b, kExtra + kEntry * k));
  r.SetByte(R::kValueC, b[kValueC]);
  return bytes;
}

// Without a player nothing happens, not even the range check. The row receives its NPC id before
// its follower is looked up.
void TakeBedPartner(THousing& house, const TUtensilManage::TBedRecord& record, uint8_t row) {
  player::TPlayer* me = house.Player();
  if (!me) return;
  if (row < 1 || row > 10) throw RangeFault("bed partner into row " + std::to_string(row));
  const Block& b = record.Partner;
  me->SetPartnerRow(row, U16(b, 0));
  actors::TFollowNpc* f = me->PartnerFollower(row);
  if (!f) return;
  TStoredPartnerBytes stored = BedPartnerAsStored(record);
  housing::TakePartner(*me, row, *f, stored, TTakeFields::AllButTraining);
  f->Name = NameOf(b);
  f->PartnerValue5 = U32(b, kMerit);
  for (size_t k = 1; k <= 6; ++k) {
    // Cleared before the item is read, so an empty entry leaves no former item behind.
    f->MainEquip[k].ItemId = 0;
    actors::TEquip worn;
    worn.ItemId = U16(b, kWorn + kEntry * k);
    if (worn.ItemId != 0) f->PutOnEquip(worn, false);
  }
  for (size_t k = 1; k <= 12; ++k) {
    f->ExtraEquip[k].ItemId = 0;
    actors::TEquip extra;
    extra.ItemId = U16(b, kExtra + kEntry * k);
    if (extra.ItemId == 0) continue;
    // Entries 7 to 11 keep their exact position; 1 to 6 and 12 go through the call that is given
    // no position.
    if (k >= 7 && k <= 11)
      f->PutOnExtraEquipAt(extra, static_cast<uint8_t>(k), false);
    else
      f->PutOnExtraEquip(extra, false);
  }
  // Has to come after both item loops, as it works on the finished partner.
  player::TFNpcManage::RecalcPartnerStats(*f);
}

}  // namespace housing
