#pragma once
// The local player's walk command: a click on the map becomes a searched
// walk and one walk report to the server.
#include <cstdint>

namespace actors {

class THuman;
class TLongWalk;

// TPlayer.WalkCommand, built on the local player's person (TPlayer inherits
// it): the target is the map point under the input device's pointer.
void WalkCommand(THuman& p);
// TPlayer.WalkTo: one stage of a walk-to order towards the screen point
// (x, y) on the coarse grid; sends nothing (the mover reports each leg).
void WalkTo(THuman& p, TLongWalk& walk, int32_t x, int32_t y);
// The walk command again every 400 ms while the left button stays down, over
// the open world, with the click arrow at each new target; a second into the
// press the pointer shows that the walk follows it.
void HoldToWalk(THuman& p);
// Stops what every walk order interrupts: fishing (23/54), resting with an
// NPC (23/73) and digging.
void EndWalkActivities(THuman& p);
// Walking across a cell whose grid byte g blocks the walker keeps the current
// leg: true when it did (the caller stops there). staffExempt leaves staff
// out of the on-foot test.
bool KeepLegWhenStuck(THuman& p, uint8_t g, bool staffExempt);
// The facing sent with the walk: along the path's last leg to the target.
void FaceLastLeg(THuman& p);

}  // namespace actors
