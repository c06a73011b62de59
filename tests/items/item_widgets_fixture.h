#pragma once
// Item widgets on the test kit's widget harness, over a small item table
// written by the test kit and loaded by the game database's own loader.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_state.h"
#include "items/slots/equip_image.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace items {

namespace ItemOff = gamedb::ItemOffset;

// An item row: id, picture number, cell size, kind and type.
inline testkit::TableRow ItemRow(uint16_t id, uint16_t picture = 0, uint8_t w = 1, uint8_t h = 1, uint8_t kind = 0,
                                 uint8_t type = 0) {
  return testkit::TableRow(gamedb::kItemFormat)
      .Set(ItemOff::Id, id)
      .Set(ItemOff::Picture, picture)
      .Set(ItemOff::Width, w)
      .Set(ItemOff::Height, h)
      .Set(ItemOff::Kind, kind)
      .Set(ItemOff::Type, type);
}

class ItemWidgetsFixture : public testkit::WidgetFixture {
 protected:
  ~ItemWidgetsFixture() override {
    SetItemTable(nullptr);
    GridPictures() = TGridPictures{};
  }
  // The frame and highlight pictures the harness holds now, as the window
  // loading finds them.
  void LoadGridPictures() { GridPictures().Load(h.Pictures()); }
  void LoadItems(const std::vector<testkit::TableRow>& rows) {
    roots.Write("Data\\Item.Dat", testkit::TableFile(gamedb::kItemFormat, rows));
    table.LoadFromFile(roots.Files());
    SetItemTable(&table);
  }
  testkit::TempRoots roots;
  gamedb::TFItem table;
};

}  // namespace items
