/*
 * Forwards questions from other parts of the program to the castle rules and the organisation
 * manager. The calls that need the manager test for it first, so they answer false or do nothing
 * while there is none.
 */
#include "guild/guild_calls.h"

#include "guild/army/army_recruit.h"
#include "guild/organ_manage.h"
#include "guild/siege_manage.h"

namespace guild {

bool IsCastleScene(uint16_t scene) { return TCastleManage::IsCastleScene(scene); }

bool CastleCanAttackPlayer(int32_t playerId) { return TCastleManage::CanAttackPlayer(playerId); }

TAttackScene AttackScene() {
  const TNB_OrganManage* organisations = OrganManage();
  return {TCastleManage::CanAttackPlayer(0), organisations && organisations->Royale.EventRunning != 0};
}

bool RoyaleHidesPerson(int32_t id) {
  const TNB_OrganManage* organisations = OrganManage();
  // The running test comes first, so the royale rule is asked only during an event.
  return organisations && organisations->Royale.EventRunning != 0 && organisations->Royale.CanAttackPlayer(id);
}

void OrganisationsLogoutReset() {
  if (TNB_OrganManage* organs = OrganManage()) organs->LogoutReset();
}

widgets::TQo_GrBasic* ArmyRecruitWindow() { return ArmyRecruit(); }

}  // namespace guild
