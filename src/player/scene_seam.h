/*
 * Declares the adapter through which the map, the walks and the scene draw reach the local player
 * without including his class. Callers hold the abstract interface, and each override is carried
 * out on the player that the shared base supplies.
 */
#pragma once
// The local player in the scene as the map, the walks and the scene draw read
// and move him (seams::PlayerScene).
#include "player/local_player_seam.h"
#include "seams/player_scene.h"

namespace player {

// The interface is a public base and TOverLocalPlayer a private one, so callers see the scene
// calls but not the access to the player behind them. The inherited constructors are the only ones
// declared here.
class TPlayerSceneSeam final : public seams::PlayerScene, TOverLocalPlayer {
 public:
  using TOverLocalPlayer::TOverLocalPlayer;

  TPoint MapPosition() override;
  TPoint ScreenPoint() override;
  void ShiftScreenPoint(int32_t dx, int32_t dy) override;
  TPoint LastStep() override;
  void SetLastStep(TPoint step) override;
  bool Shaking() override;
  uint8_t ShakeCounter() override;
  void SetShakeCounter(uint8_t counter) override;
  void HaltWalk(uint8_t lock) override;
  bool AutoWalk() override;
  void SetAutoWalk(bool on) override;
  bool WalkReport() override;
  void SetWalkReport(bool on) override;
  uint8_t GatherSpot() override;
  void EndNpcRest() override;
  uint8_t WalkLocked() override;
  bool Standing() override;
  bool AtLastWaypoint() override;
  void CancelOrgSelections() override;
  bool PianoPlaying() override;
  void ClearPianoFlag() override;
  void LeaveFurniture() override;
  void ReleaseUtensil() override;
  void StopFishing() override;
  uint16_t ClickTarget() override;
  void SetClickTarget(uint16_t slot) override;
  void WalkToNpc(int slot) override;
  uint8_t HomeKind() override;
  void StartNpcRest(int slot) override;
  bool TeleportEffectFlag() override;
  // The second byte belongs to the interface's signature; the implementation ignores it.
  void BeginTeleportEffect(uint8_t arrival, uint8_t unused) override;
  void LeaveHotSpring() override;
  void DrawNewYearCountdown() override;
  void DrawCornerNotice() override;
  void DrawMakingPanel() override;
  void DrawPrayerEffect() override;
  void RefreshAttrRegression() override;
};

}  // namespace player
