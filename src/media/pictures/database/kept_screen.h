#pragma once
// A screen-wide drawing that stands still for most frames (a scene's
// background, a fight's ground): once it came out the same two frames running
// it is kept, and copied back while nothing it was drawn from changes. What it
// was drawn from is noted as a list of values by its owner, before and after
// each drawing, so a drawing that loads or retints a picture is not kept.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "media/pictures/database/held_pictures.h"
#include "media/pictures/database/picture_database.h"

namespace media {

class TKeptScreen {
 public:
  // Nothing kept any more; the next drawings start over.
  void Forget() { kept_ = noted_ = false; }

  // Draws the target through `draw`, or copies the kept drawing when `note`
  // gives what it gave when the drawing was kept; true when it was copied.
  // The target must be whole rows of pixels (pitch = width * 2) and the
  // drawing must write every pixel.
  template <class Note, class Draw>
  bool DrawOrCopy(const TQo_CachePicDB& pictures, const Note& note, const Draw& draw) {
    note(inputs_);
    uint16_t* screen = pictures.DXDraw.Pixels;
    const size_t pixels = size_t(pictures.DXDraw.Width) * size_t(pictures.DXDraw.Height);
    if (kept_ && inputs_ == keptInputs_) {
      std::copy_n(pixels_.data(), pixels, screen);
      return true;
    }
    const uint64_t undrawn = pictures.JpgGridStore.UndrawnTiles();
    draw();
    note(inputsAfter_);
    const bool steady =
        noted_ && inputs_ == lastInputs_ && inputsAfter_ == inputs_ && pictures.JpgGridStore.UndrawnTiles() == undrawn;
    kept_ = steady;
    if (steady) {
      pixels_.assign(screen, screen + pixels);
      keptInputs_ = inputs_;
    }
    std::swap(lastInputs_, inputsAfter_);
    noted_ = true;
    return false;
  }

 private:
  std::vector<uint16_t, THeldNoClearAllocator<uint16_t, THeldPictures::Backdrops>> pixels_;
  std::vector<int64_t> keptInputs_, lastInputs_, inputs_, inputsAfter_;
  bool kept_ = false, noted_ = false;
};

}  // namespace media
