// The small map's build from a 4096 x 4096 grid picture (every inner tile
// decoded and scaled into the buffer, ten cells a step) against decoding the
// same tiles directly: the build must cost little more than the decoding it
// cannot avoid. Also timed: the cache file of a 12000 x 12000 map written
// and read back, and the route search over 800 scenes of 400 doors each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "media/pictures/database/jpeg_grid.h"
#include "navigation/relate_tbl_mng.h"
#include "navigation/small_map.h"
#include "ratio_report.h"
#include "testkit/jpeg_writer.h"

namespace {

constexpr int32_t kGridSize = 4096;
constexpr double kTarget = 1.3;

const std::vector<uint8_t>& GridPicture() {
  static const std::vector<uint8_t> jpeg =
      testkit::WriteJpeg(testkit::PatternImage(kGridSize, kGridSize), {.Quality = 85, .FullChroma = false});
  return jpeg;
}

// A fresh store each time: its tile cache would otherwise answer later runs.
void FreshStore(media::TJpgGridStore& store, std::vector<uint16_t>& screen) {
  store.SetTarget({screen.data(), 800, 600, 1600, std::nullopt});
  store.AddJpgGridFromStream(GridPicture(), "4096");
}

void Build(benchmark::State& state) {
  std::vector<uint16_t> screen(800 * 600);
  for (auto _ : state) {
    state.PauseTiming();
    media::TJpgGridStore store;
    FreshStore(store, screen);
    navigation::TQo_SmallMap map;
    map.SizeWorld(kGridSize, kGridSize, 200, 200);
    map.SetRegions({{0, 4096, 0, 0, store.GetJpgGridColumns(0), store.GetJpgGridRows(0), 1}}, 1);
    state.ResumeTiming();
    const auto tile = [&store](int32_t grid, int32_t x, int32_t y) {
      store.DecodeJpgTile(grid, x, y, 0);
      const uint16_t* pixels = nullptr;
      store.GetJpgTilePixels(grid, x, y, pixels);
      return pixels;
    };
    for (double now = 10; !map.AllComplete(); now += 10) map.StepWorld(now, tile);
    benchmark::DoNotOptimize(map.WorldBuf.data());
  }
}

void DecodeOnly(benchmark::State& state) {
  std::vector<uint16_t> screen(800 * 600);
  for (auto _ : state) {
    state.PauseTiming();
    media::TJpgGridStore store;
    FreshStore(store, screen);
    state.ResumeTiming();
    const int32_t columns = store.GetJpgGridColumns(0), rows = store.GetJpgGridRows(0);
    for (int32_t y = 1; y <= rows - 2; ++y) {
      for (int32_t x = 1; x <= columns - 2; ++x) {
        store.DecodeJpgTile(0, x, y, 0);
        const uint16_t* pixels = nullptr;
        store.GetJpgTilePixels(0, x, y, pixels);
        benchmark::DoNotOptimize(pixels);
      }
    }
  }
}

// A 12000 x 12000 map of twenty regions of 600 x 600 pixels, every cell drawn.
void CacheFile(benchmark::State& state) {
  navigation::TQo_SmallMap map;
  map.SizeWorld(12000, 12000, 200, 200);
  std::vector<navigation::TSmallMapBlock> blocks;
  for (int32_t i = 0; i < 20; ++i) blocks.push_back({1, 5000 + i, (i % 5) * 2400, (i / 5) * 3000, 38, 47, 7});
  map.SetRegions(blocks, 1);
  static std::vector<uint16_t> tile(navigation::kTile * navigation::kTile, 0x1234);
  for (double now = 10; !map.AllComplete(); now += 10)
    map.StepWorld(now, [](int32_t, int32_t, int32_t) { return tile.data(); });
  for (auto _ : state) {
    const std::vector<uint8_t> file = map.SaveWorldCache();
    if (!map.LoadWorldCache(file)) state.SkipWithError("the cache file did not read back");
    benchmark::DoNotOptimize(file.data());
  }
}

// Every scene's 400 doors lead on to the next scenes, the last one home.
void RouteSearch(benchmark::State& state) {
  static navigation::TRelateTblMng relate([](uint16_t scene) -> int32_t { return scene <= 800 ? scene : 0; });
  for (int32_t scene = 1; scene <= 800; ++scene) {
    for (int32_t d = 1; d <= 400; ++d) {
      navigation::RecSceneDoor door;
      door.FromScene = static_cast<uint16_t>(scene);
      door.Kind = 1;
      door.ToScene = static_cast<uint16_t>((scene + d * 7) % 800 + 1);
      relate.AddStep(scene, door);
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(relate.FindRoute(1, 799));
}

constexpr double kWarmUp = 0.1;
BENCHMARK(Build)->Name("smallmap4096/build")->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUp);
BENCHMARK(DecodeOnly)->Name("smallmap4096/decode")->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUp);
BENCHMARK(CacheFile)->Name("smallmap12000/cache")->Unit(benchmark::kMillisecond);
BENCHMARK(RouteSearch)->Name("routes800x400/search")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv, {{"smallmap4096/build", "smallmap4096/decode", "small map build / tile decode", kTarget}});
}
