#pragma once
// The arrow that marks the spot a walking click aimed at: frames "Arrow2" to
// "Arrow4", about 120 ms each, centred on the spot and scrolling with the map.
// Its fight variant marks a target cell of the battle grid, cycling the same
// frames while it is shown.
#include <cstdint>

#include "base/types.h"

namespace media {
class TQo_CachePicDB;
}

namespace shell {

struct TInputFields;

struct TWalkArrow {
  uint32_t ArrowFrameTick = 0;  // GetTickCount of the last frame change
  int32_t ArrowPicture = -1;    // the current frame's picture, -1 when absent
};

// One step of the arrow (MouseArrowPlay), drawn into the current target with
// the map's view origin View.
void MouseArrowPlay(TInputFields& input, TWalkArrow& arrow, media::TQo_CachePicDB& pictures, TPoint view);

struct TBattleArrow {
  bool Shown = false;  // cleared by a right click in a fight and while watching one
  int32_t Column = 0, Row = 0;
  uint8_t Frame = 1;
  uint32_t FrameTick = 0;
  int32_t Picture = -1;
};

// One step of the battle arrow, drawn over the cell (lifted by its height) in
// the fight view.
void BattleArrowPlay(TBattleArrow& arrow, media::TQo_CachePicDB& pictures);

}  // namespace shell
