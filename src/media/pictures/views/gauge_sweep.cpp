#include "media/pictures/views/gauge_sweep.h"

#include <algorithm>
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
  // Built apart at the picture's own size, so a gauge of any size is safe;
  // kept from call to call, as the gauges are drawn every frame.
  thread_local std::vector<uint16_t> masked;
  masked.resize(size_t(W) * size_t(H));
  for (int32_t i = 0; i < H; ++i) {
    // Along a row the line's side changes once at most (k * (column - pivot)
    // only grows or only falls with the column, rounding included): what is
    // revealed is the row's first columns, found by halving.
    int32_t lo = 0, hi = W;
    while (lo < hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      if (Revealed(k, mid, i))
        lo = mid + 1;
      else
        hi = mid;
    }
    const uint16_t* from = Pixels + size_t(i) * size_t(W);
    uint16_t* to = masked.data() + size_t(i) * size_t(W);
    std::copy(from, from + lo, to);
    std::fill(to + lo, to + W, uint16_t{0});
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
