#pragma once
// An item picture larger than a list's icon square, shrunk to it: the side
// nearer the square's size decides the scale, and nothing is ever enlarged.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/types.h"

namespace items {

inline TPoint FitIconToSide(int32_t w, int32_t h, int32_t side) {
  if ((w <= side && h <= side) || w <= 0 || h <= 0) return {w, h};
  double scale = std::abs(w - side) < std::abs(h - side) ? double(side) / h : double(side) / w;
  if (scale > 1) scale = 1;
  return {static_cast<int32_t>(std::nearbyint(w * scale)), static_cast<int32_t>(std::nearbyint(h * scale))};
}

}  // namespace items
