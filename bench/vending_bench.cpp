// The vending machine window rebuilds its five rows (name, description and
// price of each good) on every paint: that paint against the same window
// drawn with its rows built once. Prints ours / built once after the runs;
// the target is 1.2.
#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>
#include <string>

#include "bench_roots.h"
#include "gamedb/game_tables.h"
#include "housing/housing_owner.h"
#include "housing/stalls/goods_description.h"
#include "housing/stalls/sale_forms.h"
#include "housing/stalls/stall_goods.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/furniture_rows.h"
#include "testkit/item_rows.h"
#include "testkit/widget_harness.h"
#include "widgets/lists/img_list_item.h"

namespace {

constexpr uint16_t kMachine = 39090, kMachineId = 5;
constexpr uint16_t kFirstGood = 1101;
constexpr int32_t kRows = housing::TVX_VendingmachineForm::kRows;

// The first row is the machine itself and the rest are its goods, with ids counting up from
// kFirstGood and an effect value that differs from good to good: i = 0 gives 1101 with 10, i = 4
// gives 1105 with 14. The ids must stay consecutive, because the fixture works them out again from
// the cell number.
std::vector<testkit::TableRow> Rows() {
  testkit::FurnitureSpec machine{kMachine, "販賣機", 5002, 1, 1, 1};
  machine.Type = 111;
  std::vector<testkit::TableRow> rows{testkit::FurnitureRow(machine).Set(gamedb::ItemOffset::Level, 1)};
  for (int32_t i = 0; i < kRows; ++i)
    rows.push_back(testkit::ItemRow({.Id = static_cast<uint16_t>(kFirstGood + i),
                                     .NameUtf8 = "長劍",
                                     .Picture = 5001,
                                     .Kind = 3,
                                     .Effect1 = 210,
                                     .EffectValue1 = 10 + i,
                                     .DescriptionUtf8 = "鍛造精良的長劍"}));
  return rows;
}

struct Fixture {
  // The lambdas look up the tables, pictures, kinds and player only when the house calls them, so
  // they hold this and the fixture must not move once built.
  Fixture()
      : house({[this] { return &tables.Item; },
               [this] { return &h.Pictures(); },
               {},
               [this] { return &kinds; },
               {},
               [] { return uint8_t{0}; },
               [this] { return &me; },
               [this]() -> const gamedb::TGameTables* { return &tables; },
               {},
               [] { return uint16_t{63501}; }}) {
    h.AddSolid("5001", 32, 32, testkit::Rgb565(20, 30, 10));
    h.AddSolid("5002", 60, 90, testkit::Rgb565(200, 60, 60));
    h.AddSolid("Form_Vendingmachine_1", 410, 420, testkit::Rgb565(40, 40, 60));
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    housing::RecFurniture r;
    r.SetItemId(kMachine);
    r.SetCell({30, 40, 1});
    house.Furniture()->AddFurniture(kMachineId, r, false);
    // The machine is placed as furniture first, then as a utensil under the same kMachineId. The
    // returned slot is the index into Utensils, and the form later finds the machine by that id.
    const int32_t slot = house.Utensils.AddUtensil(r, kMachineId, 0);
    housing::TGdUtensil& machine = house.Utensils.Utensils[static_cast<size_t>(slot)];
    // Cells and goods count from 1, so index 0 of both lists is left alone.
    for (int32_t cell = 1; cell <= kRows; ++cell) {
      housing::TStallInFurItem& good = house.Utensils.VendingGoods()[static_cast<size_t>(cell)];
      const uint16_t item = static_cast<uint16_t>(kFirstGood + cell - 1);
      good.ItemId = item;
      good.Count = 3 * cell;
      good.Price = 1000 * cell;
      // The item id is repeated in the data as low byte, then high byte: 1101 becomes 77 and 4.
      // The refine and durability constants count bytes from 1, hence the minus one.
      good.ItemData[0] = static_cast<uint8_t>(item & 0xFF);
      good.ItemData[1] = static_cast<uint8_t>(item >> 8);
      good.ItemData[housing::kGoodRefineByte - 1] = static_cast<uint8_t>(cell);
      // Durability has to fit a byte: the fifth cell stores 200, and a seventh would wrap.
      good.ItemData[housing::kGoodDurabilityByte - 1] = static_cast<uint8_t>(40 * cell);
      machine.Cells[static_cast<size_t>(cell)] = static_cast<uint8_t>(cell);
    }
    form = new housing::TVX_VendingmachineForm;
    form->House = &house;
    form->UtensilId = kMachineId;
    h.UI.Register(form);
    form->Show();
    form->Rebuild();
    // A form without its rows would make both paints cheap and the ratio meaningless, so the setup
    // throws instead of letting the runs start.
    if (form->Goods->Count() != kRows) throw std::runtime_error("the vending rows were not built");
  }

  // Members are built in this order: itemTable needs roots and tables, so it must stay below them.
  bench::BenchRoots roots{"vending_bench"};
  gamedb::TGameTables tables;
  bench::BenchItemTable itemTable{roots, tables.Item, Rows(), kMachine};
  testkit::WidgetHarness h{800, 600};
  player::TPlayer me{-1};
  std::array<uint8_t, 7> kinds{3, 1, 0, 0, 0, 6, 7};
  housing::THousing house;
  housing::TVX_VendingmachineForm* form = nullptr;
};

// Built on the first call and shared, so both benchmarks paint the same window with the same
// goods.
Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_VendingPaint(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.form->Paint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_VendingPaint);

// The same rows, built before the runs: only their drawing is timed.
void BM_RowsBuiltOnce(benchmark::State& state) {
  Fixture& f = Shared();
  // The rows are rebuilt outside the timed loop, so this run does not depend on what an earlier
  // one left in the form.
  f.form->Rebuild();
  for (auto _ : state) {
    // The qualified name calls the base class's Paint directly and passes over the form's own,
    // which is the one that rebuilds the rows.
    f.form->widgets::TQo_FixedForm::Paint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RowsBuiltOnce);

}  // namespace

int main(int argc, char** argv) {
  // The first two strings must match the registered benchmark names, or there is no pair to
  // compare.
  return bench::RunWithRatios(argc, argv,
                              {{"BM_VendingPaint", "BM_RowsBuiltOnce", "vending rows / rows built once", 1.2}});
}
