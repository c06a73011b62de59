// The role window open on a full bag: its every-frame copy of the 50 bag
// slots into its widgets and grid plus its status paint, against the same
// field copies, grid placements and blits issued directly. Prints ours /
// direct after the runs.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "item_bench_fixture.h"
#include "items/bag/thing_ops.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "media/pictures/database/picture_database.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/table_writer.h"
#include "testkit/widget_harness.h"

namespace {

struct Fixture : bench::ItemBench {
  Fixture() : ItemBench("role_window_bench") {
    h.AddSolid("Form_RoleStatus_1_1", 380, 468, testkit::Rgb565(4, 8, 12));
    h.AddSolid("Main_Empty", 102, 8, testkit::Rgb565(2, 2, 2));
    for (const char* bar : {"Main_Hp", "Main_Sp", "Main_Exp", "Main_Pow"})
      h.AddSolid(bar, 100, 6, testkit::Rgb565(31, 0, 0));
    h.AddPicture("Num_MainInfo", {11, 132, std::vector<uint16_t>(11 * 132, testkit::Rgb565(31, 60, 20))});
    local.Kind = 1;
    local.Hp = 900, local.MaxHp = 1200, local.Sp = 300, local.MaxSp = 450, local.Attr66 = 120;
    FillBag(20);
    window = new items::TQo_EquipForm2;
    h.UI.Register(window);
    window->SetPos(210, 66);
    window->Show();
  }
  items::TQo_EquipForm2* window = nullptr;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_RoleWindowFrame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.window->CopyFromRoleWindow();
    f.window->Paint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RoleWindowFrame);

// The widget fields the copy writes, as plain records.
struct SlotCopy {
  int32_t SlotNo, Count, ItemId, PicIndex, W, H;
  uint8_t Wear, ExtByteA, ExtByteB, Draggable;
  std::string Hint;
};

void BM_DirectCopies(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  const int32_t form = db.GetPicIndex("Form_RoleStatus_1_1"), empty = db.GetPicIndex("Main_Empty");
  const int32_t bar = db.GetPicIndex("Main_Hp"), digits = db.GetPicIndex("Num_MainInfo");
  const items::TItemCatalog catalog = f.manager.Catalog();
  std::array<SlotCopy, items::kGridSlots + 1> slots{};
  items::TWY_ItemGrid grid;
  for (auto _ : state) {
    grid.Clear();
    for (int32_t n = 1; n <= items::kGridSlots; ++n) {
      const actors::TThing& t = f.local.Bag[static_cast<size_t>(n)];
      SlotCopy& s = slots[static_cast<size_t>(n)];
      s = {n, t.Count, t.ItemId, t.PicIndex, 32, 32, t.Wear, t.ExtByteA, t.ExtByteB, 1, catalog.Name(t.ItemId)};
      uint8_t cell = static_cast<uint8_t>(n);
      grid.AddItem(t.ItemId, t.Count, cell);
    }
    db.Draw(form, 210, 66, 1, 0);
    for (int32_t i = 0; i < 4; ++i) {
      db.Draw(empty, 253, 363 + 14 * i, 1, 0);
      db.DrawClipped(bar, 254, 364 + 14 * i, TRect{0, 0, 75, 6}, 1, 0);
    }
    // The glyphs the status shows: level, HP and SP pairs, the percent, the
    // free points and two numbers of each attribute row.
    for (int32_t i = 0; i < 27; ++i)
      db.DrawClipped(digits, 334 + 7 * (i % 8), 362 + 14 * (i / 8), TRect{0, 12, 11, 24}, 1, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectCopies);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_RoleWindowFrame", "BM_DirectCopies", "role window frame / direct", 1.3}});
}
