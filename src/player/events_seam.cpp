#include "player/events_seam.h"

#include "player/partners/event_partner.h"
#include "player/player.h"

namespace player {

void TPlayerEventsSeam::ShowLevelUp() { P().ShowLevelUp(); }
bool TPlayerEventsSeam::HasPendingNpcTalk() { return P().PendingTalkNpc != 0; }
// The event talk ends: the NPC the server named is talked to, its state untested.
void TPlayerEventsSeam::ResumeNpcTalk() {
  TPlayer& p = P();
  const int32_t npc = p.PendingTalkNpc;
  p.PendingTalkNpc = 0;
  p.TalkToMapNpc(npc, 0, false);
}
void TPlayerEventsSeam::ResumeGuideTarget() { P().TeleportTalk(); }
void TPlayerEventsSeam::StartCountdown(int count) { P().StartNewYearCountdown(count); }
void TPlayerEventsSeam::SetEventFlag(bool on) { P().SpotlightFlag = on ? 1 : 0; }
// The scene the arrival title is judged against (the scene entries set it too).
void TPlayerEventsSeam::SetPreviousScene(uint16_t scene) { P().LastScene = scene; }
void TPlayerEventsSeam::SetPartnerFollowing() { ShowPartnerAfterEvent(P()); }

}  // namespace player
