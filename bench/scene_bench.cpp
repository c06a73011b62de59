// The scene's share of the 30 ms frame: the draw list built and drawn with 150
// figures and the ground objects of a map (headless, one core; p95 of 1000
// frames within 0.10 of the frame, with a back-buffer checksum for the fixed
// seed), and the depth sort of 5515 entries within 0.01. Each budget is a peer
// that spins for exactly that long, so the ratio is the share of it used.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/scene/scene_list.h"
#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "platform/devices/surface.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "ratio_report.h"
#include "testkit/sprite_writer.h"
#include "world/map_object.h"

namespace {

// Times a crowd drawn into a 16-bit screen in memory, and a depth sort on a prepared list. Crowd
// writes its own sprite files, then installs its world and manager as the global ones that drawing
// goes through, so it must be fully built before the first Frame. CrowdedScene times the frames
// one by one and afterwards reads the last screen for the pixel count and checksum. The budget
// benchmarks only busy-wait, and main pairs each measurement with its budget.
constexpr double kFrameMs = 30;
constexpr int32_t kScreenW = 800, kScreenH = 600;
constexpr int32_t kFigures = 150;
constexpr int32_t kFrames = 1000;
constexpr int32_t kSortEntries = 5515;
constexpr uint32_t kSeed = 27;

class BenchWorld final : public actors::TSpriteWorld {
 public:
  // The last value is the row pitch in bytes: 800 pixels of two bytes make 1600.
  actors::TSpriteTarget MainSurface() override { return {Screen.data(), kScreenW, kScreenH, 2 * kScreenW}; }
  actors::Trole_show* SetNamed(std::string_view name) override { return name == "004" ? Body.get() : nullptr; }
  // The number is ignored, so every figure that asks for "004" shares the one Body, which this
  // world keeps owning.
  actors::Trole_show* SelectRoleShowOf(int32_t, std::string_view name) override { return SetNamed(name); }
  std::vector<uint16_t> Screen = std::vector<uint16_t>(std::size_t(kScreenW) * kScreenH);
  std::unique_ptr<actors::Trole_show> Body;
};

// 150 players of body kind 3 in one shape of 16 rows of four frames, scattered
// by the fixed seed over a map twice the screen's size.
struct Crowd {
  // Declared before scoped, which refers to it, so the clock is also destroyed after it.
  platform::TestClock clock{1000};
  platform::ScopedClock scoped{clock};
  std::filesystem::path root = std::filesystem::temp_directory_path() / "scene_bench";
  // Declared before world, so the Body built from these files is destroyed before them.
  std::unique_ptr<platform::FileSystem> files;
  BenchWorld world;
  platform::Surface surface{kScreenW, kScreenH};
  world::TMap map{surface, "", world::TMapResources{}};
  actors::THumManage manager;

  Crowd() {
    std::filesystem::create_directories(root / "jma");
    files = std::make_unique<platform::FileSystem>(root, root / "user");
    testkit::SpriteShape shape;
    shape.Name = "body";
    shape.LastRow = 15;  // walking and standing in eight facings
    for (size_t row = 0; row <= 15; ++row) shape.RowCounts[row] = 4;
    // Must produce as many frames as RowCounts promises: 16 rows of four, 64 in all.
    for (uint32_t frame = 0; frame < 16 * 4; ++frame)
      shape.Frames.push_back(testkit::MakeSpriteFrame(80, 120, 9, 12, 62, 96, [frame](uint32_t x, uint32_t y) {
        // Adding frame shifts the pattern, so frames differ. Other pixels get indices 16 to 215;
        // at x = 1, y = 0, frame 0 the test gives 5 and the index is 17.
        return (x * 5 + y * 3 + frame) % 13 == 0 ? 0 : 16 + (x + 2 * y + frame) % 200;
      }));
    const testkit::SpriteSetFiles set = testkit::WriteSpriteSet({shape});
    // The temporary stream closes at the end of the statement, so the data is written out before
    // the body is created from these files.
    std::ofstream(root / "jma" / "004.jma", std::ios::binary)
        .write(reinterpret_cast<const char*>(set.Jma.data()), std::streamsize(set.Jma.size()));
    std::ofstream(root / "jma" / "004.jxa", std::ios::binary)
        .write(reinterpret_cast<const char*>(set.Jxa.data()), std::streamsize(set.Jxa.size()));
    world.Body = std::make_unique<actors::Trole_show>(*files, "004", 1);
    world.Body->ShapeIdBase = 4000;
    actors::SetSpriteWorld(&world);
    actors::SetHumManage(&manager);
    // Captures this, as the global pointers above hold member addresses: a Crowd must stay where
    // it was built.
    manager.MapSource = [this] { return &map; };
    map.ViewX = 400, map.ViewY = 300;
    std::mt19937 random(kSeed);
    for (int32_t slot = 1; slot <= kFigures; ++slot) {
      actors::THuman& p = manager.EnsurePlayer(slot);
      manager.SetPlayerId(slot, 100000 + slot);
      p.BodyKind = 3;
      // Offsetting by the view keeps every position within the visible 800 x 600: x from 400 to
      // 1199, y from 300 to 899.
      p.SetPosition(map.ViewX + static_cast<int32_t>(random() % kScreenW),
                    map.ViewY + static_cast<int32_t>(random() % kScreenH));
    }
    manager.UpdateCount();
  }
  ~Crowd() {
    // Cleared in the destructor body, before the members die, so the globals are not left pointing
    // at destroyed objects.
    actors::SetHumManage(nullptr);
    actors::SetSpriteWorld(nullptr);
  }

