// The house grid's walk search on a serpentine room: rows of furniture with
// the gap alternately right and left, from the top corner to the bottom, so
// the best-first search crosses every row. Against a binary-heap A* on the
// same cells (four neighbours, Manhattan distance), which returns the cells
// and no smoothed waypoints. Prints ours / heap after the runs; the target is 2.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <queue>
#include <vector>

#include "housing/furniture/furniture_grid.h"
#include "housing/furniture/grid_path.h"
#include "ratio_report.h"

namespace {

using housing::TWY_FurnitureMng;

struct Room {
  TWY_FurnitureMng grid;
  TPoint from, to;

  Room() {
    grid.InitGrid(60, 30, 1472, 960);
    grid.SetZoneRect(housing::FurnitureZoneRect(3), 0);
    grid.SetOrigin(grid.Geometry.Origin.X + 67, grid.Geometry.Origin.Y - 183);
    bool gapRight = true;
    for (int32_t y = 29; y <= 47; y += 3, gapRight = !gapRight)
      for (int32_t x = gapRight ? 29 : 30; x <= (gapRight ? 43 : 44); ++x) grid.SetOccupantAtCell({x, y, 1}, 1, 0);
    from = Middle(29, 27);
    to = Middle(29, 50);
  }
  TPoint Middle(int32_t x, int32_t y) const {
    const TPoint p = grid.CellToScreen({x, y, 1});
    return {p.X - grid.Geometry.Origin.X, p.Y - grid.Geometry.Origin.Y + 15};
  }
  bool Free(int32_t x, int32_t y) const {
    return grid.CellInZone({x, y, 1}, 0) && grid.FurnitureAtPoint({x, y, 1}, 0) == 0;
  }
};

const Room& TheRoom() {
  static const Room room;
  return room;
}

void BM_HousePath(benchmark::State& state) {
  const Room& room = TheRoom();
  std::array<TPoint, housing::kPathCapacity> path{};
  const TRect everywhere{-100000, -100000, 100000, 100000};
  for (auto _ : state) {
    const int32_t n = room.grid.FindPath(room.from, room.to, 1, everywhere, path, 0, 0);
    benchmark::DoNotOptimize(n);
    if (n < 2) state.SkipWithError("no path");
  }
}
BENCHMARK(BM_HousePath)->Unit(benchmark::kMicrosecond);

// A* with a binary heap over the same 101 x 101 work cells.
void BM_HousePathHeap(benchmark::State& state) {
  const Room& room = TheRoom();
  const housing::RecFurnitureCell s = room.grid.PointToCell(room.from), g = room.grid.PointToCell(room.to);
  constexpr int32_t kN = 101;
  std::vector<int32_t> cost(kN * kN), parent(kN * kN);
  std::vector<int32_t> cells;
  cells.reserve(kN * kN);
  using Entry = std::pair<int32_t, int32_t>;  // f, cell
  for (auto _ : state) {
    std::fill(cost.begin(), cost.end(), -1);
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    auto id = [](int32_t x, int32_t y) { return (x - 26) * kN + (y - 14); };
    auto h = [&](int32_t x, int32_t y) { return std::abs(x - g.X) + std::abs(y - g.Y); };
    cost[id(s.X, s.Y)] = 0;
    open.push({h(s.X, s.Y), id(s.X, s.Y)});
    while (!open.empty()) {
      const auto [f, c] = open.top();
      open.pop();
      const int32_t x = c / kN + 26, y = c % kN + 14;
      if (x == g.X && y == g.Y) break;
      if (f - h(x, y) > cost[c]) continue;
      for (const TPoint d : {TPoint{0, -1}, TPoint{1, 0}, TPoint{0, 1}, TPoint{-1, 0}}) {
        const int32_t nx = x + d.X, ny = y + d.Y;
        if (!room.Free(nx, ny)) continue;
        const int32_t n = id(nx, ny), nc = cost[c] + 1;
        if (cost[n] >= 0 && cost[n] <= nc) continue;
        cost[n] = nc;
        parent[n] = c;
        open.push({nc + h(nx, ny), n});
      }
    }
    cells.clear();
    for (int32_t c = id(g.X, g.Y); c != id(s.X, s.Y); c = parent[c]) cells.push_back(c);
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_HousePathHeap)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_HousePath", "BM_HousePathHeap", "serpentine walk in a house room", 2.0}});
}
