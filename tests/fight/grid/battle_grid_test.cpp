/*
 * Exercises the battle grid on its own, with no fight around it. Small builders make scene cells
 * and entry zones in memory; the tests load or place them and read the cells, the walk map and the
 * link sources back. Columns run from 0 to 50 and rows from 0 to 100. Outside that range the
 * queries answer zero or false, while Cell and PlaceFighter throw. The zone queries take their
 * zones from the entry passed in, so they need no scene loaded first.
 */
#include "fight/grid/battle_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/fault.h"
#include "gamedb/scenes/fight_entry_table.h"

namespace fight {
namespace {

gamedb::TChipCell ChipCell(uint8_t col, uint8_t row, uint8_t kind, uint8_t cost = 1, int32_t linkCol = 0,
                           int32_t linkRow = 0, uint8_t height = 0) {
  gamedb::TChipCell cell;
  cell.Bytes[0] = col;
  cell.Bytes[1] = row;
  cell.Bytes[2] = kind;
  cell.Bytes[3] = cost;
  cell.Link1 = linkCol;
  cell.Link2 = linkRow;
  cell.Byte12 = height;
  return cell;
}

// Cells counts from 1: entry 0 is a blank filler that CellCount leaves out. Without it the first
// real cell would sit where the load does not look.
gamedb::rFightSceInfo Scene(const std::vector<gamedb::TChipCell>& cells) {
  gamedb::rFightSceInfo scene;
  scene.CellCount = static_cast<uint16_t>(cells.size());
  scene.Cells.assign(1, gamedb::TChipCell{});
  scene.Cells.insert(scene.Cells.end(), cells.begin(), cells.end());
  return scene;
}

// Zones also start at index 1, so the list is one longer than CellCount. The count is a byte,
// which limits a test to 255 zones.
std::unique_ptr<gamedb::rFightEnterInfo> Entry(const std::vector<gamedb::TFightCell>& zones) {
  auto entry = std::make_unique<gamedb::rFightEnterInfo>();
  entry->CellCount = static_cast<uint8_t>(zones.size());
  entry->Cells.resize(zones.size() + 1);
  for (std::size_t i = 0; i < zones.size(); ++i) entry->Cells[i + 1] = zones[i];
  return entry;
}

class BattleGridTest : public ::testing::Test {
 protected:
  void SetUp() override { grid_->Clear(); }
  std::unique_ptr<TBattleGrid> grid_ = std::make_unique<TBattleGrid>();
};

TEST_F(BattleGridTest, SceneLoadFillsCellsWalkMapAndLinks) {
  grid_->LoadSceneCells(Scene({
      ChipCell(10, 20, kCellMove, 3, 12, 30, 2),
      ChipCell(11, 20, kCellCenterEnter),
      ChipCell(12, 20, kCellRiver),
      ChipCell(13, 20, kCellNone, 1, 14, 40),  // no kind: no link source
      ChipCell(60, 20, kCellMove),             // outside the grid: skipped
      ChipCell(14, 20, kCellEscape, 200, 70, 5),
  }));
  const TBattleCell& cell = grid_->Cell(10, 20);
  EXPECT_EQ(cell.Kind, kCellMove);
  EXPECT_EQ(cell.MoveCost, 6);
  EXPECT_EQ(cell.Height, 2);
  EXPECT_EQ(grid_->CellHeightOffset(10, 20), -100);
  // The lookup runs backwards: cell (10, 20) links to (12, 30), so asking for (12, 30) gives (10,
  // 20). With no source the answer is (0, 0), or the asked cell itself when the last argument is
  // true.
  EXPECT_EQ(grid_->LinkSourceOf(12, 30, false), (TPoint{10, 20}));
  EXPECT_EQ(grid_->LinkSourceOf(14, 40, false), (TPoint{0, 0}));
  EXPECT_EQ(grid_->LinkSourceOf(14, 40, true), (TPoint{14, 40}));
  EXPECT_EQ(grid_->Cell(14, 20).MoveCost, 255) << "a doubled cost that overflows a byte keeps the highest cost";

  struct WalkCase {
    int32_t col, row;
    bool field;
    uint8_t walk;
  };
  // Being a field cell and being free to walk are separate answers: the centre entry cell is part
  // of the field yet blocked, and a cell without a kind is neither.
  for (const WalkCase& c : std::vector<WalkCase>{{10, 20, true, kWalkFree},
                                                 {11, 20, true, kWalkBlocked},  // kind 4: field but blocked
                                                 {12, 20, true, kWalkFree},
                                                 {13, 20, false, kWalkBlocked},
                                                 {14, 20, true, kWalkFree},
                                                 {0, 0, false, kWalkBlocked}}) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    EXPECT_EQ(grid_->IsFieldCell(c.col, c.row), c.field);
    EXPECT_EQ(grid_->BaseWalkMap[c.col][c.row], c.walk);
  }
  EXPECT_TRUE(grid_->IsRiverCell(12, 20));
  EXPECT_FALSE(grid_->IsRiverCell(10, 20));
}

TEST_F(BattleGridTest, HostileSceneCellsStayInsideTheGrid) {
  gamedb::rFightSceInfo scene = Scene({
      ChipCell(255, 255, 1),
      ChipCell(51, 0, 1),
      ChipCell(0, 101, 1),
      ChipCell(50, 100, 255, 255, INT32_MIN, INT32_MAX, 255),
      ChipCell(1, 1, 1, 1, -1, 100),
      ChipCell(2, 2, 1, 1, 50, 101),
  });
  // The list holds a filler and six cells, so the load has to stop at the end of the list, not at
  // the count. Of the six, the last three lie inside the grid, and their links point outside it
  // and are dropped.
  scene.CellCount = 60000;  // more than the list holds
  grid_->LoadSceneCells(scene);
  EXPECT_EQ(grid_->Cell(50, 100).Kind, 255);
  EXPECT_EQ(grid_->BaseWalkMap[50][100], kWalkBlocked);
  EXPECT_EQ(grid_->CellHeightOffset(50, 100), 255 * -50);
  EXPECT_EQ(grid_->LinkSourceOf(50, 100, false), (TPoint{0, 0}));
  for (const auto& column : grid_->LinkSources)
    for (const TCellPair& pair : column) EXPECT_EQ(pair, TCellPair{});
}

TEST_F(BattleGridTest, QueriesOutsideTheGridAnswerNothing) {
  // The last valid corner gets a height, a river and an occupant, so the empty answers outside
  // cannot come from an empty grid. The two checks after the loop read that corner back.
  grid_->LoadSceneCells(Scene({ChipCell(50, 100, kCellRiver, 1, 0, 0, 2)}));
  grid_->PlaceFighter(7, 3, 1, 50, 100);
  for (const TPoint p : {TPoint{-1, 0}, TPoint{51, 0}, TPoint{0, -1}, TPoint{0, 101}, TPoint{51, 101}}) {
    EXPECT_EQ(grid_->CellHeightOffset(p.X, p.Y), 0);
    EXPECT_FALSE(grid_->IsFieldCell(p.X, p.Y));
    EXPECT_FALSE(grid_->IsRiverCell(p.X, p.Y));
    EXPECT_EQ(grid_->OccupantSlotAt(p.X, p.Y), 0);
    EXPECT_EQ(grid_->LinkSourceOf(p.X, p.Y, false), (TPoint{0, 0}));
    EXPECT_THROW(grid_->Cell(p.X, p.Y), RangeFault);
    EXPECT_THROW(grid_->PlaceFighter(1, 1, 1, p.X, p.Y), RangeFault);
  }
  EXPECT_EQ(grid_->CellHeightOffset(50, 100), -100);
  EXPECT_EQ(grid_->OccupantSlotAt(50, 100), 3);
}

TEST_F(BattleGridTest, FootprintBySize) {
  struct SizeCase {
    int32_t size;
    int marked;
  };
  // Just sizes 3 and 5 spread, to 3 x 3 and 5 x 5 cells; the even sizes mark the own cell alone.
  // The count goes over the whole grid, so a mark in a wrong place shows up too.
  for (const SizeCase& c : std::vector<SizeCase>{{1, 1}, {2, 1}, {3, 9}, {4, 1}, {5, 25}}) {
    SCOPED_TRACE(c.size);
    grid_->Clear();
    grid_->PlaceFighter(42, 5, c.size, 20, 40);
    int marked = 0;
    for (int32_t col = 0; col < kGridColumns; ++col)
      for (int32_t row = 0; row < kGridRows; ++row)
        if (grid_->Cells[col][row].OccupantSlot == 5) {
          ++marked;
          EXPECT_EQ(grid_->Cells[col][row].OccupantId, 42);
        }
    EXPECT_EQ(marked, c.marked);
    grid_->RemoveFighter(c.size, 20, 40);
    for (const auto& column : grid_->Cells)
      for (const TBattleCell& cell : column) ASSERT_EQ(cell, TBattleCell{});
  }
  // The size-3 diamond: the own cell and its eight neighbours.
  grid_->PlaceFighter(42, 5, 3, 20, 40);
  // Rows are staggered: from the even row 40, the diagonal neighbours in rows 39 and 41 are
  // columns 19 and 20, and the cells straight above and below are two rows away.
  for (const TPoint p : {TPoint{20, 38}, TPoint{20, 39}, TPoint{21, 40}, TPoint{20, 41}, TPoint{20, 42}, TPoint{19, 41},
                         TPoint{19, 40}, TPoint{19, 39}})
    EXPECT_EQ(grid_->OccupantSlotAt(p.X, p.Y), 5) << p.X << "," << p.Y;
}

TEST_F(BattleGridTest, FootprintAtTheEdgeSkipsCellsOutside) {
  // The centre must be inside the grid, but the rest of the footprint may hang over the edge.
  // Those cells are skipped both when placing and when removing.
  grid_->PlaceFighter(9, 2, 5, 0, 0);
  EXPECT_EQ(grid_->OccupantSlotAt(0, 0), 2);
  grid_->RemoveFighter(5, 0, 0);
  EXPECT_EQ(grid_->OccupantSlotAt(0, 0), 0);
  EXPECT_EQ(grid_->OccupantSlotAt(0, 2), 0);
}

TEST_F(BattleGridTest, TwoOnOneCellShareIt) {
  grid_->PlaceFighter(100, 1, 1, 5, 40);
  grid_->PlaceFighter(200, 2, 1, 5, 40);
  EXPECT_EQ(grid_->Cell(5, 40).Shared, 1);
  // RemoveFighter is not told who leaves. On a shared cell it just ends the sharing and keeps the
  // later occupant, 200 in slot 2; the second call empties the cell.
  grid_->RemoveFighter(1, 5, 40);  // the first one leaves
  EXPECT_EQ(grid_->Cell(5, 40).Shared, 0);
  EXPECT_EQ(grid_->OccupantIdAt(5, 40), 200);
  EXPECT_EQ(grid_->OccupantSlotAt(5, 40), 2);
  grid_->RemoveFighter(1, 5, 40);
  EXPECT_EQ(grid_->OccupantSlotAt(5, 40), 0);
}

TEST_F(BattleGridTest, SafeZones) {
  struct ZoneCase {
    const char* name;
    uint32_t entryId;
    gamedb::TFightCell zone;
    TPoint cell;
    bool safe;
  };
  // A zone is column, row and shape. Shape 3 adds the RB neighbour and shape 2 the LT one, whose
  // column depends on the row being odd or even: RB of (10, 20) is (10, 21), RB of (10, 21) is
  // (11, 22). A zone whose own cell is outside is skipped, but a neighbour outside still matches.
  for (const ZoneCase& c : std::vector<ZoneCase>{
           {"own cell", 59250, {10, 20, 1}, {10, 20}, true},
           {"shape 3, even row: RB keeps the column", 59250, {10, 20, 3}, {10, 21}, true},
           {"shape 3, odd row: RB adds a column", 59251, {10, 21, 3}, {11, 22}, true},
           {"shape 3 does not cover LT", 59252, {10, 21, 3}, {10, 20}, false},
           {"shape 2, even row: LT takes a column", 59250, {10, 20, 2}, {9, 19}, true},
           {"other shapes cover only their cell", 59250, {10, 20, 1}, {10, 21}, false},
           {"59253 has no safe zone", 59253, {10, 20, 3}, {10, 20}, false},
           {"zone outside the grid is skipped", 59250, {60, 20, 3}, {60, 20}, false},
           {"an edge zone's RB neighbour outside the grid", 59250, {50, 21, 3}, {51, 22}, true},
           {"an edge zone's LT neighbour outside the grid", 59250, {0, 0, 2}, {-1, -1}, true},
       }) {
    SCOPED_TRACE(c.name);
    auto entry = Entry({c.zone});
    EXPECT_EQ(grid_->IsSafeZoneCell(entry.get(), c.entryId, c.cell.X, c.cell.Y), c.safe);
  }
  EXPECT_FALSE(grid_->IsSafeZoneCell(nullptr, 59250, 10, 20));
}

TEST_F(BattleGridTest, ZoneEntryAndNearSafeZone) {
  auto entry = Entry({{10, 20, 3}, {30, 60, 2}});
  EXPECT_TRUE(grid_->IsZoneEntryCell(entry.get(), 30, 60));
  EXPECT_FALSE(grid_->IsZoneEntryCell(entry.get(), 10, 21));
  EXPECT_FALSE(grid_->IsZoneEntryCell(nullptr, 30, 60));

  struct NearCase {
    TPoint cell;
    int32_t side;
    bool near;
  };
  // Two RT steps from (10, 20) land on (11, 18); two LB steps from (30, 60) on (29, 62).
  for (const NearCase& c : std::vector<NearCase>{{{11, 18}, 1, true},
                                                 {{11, 18}, 2, false},  // side 2 skips shape 3
                                                 {{29, 62}, 2, true},
                                                 {{29, 62}, 1, false},  // side 1 skips shape 2
                                                 {{10, 20}, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.cell.X << "," << c.cell.Y << " side " << c.side);
    EXPECT_EQ(grid_->IsNearSafeZone(entry.get(), 59250, c.cell.X, c.cell.Y, c.side), c.near);
  }
  EXPECT_FALSE(grid_->IsNearSafeZone(entry.get(), 59001, 11, 18, 1));
  // Two RT steps from an entry on the right edge land outside the grid.
  auto edge = Entry({{50, 21, 3}});
  // From the odd row 21 the steps go to (51, 20) and (51, 19). Column 51 is past the edge, yet the
  // cell is still compared and matches.
  EXPECT_TRUE(grid_->IsNearSafeZone(edge.get(), 59250, 51, 19, 1));
  EXPECT_FALSE(grid_->IsNearSafeZone(edge.get(), 59250, 51, 19, 2));
}

}  // namespace
}  // namespace fight
