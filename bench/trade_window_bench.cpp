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

#include "bench_roots.h"
#include "gamedb/game_tables.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/role_window.h"
#include "items/thing_ops.h"
#include "media/pictures/picture_database.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/widget_harness.h"
#include "trade/trade_item_form.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr uint16_t kItem = 501;  // 1 x 1, stacks

struct Fixture {
  Fixture() {
    h.AddSolid("5001", 32, 32, testkit::Rgb565(20, 30, 10));
    h.AddSolid("Form_TradeItem_1", 394, 442, 2);
    const int32_t icon = h.Pictures().GetPicIndex("5001");
    for (int32_t slot = 1; slot <= items::kGridSlots; ++slot) {
      items::ThingAdd(local.Bag[static_cast<size_t>(slot)], kItem, 20, {}, manager.Catalog());
      local.Bag[static_cast<size_t>(slot)].PicIndex = icon;
    }
    for (size_t c = 1; c <= 20; ++c) {
      items::ThingAdd(local.TradeOffer[c], kItem, 5, {}, manager.Catalog());
      items::ThingAdd(local.TradePeerOffer[c], kItem, 7, {}, manager.Catalog());
    }
    role = new items::TQo_EquipForm2;
    h.UI.Register(role);
    role->CopyFromRoleWindow();
    form = new trade::TWy_TradeItemForm;
    h.UI.Register(form);
    form->Show();
  }
  bench::BenchRoots roots{"trade_window_bench"};
  gamedb::TGameTables tables;
  bench::BenchItemTable itemTable{roots, tables.Item, {bench::SmallItem(kItem)}, kItem};
  testkit::WidgetHarness h{800, 600};
  player::TPlayer local{-1};
  items::TItems manager{{[this] { return &tables; }, [this] { return &h.Pictures(); }, [this] { return &local; }}};
  items::TQo_EquipForm2* role = nullptr;
  trade::TWy_TradeItemForm* form = nullptr;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_TradeWindowFrame(benchmark::State& state) {
  Fixture& f = Shared();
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
  state.counters["allocations_per_frame"] = frames ? double(allocations) / double(frames) : 0;
  if (allocations != 0) state.SkipWithError("the trade window's frame allocates");
}
BENCHMARK(BM_TradeWindowFrame);

// The cell fields the window writes, as plain records.
struct CellCopy {
  int32_t SlotNo, Count, ItemId, PicIndex;
  uint8_t Busy, Select;
  std::string Hint;
};

void BM_DirectCopies(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  const items::TItemCatalog catalog = f.manager.Catalog();
  const int32_t window = db.GetPicIndex("Form_TradeItem_1");
  std::array<CellCopy, 51 + 40> cells{};
  for (auto _ : state) {
    size_t at = 0;
    db.Draw(window, 10, 10, 1, 0);
    for (int32_t n = 1; n <= items::kGridSlots; ++n) {
      const items::TNB_EquipImage& s = *f.role->Slots[static_cast<size_t>(n)];
      cells[at++] = {s.SlotNo, s.Count, s.ItemId, s.PicIndex, s.BusyState, s.SelectMark, s.Hint};
    }
    for (const auto* offer : {&f.local.TradeOffer, &f.local.TradePeerOffer})
      for (size_t c = 1; c <= 20; ++c) {
        const actors::TThing& t = (*offer)[c];
        cells[at++] = {int32_t(c), t.Count, t.ItemId, catalog.Icon(t.ItemId, true), 0, 0, catalog.Name(t.ItemId)};
      }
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
