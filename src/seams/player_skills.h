#pragma once
// The local player's skills and his partner rows' values as the skill checks,
// the drawing helpers and the persons' attribute code read and set them.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class PlayerSkills {
 public:
  static constexpr std::string_view kOwner = "player";
  virtual ~PlayerSkills() = default;

  // TPlayer.LearnedSkill: the skill of that Key is learned.
  virtual bool LearnedSkill(uint16_t /*key*/) { return false; }
  // Entry 1..500 of the learned-skill table: its level byte and second value.
  virtual uint8_t LearnedSkillLevel(int /*position*/) { return 0; }
  virtual void SetLearnedSkillLevel(int /*position*/, uint8_t /*level*/) {}
  virtual void SetLearnedSkillValue(int /*position*/, uint32_t /*value*/) {}
  // TPlayer.EquipSkillLevel: the level at which the equipment grants the skill
  // to row 0 (the player) or a partner row 1..10; 0 when it does not.
  virtual uint8_t EquipSkillLevel(uint8_t /*row*/, uint16_t /*skillId*/) { return 0; }

  // ---- the partner rows
  // The active partner row (ActivePartnerNo), 0 for none.
  virtual uint8_t ActivePartnerNo() { return 0; }
  // The current partner's row (CurrentPartnerSlot): the active one.
  virtual uint8_t CurrentPartnerSlot() { return 0; }
  virtual bool HasPartner() { return false; }
  virtual int32_t PartnerAttr(int32_t /*attribute*/) { return 0; }
  // The weapon of a partner row 1..10, and whether its skill switch of a
  // slot 1..6 is on.
  virtual uint16_t PartnerWeapon(uint8_t /*row*/) { return 0; }
  virtual bool PartnerSkillOn(uint8_t /*row*/, uint8_t /*slot*/) { return false; }
};

using PlayerSkillSeams = base::ServiceList<PlayerSkills>;

}  // namespace seams
