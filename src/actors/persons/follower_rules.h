#pragma once
// The rules that keep a follower off the scene (the hiding half of
// DrawFollowNpc), on plain values so the owners of each fact can fill them.
#include <cstdint>

namespace actors {

struct TFollowerView {
  bool OthersFollower = false;  // owned by another player, not the local one
  bool WorkingPartner = false;  // the local player's partner at work in the house
  // The owner.
  uint8_t Terrain = 0, VehicleState = 0, FightState = 0;
  bool Swimming = false;
  bool UsingUtensil = false;
  bool UtensilHoldsWork = false;  // its work utensil holds 39105 or a type-108 item
  bool Busy = false;              // a stall flag or the further busy flag
  uint8_t SpecialFigure1 = 0, SpecialFigure2 = 0;
  bool RidesThis = false;  // the follower is the owner's ride follower
  // The scene and the settings.
  uint16_t Scene = 0;
  bool SiegeScene = false;
  bool ShowOthersPartners = true;  // HumInfo3
  bool ShortMemory = false;
  // The person-information boxes the name plate also reads: the own
  // followers (HumInfo1) and other players' names (HumInfo2).
  bool ShowOwnPartners = true, ShowOthersNames = true;
  bool Windowed = false;  // the main form's display mode 2
};

bool FollowerHidden(const TFollowerView& v);
// The rules that keep even the word rising over the follower off: its
// owner's utensil and deep water, another owner's fight.
bool FloatWordHidden(const TFollowerView& v);
// The owner's state that keeps a follower's name plate off wherever it is
// asked: deep water without swimming or a vehicle, a utensil in use, a fight
// (but watching), and another player's follower in the arena scene.
bool OwnerHidesFollowerInfo(const TFollowerView& v);
// The owner's side of the follower's name plate (TFollowNpc.DrawInfo); the
// working partner is not spared here.
bool FollowerInfoHidden(const TFollowerView& v);

}  // namespace actors
