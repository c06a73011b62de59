#pragma once
// The fight's side windows as the partner team window reads them: the battle
// line-up's queries and its opening from the team window.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class FightSideWindows {
 public:
  static constexpr std::string_view kOwner = "fight";
  virtual ~FightSideWindows() = default;
  // TBattleOrganForm.IsLockedSupport (also known as IsForcedFighter): a
  // support NPC the server forces into the fight.
  virtual bool IsLockedSupport(uint16_t /*npcId*/) { return false; }
  // TBattleOrganForm.IsForbidden (also known as IsForbiddenFighter).
  virtual bool IsForbiddenFighter(uint16_t /*npcId*/) { return false; }
  // The line-up was opened by the server (its OpenedByServer byte).
  virtual bool LineupOpenedByServer() { return false; }
  // The team windows' line-up button: the settings file loaded, the line-up
  // window shown.
  virtual void OpenLineupFromTeam() {}
};

using FightSideWindowSeams = base::ServiceList<FightSideWindows>;

}  // namespace seams
