#pragma once
// The local player's skills and partner rows as the skill checks read them
// (seams::PlayerSkills).
#include "player/local_player_seam.h"
#include "seams/player_skills.h"

namespace player {

class TPlayerSkillsSeam final : public seams::PlayerSkills, TOverLocalPlayer {
 public:
  using TOverLocalPlayer::TOverLocalPlayer;

  bool LearnedSkill(uint16_t key) override;
  uint8_t LearnedSkillLevel(int position) override;
  void SetLearnedSkillLevel(int position, uint8_t level) override;
  void SetLearnedSkillValue(int position, uint32_t value) override;
  uint8_t EquipSkillLevel(uint8_t row, uint16_t skillId) override;
  uint8_t ActivePartnerNo() override;
  uint8_t CurrentPartnerSlot() override;
  // The follower in the current partner row.
  bool HasPartner() override;
  int32_t PartnerAttr(int32_t attribute) override;
  uint16_t PartnerWeapon(uint8_t row) override;
  bool PartnerSkillOn(uint8_t row, uint8_t slot) override;
};

}  // namespace player
