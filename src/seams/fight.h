#pragma once
// The fight field, fight control, the fight windows, skills and automatic play.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class Fight {
 public:
  static constexpr std::string_view kOwner = "fight";
  virtual ~Fight() = default;
  // The fight manager's "pointer over a widget" byte; nothing while no fight
  // manager exists.
  virtual void SetPointerOverWidget(bool /*over*/) {}
  virtual bool FightFieldExists() { return false; }
  virtual bool BattleGroundExists() { return false; }  // KP_TBattleGround
  virtual bool InFight() { return false; }
  virtual void FreeFightField() {}
  virtual void ResetFightManager() {}
  // The battle skill and skill windows.
  virtual void RefreshSkillWindows() {}
  virtual void RefreshBattleMainWindow() {}
  // Reloaded for this character.
  virtual void ReloadAutoPlaySettings() {}
  virtual void ResetBattleOrganisation() {}
  virtual void ResetSiegeAutoPlay() {}
};

}  // namespace seams
