// The trade window's frame on a full bag and two full offers: the role
// window's 50 bag cells copied into its own, the 40 offer widgets refreshed
// from the offer slots and the window painted, against the same field copies
// and blits issued directly. A frame allocates nothing. Prints ours / direct
// after the runs.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "gamedb/game_tables.h"
#include "item_bench_fixture.h"
#include "items/bag/thing_ops.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "media/pictures/database/picture_database.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/widget_harness.h"
#include "trade/trade_item_form.h"

namespace {
// Raised by the replaced operator new below for the whole program, the benchmark library included.
// Relaxed order is enough, since only the difference between two totals is used and no other data
// is published through it.
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the global operator new, so strings, containers and array new, whose default form
// forwards here, are counted too. Direct malloc calls are not. A size of 0 asks malloc for 1 byte,
// because malloc(0) may return null and would then be reported as bad_alloc.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Has to stay paired with the malloc above: memory from one must not go to another allocator's
// release.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr uint16_t kItem = bench::kBenchItem;

struct Fixture : bench::ItemBench {
  Fixture() : ItemBench("trade_window_bench") {
    h.AddSolid("Form_TradeItem_1", 394, 442, 2);
    FillBag(20);
    // Offer slots are used from 1 to 20, as in the peer's loop. The counts differ, 5 and 7.
    for (size_t c = 1; c <= 20; ++c) {
      items::ThingAdd(local.TradeOffer[c], kItem, 5, {}, manager.Catalog());
      items::ThingAdd(local.TradePeerOffer[c], kItem, 7, {}, manager.Catalog());
    }
    role = new items::TQo_EquipForm2;
    h.UI.Register(role);
    // The bag cells are read into the role window once here. Neither benchmark refreshes them
    // again, so both copy from the same cells.
    role->CopyFromRoleWindow();
    form = new trade::TWy_TradeItemForm;
    h.UI.Register(form);
    form->Show();
  }
  items::TQo_EquipForm2* role = nullptr;
  trade::TWy_TradeItemForm* form = nullptr;
};

// Built on first use, then shared, so both benchmarks work on the same items.
Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_TradeWindowFrame(benchmark::State& state) {
  Fixture& f = Shared();
  // One refresh before the count starts, so that storage these calls may acquire on first use is
  // not charged to the frames.
  f.form->CopyFromRoleWindow();
  f.form->ShowOwnOffer();
  f.form->ShowPartnerOffer();
  const long before = g_allocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    f.form->CopyFromRoleWindow();
    f.form->ShowOwnOffer();
    f.form->ShowPartnerOffer();
    f.form->Paint();
    benchmark::ClobberMemory();
    ++frames;
  }
  const long allocations = g_allocations.load() - before;
  // With no frames the counter is 0 instead of a division by zero. Three allocations over 1000
  // frames would show as 0.003, yet the next line still fails the run.
  state.counters["allocations_per_frame"] = frames ? double(allocations) / double(frames) : 0;
  if (allocations != 0) state.SkipWithError("the trade window's frame allocates");
}
BENCHMARK(BM_TradeWindowFrame);

using bench::CellCopy;

void BM_DirectCopies(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  const items::TItemCatalog catalog = f.manager.Catalog();
  const int32_t window = db.GetPicIndex("Form_TradeItem_1");
  // Filled from index 0 again in each pass: 50 bag cells and 2 x 20 offer cells take indexes 0 to
  // 89. Nothing checks the index, so more grid slots or offer slots need a larger array here.
  std::array<CellCopy, 51 + 40> cells{};
  for (auto _ : state) {
    size_t at = 0;
    db.Draw(window, 10, 10, 1, 0);
    for (int32_t n = 1; n <= items::kGridSlots; ++n) {
      cells[at++] = bench::CopyOf(*f.role->Slots[static_cast<size_t>(n)]);
    }
    for (const auto* offer : {&f.local.TradeOffer, &f.local.TradePeerOffer})
      for (size_t c = 1; c <= 20; ++c) {
        const actors::TThing& t = (*offer)[c];
        cells[at++] = {int32_t(c), t.Count, t.ItemId, catalog.Icon(t.ItemId, true), 0, 0, catalog.Name(t.ItemId)};
      }
    // Without this the compiler could drop the copies, as nothing else reads them.
    benchmark::DoNotOptimize(cells.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectCopies);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_TradeWindowFrame", "BM_DirectCopies", "trade window frame / direct", 1.2}});
}
