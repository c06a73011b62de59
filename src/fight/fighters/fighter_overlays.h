#pragma once
// What the drawings around fighters keep on the fight field: whether the
// acting fighter's skill title shows, and the siege fight's side markers.
#include <cstdint>

namespace fight {

struct TFighterTitles {
  uint8_t TitlesShown = 1;
  int32_t SideMarkerPic1 = -1, SideMarkerPic2 = -1;  // "SideMark_1", "SideMark_2"
  uint8_t SideMarkersLooked = 0;
};

}  // namespace fight
