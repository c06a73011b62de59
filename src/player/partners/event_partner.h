#pragma once
// The active partner stepping aside while the player talks to an NPC of its
// own family: hidden when the talk starts, back at the end of the event.
#include <cstdint>

namespace player {

class TBasePlayer;

// Hides the active partner and remembers its row; nothing without one.
void HidePartnerForEvent(TBasePlayer& player);
// The partner hidden for the event shows again and follows; nothing when
// none is hidden (also known as SetPartnerFollowing).
void ShowPartnerAfterEvent(TBasePlayer& player);

}  // namespace player
