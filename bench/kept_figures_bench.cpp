// The kept figures of one crowd frame (200 players, as the program puts them
// on the screen), each copied onto an 800x600 screen by the keyed blit of its
// whole picture and by that of its inked block alone, on each kernel path the
// processor runs. The pictures are the program's own: every keyed copy of a
// person's figure in a frame that composes each anew after the crowd has
// stood a while, its pixels, size and place.
//
// Run on one core: taskset -c N bench_kept_figures
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/scene/scene_list.h"
#include "actors/sprites/figure_cache.h"
#include "bench_sample.h"
#include "demo/demo_crowd.h"
#include "demo/program_driver.h"
#include "media/raster/blits.h"
#include "media/raster/raster_trace.h"
#include "media/raster/row_kernels.h"
#include "ratio_report.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kScreenW = 800, kScreenH = 600;
constexpr uint32_t kRealMsBound = 1800000;

// One keyed copy the program's frame made: its picture and where it went.
struct Picture {
  std::vector<uint16_t> Pixels;  // W x H
  int32_t W = 0, H = 0, X = 0, Y = 0;
  uint16_t Key = 0;
  // The block that holds every pixel other than the key, and its pixels alone.
  TRect Inked{};
  std::vector<uint16_t> InkedPixels;
};

std::vector<Picture> g_figures;

// The keyed blits on the back buffer inside the people's figure draws.
class Taker final : public actors::TSceneDrawer, public media::TRasterTrace {
 public:
  const void* Back = nullptr;
  void DrawLocalPlayer(actors::THuman& p) override {
    In([&] { TSceneDrawer::DrawLocalPlayer(p); });
  }
  void DrawPlayer(int32_t slot, actors::THuman& p) override {
    In([&] { TSceneDrawer::DrawPlayer(slot, p); });
  }
  void DrawPartner(int32_t ref) override {
    In([&] { TSceneDrawer::DrawPartner(ref); });
  }

  void Note(const media::TRasterCall& c) override {
    if (!in_ || c.Op != media::TRasterOp::BlitKeyed || c.Dst != Back) return;
    Picture p;
    p.W = c.SrcRect.Right - c.SrcRect.Left, p.H = c.SrcRect.Bottom - c.SrcRect.Top;
    p.X = c.X, p.Y = c.Y, p.Key = c.Key;
    if (p.W <= 0 || p.H <= 0 || c.SrcRect.Left != 0 || c.SrcRect.Top != 0) return;
    const auto* src = static_cast<const uint16_t*>(c.Src);
    for (int32_t y = 0; y < p.H; ++y) {
      const uint16_t* row = src + int64_t(y) * (c.SrcPitch / 2);
      p.Pixels.insert(p.Pixels.end(), row, row + p.W);
    }
    Finish(p);
    g_figures.push_back(std::move(p));
  }

  static void Finish(Picture& p) {
    p.Inked = media::InkedBounds(p.Pixels.data(), p.W, p.H, 2 * p.W, p.Key);
    for (int32_t y = p.Inked.Top; y < p.Inked.Bottom; ++y) {
      const auto row = p.Pixels.begin() + int64_t(y) * p.W;
      p.InkedPixels.insert(p.InkedPixels.end(), row + p.Inked.Left, row + p.Inked.Right);
    }
  }

 private:
  template <class Draw>
  void In(Draw&& draw) {
    // Composed again, so that its copy is noted from the whole canvas: a
    // kept picture's copy is noted by its whole size, though only its inked
    // block is there to read.
    if (actors::ActiveFigureDraw() == nullptr) actors::FigureCache().Clear();
    in_ = true;
    draw();
    in_ = false;
  }
  bool in_ = false;
};

class CrowdSession final : public testkit::ProgramDriver {
 public:
  CrowdSession(const fs::path& data, const fs::path& user) : ProgramDriver(data, user, kRealMsBound) {}

  bool Take(uint16_t crowd, int settle) {
    testkit::DemoOptions options;
    options.Crowd = crowd;
    if (!EnterDemoWorldAs(testkit::DemoServerScript(options)) || !CrowdStanding(crowd, 600)) return false;
    actors::THumManage& people = *actors::HumManage();
    for (int i = 0; i < settle; ++i) Step();
    // Every figure composed again this frame, so that each is copied from
    // the whole picture the cache then keeps.
    actors::FigureCache().Clear();
    Taker taker;
    taker.Back = loop_.BackBuffer().Pixels();
    people.SetSceneDrawer(&taker);
    media::RasterTrace = &taker;
    Step();
    media::RasterTrace = nullptr;
    people.SetSceneDrawer(nullptr);
    return true;
  }

