/*
 * Composes a run of equally spaced copies of one picture into a kept block, then draws the run
 * with a single keyed blit. The block is made again when an input such as the picture, colour key,
 * step or count changes; X and Y are not among them, so a run can move without being rebuilt. Runs
 * that cannot be kept go to DrawRepeated.
 */
#include "media/pictures/database/kept_run.h"

#include <algorithm>

#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/blits.h"
#include "media/raster/raster_trace.h"

namespace media {
namespace {

// Larger runs are drawn copy by copy rather than kept.
constexpr int64_t kLargestKeptRun = 800 * 600;

}  // namespace

void TKeptRun::Draw(TQo_CachePicDB& Database, int32_t Index, int32_t X, int32_t Y, int32_t StepX, int32_t StepY,
                    int32_t Count) {
  const auto drawn = [&] { Database.DrawRepeated(Index, X, Y, StepX, StepY, Count, 1, 0); };
  // Only the software draws are keyed copies that compose in order.
  if (!Database.ChkUseSoft || !Database.BackBuffer || !Database.DXDraw.Usable() || Count <= 0) return drawn();
  if (!EnsureDrawPixels(Database, Index)) return;
  const Tqo_BmpMem& pic = Database.Pics[static_cast<size_t>(Index)];
  if (!pic.Pixels) return drawn();
  // The steps may be negative: with StepX -10, Count 4 and a picture 32 wide, lastX and left are
  // -30 and w is 62. Copy 0 then lands at 30 in the block and copy 3 at 0.
  const int64_t lastX = int64_t{StepX} * (Count - 1), lastY = int64_t{StepY} * (Count - 1);
  const int64_t left = std::min<int64_t>(0, lastX), top = std::min<int64_t>(0, lastY);
  const int64_t w = std::max<int64_t>(0, lastX) - left + pic.Width, h = std::max<int64_t>(0, lastY) - top + pic.Height;
  if (pic.Width <= 0 || pic.Height <= 0 || w * h > kLargestKeptRun) return drawn();
  const std::array<int64_t, 9> inputs{static_cast<int64_t>(Database.Generation()),
                                      Index,
                                      pic.PixelChanges,
                                      reinterpret_cast<intptr_t>(pic.Pixels.get()),
                                      ColorKey,
                                      StepX,
                                      StepY,
                                      Count,
                                      pic.Width * int64_t{65536} + pic.Height};
  if (!kept_ || inputs != inputs_) {
    // Cleared first, so that an exception while the block is being made cannot leave a half-made
    // one marked as kept.
    kept_ = false;
    w_ = static_cast<int32_t>(w), h_ = static_cast<int32_t>(h);
    left_ = static_cast<int32_t>(left), top_ = static_cast<int32_t>(top);
    // Filled with the key colour, so the gaps between copies stay transparent in the final blit.
    pixels_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), ColorKey);
    // The copies into the picture are not the target's: the one copy of it is noted.
    TRasterTrace* const trace = RasterTrace;
    RasterTrace = nullptr;
    const TRect whole{0, 0, pic.Width, pic.Height};
    for (int32_t i = 0; i < Count; ++i)
      BlitKeyed16(w_, h_, pixels_.data(), pic.Pixels.get(), w_ * 2, pic.Width * 2,
                  static_cast<int32_t>(int64_t{StepX} * i - left), static_cast<int32_t>(int64_t{StepY} * i - top),
                  whole);
    RasterTrace = trace;
    inputs_ = inputs;
    kept_ = true;
    ++made_;
  }
  const TDrawTarget& t = Database.DXDraw;
  const int64_t at_x = int64_t{X} + left_, at_y = int64_t{Y} + top_;
  // Past this test the 64-bit position lies close enough to the target to fit the 32-bit casts.
  if (at_x >= t.Width || at_y >= t.Height || at_x + w_ <= 0 || at_y + h_ <= 0) return;
  BlitKeyed16(t.Width, t.Height, t.Pixels, pixels_.data(), t.Pitch, w_ * 2, static_cast<int32_t>(at_x),
              static_cast<int32_t>(at_y), {0, 0, w_, h_});
}

}  // namespace media
