#pragma once
// The dungeon windows' picture buttons: one frame of `picture`, its size the
// button's.
#include <cstdint>

#include "widgets/button.h"

namespace missions {

inline widgets::TQo_FixedButton* MakeButton(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                            int32_t w, int32_t h) {
  auto* button = new widgets::TQo_FixedButton(parent);
  button->SetPicture(picture, x, y, w, h, 1, 0, 0, w, h);
  return button;
}

}  // namespace missions
