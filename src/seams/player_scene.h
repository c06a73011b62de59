#pragma once
// The local player in the scene as the map, the persons' walks, the scene
// draw and the scene messages read and move him: his points, the screen
// shake, his walk and what a walk ends, the far NPC click, the teleport's
// effect and the hot spring, and the drawing steps over the scene.
#include <cstdint>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace seams {

class PlayerScene {
 public:
  static constexpr std::string_view kOwner = "player";
  virtual ~PlayerScene() = default;

  // ---- what the map reads and moves
  virtual TPoint MapPosition() { return {}; }  // MapX, MapY
  virtual TPoint ScreenPoint() { return {}; }  // ScreenX, ScreenY
  virtual void ShiftScreenPoint(int32_t /*dx*/, int32_t /*dy*/) {}
  virtual TPoint LastStep() { return {}; }  // StepX, StepY
  virtual void SetLastStep(TPoint /*step*/) {}
  // The screen shake: its flag and its counter, stepped by 5.
  virtual bool Shaking() { return false; }
  virtual uint8_t ShakeCounter() { return 0; }
  virtual void SetShakeCounter(uint8_t /*counter*/) {}
  // The home kind: 5 makes scene 10000 load map 10186, below 5 chooses the
  // background of scene 10000.
  virtual uint8_t HomeKind() { return 0; }
  virtual void ClearMapLoaded() {}

  // ---- walking
  // Stops where it is when walking and answers with 6/2.
  virtual void HaltWalk(uint8_t /*mode*/) {}
  // AutoWalk (also known as WalkToPending): a walk-to order is under way; a
  // manual walk clears it.
  virtual bool AutoWalk() { return false; }
  virtual void SetAutoWalk(bool /*on*/) {}
  // WalkReport (also known as LegMessages): the mover sends 6/1 at every leg
  // instead of the walk command.
  virtual bool WalkReport() { return false; }
  virtual void SetWalkReport(bool /*on*/) {}
  // WalkLocked (also known as HaltByte): non-zero blocks walking.
  virtual uint8_t WalkLocked() { return 0; }
  // TargetOnlyMode: a walk only stores its target.
  virtual bool TargetOnlyMode() { return false; }
  // The standing flag, and the walk has passed the last waypoint of its path.
  virtual bool Standing() { return false; }
  virtual bool AtLastWaypoint() { return false; }
  // CancelOrgSelection and CancelOrgSelection2; each sends only when set.
  virtual void CancelOrgSelections() {}
  // What a walk in the home ends: the utensil in use (23/56), the piano's
  // flag (its window stops through the housing), the furniture worked at
  // (23/72).
  virtual void ReleaseUtensil() {}
  virtual bool PianoPlaying() { return false; }
  virtual void ClearPianoFlag() {}
  virtual void LeaveFurniture() {}
  // StopFishing clears the rod's busy mark and the fishing state and sends
  // nothing.
  virtual void StopFishing() {}
  // What the end of the automatic gathering sends (23/73): the NPC rest's
  // index (also known as GatherSpot).
  virtual uint8_t GatherSpot() { return 0; }
  // The rest or gathering by an NPC ends (23/73 with no NPC) when one runs.
  virtual void EndNpcRest() {}

  // ---- the click on a map NPC
  // The map NPC 1..100 clicked from too far away, kept while the walk there
  // runs; 0 none. Also known as the walk-to-NPC slot.
  virtual uint16_t ClickTarget() { return 0; }
  virtual void SetClickTarget(uint16_t /*slot*/) {}
  // TPlayer.WalkToNpc and TPlayer.StartAutoGather (on the NPC GatherNext names).
  virtual void WalkToNpc(int /*slot*/) {}
  virtual void StartAutoGather(uint8_t /*npcSlot*/) {}
  // TPlayer.StartNpcRest: the map NPC 1..100 clicked in reach; the player
  // stays with it while holding a resting item, with its own refusals.
  virtual void StartNpcRest(int /*slot*/) {}

  // ---- the teleport and the hot spring
  // The teleport's effect waits for its scene change (TeleportPending).
  virtual bool TeleportEffectFlag() { return false; }
  // (1, 0): the scene change after the teleport's request.
  virtual void BeginTeleportEffect(uint8_t /*arrival*/, uint8_t /*unused*/) {}
  // TPlayer.LeaveHotSpring (23/121).
  virtual void LeaveHotSpring() {}

  // ---- what the scene draw asks of the local player
  // TPlayer.DrawNewYearCountdown: the New-Year count over the scene.
  virtual void DrawNewYearCountdown() {}
  // The fight field's corner notice picture, from the scene and the field.
  virtual void DrawCornerNotice() {}
  // TPlayer.DrawMakingPanel: the production panel with its remaining time.
  virtual void DrawMakingPanel() {}
  // TWy_RebornForm.PrayerTick with the prayer effect over the priest, once
  // per scene draw.
  virtual void DrawPrayerEffect() {}
  // TVH_AttrRegressForm.Clear while the attribute give-back window is shown
  // (a change of a person's attributes 27..30).
  virtual void RefreshAttrRegression() {}
};

using PlayerSceneSeams = base::ServiceList<PlayerScene>;

}  // namespace seams
