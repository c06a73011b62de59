/*
 * Converts between a carried partner and the packed byte record of a lodged one. StorePartner
 * writes the record and TakePartner reads it back at the same offsets, so a field added to one has
 * to be added to the other. The training count is not part of the partner: it sits in the owner's
 * PartnerTrainCounts under the row number, which is why both functions take the owner and the row.
 * Neither recalculates stats, which is left to the caller.
 */
#include "housing/inns/stored_partner.h"

#include <algorithm>

#include "actors/persons/follow_npc.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "player/base_player.h"

namespace housing {
namespace {

using StoredPartnerR = RecStoredPartner;

constexpr uint32_t kMaxMerit = 65535;
constexpr size_t kSkillBytes = 5;

// The record keeps the stat words signed; the partner holds them unsigned.
uint16_t Stat(const StoredPartnerR& r, size_t at) { return r.U16(at); }

}  // namespace

std::string RecStoredPartner::Name() const {
  // The length byte is capped, so a bad one cannot make the read run past the name field.
  const size_t n = std::min<size_t>(b_[kName], kNameBytes);
  return std::string(reinterpret_cast<const char*>(b_.data() + kName + 1), n);
}

void RecStoredPartner::SetName(const std::string& big5) {
  const std::string cut = base::CutForWire(big5, static_cast<int>(kNameBytes));
  // The whole field is zeroed first, so a shorter name leaves no bytes of the longer one before
  // it.
  std::fill(b_.begin() + kName + 1, b_.begin() + kName + 1 + kNameBytes, 0);
  b_[kName] = static_cast<uint8_t>(cut.size());
  std::copy(cut.begin(), cut.end(), b_.begin() + kName + 1);
}

void StorePartner(const player::TBasePlayer& owner, uint8_t row, const actors::TFollowNpc& p,
                  TStoredPartnerBytes& bytes, bool keepTraining) {
  // Checked before anything is written, so the record is still whole when this throws.
  if (p.PartnerValue5 > kMaxMerit) throw RangeFault("merit points " + std::to_string(p.PartnerValue5));
  StoredPartnerR r(bytes);
  r.SetU16(StoredPartnerR::kNpcId, static_cast<uint16_t>(static_cast<uint32_t>(p.Id) & 0xFFFF));
  r.SetName(p.Name);
  r.SetU16(StoredPartnerR::kHp, p.Hp);
  r.SetU16(StoredPartnerR::kSp, p.Sp);
  r.SetU16(StoredPartnerR::kStr, p.Stat28);
  r.SetU16(StoredPartnerR::kCon, p.Stat29);
  r.SetU16(StoredPartnerR::kInt, p.Stat27);
  r.SetU16(StoredPartnerR::kWis, p.Stat33);
  r.SetU16(StoredPartnerR::kAgi, p.Stat30);
  r.SetByte(StoredPartnerR::kLevel, p.Level);
  r.SetU32(StoredPartnerR::kExp, static_cast<uint32_t>(p.Attr36));
  r.SetU16(StoredPartnerR::kValueA, p.PartnerValue2);
  r.SetByte(StoredPartnerR::kValueB, p.PartnerValue1);
  r.SetByte(StoredPartnerR::kFriendliness, p.Friendliness);
  r.SetByte(StoredPartnerR::kLives, p.Lives);
  r.SetByte(StoredPartnerR::kMeritRank, p.PartnerValue3);
  r.SetU16(StoredPartnerR::kPow, p.PartnerValue4);
  r.SetU16(StoredPartnerR::kMeritPoints, static_cast<uint16_t>(p.PartnerValue5));
  // Skills and items count from 1 and entry 0 stays unused. Skill 1 has its level at kSkills + 5
  // and its value in the four bytes from + 6; skill 6 starts at + 30.
  for (size_t k = 1; k <= 6; ++k) {
    r.SetByte(StoredPartnerR::kSkills + kSkillBytes * k, p.Skills[k].Level);
    r.SetU32(StoredPartnerR::kSkills + kSkillBytes * k + 1, p.Skills[k].Value);
    r.SetU16(StoredPartnerR::kEquip + 2 * k, p.MainEquip[k].ItemId);
  }
  for (size_t k = 1; k <= 12; ++k) r.SetU16(StoredPartnerR::kExtraEquip + 2 * k, p.ExtraEquip[k].ItemId);
  r.SetByte(StoredPartnerR::kLodgeable, p.PartnerKind);
  // When the count is kept, or the row lies outside the owner's table, the byte already in the
  // record stays.
  if (!keepTraining && row < owner.PartnerTrainCounts.size())
    r.SetByte(StoredPartnerR::kTraining, owner.PartnerTrainCounts[row]);
  r.SetByte(StoredPartnerR::kValueC, p.PartnerValue7);
}

void TakePartner(player::TBasePlayer& owner, uint8_t row, actors::TFollowNpc& p, const TStoredPartnerBytes& bytes,
                 TTakeFields fields) {
  // The accessor works on a local copy, so the caller's const record cannot be changed through it.
  TStoredPartnerBytes copy = bytes;
  const StoredPartnerR r(copy);
  p.Id = r.NpcId();
  p.Name = r.Name();
  p.Hp = r.U16(StoredPartnerR::kHp);
  p.Sp = r.U16(StoredPartnerR::kSp);
  p.Stat28 = Stat(r, StoredPartnerR::kStr);
  p.Stat29 = Stat(r, StoredPartnerR::kCon);
  p.Stat27 = Stat(r, StoredPartnerR::kInt);
  p.Stat33 = Stat(r, StoredPartnerR::kWis);
  p.Stat30 = Stat(r, StoredPartnerR::kAgi);
  p.Level = r.Byte(StoredPartnerR::kLevel);
  // The cast undoes the one in StorePartner: -1 is stored as 0xFFFFFFFF and comes back as -1.
  p.Attr36 = static_cast<int32_t>(r.U32(StoredPartnerR::kExp));
  p.PartnerValue2 = r.U16(StoredPartnerR::kValueA);
  p.PartnerValue1 = r.Byte(StoredPartnerR::kValueB);
  p.Friendliness = r.Byte(StoredPartnerR::kFriendliness);
  // For SwapTaken these four fields of the carried partner keep their present values.
  if (fields != TTakeFields::SwapTaken) {
    p.Lives = r.Byte(StoredPartnerR::kLives);
    p.PartnerValue3 = r.Byte(StoredPartnerR::kMeritRank);
    p.PartnerValue4 = r.U16(StoredPartnerR::kPow);
    p.PartnerValue5 = r.U16(StoredPartnerR::kMeritPoints);
  }
  for (size_t k = 1; k <= 6; ++k) {
    p.Skills[k].Level = r.Byte(StoredPartnerR::kSkills + kSkillBytes * k);
    p.Skills[k].Value = r.U32(StoredPartnerR::kSkills + kSkillBytes * k + 1);
    p.MainEquip[k].ItemId = r.U16(StoredPartnerR::kEquip + 2 * k);
  }
  for (size_t k = 1; k <= 12; ++k) p.ExtraEquip[k].ItemId = r.U16(StoredPartnerR::kExtraEquip + 2 * k);
  p.PartnerKind = r.Lodgeable();
  // Only All moves the training count; AllButTraining and SwapTaken leave the owner's count for
  // this row alone.
  if (fields == TTakeFields::All && row < owner.PartnerTrainCounts.size())
    owner.PartnerTrainCounts[row] = r.Byte(StoredPartnerR::kTraining);
  p.PartnerValue7 = r.Byte(StoredPartnerR::kValueC);
}

}  // namespace housing
