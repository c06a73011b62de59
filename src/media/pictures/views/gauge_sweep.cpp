#include "media/pictures/views/gauge_sweep.h"

#include <vector>

#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/pictures/views/frame_state.h"
#include "media/raster/blits.h"

namespace media {

namespace {

constexpr int32_t kPivotColumn = 52;

// Each tenth of the sweep: the slope at its round percentage, and the start
// and fall per percent of the values in between.
struct SlopeSpan {
  double At;
  double From;
  double Fall;
};
constexpr SlopeSpan kSlopes[10] = {
    {-0.01, -0.01, 0.014}, {-0.15, -0.15, 0.025}, {-0.4, -0.4, 0.09}, {-1.3, -1.3, 0.06}, {-1.9, -1.9, 0.021},
    {-4, -4, 0.6},         {-10, -10, 98.9},      {999, 10, 0.7},     {3, 3, 0.15},       {1.5, 1.5, 0.05},
};

bool Revealed(double k, int32_t column, int32_t row) {
  const double v = k * (column - kPivotColumn) - row;
  return k >= 0 ? v < 0 : v > 0;
}

}  // namespace

double GaugeSlope(int32_t Progress) {
  if (Progress < 0 || Progress >= 100) return 0;
  const SlopeSpan& span = kSlopes[Progress / 10];
  const int32_t step = Progress % 10;
  return step == 0 ? span.At : span.From - span.Fall * step;
}

bool DrawGaugeSweepPixels(const TDrawTarget& Target, const uint16_t* Pixels, int32_t W, int32_t H, int32_t Progress,
                          int32_t X, int32_t Y) {
  if (!Pixels || W <= 0 || H <= 0 || !Target.Usable()) return false;
  const double k = GaugeSlope(Progress);
  // Built apart at the picture's own size, so a gauge of any size is safe.
  std::vector<uint16_t> masked(size_t(W) * size_t(H));
  for (int32_t i = 0; i < H; ++i)
    for (int32_t j = 0; j < W; ++j) {
      const size_t at = size_t(i) * size_t(W) + size_t(j);
      masked[at] = Pixels[at] != 0 && Revealed(k, j, i) ? Pixels[at] : 0;
    }
  BlitKeyed16(Target.Width, Target.Height, Target.Pixels, masked.data(), Target.Pitch, W * 2, X, Y, {0, 0, W, H});
  return true;
}

bool DrawGaugeSweep(TQo_CachePicDB& Database, int32_t Progress, int32_t Picture, int32_t X, int32_t Y) {
  const FrameState& frame = GetFrameState();
  if (frame.FramePause() || (frame.SceneFlag() && !frame.PlayerInFight()) || Picture == -1) return false;
  if (!EnsureDrawPixels(Database, Picture)) return false;
  return DrawGaugeSweepPixels(Database.DXDraw, GetPicPixels(Database, Picture), Database.GetPicWidth(Picture),
                              Database.GetPicHeight(Picture), Progress, X, Y);
}

}  // namespace media
