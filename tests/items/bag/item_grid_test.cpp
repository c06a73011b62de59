// The bag cell grid over an item table written by the test kit: where items
// fit, how stacks fill, what taking leaves, the 25-cell layout.
#include "items/bag/item_grid.h"

#include <gtest/gtest.h>

#include <functional>

#include "item_widgets_fixture.h"

namespace items {
namespace {

constexpr uint16_t kStack = 201;           // 1 x 1, stacks
constexpr uint16_t kItemGridSword = 202;   // kind 1, 1 x 1, never stacks
constexpr uint16_t kItemGridArmour = 203;  // kind 2, 2 x 2
constexpr uint16_t kUnknown = 299;         // not in the table

class ItemGridTest : public ItemWidgetsFixture {
 protected:
  void SetUp() override {
    LoadItems({ItemRow(kStack), ItemRow(kItemGridSword, 0, 1, 1, 1), ItemRow(kItemGridArmour, 0, 2, 2, 2)});
  }
  uint8_t Add(TWY_ItemGrid& g, uint16_t id, uint8_t n, uint8_t cell) { return g.AddItem(id, n, cell); }
};

TEST_F(ItemGridTest, RoomForAsOneTable) {
  struct Case {
    const char* name;
    std::function<void(TWY_ItemGrid&)> before;
    uint8_t cell;
    uint16_t id;
    uint8_t units, own, expected;
  };
  const auto none = [](TWY_ItemGrid&) {};
  const Case cases[] = {
      {"2x2 at cell 4: columns 4..5, rows 0..1", none, 4, kItemGridArmour, 1, 0, 1},
      {"2x2 at cell 5 leaves by the right", none, 5, kItemGridArmour, 1, 0, 0},
      {"2x2 at cell 46 leaves by the bottom", none, 46, kItemGridArmour, 1, 0, 0},
      {"a non-stacking item asked for 5 answers 1", none, 1, kItemGridSword, 5, 0, 1},
      {"an unknown id fits nowhere", none, 1, kUnknown, 1, 0, 0},
      {"cell 0 is outside", none, 0, kStack, 1, 0, 0},
      {"30 onto a stack of 40 place 10", [&](TWY_ItemGrid& g) { Add(g, kStack, 40, 3); }, 3, kStack, 30, 0, 10},
      {"a full stack takes nothing", [&](TWY_ItemGrid& g) { Add(g, kStack, 50, 3); }, 3, kStack, 1, 0, 0},
      {"another item's cell", [&](TWY_ItemGrid& g) { Add(g, kItemGridSword, 1, 3); }, 3, kStack, 1, 0, 0},
      {"a covered cell of the 2x2", [&](TWY_ItemGrid& g) { Add(g, kItemGridArmour, 1, 1); }, 7, kItemGridSword, 1, 0,
       0},
      {"a move counts its own cells free", [&](TWY_ItemGrid& g) { Add(g, kItemGridArmour, 1, 1); }, 2, kItemGridArmour,
       1, 1, 1},
      // Cells 7 and 8 of one placement of the stacking item: a second stack
      // may join at 7, never at the covered 8 (it would get two owners).
      {"a stack joins only at its owner cell",
       [](TWY_ItemGrid& g) {
         g.FillRect(g.CellRect(7, {2, 1}), 7, kStack, 10);
       },
       8, kStack, 5, 0, 0},
      {"the owner cell itself takes the units",
       [](TWY_ItemGrid& g) {
         g.FillRect(g.CellRect(7, {2, 1}), 7, kStack, 10);
       },
       7, kStack, 5, 0, 5},
  };
  for (const Case& c : cases) {
    TWY_ItemGrid g;
    c.before(g);
    EXPECT_EQ(g.RoomFor(c.cell, c.id, c.units, c.own), c.expected) << c.name;
  }
}

TEST_F(ItemGridTest, FindingAndAddingTakeTheFirstCellWhereAllUnitsFit) {
  TWY_ItemGrid g;
  EXPECT_EQ(g.FindCellFor(kItemGridSword, 5, 1), 0);  // never 5 of a non-stacking item
  EXPECT_EQ(g.FindCellFor(kItemGridSword, 1, 0), 1);  // the start is raised to 1
  EXPECT_EQ(Add(g, kStack, 10, 7), 10);
  uint8_t cell = 0;
  EXPECT_EQ(g.AddItem(kStack, 5, cell), 5);
  EXPECT_EQ(cell, 1);  // a free cell before the stack at 7
  EXPECT_EQ(g.Cell(7).Count, 10);
  cell = 0;
  EXPECT_EQ(g.AddItem(kItemGridArmour, 1, cell), 1);
  EXPECT_EQ(cell, 3);  // at 2 it would cover the stack at 7
  EXPECT_EQ(g.Cell(4).Owner, 3);
  EXPECT_EQ(g.Cell(9).Owner, 3);
  EXPECT_EQ(g.Cell(9).ItemId, kItemGridArmour);
  EXPECT_EQ(g.FindFreeCell(kItemGridArmour), 11);
  EXPECT_EQ(g.FindFreeCell(kUnknown), 0);
  EXPECT_EQ(g.ItemSize(kUnknown).W, 1);
  EXPECT_EQ(g.ItemSize(kUnknown).H, 1);
  cell = 0;
  EXPECT_EQ(g.AddItem(kStack, 0, cell), 0);
}

TEST_F(ItemGridTest, TakingWorksOnlyAtTheOwnerCell) {
  TWY_ItemGrid g;
  Add(g, kItemGridArmour, 1, 1);
  Add(g, kStack, 20, 3);
  const TWY_ItemGrid before = g;
  EXPECT_EQ(g.TakeItem(7, 1), 0);  // covered by the 2x2, not its owner
  EXPECT_EQ(g.Cells, before.Cells);
  EXPECT_EQ(g.TakeItem(3, 5), 1);
  EXPECT_EQ(g.Cell(3), (TWY_ItemGrid::GridCell{3, kStack, 15}));
  EXPECT_EQ(g.TakeItem(1, 1), 1);
  for (int cell : {1, 2, 6, 7}) EXPECT_EQ(g.Cell(cell), TWY_ItemGrid::GridCell{}) << cell;
  EXPECT_EQ(g.TakeItem(60, 1), 0);
}

TEST_F(ItemGridTest, ATwentyFiveCellGridHasFiveRowsAndNeverAnswersAboveIt) {
  TWY_ItemGrid g(25);
  EXPECT_EQ(g.LastRow, 4);
  EXPECT_EQ(TWY_ItemGrid(10).LastRow, 1);
  EXPECT_EQ(TWY_ItemGrid(30).LastRow, 9);
  for (uint8_t cell = 1; cell <= 25; ++cell) Add(g, kItemGridSword, 1, cell);
  EXPECT_EQ(g.FindFreeCell(kItemGridSword), 0);
  EXPECT_EQ(g.FindCellFor(kItemGridSword, 1, 1), 0);
  EXPECT_EQ(g.RoomFor(26, kItemGridSword, 1, 0), 0);
  TWY_ItemGrid copy;
  EXPECT_TRUE(g.CopyTo(&copy));
  EXPECT_EQ(copy.Cell(25).ItemId, kItemGridSword);
  EXPECT_EQ(copy.Cell(26).ItemId, 0);
  EXPECT_FALSE(g.CopyTo(nullptr));
}

}  // namespace
}  // namespace items
