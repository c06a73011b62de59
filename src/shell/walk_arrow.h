#pragma once
// The arrow that marks the spot a walking click aimed at: frames "Arrow2" to
// "Arrow4", about 120 ms each, centred on the spot and scrolling with the map.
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

}  // namespace shell
