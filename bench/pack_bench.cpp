// The item pack window refreshes its 25 cells from the player's pack records
// on every frame pass it draws: that pass against drawing the same window
// and cells alone, already filled, in the same run. Prints ours / drawing
// after the runs.
#include <benchmark/benchmark.h>

#include "crafting/item_windows/pack_form.h"
#include "item_bench_fixture.h"
#include "items/bag/thing_ops.h"
#include "ratio_report.h"

namespace {

constexpr uint16_t kItem = bench::kBenchItem;

struct Fixture : bench::ItemBench {
  Fixture() : ItemBench("pack_bench") {
    h.AddSolid("Form_pack5", 213, 260, 2);
    local.PackRows = 5;
    const int32_t icon = h.Pictures().GetPicIndex("5001");
    for (size_t cell = 1; cell <= crafting::kPackCells; ++cell) {
      items::ThingAdd(local.PackItems[cell], kItem, static_cast<int32_t>(cell), {}, manager.Catalog());
      local.PackItems[cell].PicIndex = icon;
    }
    pack = new crafting::TWy_MiniThingGridForm;
    h.UI.Register(pack);
    pack->FitToPackSize();
    pack->PackButtonClick();
  }
  crafting::TWy_MiniThingGridForm* pack = nullptr;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

// The pack's own pass: the refresh, then the window and its cells drawn.
void BM_PackFramePass(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.pack->FramePass(f.h.Device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PackFramePass);

// The same window and cells drawn alone, their values already in place.
void BM_PackDrawOnly(benchmark::State& state) {
  Fixture& f = Shared();
  f.pack->Refresh();
  for (auto _ : state) {
    f.pack->widgets::TQo_FixedForm::FramePass(f.h.Device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PackDrawOnly);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_PackFramePass", "BM_PackDrawOnly", "pack frame pass / drawing", 1.3}});
}
