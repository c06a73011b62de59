// The path searches against their shares of the 30 ms frame: a worst-case
// maze search within 0.05, 50 searches of other players within 0.10 and a
// long walk's coarse search across a 900 x 900 map within 0.15; the search
// to a walled goal, with its fallback scan, within twice the plain one. Each budget
// is a peer that spins for exactly that long, so the ratio is the share of
// the budget used; its target is 1. A frame of 1500 players in view of whom
// 50 get a relayed walk (6/1) is reported beside them.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/persons/human.h"
#include "actors/walks/long_walk.h"
#include "base/service.h"
#include "net/messages/scene/move_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/walks/server_moves.h"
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

// Two walls across the screen, open at opposite ends: the way winds through
// both gaps (about 85 steps of the 98 a fill counts) and the goal lies in a
// pond, pulled back to its shore, so all three fills run. The searches keep
// to the cells on screen, 40 x 30 here.
void MazeSearch(benchmark::State& state) {
  Scene s;
  s.Open();
  for (int32_t y = 0; y <= 24; ++y) s.Put(13, y, world::kWall);
  for (int32_t y = 5; y <= 30; ++y) s.Put(26, y, world::kWall);
  for (int32_t x = 39; x <= 40; ++x) s.Put(x, 15, world::kWater);
  // The local player's walk: it pulls a goal on other ground back to its
  // shore, where another player's search would give up at once.
  actors::THuman& p = s.manager.LocalPlayer();
  for (auto _ : state) {
    p.MapX = Px(1, 15).X, p.MapY = Px(1, 15).Y;
    p.CellX = 1, p.CellY = 15;
    p.SetTarget(Px(39, 15).X, Px(39, 15).Y);
    actors::FindWalkPath(p);
    benchmark::DoNotOptimize(p.PathLen);
  }
  state.counters["waypoints"] = p.PathLen;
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

// A goal walled in on the coarse grid: the goal's fill never meets the
// start's, so the search scans the start fill's horizon for the nearest cell
// the goal's fill reached (the guided walk's fallback) and fills once more.
// Its peer is the plain search of the same grid to a goal outside the wall
// at the same distance.
struct WalledGoal {
  Scene s;
  actors::TLongWalk* walk = nullptr;
  WalledGoal() {
    s.Open();
    platform::Randomize(8);
    for (int32_t x = 0; x < 900; ++x)
      for (int32_t y = 0; y < 900; ++y)
        if (platform::Random(100) < 15) s.Put(x, y, world::kObstacle);
    // A ring four walk cells thick (two coarse cells) around coarse cells
    // 200..220 on both axes.
    for (int32_t x = 392; x <= 448; ++x)
      for (int32_t y = 392; y <= 448; ++y)
        if (x < 400 || x > 440 || y < 400 || y > 440) s.Put(x, y, world::kObstacle);
    walk = &s.manager.LongWalk();
    walk->BuildCoarseGrid(900, 900);
  }
  void Search(int32_t goal) {
    actors::THuman& p = s.manager.LocalPlayer();
    p.MapX = 10 * 40 + 22, p.MapY = 10 * 40 + 35;
    p.CellX = p.CellY = 10;
    p.TargetX = goal * 40 + 22, p.TargetY = goal * 40 + 35;
    p.GoalCellX = p.GoalCellY = goal;
    walk->FindLongPath(p);
    benchmark::DoNotOptimize(p.PathLen);
  }
};

void FallbackScan(benchmark::State& state) {
  WalledGoal g;
  for (auto _ : state) g.Search(210);
}

void PlainLongSearch(benchmark::State& state) {
  WalledGoal g;
  for (auto _ : state) g.Search(190);
}

// One frame: 50 relayed walks through the dispatcher (each searches its
// path), then every person's tick, over 1500 players on an open map.
void RelayedWalks(benchmark::State& state) {
  constexpr int32_t kRelayed = 50;
  platform::TestClock clock{1000};
  platform::ScopedClock scoped{clock};
  platform::Surface surface{800, 600};
  world::TWorld world{surface};
  world.CreateMap("", {});
  world.Map()->Width = world.Map()->Height = 18000;
  for (auto& column : world.Map()->Grid) column.fill(world::kOpenGround);
  base::ServiceSet seams;
  actors::InstallPeopleSeams(seams, world, [] { return nullptr; });
  actors::THumManage& m = *actors::HumManage();
  player::InstallPlayerSeams(seams, m);
  platform::Randomize(9);
  std::vector<std::string> walks;
  for (int32_t slot = 1; slot <= actors::kPlayerSlots; ++slot) {
    actors::THuman& p = m.EnsurePlayer(slot);
    const uint32_t id = 100000 + static_cast<uint32_t>(slot);
    m.SetPlayerId(slot, static_cast<int32_t>(id));
    const TPoint at = Px(50 + platform::Random(800), 50 + platform::Random(800));
    p.SetPosition(at.X, at.Y);
    const TPoint to{at.X + 20 * (platform::Random(61) - 30), at.Y + 20 * (platform::Random(61) - 30)};
    walks.push_back(net::OtherWalk{id, static_cast<uint8_t>(platform::Random(8)), static_cast<uint16_t>(to.X),
                                   static_cast<uint16_t>(to.Y)}
                        .Encode());
  }
  m.UpdateCount();
  net::TFConnect connect;
  player::RegisterServerMoves(connect);
  std::size_t next = 0;
  double ms = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < kRelayed; ++i, next = (next + 1) % walks.size()) connect.DispatchMsg(walks[next]);
    clock.Advance(static_cast<uint32_t>(kFrameMs));
    m.TickAll();
    benchmark::ClobberMemory();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const double perFrame = ms / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = perFrame;
  state.counters["share_of_frame"] = perFrame / kFrameMs;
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
BENCHMARK(FallbackScan)->Name("walk/long search to a walled goal");
BENCHMARK(PlainLongSearch)->Name("walk/long search beside the wall");
BENCHMARK(RelayedWalks)->Name("walk/1500 players, 50 relayed 6/1 a frame")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"walk/maze search", "walk/0.05 of the frame", "maze search vs budget", 1.0},
                               {"walk/50 FindPath", "walk/0.10 of the frame", "50 searches vs budget", 1.0},
                               {"walk/FindLongPath 900x900", "walk/0.15 of the frame", "long search vs budget", 1.0},
                               {"walk/long search to a walled goal", "walk/long search beside the wall",
                                "fallback scan vs plain search", 2.0}});
}
