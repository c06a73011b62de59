// The path searches against their shares of the 30 ms frame: a worst-case
// maze search within 0.05, 50 searches of other players within 0.10 and a
// long walk's coarse search across a 900 x 900 map within 0.15. Each budget
// is a peer that spins for exactly that long, so the ratio is the share of
// the budget used; its target is 1.
#include <chrono>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/human.h"
#include "actors/long_walk.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "ratio_report.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace {

constexpr double kFrameMs = 30;
constexpr int32_t kOthers = 50;

TPoint Px(int32_t cx, int32_t cy) { return {cx * 20 + 2, cy * 20 + 15}; }

struct Scene {
  platform::TestClock clock{1000};
  platform::ScopedClock scoped{clock};
  platform::Surface surface{800, 600};
  world::TWorld world{surface};
  actors::THumManage manager;

  Scene() {
    world.CreateMap("", {});
    manager.MapSource = [this] { return world.Map(); };
    actors::SetHumManage(&manager);
    Map().Width = Map().Height = 18000;
  }
  ~Scene() { actors::SetHumManage(nullptr); }
  world::TMap& Map() { return *world.Map(); }
  void Put(int32_t cx, int32_t cy, uint8_t g) { Map().Grid[size_t(cx + 1)][size_t(cy + 1)] = g; }
  void Open() {
    for (auto& column : Map().Grid) column.fill(world::kOpenGround);
  }
};

// A comb of walls across the window: the way winds through every gap, the
// start stands on a map NPC and the goal lies in a pond, so every fill runs.
void MazeSearch(benchmark::State& state) {
  Scene s;
  s.Open();
  for (int32_t x = 12; x <= 48; x += 4)
    for (int32_t y = 0; y <= 60; ++y)
      if ((x / 4) % 2 == 0 ? y != 60 : y != 0) s.Put(x, y, world::kWall);
  s.Put(10, 30, world::kNpcStands);
  for (int32_t x = 49; x <= 50; ++x) s.Put(x, 30, world::kWater);
  actors::THuman& p = s.manager.EnsurePlayer(1);
  for (auto _ : state) {
    p.MapX = Px(10, 30).X, p.MapY = Px(10, 30).Y;
    p.SetTarget(Px(50, 30).X, Px(50, 30).Y);
    p.FindPath();
    benchmark::DoNotOptimize(p.PathLen);
  }
}

void FiftySearches(benchmark::State& state) {
  Scene s;
  s.Open();
  platform::Randomize(5);
  for (int32_t x = 0; x < 400; ++x)
    for (int32_t y = 0; y < 400; ++y)
      if (platform::Random(100) < 20) s.Put(x, y, world::kObstacle);
  std::vector<std::pair<TPoint, TPoint>> walks;
  for (int32_t i = 0; i < kOthers; ++i) {
    const TPoint from{50 + platform::Random(300), 50 + platform::Random(300)};
    walks.push_back({from, {from.X + platform::Random(61) - 30, from.Y + platform::Random(61) - 30}});
    s.manager.EnsurePlayer(i + 1);
  }
  for (auto _ : state) {
    for (int32_t i = 0; i < kOthers; ++i) {
      actors::THuman& p = *s.manager.Player(i + 1);
      p.MapX = Px(walks[size_t(i)].first.X, walks[size_t(i)].first.Y).X;
      p.MapY = Px(walks[size_t(i)].first.X, walks[size_t(i)].first.Y).Y;
      p.SetTarget(Px(walks[size_t(i)].second.X, 0).X, Px(0, walks[size_t(i)].second.Y).Y);
      p.FindPath();
      benchmark::DoNotOptimize(p.PathLen);
    }
  }
}

// From one corner of a full-size map 200 coarse cells across, round random
// obstacles: the fills run over the whole 401 x 401 window.
void LongSearch(benchmark::State& state) {
  Scene s;
  s.Open();
  platform::Randomize(8);
  for (int32_t x = 0; x < 900; ++x)
    for (int32_t y = 0; y < 900; ++y)
      if (platform::Random(100) < 15) s.Put(x, y, world::kObstacle);
  actors::TLongWalk& walk = s.manager.LongWalk();
  walk.BuildCoarseGrid(900, 900);
  actors::THuman& p = s.manager.LocalPlayer();
  for (auto _ : state) {
    p.MapX = 10 * 40 + 22, p.MapY = 10 * 40 + 35;
    p.CellX = p.CellY = 10;
    p.TargetX = 210 * 40 + 22, p.TargetY = 210 * 40 + 35;
    p.GoalCellX = p.GoalCellY = 210;
    walk.FindLongPath(p);
    benchmark::DoNotOptimize(p.PathLen);
  }
}

void Spin(double ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
  while (std::chrono::steady_clock::now() < until) {
  }
}

void MazeBudget(benchmark::State& state) {
  for (auto _ : state) Spin(0.05 * kFrameMs);
}
void FiftyBudget(benchmark::State& state) {
  for (auto _ : state) Spin(0.10 * kFrameMs);
}
void LongBudget(benchmark::State& state) {
  for (auto _ : state) Spin(0.15 * kFrameMs);
}

BENCHMARK(MazeSearch)->Name("walk/maze search");
BENCHMARK(MazeBudget)->Name("walk/0.05 of the frame");
BENCHMARK(FiftySearches)->Name("walk/50 FindPath");
BENCHMARK(FiftyBudget)->Name("walk/0.10 of the frame");
BENCHMARK(LongSearch)->Name("walk/FindLongPath 900x900");
BENCHMARK(LongBudget)->Name("walk/0.15 of the frame");

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"walk/maze search", "walk/0.05 of the frame", "maze search vs budget", 1.0},
                               {"walk/50 FindPath", "walk/0.10 of the frame", "50 searches vs budget", 1.0},
                               {"walk/FindLongPath 900x900", "walk/0.15 of the frame", "long search vs budget", 1.0}});
}
