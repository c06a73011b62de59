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
// The walk command again every 400 ms while the left button stays down.
void HoldToWalk(THuman& p);

}  // namespace actors
