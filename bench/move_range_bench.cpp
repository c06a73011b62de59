// A fighter's move range and the path back from its farthest reached cell,
// at 6, 10 and 16 rings on a grid of random heights, against a plain
// breadth-first search of the same grid (for scale only: the range is a box
// sweep, not a shortest-path search).
#include <benchmark/benchmark.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "fight/field/fight_field.h"
#include "fight/fighters/fight_hum.h"
#include "fight_bench.h"
#include "platform/system/random.h"
#include "ratio_report.h"
#include "world/grid_geometry.h"

namespace {

constexpr uint8_t kCol = 25, kRow = 50;

// Rings R come from the movement attribute: 2 x (3 + round(a ^ 0.22)).
int32_t AttributeFor(int32_t rings) {
  switch (rings) {
    case 6:
      return 0;  // S = 3
    case 10:
      return 23;  // S = 5
    default:
      return 2000;  // S = 8
  }
}

struct Grid : bench::FightBench {
  fight::TFightField* field = nullptr;
  fight::TFightHum* fighter = nullptr;
  explicit Grid(int32_t rings) {
    field = &StartFight();
    platform::Randomize(39);
    for (int32_t col = 0; col < fight::kGridColumns; ++col)
      for (int32_t row = 0; row < fight::kGridRows; ++row) {
        fight::TBattleCell& cell = field->Grid.Cells[col][row];
        cell.Height = static_cast<uint8_t>(platform::Random(3));
        cell.MoveCost = 2;
        field->Grid.BaseWalkMap[col][row] = platform::Random(10) == 0 ? fight::kWalkBlocked : fight::kWalkFree;
      }
    field->Grid.BaseWalkMap[kCol][kRow] = fight::kWalkFree;
    fighter = field->Fighter(1);
    fighter->Used = 1;
    fighter->CellX = kCol, fighter->CellY = kRow;
    fighter->Stat30 = static_cast<uint16_t>(AttributeFor(rings));
  }
  // The reached cell farthest in cost, for the path.
  TPoint Farthest() const {
    TPoint best{kCol, kRow};
    int32_t value = 1;
    for (int32_t col = 0; col < fight::kGridColumns; ++col)
      for (int32_t row = 0; row < fight::kGridRows; ++row) {
        const uint8_t v = fighter->RangeAt(col, row);
        if (v != 255 && v > value) value = v, best = {col, row};
      }
    return best;
  }
};

void BM_MoveRange(benchmark::State& state, int32_t rings) {
  Grid g(rings);
  g.fighter->BuildMoveRange(0, 0, 0, 0);
  const TPoint target = g.Farthest();
  for (auto _ : state) {
    g.fighter->BuildMoveRange(0, 0, 0, 0);
    g.fighter->BuildPathTo(target);
    benchmark::DoNotOptimize(g.fighter->PathCount);
  }
}

// Every cell within the same number of diagonal steps, by a queue.
void BM_BreadthFirst(benchmark::State& state, int32_t rings) {
  Grid g(rings);
  std::array<std::array<int16_t, fight::kGridRows>, fight::kGridColumns> seen{};
  std::deque<TPoint> queue;
  for (auto _ : state) {
    for (auto& column : seen) column.fill(-1);
    queue.clear();
    queue.push_back({kCol, kRow});
    seen[kCol][kRow] = 0;
    while (!queue.empty()) {
      const TPoint c = queue.front();
      queue.pop_front();
      const int16_t d = seen[c.X][c.Y];
      if (d >= rings) continue;
      for (const TPoint n :
           {world::GridStepRT(c, 1), world::GridStepRB(c, 1), world::GridStepLB(c, 1), world::GridStepLT(c, 1)}) {
        if (!world::InFightGridPt(n) || seen[n.X][n.Y] >= 0 || g.field->Grid.BaseWalkMap[n.X][n.Y]) continue;
        const int32_t climb = g.field->Grid.Cells[n.X][n.Y].Height - g.field->Grid.Cells[c.X][c.Y].Height;
        if (climb > 1 || climb < -1) continue;
        seen[n.X][n.Y] = static_cast<int16_t>(d + 1);
        queue.push_back(n);
      }
    }
    benchmark::DoNotOptimize(seen[kCol][kRow + 2]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench::RatioPair> pairs;
  for (const int32_t rings : {6, 10, 16}) {
    const std::string ours = "BM_MoveRange_R" + std::to_string(rings),
                      peer = "BM_BreadthFirst_R" + std::to_string(rings);
    benchmark::RegisterBenchmark(ours.c_str(), BM_MoveRange, rings)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(peer.c_str(), BM_BreadthFirst, rings)->Unit(benchmark::kMicrosecond);
    pairs.push_back({ours, peer, "move range and path, " + std::to_string(rings) + " rings", 0});
  }
  return bench::RunWithRatios(argc, argv, pairs);
}
