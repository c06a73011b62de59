#pragma once
// What the item window benches share: their file roots, an item table of one
// small stacking item, a widget harness holding its picture "5001", the local
// player and the item manager over them.
#include <cstdint>
#include <string>

#include "bench_roots.h"
#include "gamedb/game_tables.h"
#include "items/bag/thing_ops.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "player/player.h"
#include "testkit/widget_harness.h"

namespace bench {

inline constexpr uint16_t kBenchItem = 501;  // 1 x 1, stacks

struct ItemBench {
  explicit ItemBench(const std::string& name) : roots{name} { h.AddSolid("5001", 32, 32, testkit::Rgb565(20, 30, 10)); }

  // Every bag slot holds `count` of the item, drawn with "5001".
  void FillBag(int32_t count) {
    const int32_t icon = h.Pictures().GetPicIndex("5001");
    for (int32_t slot = 1; slot <= items::kGridSlots; ++slot) {
      items::ThingAdd(local.Bag[static_cast<size_t>(slot)], kBenchItem, count, {}, manager.Catalog());
      local.Bag[static_cast<size_t>(slot)].PicIndex = icon;
    }
  }

  BenchRoots roots;
  gamedb::TGameTables tables;
  BenchItemTable itemTable{roots, tables.Item, {SmallItem(kBenchItem)}, kBenchItem};
  testkit::WidgetHarness h{800, 600};
  player::TPlayer local{-1};
  items::TItems manager{{[this] { return &tables; }, [this] { return &h.Pictures(); }, [this] { return &local; }}};
};

// A grid cell's fields as the windows write them, for the direct baselines.
struct CellCopy {
  int32_t SlotNo, Count, ItemId, PicIndex;
  uint8_t Busy, Select;
  std::string Hint;
};

inline CellCopy CopyOf(const items::TNB_EquipImage& s) {
  return {s.SlotNo, s.Count, s.ItemId, s.PicIndex, s.BusyState, s.SelectMark, s.Hint};
}

}  // namespace bench
