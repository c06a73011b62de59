#pragma once
// Where the world frame's marks go: NPC signs, door icons with the name of
// the scene behind them, and the player's figure. The marks are drawn on the
// screen over the small map every frame, never into its buffer.
#include <cstdint>
#include <optional>

#include "base/types.h"

namespace navigation {

// The frame and small-map values the placement reads.
struct TMarkView {
  int32_t X = 0, Y = 0, W = 0;  // the frame on the screen
  int32_t ViewX = 0, ViewY = 0, ViewW = 0, ViewH = 0;
  int32_t BufW = 0, BufH = 0, ContentW = 0, ContentH = 0;
  int32_t OffX = 0, OffY = 0;
};

// The screen point of a mark whose top-left is at small-map (sx, sy): maps
// under 100 small-map pixels are centred in the buffer, and the marks with them.
TPoint MarkScreenPoint(const TMarkView& v, int32_t sx, int32_t sy);
// An NPC sign is drawn only wholly inside the view, its edges excluded.
bool MarkWhollyInView(const TMarkView& v, int32_t sx, int32_t sy, int32_t w, int32_t h);
// A door icon may stand up to 5 pixels beyond the view's edges.
bool MarkNearView(const TMarkView& v, int32_t sx, int32_t sy, int32_t w, int32_t h);
// A door's label beside its icon: to the left when it would pass the frame's
// right edge, 6 pixels lower when the icon is in the frame's top 4 pixels.
// Labels are taken as 6 pixels a byte.
TPoint DoorLabelPoint(const TMarkView& v, TPoint icon, int32_t iconW, int32_t textBytes);
// The player's figure at small-map (px, py); none once its 9 x 10 box leaves
// the view.
std::optional<TPoint> PlayerFigurePoint(const TMarkView& v, int32_t px, int32_t py);

}  // namespace navigation
