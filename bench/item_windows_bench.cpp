// The three extra bags, the item bank and express delivery open on full
// bags: their every-frame refresh and copy (entries into cells, the role
// window's 50 bag cells into the bank's and the express window's, the bank
// list into its cells) and their window paints, against the same field
// copies and blits issued directly. Prints ours / direct after the runs.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "item_bench_fixture.h"
#include "items/bag/thing_ops.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/windows/bank_item_form.h"
#include "items/windows/express_form.h"
#include "items/windows/extra_bag_form.h"
#include "media/pictures/database/picture_database.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/table_writer.h"
#include "testkit/widget_harness.h"

namespace {

constexpr uint16_t kItem = bench::kBenchItem;

struct Fixture : bench::ItemBench {
  // The base class has already added the item picture and built the player and manager. The form
  // pictures are added before the windows are created, and the bag, bank and extra bags are filled
  // before the windows first copy or lay out anything.
  Fixture() : ItemBench("item_windows_bench") {
    for (const char* form : {"Form_Tools_4", "Form_Materials_4", "Form_Pledges_4"}) h.AddSolid(form, 213, 260, 1);
    h.AddSolid("Form_itemBank_1", 414, 467, 2);
    h.AddSolid("Form_Express_1", 291, 547, 3);
    FillBag(20);
    const int32_t icon = h.Pictures().GetPicIndex("5001");
    for (int32_t slot = 1; slot <= items::kGridSlots; ++slot) {
      local.BankItems[static_cast<size_t>(slot)].ItemId = kItem;
      local.BankItems[static_cast<size_t>(slot)].Count = 30;
      local.BankItems[static_cast<size_t>(slot)].PicIndex = icon;
    }
    for (int32_t kind = 1; kind <= 3; ++kind) {
      // The expansions are indexed by the kind itself, 1 to 3, while the bags below are indexed by
      // kind - 1.
      local.ExtraBagExpansions[static_cast<size_t>(kind)] = 4;
      for (int32_t e = 1; e <= items::kExtraEntries; ++e) {
        auto& bag = local.ExtraBags[static_cast<size_t>(kind - 1)];
        // An entry takes three bytes: the item id with its low byte first, then the count. Item
        // 501 with 40 pieces is stored as 245, 1, 40. Entries count from 1, so the first one
        // starts at byte 3.
        bag[3u * e] = kItem & 0xFF;
        bag[3u * e + 1] = kItem >> 8;
        bag[3u * e + 2] = 40;
      }
    }
    role = new items::TQo_EquipForm2;
    h.UI.Register(role);
    // The role window is filled once here and not again in the timed loops. The direct benchmark
    // reads its slots, so they must be ready before it runs.
    role->CopyFromRoleWindow();
    for (uint8_t kind = 1; kind <= 3; ++kind) {
      bags[kind] = new items::TRW_Form(kind);
      h.UI.Register(bags[kind]);
      bags[kind]->Layout();
      bags[kind]->Show();
    }
    bank = new items::TVX_BankItemForm;
    express = new items::TVX_ExpressForm;
    for (widgets::TQo_GrBasic* w :
         {static_cast<widgets::TQo_GrBasic*>(bank), static_cast<widgets::TQo_GrBasic*>(express)}) {
      h.UI.Register(w);
      w->Show();
    }
  }
  items::TQo_EquipForm2* role = nullptr;
  // Indexed by kind from 1 to 3. Element 0 stays null, so loops over the bags must start at 1.
  std::array<items::TRW_Form*, 4> bags{};
  items::TVX_BankItemForm* bank = nullptr;
  items::TVX_ExpressForm* express = nullptr;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_ItemWindowsFrame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    for (int32_t kind = 1; kind <= 3; ++kind) f.bags[static_cast<size_t>(kind)]->Paint();  // paints, then refreshes
    // The bank and express windows copy first and paint afterwards, so each paint shows the cells
    // of the same frame.
    f.bank->CopyFromRoleWindow();
    f.bank->Paint();
    f.express->CopyFromRoleWindow();
    f.express->Paint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ItemWindowsFrame);

using bench::CellCopy;

void BM_DirectCopies(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  // The catalog and the form pictures are fetched once, outside the loop, so the baseline does not
  // pay for finding them in each frame.
  const items::TItemCatalog catalog = f.manager.Catalog();
  const int32_t bagForm = db.GetPicIndex("Form_Tools_4"), bankForm = db.GetPicIndex("Form_itemBank_1"),
                expressForm = db.GetPicIndex("Form_Express_1");
  // Room for 78 + 102 + 51 = 231 cells. The index at is not checked against this, so a larger
  // number of slots or extra entries needs a larger array.
  std::array<CellCopy, 3 * 26 + 2 * 51 + 51> cells{};
  for (auto _ : state) {
    size_t at = 0;
    for (int32_t kind = 0; kind < 3; ++kind) {
      // One picture stands in for the three bag forms. They were all added at 213 x 260, so each
      // blit covers the same area.
      db.Draw(bagForm, 10, 10, 1, 0);
      const auto& bag = f.local.ExtraBags[static_cast<size_t>(kind)];
      for (int32_t e = 1; e <= items::kExtraEntries; ++e) {
        // Puts the id together again from its two bytes: 245 | 1 << 8 is 501. The name and icon
        // are then looked up for each cell, so this baseline includes those lookups.
        const uint16_t id = static_cast<uint16_t>(bag[3u * e] | bag[3u * e + 1] << 8);
        cells[at++] = {e, bag[3u * e + 2], id, catalog.Icon(id, false), 0, 0, catalog.Name(id)};
      }
    }
    // The first pass stands for the bank and the second for the express window. Both copy the same
    // role window slots, and each draws its own form.
    for (int32_t copy = 0; copy < 2; ++copy) {
      db.Draw(copy == 0 ? bankForm : expressForm, 10, 10, 1, 0);
      for (int32_t n = 1; n <= items::kGridSlots; ++n) {
        cells[at++] = bench::CopyOf(*f.role->Slots[static_cast<size_t>(n)]);
      }
    }
    // The bank's own list comes last. Its picture index is already stored with the entry, so the
    // name is the one thing asked of the catalog here.
    for (int32_t n = 1; n <= items::kGridSlots; ++n) {
      const actors::TBankThing& t = f.local.BankItems[static_cast<size_t>(n)];
      cells[at++] = {n, t.Count, t.ItemId, t.PicIndex, 0, 0, catalog.Name(t.ItemId)};
    }
    benchmark::DoNotOptimize(cells.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectCopies);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_ItemWindowsFrame", "BM_DirectCopies", "item windows frame / direct", 1.3}});
}
