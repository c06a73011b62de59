#pragma once
// A run of keyed copies of one picture (a window's tiled border) kept as one
// keyed picture: the copies composed in their order over the colour key leave,
// copied keyed, what drawing each in turn leaves. It is made again when the
// picture's pixels, the step, the count or the colour key change.
#include <array>
#include <cstdint>
#include <vector>

#include "media/pictures/database/held_pictures.h"

namespace media {

class TQo_CachePicDB;

class TKeptRun {
 public:
  // What Database.DrawRepeated(Index, X, Y, StepX, StepY, Count, 1, 0) draws.
  void Draw(TQo_CachePicDB& Database, int32_t Index, int32_t X, int32_t Y, int32_t StepX, int32_t StepY, int32_t Count);
  // Times the kept picture was made, for tests and benches.
  uint64_t Made() const { return made_; }

 private:
  std::vector<uint16_t, THeldNoClearAllocator<uint16_t, THeldPictures::Backdrops>> pixels_;
  std::array<int64_t, 9> inputs_{};
  int32_t w_ = 0, h_ = 0, left_ = 0, top_ = 0;
  bool kept_ = false;
  uint64_t made_ = 0;
};

}  // namespace media
