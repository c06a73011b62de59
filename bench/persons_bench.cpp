// The actor manager's per-frame work against its share of the 30 ms frame:
// TickAll over a full table (1500 walking players and 100 walking event NPCs)
// within 0.02 of the frame, and 5000 look-ups of a player's slot within 0.01.
// Each budget is a peer that spins for exactly that long, so the ratio is the
// share of the budget used; its target is 1.
#include <chrono>
#include <memory>
#include <vector>

#include "actors/hum_manage.h"
#include "platform/system/clock.h"
#include "ratio_report.h"

namespace {

constexpr double kFrameMs = 30;
constexpr int32_t kLookups = 5000;

struct Scene {
  platform::TestClock clock{1000};
  platform::ScopedClock scoped{clock};
  actors::THumManage manager;
  std::vector<std::unique_ptr<actors::THuman>> npcs;

  Scene() {
    actors::SetHumManage(&manager);
    for (int32_t slot = 1; slot <= actors::kPlayerSlots; ++slot) {
      actors::THuman& p = manager.EnsurePlayer(slot);
      manager.SetPlayerId(slot, 100000 + slot);
      p.InitSpeed();
      p.SetPosition(40 * (slot % 50), 30 * (slot / 50));
      Walk(p);
    }
    manager.UpdateCount();
    for (int32_t slot = 1; slot <= actors::kEventNpcSlots; ++slot) {
      npcs.push_back(std::make_unique<actors::THuman>(slot + 1500));
      npcs.back()->Kind = 3;
      Walk(*npcs.back());
      manager.SetEventNpc(slot, npcs.back().get());
    }
  }
  ~Scene() { actors::SetHumManage(nullptr); }
  // Far targets keep everybody walking through every tick.
  static void Walk(actors::THuman& p) {
    p.TargetX = p.MapX + 100000;
    p.TargetY = p.MapY + 50000;
    p.Standing = 0;
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Spin(double ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
  while (std::chrono::steady_clock::now() < until) {
  }
}

void TickAll(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    s.clock.Advance(30);
    s.manager.TickAll();
    benchmark::ClobberMemory();
  }
}

void FindPlayerSlots(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    int64_t sum = 0;
    for (int32_t i = 0; i < kLookups; ++i) sum += s.manager.FindPlayerSlot(100000 + 1 + (i * 7919) % 1600);
    benchmark::DoNotOptimize(sum);
  }
}

void TickBudget(benchmark::State& state) {
  for (auto _ : state) Spin(0.02 * kFrameMs);
}

void LookupBudget(benchmark::State& state) {
  for (auto _ : state) Spin(0.01 * kFrameMs);
}

BENCHMARK(TickAll)->Name("persons/TickAll, full table");
BENCHMARK(TickBudget)->Name("persons/0.02 of the frame");
BENCHMARK(FindPlayerSlots)->Name("persons/5000 FindPlayerSlot");
BENCHMARK(LookupBudget)->Name("persons/0.01 of the frame");

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv,
      {{"persons/TickAll, full table", "persons/0.02 of the frame", "tick vs its budget", 1.0},
       {"persons/5000 FindPlayerSlot", "persons/0.01 of the frame", "look-ups vs budget", 1.0}});
}
