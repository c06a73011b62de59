// The city warehouse window refreshes its 100 cells from the player's bag and
// warehouse every frame, shown or not: that refresh against copying the same
// 100 slot records (icon, name, count, values) directly. Prints ours /
// direct after the runs.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "actors/thing.h"
#include "gamedb/game_tables.h"
#include "item_bench_fixture.h"
#include "items/bag/thing_ops.h"
#include "items/items.h"
#include "player/player.h"
#include "ratio_report.h"
#include "shops/deposits/ware_menu.h"
#include "testkit/widget_harness.h"

namespace {

constexpr uint16_t kItem = bench::kBenchItem;

// Every slot of both lists is filled, so no cell takes a cheaper path for being empty. Slots count
// from 1, and the differing counts, 20 in the bag and 30 in the warehouse, tell the two sources
// apart.
struct Fixture : bench::ItemBench {
  Fixture() : ItemBench("warehouse_bench") {
    h.AddSolid("Form_Warehouse", shops::TNB_WareMenu::kWidth, shops::TNB_WareMenu::kHeight, 2);
    for (size_t slot = 1; slot <= shops::TNB_WareMenu::kSlots; ++slot) {
      items::ThingAdd(local.Bag[slot], kItem, 20, {}, manager.Catalog());
      items::ThingAdd(local.CityStoreItems[slot], kItem, 30, {}, manager.Catalog());
    }
    ware = new shops::TNB_WareMenu;
    // The window is registered but not shown here; the refresh is called directly.
    h.UI.Register(ware);
  }
  shops::TNB_WareMenu* ware = nullptr;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_WarehouseRefresh(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.ware->Refresh();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WarehouseRefresh);

// Hint owns its text, so the direct side also pays for copying a name into each cell.
struct CellCopy {
  int32_t SlotNo, Count, ItemId, PicIndex;
  uint8_t Wear, A, B;
  std::string Hint;
};

void BM_DirectCopies(benchmark::State& state) {
  Fixture& f = Shared();
  // The catalog is fetched once, before the timed loop; only the lookups made through it are
  // timed.
  const items::TItemCatalog catalog = f.manager.Catalog();
  std::array<CellCopy, 2 * shops::TNB_WareMenu::kSlots> cells{};
  for (auto _ : state) {
    size_t at = 0;
    // The bag fills the first half of cells and the warehouse the second. With 50 slots a list,
    // bag slot 1 goes to index 0 and warehouse slot 1 to index 50, while n starts again at 1.
    for (const auto* list : {&f.local.Bag, &f.local.CityStoreItems})
      for (int32_t n = 1; n <= shops::TNB_WareMenu::kSlots; ++n) {
        const actors::TThing& t = (*list)[static_cast<size_t>(n)];
        cells[at++] = {n,      t.Count,    t.ItemId,   catalog.Icon(t.ItemId, true),
                       t.Wear, t.ExtByteA, t.ExtByteB, catalog.Name(t.ItemId)};
      }
    benchmark::DoNotOptimize(cells.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectCopies);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_WarehouseRefresh", "BM_DirectCopies", "warehouse refresh / direct", 2.0}});
}
