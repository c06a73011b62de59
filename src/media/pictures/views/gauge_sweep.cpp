#include "media/pictures/views/gauge_sweep.h"

#include <algorithm>
#include <array>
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

namespace {

// The picture with what the line hides set to 0, into Masked (W x H).
void MaskSweep(const uint16_t* Pixels, int32_t W, int32_t H, int32_t Progress, uint16_t* Masked) {
  const double k = GaugeSlope(Progress);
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
    uint16_t* to = Masked + size_t(i) * size_t(W);
    std::copy(from, from + lo, to);
    std::fill(to + lo, to + W, uint16_t{0});
  }
}

// The masks of the last few gauges drawn from the database, with what each
// was made from: the panel draws the same two every frame until one moves.
struct KeptMask {
  std::array<int64_t, 7> Inputs{};
  std::vector<uint16_t> Pixels;
  uint64_t LastUsed = 0;
};

}  // namespace

bool DrawGaugeSweepPixels(const TDrawTarget& Target, const uint16_t* Pixels, int32_t W, int32_t H, int32_t Progress,
                          int32_t X, int32_t Y) {
  if (!Pixels || W <= 0 || H <= 0 || !Target.Usable()) return false;
  // Built apart at the picture's own size, so a gauge of any size is safe;
  // kept from call to call, as the gauges are drawn every frame.
  thread_local std::vector<uint16_t> masked;
  masked.resize(size_t(W) * size_t(H));
  MaskSweep(Pixels, W, H, Progress, masked.data());
  BlitKeyed16(Target.Width, Target.Height, Target.Pixels, masked.data(), Target.Pitch, W * 2, X, Y, {0, 0, W, H});
  return true;
}

bool DrawGaugeSweep(TQo_CachePicDB& Database, int32_t Progress, int32_t Picture, int32_t X, int32_t Y) {
  const FrameState& frame = GetFrameState();
  if (frame.FramePause() || (frame.SceneFlag() && !frame.PlayerInFight()) || Picture == -1) return false;
  if (!EnsureDrawPixels(Database, Picture)) return false;
  const Tqo_BmpMem& pic = Database.Pics[static_cast<size_t>(Picture)];
  const int32_t w = pic.Width, h = pic.Height;
  const TDrawTarget& t = Database.DXDraw;
  if (!pic.Pixels || w <= 0 || h <= 0 || !t.Usable()) return false;
  const std::array<int64_t, 7> inputs{static_cast<int64_t>(Database.Generation()),
                                      Picture,
                                      pic.PixelChanges,
                                      reinterpret_cast<intptr_t>(pic.Pixels.get()),
                                      w,
                                      h,
                                      Progress};
  thread_local std::array<KeptMask, 4> kept;
  thread_local uint64_t draws = 0;
  KeptMask* mask = &kept[0];
  for (KeptMask& k : kept) {
    if (k.LastUsed != 0 && k.Inputs == inputs) {
      mask = &k;
      break;
    }
    if (k.LastUsed < mask->LastUsed) mask = &k;
  }
  if (mask->LastUsed == 0 || mask->Inputs != inputs) {
    mask->Pixels.resize(size_t(w) * size_t(h));
    MaskSweep(pic.Pixels.get(), w, h, Progress, mask->Pixels.data());
    mask->Inputs = inputs;
  }
  mask->LastUsed = ++draws;
  BlitKeyed16(t.Width, t.Height, t.Pixels, mask->Pixels.data(), t.Pitch, w * 2, X, Y, {0, 0, w, h});
  return true;
}

}  // namespace media
