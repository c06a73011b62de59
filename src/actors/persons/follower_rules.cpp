/*
 * Decides from a TFollowerView alone whether a follower, its rising words or its name plate are
 * kept off; true means hidden. The follower and plate checks apply the common rules first, then
 * split by OthersFollower into separate rules for the local player's and other players' followers.
 * No state is kept, so a field the caller does not fill counts with its default.
 */
#include "actors/persons/follower_rules.h"

namespace actors {

namespace {

constexpr uint16_t kRidingScene = 10072;
constexpr uint8_t kDeepWater = 8;

// State 4 is watching a fight, which hides nothing.
bool FightAllows(uint8_t state) { return state == 0 || state == 4; }

// The working partner stays visible while its owner works.
bool UtensilHides(const TFollowerView& v) {
  if (v.WorkingPartner) return false;
  if (v.OthersFollower && v.Terrain == kDeepWater && v.VehicleState == 0 && !v.Swimming) return true;
  return v.UsingUtensil || v.UtensilHoldsWork;
}

bool LocalRulesHide(const TFollowerView& v) {
  if (!FightAllows(v.FightState) || v.Busy) return true;
  if (v.Scene == kRidingScene && v.SpecialFigure1 != 0 && v.RidesThis) return true;
  return v.SiegeScene && v.SpecialFigure2 != 0;
}

// An owner that rides no partner shows none while the option is off.
bool OthersRulesHide(const TFollowerView& v) {
  if (!FightAllows(v.FightState)) return true;
  if (!v.ShowOthersPartners && !v.RidesThis) return true;
  if (v.Busy) return true;
  // Stricter than the local rule: here another player's follower shows only if ridden with
  // SpecialFigure1 at 0, while the local one is hidden only if ridden with it non-zero.
  if (v.Scene == kRidingScene && !(v.RidesThis && v.SpecialFigure1 == 0)) return true;
  if (v.SiegeScene && v.SpecialFigure2 != 0) return true;
  return v.ShortMemory;
}

bool LocalInfoHides(const TFollowerView& v) {
  if (!v.ShowOwnPartners || v.Busy) return true;
  if (v.Scene == kRidingScene && v.SpecialFigure1 != 0 && v.RidesThis) return true;
  return v.SiegeScene && v.SpecialFigure2 != 0;
}

bool OthersInfoHides(const TFollowerView& v) {
  if (!v.ShowOthersNames || !v.ShowOthersPartners || v.Busy) return true;
  return (v.SiegeScene && v.SpecialFigure2 != 0) || v.Windowed;
}

}  // namespace

bool OwnerHidesFollowerInfo(const TFollowerView& v) {
  if (v.Terrain == kDeepWater && v.VehicleState == 0 && !v.Swimming) return true;
  if (v.UsingUtensil || !FightAllows(v.FightState)) return true;
  return v.OthersFollower && v.Scene == kRidingScene;
}

bool FollowerInfoHidden(const TFollowerView& v) {
  if (OwnerHidesFollowerInfo(v) || v.UtensilHoldsWork) return true;
  return v.OthersFollower ? OthersInfoHides(v) : LocalInfoHides(v);
}

bool FloatWordHidden(const TFollowerView& v) {
  // The local player's own fight does not stop the words.
  return UtensilHides(v) || (v.OthersFollower && !FightAllows(v.FightState));
}

bool FollowerHidden(const TFollowerView& v) {
  if (UtensilHides(v)) return true;
  return v.OthersFollower ? OthersRulesHide(v) : LocalRulesHide(v);
}

}  // namespace actors
