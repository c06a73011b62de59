#pragma once
// What the remote-play window asks of the two automatic-battle settings
// windows (the per-role plans and the two-role plans): one place, so the
// window reads the same whether those windows exist (the program) or not
// (tests that build the remote-play window alone, where the player's own
// copies stand in).
#include <array>

#include "player/fighting/auto_fight_records.h"

namespace player {
class TPlayer;
}

namespace fight {

// "Btn_PlusSet": the per-role plans window shown or hidden.
void ToggleAdvancedSettings();
// The per-role plans window takes the player's records.
void LoadAdvancedFromPlayer();
// Its OK: the records go to the player and the adv file is saved.
void ApplyAdvancedSettings();
// After a reconnection: the per-role window reloads and shows its role again.
void ReloadAdvancedAfterReconnect();

// The two-role plans window's records (the player's, then the partners').
std::array<player::RecAutoFightSetPlus, 2> TwoRolePlans();
void SetTwoRolePlans(const std::array<player::RecAutoFightSetPlus, 2>& plans);
void LoadTwoRolePlansFromPlayer(const player::TPlayer* p);
// Active computed for both, both copied into the player.
void ApplyTwoRolePlans(player::TPlayer* p);

}  // namespace fight
