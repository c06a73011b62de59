#pragma once
// A player's partners, pets and carriers in the scene: placed on their
// owner's follow point, and drawn once a frame under the rules that hide them.
#include "actors/persons/follow_npc.h"

namespace player {

class TBasePlayer;
class TPlayer;

// TFollowNpc.PlaceOnTrail (also known as PlaceFollowerAtOwner): the follower
// stands on its owner's follow point (the owner's Trail, also known as
// FollowPoints) of its PartnerNo (also known as FollowRow), at its owner's
// speed, facing the owner; hidden while the owner is in a party.
void PlaceFollowerAtOwner(TBasePlayer& owner, actors::TFollowNpc& f);
// The owner found by the follower's owner slot (0 the local player).
void PlaceFollowerAtOwner(actors::TFollowNpc& f);

// DrawFollowNpc: the word over the follower, its bobbing in the water
// scenes, its figure (or the mount under its rider) unless its owner's state
// hides it, and the making panel under the local player's working partner.
void DrawFollowNpc(TPlayer& local, TBasePlayer& owner, actors::TFollowNpc& f);
// TFollowNpc.DrawInfo's owner half: his utensil, fight, stall, the riding
// and siege scenes, and the person-information boxes and the display mode.
bool FollowerInfoShown(const TPlayer& local, TBasePlayer& owner, const actors::TFollowNpc& f);

}  // namespace player
