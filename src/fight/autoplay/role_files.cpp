/*
 * Turns a deleted role's account number into its base id and hands that, with the slot, to both
 * windows that keep files, skipping a window that is absent.
 */
#include "fight/autoplay/role_files.h"

#include "fight/autoplay/auto_play_form.h"
#include "fight/windows/battle_organ.h"
#include "gamedb/rules/staff_rights.h"

namespace fight {

void DeleteRoleFiles(int32_t accountNo, uint8_t slot) {
  if (accountNo <= 0) return;
  const auto baseId = static_cast<uint32_t>(gamedb::BaseIdOf(accountNo));
  if (TBattleOrganForm* organ = BattleOrganForm()) organ->DeleteFile(baseId, slot);
  if (TVX_AutoPlayForm* remote = AutoPlayWindow()) remote->DeleteRoleFile(baseId, slot);
}

}  // namespace fight
