#pragma once
// The persons near the local player marked as possible targets when the
// game-fight panel arms the duel pointer: the map NPCs first, then the other
// players, each with the "Diamond" marker; the first one is the current choice.
#include <vector>

namespace media {
class TQo_CachePicDB;
}

namespace shell {

struct TTargetMarks {
  struct TMarked {
    bool Npc = false;  // a map NPC slot, else an other-player slot
    int Slot = 0;
  };
  std::vector<TMarked> Marked;
  int Index = 0;  // the current choice in Marked
  bool Selecting = false;
};

// Marks every map NPC and other player inside the ellipse of the player's
// position +-200 pixels (mark 1; the first one mark 2) and keeps them in
// Marks; nobody inside ends the selection.
void MarkNearbyTargets(TTargetMarks& Marks, media::TQo_CachePicDB* Pictures);

}  // namespace shell