 private:
  void Step() {
    server_->Step();
    loop_.RunStepped(1);
  }
};

void SetCounters(benchmark::State& state, bool inked) {
  int64_t pixels = 0;
  for (const Picture& p : g_figures)
    pixels += inked ? int64_t(p.Inked.Right - p.Inked.Left) * (p.Inked.Bottom - p.Inked.Top) : int64_t(p.W) * p.H;
  state.counters["figures"] = double(g_figures.size());
  state.counters["pixels"] = double(pixels);
}

// Every figure of the frame by the keyed blit of its whole picture.
void BM_Whole(benchmark::State& state, media::RasterPath path) {
  if (!media::UseRasterPath(path)) return state.SkipWithError("the processor lacks the path");
  std::vector<uint16_t> screen(size_t(kScreenW) * kScreenH, 0x1234);
  const uint16_t savedKey = media::ColorKey;
  for (auto _ : state) {
    for (const Picture& p : g_figures) {
      media::ColorKey = p.Key;
      media::BlitKeyed16(kScreenW, kScreenH, screen.data(), p.Pixels.data(), 2 * kScreenW, 2 * p.W, p.X, p.Y,
                         TRect{0, 0, p.W, p.H});
    }
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  media::ColorKey = savedKey;
  SetCounters(state, false);
}

// The same figures by their inked blocks alone, as the cache keeps them.
void BM_Inked(benchmark::State& state, media::RasterPath path) {
  if (!media::UseRasterPath(path)) return state.SkipWithError("the processor lacks the path");
  std::vector<uint16_t> screen(size_t(kScreenW) * kScreenH, 0x1234);
  const uint16_t savedKey = media::ColorKey;
  for (auto _ : state) {
    for (const Picture& p : g_figures) {
      media::ColorKey = p.Key;
      media::BlitKeyedInked16(kScreenW, kScreenH, screen.data(), 2 * kScreenW, p.InkedPixels.data(),
                              2 * (p.Inked.Right - p.Inked.Left), p.X, p.Y, p.W, p.H, p.Inked);
    }
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  media::ColorKey = savedKey;
  SetCounters(state, true);
}

// Both ways leave the same screen.
bool SameScreens() {
  std::vector<uint16_t> a(size_t(kScreenW) * kScreenH, 0x1234), b = a;
  const uint16_t savedKey = media::ColorKey;
  for (const Picture& p : g_figures) {
    media::ColorKey = p.Key;
    media::BlitKeyed16(kScreenW, kScreenH, a.data(), p.Pixels.data(), 2 * kScreenW, 2 * p.W, p.X, p.Y,
                       TRect{0, 0, p.W, p.H});
    media::BlitKeyedInked16(kScreenW, kScreenH, b.data(), 2 * kScreenW, p.InkedPixels.data(),
                            2 * (p.Inked.Right - p.Inked.Left), p.X, p.Y, p.W, p.H, p.Inked);
  }
  media::ColorKey = savedKey;
  return a == b;
}

}  // namespace

int main(int argc, char** argv) {
  {
    const bench::BenchSample sample("kept-figures-bench");
    CrowdSession session(sample.Data(), sample.Root() / "user");
    if (!session.Take(200, 150)) {
      std::fprintf(stderr, "kept figures bench: %s\n", session.Failure().c_str());
      return 1;
    }
  }
  if (g_figures.empty() || !SameScreens()) {
    std::fprintf(stderr, "kept figures bench: no figures taken, or their inked blocks leave other pixels\n");
    return 1;
  }
  std::vector<bench::RatioPair> pairs;
  for (media::RasterPath path : media::AvailableRasterPaths()) {
    if (path != media::RasterPath::Avx2 && path != media::RasterPath::Avx512) continue;
    const std::string p(media::RasterPathName(path));
    benchmark::RegisterBenchmark(("BM_Whole/" + p).c_str(), BM_Whole, path);
    benchmark::RegisterBenchmark(("BM_Inked/" + p).c_str(), BM_Inked, path);
    pairs.push_back({"BM_Inked/" + p, "BM_Whole/" + p, "inked blocks / whole pictures, " + p});
  }
  std::printf("a crowd frame: %zu figures\n", g_figures.size());
  return bench::RunWithRatios(argc, argv, pairs);
}
