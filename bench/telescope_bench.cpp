// The telescope's cover, a colour-keyed picture of 2048 x 2048 with its
// round opening, drawn at the pointer and clipped to the 800 x 600 screen,
// against the plain clipped blit of an 800 x 600 keyed picture of the same
// visible part: the cover costs what shows, not its whole size.
#include <benchmark/benchmark.h>

#include <vector>

#include "ratio_report.h"
#include "testkit/widget_harness.h"

namespace {

constexpr int32_t kCover = 2048, kRadius = 180;
constexpr TPoint kOpening{1060, 990};
// The pointers the cover is drawn at, across the screen.
constexpr TPoint kPointers[] = {{400, 300}, {120, 90}, {700, 520}, {60, 560}, {760, 40}};

testkit::SyntheticPicture Cover(int32_t w, int32_t h, int32_t cx, int32_t cy) {
  testkit::SyntheticPicture p{w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, testkit::Rgb565(1, 1, 2))};
  for (int32_t y = cy - kRadius; y <= cy + kRadius; ++y)
    for (int32_t x = cx - kRadius; x <= cx + kRadius; ++x)
      if (x >= 0 && y >= 0 && x < w && y < h && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= kRadius * kRadius)
        p.Pixels[static_cast<size_t>(y) * w + x] = 0;
  return p;
}

struct Fixture {
  Fixture() {
    cover = h.AddPicture("ScopeCover", Cover(kCover, kCover, kOpening.X, kOpening.Y));
    for (const TPoint& at : kPointers)
      screens.push_back(h.AddPicture("ScopeScreen" + std::to_string(screens.size()), Cover(800, 600, at.X, at.Y)));
  }
  testkit::WidgetHarness h{800, 600};
  int32_t cover = -1;
  std::vector<int32_t> screens;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_TelescopeCover(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  for (auto _ : state) {
    for (const TPoint& at : kPointers) db.DrawTo(f.cover, at.X - kOpening.X, at.Y - kOpening.Y, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TelescopeCover);

void BM_ScreenSizedBlit(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  for (auto _ : state) {
    for (int32_t picture : f.screens) db.DrawTo(picture, 0, 0, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScreenSizedBlit);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv, {{"BM_TelescopeCover", "BM_ScreenSizedBlit", "2048 cover clipped / 800 x 600 blit", 1.2}});
}
