/*
 * Answers the skill checks from the local player's skill array and his partner rows. Positions,
 * rows and slots are checked here or by the player's own methods, and a partner that is absent
 * reads as no partner, with 0 for its values.
 */
#include "player/skills_seam.h"

#include "actors/persons/follow_npc.h"
#include "player/fighting/fighter_reads.h"
#include "player/player.h"

namespace player {
namespace {

// Positions count from 1, so entry 0 is never written through the setters, which ignore a position
// out of range.
bool InSkills(int position) { return position >= 1 && position <= kSkillEntries; }

}  // namespace

bool TPlayerSkillsSeam::LearnedSkill(uint16_t key) { return P().LearnedSkill(key); }
uint8_t TPlayerSkillsSeam::LearnedSkillLevel(int position) { return P().LearnedSkillLevel(position); }
void TPlayerSkillsSeam::SetLearnedSkillLevel(int position, uint8_t level) {
  if (InSkills(position)) P().Skills[static_cast<size_t>(position)].Level = level;
}
void TPlayerSkillsSeam::SetLearnedSkillValue(int position, uint32_t value) {
  if (InSkills(position)) P().Skills[static_cast<size_t>(position)].Proficiency = static_cast<int32_t>(value);
}
uint8_t TPlayerSkillsSeam::EquipSkillLevel(uint8_t row, uint16_t skillId) {
  // The qualifier is needed: the plain name would find this member, which hides the free function
  // of the same name.
  return player::EquipSkillLevel(P(), row, skillId);
}
uint8_t TPlayerSkillsSeam::ActivePartnerNo() { return P().MainPartnerRow; }
uint8_t TPlayerSkillsSeam::CurrentPartnerSlot() { return P().CurrentPartnerSlot(); }
namespace {

// A row can hold a follower that is not present; callers get null for it just as for an empty row.
const actors::TFollowNpc* PresentPartner(TPlayer& p, int32_t row) {
  const actors::TFollowNpc* partner = p.PartnerFollower(row);
  return partner && partner->Present ? partner : nullptr;
}

}  // namespace

bool TPlayerSkillsSeam::HasPartner() { return PresentPartner(P(), P().CurrentPartnerSlot()) != nullptr; }
int32_t TPlayerSkillsSeam::PartnerAttr(int32_t attribute) {
  const actors::TFollowNpc* partner = PresentPartner(P(), P().CurrentPartnerSlot());
  // The range is checked before the narrowing, so attribute 256 gives 0 and not the value of
  // attribute 0.
  return partner && attribute >= 0 && attribute <= 255 ? partner->GetAttr(static_cast<uint8_t>(attribute)) : 0;
}
// The item in the partner's weapon slot (main equipment 3), as the fight reads a fighter's.
uint16_t TPlayerSkillsSeam::PartnerWeapon(uint8_t row) {
  const actors::TFollowNpc* partner = PresentPartner(P(), row);
  return partner ? partner->MainEquip[3].ItemId : 0;
}
bool TPlayerSkillsSeam::PartnerSkillOn(uint8_t row, uint8_t slot) {
  // Row and slot are checked before the array is read; slots count from 1 to 6.
  return row <= kPartnerRows && slot >= 1 && slot <= 6 && P().PartnerSkillSwitches[row][slot] != 0;
}

}  // namespace player