  void Frame() {
    std::fill(world.Screen.begin(), world.Screen.end(), uint16_t{0x39E7});
    // Moves the test clock without waiting; 1000 frames pass 30,000 ms of its time.
    clock.Advance(30);
    manager.BuildDrawList();
    manager.DrawScene();
  }
  // Compares with the fill colour of Frame, so both constants must change together. A figure's
  // pixel of that same colour is not counted.
  int64_t DrawnPixels() const {
    return std::count_if(world.Screen.begin(), world.Screen.end(), [](uint16_t px) { return px != 0x39E7; });
  }
  uint64_t Checksum() const {
    uint64_t sum = 1469598103934665603ull;
    // Unsigned overflow wraps by definition, and multiplying between pixels makes the sum depend
    // on their order as well as their values.
    for (uint16_t px : world.Screen) sum = (sum ^ px) * 1099511628211ull;
    return sum;
  }
};

// Spins instead of sleeping, so the budget shows up as processor time too.
void Spin(double ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
  while (std::chrono::steady_clock::now() < until) {
  }
}

// Each iteration is 1000 frames; the p95 frame and the checksum of the last
// frame are reported beside the mean.
void CrowdedScene(benchmark::State& state) {
  Crowd crowd;
  std::vector<double> times(kFrames);
  for (auto _ : state) {
    for (double& ms : times) {
      const auto start = std::chrono::steady_clock::now();
      crowd.Frame();
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
  }
  std::sort(times.begin(), times.end());
  // Index 950 of the sorted times: 49 of the 1000 frames come after it.
  state.counters["p95_ms"] = times[static_cast<size_t>(kFrames * 95 / 100)];
  state.counters["p95_of_budget"] = times[static_cast<size_t>(kFrames * 95 / 100)] / (0.10 * kFrameMs);
  state.counters["drawn_pixels"] = static_cast<double>(crowd.DrawnPixels());
  // A counter is a double, which cannot hold every 64-bit value exactly; the remainder below
  // 1000000007 fits.
  state.counters["checksum"] = static_cast<double>(crowd.Checksum() % 1000000007ull);
}

void SceneBudget(benchmark::State& state) {
  for (auto _ : state) Spin(0.10 * kFrameMs * kFrames);
}

void SortEntries(benchmark::State& state) {
  static actors::TSceneDrawItems fresh, items, scratch;
  std::mt19937 random(kSeed);
  // Entries start at 1. The cast comes before the subtraction so that depths can be negative: they
  // run from -300 to 899.
  for (int32_t i = 1; i <= kSortEntries; ++i) fresh[i] = {i, 2, static_cast<int32_t>(random() % 1200) - 300};
  for (auto _ : state) {
    // Restores the unsorted order, or later iterations would sort a sorted list. The copy is part
    // of the measured time.
    std::copy(fresh.begin(), fresh.begin() + kSortEntries + 1, items.begin());
    actors::SortDrawItems(items, kSortEntries, scratch);
    benchmark::DoNotOptimize(items[1].Depth);
  }
}

void SortBudget(benchmark::State& state) {
  for (auto _ : state) Spin(0.01 * kFrameMs);
}

// One iteration is already 1000 frames, so the library is kept from repeating it.
BENCHMARK(CrowdedScene)->Name("scene/1000 frames of 150 figures")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SceneBudget)->Name("scene/1000 x 0.10 of the frame")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SortEntries)->Name("scene/sort 5515 entries");
BENCHMARK(SortBudget)->Name("scene/0.01 of the frame");

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv,
      {{"scene/1000 frames of 150 figures", "scene/1000 x 0.10 of the frame", "scene frames vs budget", 1.0},
       {"scene/sort 5515 entries", "scene/0.01 of the frame", "sort vs its budget", 1.0}});
}
