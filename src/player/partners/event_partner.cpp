/*
 * Hides the active partner for an event and shows it again, with EventHiddenPartnerRow carrying
 * the row between the two calls.
 */
#include "player/partners/event_partner.h"

#include "actors/persons/follow_npc.h"
#include "player/base_player.h"

namespace player {

void HidePartnerForEvent(TBasePlayer& player) {
  actors::TFollowNpc* partner = player.ActivePartner();
  if (!partner || !partner->Present) return;
  partner->Shown = 0;
  player.EventHiddenPartnerRow = player.MainPartnerRow;
}

void ShowPartnerAfterEvent(TBasePlayer& player) {
  const uint8_t row = player.EventHiddenPartnerRow;
  if (row == 0) return;
  // Cleared before the lookup, so a second call does nothing.
  player.EventHiddenPartnerRow = 0;
  // A partner that left while hidden stays gone.
  if (actors::TFollowNpc* partner = player.PartnerFollower(row); partner && partner->Present) partner->Shown = 1;
}

}  // namespace player
