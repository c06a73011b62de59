// Three grid windows open on a full bag of multi-cell items: each copies the
// role window's 50 slot widgets and grid cells every frame
// (CopyFromRoleWindow), against the same fields copied directly. Prints ours
// / direct after the runs.
#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>

#include "bench_roots.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_state.h"
#include "items/windows/item_grid_form.h"
#include "ratio_report.h"
#include "testkit/table_writer.h"
#include "testkit/widget_harness.h"

namespace {

constexpr uint16_t kSquare = 601, kTall = 602;  // 2 x 2 and 1 x 2
constexpr int kWindows = 3;

// The picture number 6001 matches the solid picture "6001" that the fixture adds, so both items
// share it and differ in id and size.
testkit::TableRow Item(uint16_t id, uint8_t w, uint8_t h) {
  return testkit::TableRow(gamedb::kItemFormat)
      .Set(gamedb::ItemOffset::Id, id)
      .Set(gamedb::ItemOffset::Picture, 6001)
      .Set(gamedb::ItemOffset::Width, w)
      .Set(gamedb::ItemOffset::Height, h)
      .Set(gamedb::ItemOffset::Kind, 2);
}

struct Fixture {
  // The role window is created and made known through SetRoleGridWindow before the three copying
  // windows exist, and its bag is filled before they are shown. The timed loops then copy a source
  // that no longer changes.
  Fixture() {
    h.AddSolid("6001", 66, 66, testkit::Rgb565(20, 30, 10));
    role = new items::TWy_ItemGridForm;
    h.UI.Register(role);
    items::SetRoleGridWindow(role);
    // Every cell covered: 2 x 2 items in columns 1..4, 1 x 2 items in column 5.
    for (int32_t row = 0; row < 10; row += 2) {
      // The grid is 5 cells wide and counted from 1, so the row pairs start at cells 1, 11, 21, 31
      // and 41. In the first pair the items go to cells 1, 3 and 5. Five pairs give ten square
      // items of 4 cells and five tall ones of 2, which fills all 50 cells.
      for (uint8_t cell : {uint8_t(5 * row + 1), uint8_t(5 * row + 3), uint8_t(5 * row + 5)}) {
        // Cells divisible by 5 lie in the last column, where an item two columns wide would not
        // fit.
        const uint16_t id = cell % 5 == 0 ? kTall : kSquare;
        items::TNB_EquipImage& s = role->Slot(cell);
        s.ItemId = id;
        s.Count = 1;
        s.PicIndex = h.Pictures().GetPicIndex("6001");
        s.SetHint("item");
        s.SetSize(id == kTall ? 32 : 66, 66);
        uint8_t at = cell;
        role->Grid.AddItem(id, 1, at);
      }
    }
    // Zero means no free place. The tall item is the one to ask for, since a gap that took a 2 x 2
    // item would take a 1 x 2 item as well.
    if (role->Grid.FindFreeCell(kTall) != 0) throw std::runtime_error("the bench's bag is not full");
    for (auto& w : windows) {
      w = new items::TWy_ItemGridForm;
      h.UI.Register(w);
      w->Show();
    }
  }
  // The role window is known through a global setting that would outlast the fixture. The
  // destructor body runs before the members are destroyed, so the setting is cleared while the
  // harness still exists.
  ~Fixture() { items::SetRoleGridWindow(nullptr); }
  // roots and table must come before itemTable, which is built from both.
  bench::BenchRoots roots{"item_grid_bench"};
  gamedb::TFItem table;
  bench::BenchItemTable itemTable{roots, table, {Item(kSquare, 2, 2), Item(kTall, 1, 2)}, kSquare};
  testkit::WidgetHarness h{800, 600};
  items::TWy_ItemGridForm* role = nullptr;
  std::array<items::TWy_ItemGridForm*, kWindows> windows{};
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_CopyFromRoleWindow(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // One pass is one frame's work for the three windows together, and the direct loop counts its
    // passes the same way.
    for (items::TWy_ItemGridForm* w : f.windows) w->CopyFromRoleWindow();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyFromRoleWindow);

// The same fields, assigned in one place with nothing looked up.
void BM_DirectCopies(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    for (items::TWy_ItemGridForm* w : f.windows) {
      for (int32_t i = 1; i <= items::kGridSlots; ++i) {
        // Slots are counted from 1, and both sides are reached through pointers held in the
        // windows.
        const items::TNB_EquipImage& from = *f.role->Slots[static_cast<size_t>(i)];
        items::TNB_EquipImage& to = *w->Slots[static_cast<size_t>(i)];
        to.PicIndex = from.PicIndex, to.SlotNo = from.SlotNo, to.Count = from.Count, to.ItemId = from.ItemId;
        to.Hint = from.Hint;
        to.ItemFlagMark = from.ItemFlagMark, to.UtensilMark = from.UtensilMark;
        to.UtensilStallMark = from.UtensilStallMark, to.ForageMark = from.ForageMark;
        to.VehicleMark = from.VehicleMark, to.SelectMark = from.SelectMark, to.BusyState = from.BusyState;
        to.ExtInt = from.ExtInt, to.ExtWordA = from.ExtWordA, to.Wear = from.Wear;
        to.ExtByteA = from.ExtByteA, to.ExtByteB = from.ExtByteB, to.ExtWordB = from.ExtWordB;
        to.ExpireTime = from.ExpireTime, to.PlusLevel = from.PlusLevel, to.ExtByteC = from.ExtByteC;
        to.ExtWordC = from.ExtWordC, to.Draggable = from.Draggable, to.W = from.W, to.H = from.H;
        to.Visible = from.Visible;
      }
      // The occupancy of the grid is copied as one assignment per window, after its slots, so the
      // baseline carries the cell table as well as the widgets.
      w->Grid.Cells = f.role->Grid.Cells;
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectCopies);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_CopyFromRoleWindow", "BM_DirectCopies", "3 grid windows' bag copy / direct", 1.3}});
}
