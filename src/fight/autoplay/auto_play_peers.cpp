#include "fight/autoplay/auto_play_peers.h"

#include "fight/autoplay/auto_play_form_plus.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "player/player.h"

namespace fight {

namespace {

// The two-role records while no two-role window exists.
std::array<player::RecAutoFightSetPlus, 2>& SpareTwoRolePlans() {
  static std::array<player::RecAutoFightSetPlus, 2> plans{player::RecAutoFightSetPlus::Fresh(),
                                                          player::RecAutoFightSetPlus::Fresh()};
  return plans;
}

}  // namespace

void ToggleAdvancedSettings() {
  if (TAutoSlgPlayForm* w = AutoSlgPlayForm()) w->Toggle();
}

void LoadAdvancedFromPlayer() {
  if (TAutoSlgPlayForm* w = AutoSlgPlayForm()) w->LoadFromPlayer();
}

void ApplyAdvancedSettings() {
  if (TAutoSlgPlayForm* w = AutoSlgPlayForm()) w->ApplySettings();
}

void ReloadAdvancedAfterReconnect() {
  if (TAutoSlgPlayForm* w = AutoSlgPlayForm()) {
    w->LoadFromPlayer();
    w->RefreshRole();
  }
}

std::array<player::RecAutoFightSetPlus, 2> TwoRolePlans() {
  const TZK_AutoPlayFormPlus* w = AutoPlayFormPlus();
  return w ? w->Records : SpareTwoRolePlans();
}

void SetTwoRolePlans(const std::array<player::RecAutoFightSetPlus, 2>& plans) {
  if (TZK_AutoPlayFormPlus* w = AutoPlayFormPlus())
    w->Records = plans;
  else
    SpareTwoRolePlans() = plans;
}

void LoadTwoRolePlansFromPlayer(const player::TPlayer* p) {
  if (TZK_AutoPlayFormPlus* w = AutoPlayFormPlus()) return w->LoadFromPlayer();
  if (p) SpareTwoRolePlans() = {p->AutoPlaySettings.Records[1], p->AutoPlaySettings.Records[2]};
}

void ApplyTwoRolePlans(player::TPlayer* p) {
  if (TZK_AutoPlayFormPlus* w = AutoPlayFormPlus()) return w->Apply();
  for (size_t i = 0; i < 2; ++i) {
    player::RecAutoFightSetPlus& r = SpareTwoRolePlans()[i];
    r.Active = 0;
    for (size_t n = 1; n <= 6; ++n)
      if (r.Options[n] != 0) r.Active = 1;
    if (p) p->AutoPlaySettings.Records[i + 1] = r;
  }
}

}  // namespace fight
