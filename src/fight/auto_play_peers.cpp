/*
 * Keeps the two-role automatic-fight records in one static pair and copies them from and to
 * records 1 and 2 of the player's settings.
 */
#include "fight/auto_play_peers.h"

#include "player/player.h"

namespace fight {

namespace {

// The two-role records while no window holds them.
std::array<player::RecAutoFightSetPlus, 2>& SpareTwoRolePlans() {
  static std::array<player::RecAutoFightSetPlus, 2> plans{player::RecAutoFightSetPlus::Fresh(),
                                                           player::RecAutoFightSetPlus::Fresh()};
  return plans;
}

}  // namespace

void ToggleAdvancedSettings() {}
void LoadAdvancedFromPlayer() {}
void ApplyAdvancedSettings() {}
void ReloadAdvancedAfterReconnect() {}

std::array<player::RecAutoFightSetPlus, 2> TwoRolePlans() { return SpareTwoRolePlans(); }
void SetTwoRolePlans(const std::array<player::RecAutoFightSetPlus, 2>& plans) { SpareTwoRolePlans() = plans; }

// Without a player the pair keeps its present values.
void LoadTwoRolePlansFromPlayer(const player::TPlayer* p) {
  if (p)
    SpareTwoRolePlans() = {p->AutoPlaySettings.Records[1], p->AutoPlaySettings.Records[2]};
}

void ApplyTwoRolePlans(player::TPlayer* p) {
  for (size_t i = 0; i < 2; ++i) {
    player::RecAutoFightSetPlus& r = SpareTwoRolePlans()[i];
    // Active is derived anew from options 1 to 6, so a value set by SetTwoRolePlans does not
    // survive. This happens in the static pair even when there is no player to copy to.
    r.Active = 0;
    for (size_t n = 1; n <= 6; ++n)
      if (r.Options[n] != 0) r.Active = 1;
    if (p) p->AutoPlaySettings.Records[i + 1] = r;
  }
}

}  // namespace fight
