#pragma once
// The fight field, fight control, the fight windows, skills and automatic play.
#include <cstdint>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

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
  // ---- what the effects read of the fight field
  // The fight view's shake offset.
  virtual TPoint ShakeOffset() { return {}; }
  // A scene element of the field (1..200): destroyed, and whether its
  // explosion has started.
  virtual bool ElementDestroyed(int32_t /*element*/) { return false; }
  virtual bool ElementExplosionStarted(int32_t /*element*/) { return false; }
  virtual void SetElementExplosionStarted(int32_t /*element*/) {}
};

}  // namespace seams
