// 100 fighters walking their paths on the battle grid, one frame of the
// field's walk step each iteration, against the same per-frame pixel steps
// done on plain points. Paths are long enough that every fighter is always
// walking (a finished one is laid on its path again).
#include <benchmark/benchmark.h>

#include <vector>

#include "fight/field/fight_field.h"
#include "fight/fighters/fight_hum.h"
#include "fight_bench.h"
#include "ratio_report.h"
#include "world/grid_geometry.h"

namespace {

constexpr int32_t kFighters = 100, kPathCells = 40;

struct Walkers : bench::FightBench {
  fight::TFightField* field = nullptr;
  std::vector<fight::TFightHum*> fighters;
  Walkers() {
    field = &StartFight();
    for (int32_t col = 0; col < fight::kGridColumns; ++col)
      for (int32_t row = 0; row < fight::kGridRows; ++row) {
        field->Grid.Cells[col][row].MoveCost = 2;
        field->Grid.BaseWalkMap[col][row] = fight::kWalkFree;
      }
    for (int32_t i = 0; i < kFighters; ++i) {
      fight::TFightHum& f = *field->Fighter(i + 1);
      f.Used = 1;
      f.Kind = 3;
      f.NoCommand = 0;
      f.Stat30 = 60000;  // a budget past the path's length
      f.CellX = 2 + i % 25, f.CellY = 4 + (i / 25) * 10;
      Lay(f);
      fighters.push_back(&f);
    }
  }
  // Down-right along the diagonal from the fighter's cell.
  static void Lay(fight::TFightHum& f) {
    TPoint at{f.CellX, f.CellY};
    f.PathCells[static_cast<size_t>(kPathCells)] = at;
    for (int32_t k = kPathCells - 1; k >= 1; --k) {
      at = world::GridStepRB(at, 1);
      f.PathCells[static_cast<size_t>(k)] = at;
    }
    f.PathCount = f.MovePoints = kPathCells;
    f.StepsTaken = 0;
    f.Walking = 1;
  }
};

void BM_WalkingFighters(benchmark::State& state) {
  Walkers w;
  const auto frame = [&w] {
    for (fight::TFightHum* f : w.fighters) {
      if (!f->Walking) Walkers::Lay(*f);
      f->WalkTick(false);
    }
  };
  // A fighter that does not step measures nothing.
  frame();
  for (const fight::TFightHum* f : w.fighters)
    if (!f->Walking || f->StepX == 0) {
      state.SkipWithError("a fighter does not walk");
      return;
    }
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(w.fighters.front()->StepX);
  }
}
BENCHMARK(BM_WalkingFighters)->Unit(benchmark::kMicrosecond);

// The same steps: 10 px across and 5 down a frame, a cell every five frames.
void BM_WalkingDirect(benchmark::State& state) {
  struct Walker {
    TPoint at, step;
    int32_t cells = 0;
  };
  std::vector<Walker> walkers(kFighters);
  for (auto _ : state) {
    for (Walker& w : walkers) {
      w.step.X += 10, w.step.Y += 5;
      if (w.step.X >= 50) {
        w.at.X += 50, w.at.Y += 25, w.step = {};
        if (++w.cells == kPathCells - 1) w = {};
      }
    }
    benchmark::DoNotOptimize(walkers.front().step.X);
  }
}
BENCHMARK(BM_WalkingDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_WalkingFighters", "BM_WalkingDirect", "100 fighters walking, one frame"}});
}
