#pragma once
// The non-player persons placed by a scene's event file: TBaseNpc puts an
// event NPC into and out of the walk grid and switches its timed states;
// TMapNpc stands, walks a fixed path once, patrols or wanders, shows and
// hides on timers and blocks its cells.
#include <cstdint>

#include "actors/persons/human.h"

namespace actors {

// A duration that never ends: it selects the indefinite states 1 and 2.
inline constexpr uint32_t kForeverMs = 65535000;
inline constexpr int32_t kMapNpcSlotBase = 1500;

class TBaseNpc : public THuman {
 public:
  using THuman::THuman;

  // The two blocking-exemption words of the NPC's event object, copied in
  // by the event manager; either set keeps the NPC off the walk grid.
  uint32_t BlockExemptA = 0, BlockExemptB = 0;

  // Sets (clears) the NPC bit of the cell under the NPC and the one above it;
  // NPC 15166 takes the 3 x 3 block round its cell and the cell two rows
  // below as well. Only event NPCs (slot codes 1500..1600) without an
  // exemption word and whose Npc.Dat kind is neither 9 nor 10 touch the grid.
  void MarkCell();
  void ClearCell();
  // kForeverMs: shown (1); else shown for that long (3). Then MarkCell.
  void SetTimedState(uint32_t ms);
};

class TMapNpc final : public TBaseNpc {
 public:
  // slotCode: 1500 + the index of the NPC's event object.
  explicit TMapNpc(int32_t slotCode, media::TQo_CachePicDB* pictures = nullptr);

  // ---- the event object's settings
  uint8_t MoveMode = 0;       // 1 walk once, 3 wander, 4 patrol, 5 and 6 walk once
  uint8_t PatrolKind = 0;     // mode 4: 2 back and forth, 3 loop
  uint16_t WaypointWait = 0;  // ms at each waypoint (modes other than 4)
  double WaitStart = 0;       // date-time; 0 not begun
  int32_t AreaLeft = 0, AreaTop = 0;
  uint32_t AreaWidth = 0, AreaHeight = 0;
  uint16_t NoWaitA = 0, NoWaitB = 0;  // both set: never waits
  uint8_t GroundItemLook = 0;
  int16_t GroundItemId = 0;
  uint8_t Frozen = 0;
  uint8_t SignNumber = 0;
  // The flag of the fight manager's NPC states (1 or 2); the server's, kept
  // for it, and read nowhere in the client.
  uint8_t FightFlag = 0;
  // A script holds the NPC still while it speaks (also known as
  // THuman.SetTalking and SetHold); a hop lifts its figure (pixels, up < 0).
  uint8_t Talking = 0;
  uint8_t Held = 0;
  int32_t HopLift = 0;
  void SetTalking(bool on) { Talking = on ? 1 : 0; }
  void SetHold(bool on) { Held = on ? 1 : 0; }

  // Before the person moves: waits, picks the next waypoint by the move mode.
  void UpdateMove() override;
  // The timed transitions and the fixed rules of the frame, then the figure
  // and its sign; true when the NPC is shown this frame.
  bool FrameUpdate();
  // The sign over the head: "NpcSign_Talk" over the NPC the player talks to,
  // else "NpcSign_<n>" of its sign number; none while an event script runs
  // on the NPC (EventBusy).
  void DrawSign();
  // A one-waypoint walk; a speed byte above 0 sets the speed to byte / 8 x
  // 0.16 pixels per ms. A shown walk-once NPC frees its cells until it arrives.
  void WalkTo(int32_t x, int32_t y, uint8_t speed);
  // Also known as THuman.SetPosition for a map NPC: a shown walk-once NPC
  // moves its blocked cells along.
  void PlaceAt(int32_t x, int32_t y);
  // kForeverMs: hidden (2); else hidden for that long (4). Then ClearCell.
  void SetTimedHidden(uint32_t ms);
  void ShowNow();
  void HideNow();
  void Freeze() { Frozen = 1; }
  void Unfreeze() { Frozen = 0; }
  // The wander area's waypoints 2..30, each coordinate drawn on its own.
  void RandomWaypoints();
  // Reverses Path[1..PathLen] with PathTag.
  void ReversePath();
  // A wandering NPC's first 30 waypoints: the area's corner, then random.
  void StartWandering();
  // A standing NPC starts its row on a random frame 0..n-1, n the row's
  // frames in its sprite set (nothing when it has none), so that a crowd of
  // standing NPCs does not move in step.
  void StartOnRandomFrame();

 private:
  bool Hidden() const { return TimedState == 2 || TimedState == 4; }
  void StandStill();
  void Advance();
};

}  // namespace actors
