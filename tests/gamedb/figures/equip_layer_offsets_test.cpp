// Which offset table a mecha body and an extra equipment item select, and the
// cells the look-ups answer.
#include <gtest/gtest.h>

#include <vector>

#include "gamedb/figures/equip_layer_offsets.h"
#include "gamedb/items/item_table.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace {

using gamedb::EquipLayerOffsetX;
using gamedb::EquipLayerOffsetY;
using testkit::TableRow;

// Byte offsets into an item record, used to fill in just the three fields these tests depend on.
constexpr uint16_t kEquipLayerOffsetsId = 16, kKind = 46, kStyle = 418;

TableRow Item(uint16_t id, int kind, int style) {
  return TableRow(gamedb::kItemFormat).Set(kEquipLayerOffsetsId, id).Set(kKind, kind).Set(kStyle, style);
}

// Holds an item table in which each id was chosen to stand for one combination of kind and style.
// Equipment ids are 100 or 200 plus the kind, so 215 is kind 15 of style 1.
class EquipLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mechas 1 (style 1) and 2 (style 0); equipment 13 to 16 of style 0 (ids
    // 113..116) and of style 1 (ids 213..216); 9 is a kind-12 item.
    std::vector<TableRow> rows = {Item(1, 18, 1), Item(2, 18, 0), Item(3, 18, 1), Item(9, 12, 0)};
    for (int kind = 13; kind <= 16; ++kind) {
      rows.push_back(Item(static_cast<uint16_t>(100 + kind), kind, 0));
      rows.push_back(Item(static_cast<uint16_t>(200 + kind), kind, 1));
    }
    dir_.Write("Data/Item.Dat", testkit::TableFile(gamedb::kItemFormat, rows));
    items_.LoadFromFile(dir_.Files());
  }

  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  gamedb::TFItem items_;
};

// Fixed numbers from table 0, which mecha 1 and equipment 115 select. They are needed besides the
// comparison further down, which reads its expected cells from the same tables and so could not
// notice a wrong number in them.
TEST_F(EquipLayerTest, TableZeroTellingCells) {
  EXPECT_EQ(EquipLayerOffsetX(items_, 1, 115, 1, 1), -16);
  EXPECT_EQ(EquipLayerOffsetY(items_, 1, 115, 1, 1), -6);
  EXPECT_EQ(EquipLayerOffsetX(items_, 1, 115, 6, 2), -4);
  EXPECT_EQ(EquipLayerOffsetY(items_, 1, 115, 6, 2), 0);
  EXPECT_EQ(EquipLayerOffsetX(items_, 1, 115, 7, 3), -1);
  EXPECT_EQ(EquipLayerOffsetY(items_, 1, 115, 13, 3), 3);
}

// Rows 5..7 face the other way in the tables that mirror.
TEST(EquipLayerTables, MirroredRowsNegateX) {
  for (std::size_t t = 0; t < gamedb::EquipLayerOffsets.size(); ++t) {
    // Table 2, the one for mecha style 1 with equipment kind 14, is not held to the mirror rule.
    if (t == 2) continue;
    const auto& table = gamedb::EquipLayerOffsets[t];
    for (std::size_t row = 5; row <= 7; ++row)
      for (std::size_t column = 0; column < gamedb::kEquipLayerColumns; ++column) {
        // Rows 5, 6 and 7 pair with 3, 2 and 1. In table 0 the cell at row 1, column 1 is (-16,
        // -6), so row 7, column 1 must be (16, -6).
        EXPECT_EQ(table[row][column].X, -table[8 - row][column].X) << t << " " << row << " " << column;
        EXPECT_EQ(table[row][column].Y, table[8 - row][column].Y) << t << " " << row << " " << column;
      }
  }
}

TEST_F(EquipLayerTest, PairsThatSelectNoTableAnswerZero) {
  struct Case {
    uint16_t Mecha, Equip;
    uint8_t Row, Column;
  };
  // In turn: row and column just past the end, a mecha as equipment, id 0 on either side, equal
  // styles twice, kind 16 of style 0 on a mecha of style 1, a kind that is no extra equipment,
  // equipment in the place of the mecha, another mecha as equipment, and an unknown id.
  for (const Case& c : {Case{1, 115, 88, 1}, Case{1, 115, 1, 4}, Case{1, 1, 1, 1}, Case{0, 115, 1, 1}, Case{1, 0, 1, 1},
                        Case{1, 215, 1, 1}, Case{2, 115, 1, 1}, Case{1, 116, 1, 1}, Case{1, 9, 1, 1},
                        Case{113, 115, 1, 1}, Case{1, 3, 1, 1}, Case{77, 115, 1, 1}}) {
    EXPECT_EQ(EquipLayerOffsetX(items_, c.Mecha, c.Equip, c.Row, c.Column), 0) << c.Mecha << " " << c.Equip;
    EXPECT_EQ(EquipLayerOffsetY(items_, c.Mecha, c.Equip, c.Row, c.Column), 0) << c.Mecha << " " << c.Equip;
  }
}

// Each pair of styles and kind answers the cells of the table it names.
TEST_F(EquipLayerTest, StylesAndKindSelectTheirTable) {
  struct Case {
    uint16_t Mecha, Equip;
    std::size_t Table;
  };
  // The styles of mecha and equipment must differ for a table to be found. Style 1 mechas have
  // tables for kinds 13 to 15 only, style 0 mechas for kind 16 as well. The numbering does not
  // follow the kind: 13, 14, 15 give tables 1, 2, 0 in one case and 5, 4, 3 in the other.
  for (const Case& c : {Case{1, 115, 0}, Case{1, 113, 1}, Case{1, 114, 2}, Case{2, 215, 3}, Case{2, 214, 4},
                        Case{2, 213, 5}, Case{2, 216, 6}}) {
    // 0 and 87 are the first and last rows the look-ups accept; row 88 already answers zero.
    for (uint8_t row : {0, 1, 12, 87})
      for (uint8_t column = 0; column < 4; ++column) {
        const gamedb::TLayerOffset& cell = gamedb::EquipLayerOffsets[c.Table][row][column];
        EXPECT_EQ(EquipLayerOffsetX(items_, c.Mecha, c.Equip, row, column), cell.X) << c.Table;
        EXPECT_EQ(EquipLayerOffsetY(items_, c.Mecha, c.Equip, row, column), cell.Y) << c.Table;
      }
  }
}

}  // namespace
