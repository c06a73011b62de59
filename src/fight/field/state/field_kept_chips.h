#pragma once
// The picture kept of the frame's cell chips: the screen's size, the key
// colour wherever no chip lies, with the cells it was drawn from and the
// values it depends on.
#include <cstdint>
#include <vector>

#include "base/types.h"
#include "media/pictures/database/held_pictures.h"

namespace fight {

struct TFieldKeptChips {
  std::vector<uint16_t, media::THeldNoClearAllocator<uint16_t, media::THeldPictures::Backdrops>> Pixels;
  TRect Drawn;  // where the picture holds a chip's pixel
  // Kept: what the picture was drawn from; Last: the frame before's drawing;
  // Now, After: this frame's, before and after it drew.
  std::vector<int64_t> Inputs, LastInputs, Now, After;
  // Each visited cell, as column * rows + row, and its kind.
  std::vector<uint16_t> Cells, LastCells, NowCells;
  std::vector<uint8_t> Kinds, LastKinds, NowKinds;
  bool Kept = false, Noted = false;
};

}  // namespace fight
