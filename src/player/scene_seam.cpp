/*
 * Answers the calls of seams::PlayerScene by passing them to the local player, whom P() gives.
 * Most calls read or set one of his fields or run one of his methods, and nothing is kept in this
 * class's own code, so a value set here is the one his own code works with. A few add a guard
 * first: standing up from a utensil, starting a rest, and the two calls that go to a window
 * instead of the player.
 */
#include "player/scene_seam.h"

#include "player/partner_windows/attr_regress_form.h"
#include "player/partner_windows/reborn_form.h"
#include "player/player.h"

namespace player {

TPoint TPlayerSceneSeam::MapPosition() { return {P().MapX, P().MapY}; }
TPoint TPlayerSceneSeam::ScreenPoint() { return {P().ScreenX, P().ScreenY}; }
void TPlayerSceneSeam::ShiftScreenPoint(int32_t dx, int32_t dy) { P().ScreenX += dx, P().ScreenY += dy; }
TPoint TPlayerSceneSeam::LastStep() { return {P().StepX, P().StepY}; }
void TPlayerSceneSeam::SetLastStep(TPoint step) { P().StepX = step.X, P().StepY = step.Y; }
bool TPlayerSceneSeam::Shaking() { return P().ShakeRunning(); }
uint8_t TPlayerSceneSeam::ShakeCounter() { return P().ShakeCounter; }
void TPlayerSceneSeam::SetShakeCounter(uint8_t counter) { P().ShakeCounter = counter; }

void TPlayerSceneSeam::HaltWalk(uint8_t lock) { P().HaltWalk(lock); }
bool TPlayerSceneSeam::AutoWalk() { return P().AutoWalk; }
void TPlayerSceneSeam::SetAutoWalk(bool on) { P().AutoWalk = on; }
bool TPlayerSceneSeam::WalkReport() { return P().WalkReport; }
void TPlayerSceneSeam::SetWalkReport(bool on) { P().WalkReport = on; }
uint8_t TPlayerSceneSeam::GatherSpot() { return P().NpcRestIndex; }
void TPlayerSceneSeam::EndNpcRest() { P().EndNpcRest(); }
uint8_t TPlayerSceneSeam::WalkLocked() { return P().WalkLocked; }
bool TPlayerSceneSeam::Standing() { return P().Standing != 0; }
// An empty path counts as finished too, since position 0 is not below length 0.
bool TPlayerSceneSeam::AtLastWaypoint() { return P().PathPos >= P().PathLen; }
// The village job and the organisation work end when the player walks.
void TPlayerSceneSeam::CancelOrgSelections() {
  // Both can be called without asking which job runs: each returns without sending when its own
  // kind is 0.
  P().QuitVillageJob();
  P().QuitWorkJob();
}
bool TPlayerSceneSeam::PianoPlaying() { return P().PlayingPiano; }
void TPlayerSceneSeam::ClearPianoFlag() { P().PlayingPiano = false; }
void TPlayerSceneSeam::LeaveFurniture() { P().LeaveFurniture(); }
void TPlayerSceneSeam::ReleaseUtensil() {
  // Standing up needs both a seat utensil and the seated state; with either one missing the call
  // does nothing.
  if (P().SeatUtensil != 0 && P().Seated) P().StandUp();
}
void TPlayerSceneSeam::StopFishing() { P().ClearFishing(); }

uint16_t TPlayerSceneSeam::ClickTarget() { return P().ClickTarget; }
void TPlayerSceneSeam::SetClickTarget(uint16_t slot) { P().ClickTarget = slot; }
void TPlayerSceneSeam::WalkToNpc(int slot) { P().WalkToNpc(slot); }
// The map takes the house mode as the home kind: 5 is the three-zone house.
uint8_t TPlayerSceneSeam::HomeKind() { return P().RoomByte; }
void TPlayerSceneSeam::StartNpcRest(int slot) {
  // The check comes before the narrowing to a byte; without it slot 257 would turn into slot 1.
  if (slot >= 1 && slot <= 100) P().StartNpcRest(static_cast<uint8_t>(slot));
}

bool TPlayerSceneSeam::TeleportEffectFlag() { return P().TeleportPending; }
void TPlayerSceneSeam::BeginTeleportEffect(uint8_t arrival, uint8_t /*unused*/) {
  // Any nonzero arrival byte counts as an arrival.
  P().BeginTeleportEffect(arrival != 0);
}
void TPlayerSceneSeam::LeaveHotSpring() { P().LeaveHotSpring(); }

void TPlayerSceneSeam::DrawNewYearCountdown() { P().DrawNewYearCountdown(); }
void TPlayerSceneSeam::DrawCornerNotice() { P().DrawCornerNotice(); }
void TPlayerSceneSeam::DrawMakingPanel() { P().DrawMakingPanel(); }
void TPlayerSceneSeam::DrawPrayerEffect() {
  // The window may not exist, and then there is no prayer effect to advance.
  if (TWy_RebornForm* form = RebornForm()) form->PrayerTick();
}
void TPlayerSceneSeam::RefreshAttrRegression() {
  // Only a window that is on the screen is cleared; a hidden one keeps its contents.
  if (TVH_AttrRegressForm* form = AttrRegressForm(); form && form->Visible) form->Clear();
}

}  // namespace player
