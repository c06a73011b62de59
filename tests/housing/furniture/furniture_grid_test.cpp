/*
 * Checks the diamond geometry that maps cells to screen points, then the house and city grids that
 * place pieces on it. A placement check answers 0 when the piece fits and a refusal code
 * otherwise, while an occupancy lookup answers the slot standing on a cell, 0 for a free cell and
 * 255 off the map. Adding with slot 0 picks a free slot; another number names the slot to fill.
 * Tests share no grid, but inside a test the steps build on each other: pieces added early become
 * the obstacles, carriers and search targets of later checks.
 */
#include "housing/furniture/furniture_grid.h"

#include <gtest/gtest.h>

#include "grid_fixture.h"
#include "housing/furniture/architecture_grid.h"

namespace housing {
namespace {

using housing::testing::GridFixture;
using housing::testing::kBed;
using housing::testing::kCart;
using housing::testing::kGate;
using housing::testing::kPicture;
using housing::testing::kShelf;
using housing::testing::kTable;
using housing::testing::kVase;
using housing::testing::kWardrobe;
using testing::GridFixture;

TEST(FurnitureGridGeometry, HouseAndCityGridsAreTheSpecifiedDiamonds) {
  TDiamondGeometry house, city;
  house.InitGrid(60, 30, 1472, 960);
  city.InitGrid(100, 50, 2950, 1800);
  EXPECT_EQ(house.Columns, 57);
  EXPECT_EQ(house.Rows, 57);
  // The origin is negative on both axes because the diamond's bounding box reaches past the left
  // and top edges of the area.
  EXPECT_EQ(house.Origin, (TPoint{-960, -375}));
  EXPECT_EQ(city.Columns, 66);
  EXPECT_EQ(city.Rows, 66);
  EXPECT_EQ(city.Origin, (TPoint{-1800, -750}));
}

TEST(FurnitureGridGeometry, EveryCellRoundTripsAndBoundariesGoRightOrDown) {
  for (const auto& [cw, ch, aw, ah] : {std::array{60, 30, 1472, 960}, std::array{100, 50, 2950, 1800}}) {
    TDiamondGeometry g;
    g.InitGrid(cw, ch, aw, ah);
    // The round trip must also hold for a moved grid: the house origin becomes (-960 + 67, -375 -
    // 183) = (-893, -558).
    g.SetOrigin(g.Origin.X + 67, g.Origin.Y - 183);
    for (int32_t col = 1; col <= g.Columns; ++col)
      for (int32_t row = 1; row <= g.Rows; ++row) {
        // CellToScreen includes the origin but PointToCell expects a point relative to it, hence
        // the subtraction in both checks. The corner is the delicate point: neighbouring diamonds
        // meet there, and it must go to the cell below it.
        const TPoint p = g.CellToScreen(col, row, 1);
        // The top corner and a point just inside the diamond's middle.
        ASSERT_EQ(g.PointToCell(p.X - g.Origin.X, p.Y - g.Origin.Y), (TPoint{col, row}));
        ASSERT_EQ(g.PointToCell(p.X - g.Origin.X, p.Y - g.Origin.Y + g.HalfH), (TPoint{col, row}));
      }
    // One pixel above the top corner of the grid lies in no cell.
    EXPECT_EQ(g.PointToCell(g.HalfW * g.Rows, -1), (TPoint{0, 0}));
    // A column far out of range answers the marker (-1, -1) instead of a computed point.
    EXPECT_EQ(g.CellToScreen(1001, 1, 1), (TPoint{-1, -1}));
  }
  TDiamondGeometry house;
  house.InitGrid(60, 30, 1472, 960);
  // Layers lift by 30 pixels whatever the cell size.
  EXPECT_EQ(house.CellToScreen(3, 2, 3).Y, house.CellToScreen(3, 2, 1).Y - 60);
}

TEST(FurnitureGrid, ZoneRectanglesAndKindsOfCells) {
  GridFixture f;
  // All four bounds are inclusive, so this zone is 16 columns by 24 rows.
  EXPECT_EQ(f.House->ZoneRect(0), (TRect{29, 27, 44, 50}));
  f.House->SetZoneRect({0, 10, 20, 20}, 0);  // Left 0: refused
  f.House->SetZoneRect({10, 0, 20, 20}, 0);  // Top 0: refused
  EXPECT_EQ(f.House->ZoneRect(0), (TRect{29, 27, 44, 50}));
  struct Case {
    int32_t x, y, zone, kind;
  };
  // The kind depends on the zone as well as the cell: (28, 24) is kind 7 in zone 6 but 0 in zone
  // 2. Kind 0 means the cell belongs to no room of that zone, as with row 37 in zone 1.
  for (const Case& c : {Case{30, 40, 1, 1}, Case{30, 37, 1, 0}, Case{30, 33, 0, 2}, Case{30, 28, 0, 3},
                        Case{30, 26, 0, 0}, Case{32, 40, 5, 4}, Case{32, 30, 5, 5}, Case{32, 16, 5, 6},
                        Case{32, 14, 5, 0}, Case{28, 24, 6, 7}, Case{28, 24, 2, 0}})
    EXPECT_EQ(ZoneKindOfCell(c.x, c.y, c.zone), c.kind) << c.x << "," << c.y << " zone " << c.zone;
}

// One table of placement codes; each case starts from the same placed pieces.
TEST(FurnitureGrid, PlacementCodes) {
  struct Case {
    const char* what;
    RecFurniture record;
    bool wallCheck;
    bool pillarsBehind;
    uint8_t code;
  };
  // Being stored is what makes a record without a position acceptable; the same record unstored
  // gets code 2.
  auto stored = [](RecFurniture r) {
    r.SetStored(1);
    return r;
  };
  // Code 1 is outside the zone, 2 a taken or impossible cell, 3 a turn the item does not allow,
  // and 255 a bad record or a wall piece without support. The zone is tested before the turn, so a
  // turned table at (10, 10) answers 1, not 3. The table is two columns wide: at column 44 its far
  // cell is 45, past the right bound.
  const Case cases[] = {
      {"fits", GridFixture::Piece(kTable, 30, 30), false, false, 0},
      {"turned but fixed, even where it fits", GridFixture::Piece(kTable, 30, 30, 1, 0, 1), false, false, 3},
      {"turned fixed piece outside: zone first", GridFixture::Piece(kTable, 10, 10, 1, 0, 1), false, false, 1},
      {"first cell outside the zone", GridFixture::Piece(kTable, 28, 30), false, false, 1},
      {"far cell outside the zone", GridFixture::Piece(kTable, 44, 30), false, false, 1},
      {"turned bed swaps width and depth", GridFixture::Piece(kBed, 44, 30, 1, 0, 1), false, false, 0},
      {"on the placed table", GridFixture::Piece(kTable, 36, 40), false, false, 2},
      {"no position and not stored", GridFixture::Piece(kTable, 0, 0, 0), false, false, 2},
      {"no position, stored", stored(GridFixture::Piece(kTable, 0, 0, 0)), false, false, 0},
      {"grid-free gate on furniture", GridFixture::Piece(kGate, 35, 40), false, false, 0},
      {"layer 6", GridFixture::Piece(kTable, 30, 30, 6), false, false, 2},
      {"negative", GridFixture::Piece(kTable, -1, 30), false, false, 255},
      {"unknown item", GridFixture::Piece(12345, 30, 30), false, false, 255},
      {"wall piece, rule off", GridFixture::Piece(kPicture, 30, 30), false, false, 0},
      {"wall piece away from the back, no pillar", GridFixture::Piece(kPicture, 30, 30), true, false, 255},
      {"wall piece away from the back, pillar behind", GridFixture::Piece(kPicture, 30, 30), true, true, 0},
      {"wall piece on the back row", GridFixture::Piece(kPicture, 30, 27), true, false, 0},
  };
  for (const Case& c : cases) {
    GridFixture f;
    ASSERT_EQ(f.House->AddFurniture(0, GridFixture::Piece(kTable, 35, 40), false), 0);
    if (c.pillarsBehind) {
      // The pillar stands one row behind the picture at (30, 30), which is where the wall rule
      // looks for support.
      ASSERT_TRUE(f.House->SetOccupantAtCell({30, 29, 1}, kPillarCode, 0));
    }
    EXPECT_EQ(f.House->CheckPlacement(c.record, 0, c.wallCheck), c.code) << c.what;
  }
}

TEST(FurnitureGrid, AddRemoveAndTheHundredThirtiethPiece) {
  GridFixture f;
  int32_t placed = 0;
  // Shelves take one cell each and the zone has 16 x 24 = 384 cells, so the slots run out before
  // the floor does. The last cell (44, 50) is still free, and the refusal below comes from the
  // full table alone.
  for (int32_t y = 27; y <= 50 && placed < kMaxFurniture; ++y)
    for (int32_t x = 29; x <= 44 && placed < kMaxFurniture; ++x, ++placed)
      ASSERT_EQ(f.House->AddFurniture(0, GridFixture::Piece(kShelf, x, y), false), 0) << x << "," << y;
  EXPECT_EQ(f.House->Count, kMaxFurniture);
  EXPECT_EQ(f.House->FindFreeSlot(), 0);
  EXPECT_EQ(f.House->AddFurniture(0, GridFixture::Piece(kShelf, 44, 50), false), 255);
  EXPECT_EQ(f.House->FurnitureAtPoint({29, 27, 1}, 0), 1);
  EXPECT_TRUE(f.House->RemoveFurniture(1));
  EXPECT_EQ(f.House->FurnitureAtPoint({29, 27, 1}, 0), 0);
  EXPECT_EQ(f.House->FindFreeSlot(), 1);
  EXPECT_FALSE(f.House->RemoveFurniture(1));  // free now
  // Clearing must empty the occupancy map along with the records; (30, 27) held the second shelf
  // until here.
  f.House->ClearAll();
  EXPECT_EQ(f.House->Count, 0);
  EXPECT_EQ(f.House->FurnitureAtPoint({30, 27, 1}, 0), 0);
}

TEST(FurnitureGrid, OccupancyEdgesAnswer255) {
  GridFixture f;
  // Map coordinates are x' = x - 26 and y' = y - 14, so column 44 (x' 18) and row 50 (y' 36) are
  // the last ones inside.
  EXPECT_EQ(f.House->FurnitureAtPoint({26, 30, 1}, 0), 255);  // x' 0
  EXPECT_EQ(f.House->FurnitureAtPoint({45, 30, 1}, 0), 255);  // x' 19
  EXPECT_EQ(f.House->FurnitureAtPoint({30, 51, 1}, 0), 255);  // y' 37
  EXPECT_EQ(f.House->FurnitureAtPoint({30, 30, 6}, 0), 255);
  EXPECT_EQ(f.House->FurnitureAtPoint({30, 30, 1}, 2), 255);  // a special floor
  EXPECT_FALSE(f.House->SetOccupantAtCell({30, 30, 1}, 1, 3));
}

TEST(FurnitureGrid, CarriersStackingAndRemoval) {
  GridFixture f;
  // The cart carries on its first row only (unturned) or its first column (turned).
  ASSERT_EQ(f.House->AddFurniture(1, GridFixture::Piece(kCart, 30, 30), false), 0);
  ASSERT_EQ(f.House->AddFurniture(2, GridFixture::Piece(kVase, 40, 40), false), 0);
  // CheckMove only asks: the vase stays at (40, 40) through all these checks.
  EXPECT_EQ(f.House->CheckMove(2, GridFixture::Piece(kVase, 30, 30, 2)), 0);
  EXPECT_EQ(f.House->CheckMove(2, GridFixture::Piece(kVase, 30, 31, 2)), 255);
  EXPECT_EQ(f.House->CheckMove(2, GridFixture::Piece(kVase, 33, 33, 2)), 255);  // nothing below
  ASSERT_EQ(f.House->AddFurniture(3, GridFixture::Piece(kCart, 35, 35, 1, 0, 1), false), 0);
  EXPECT_EQ(f.House->CheckMove(2, GridFixture::Piece(kVase, 35, 35, 2)), 0);
  EXPECT_EQ(f.House->CheckMove(2, GridFixture::Piece(kVase, 36, 35, 2)), 255);
  // A piece on a carrier keeps the carrier in place; a wall piece above does not.
  ASSERT_EQ(f.House->AddFurniture(4, GridFixture::Piece(kShelf, 42, 45), false), 0);
  ASSERT_EQ(f.House->AddFurniture(5, GridFixture::Piece(kVase, 42, 45, 2), false), 0);
  EXPECT_EQ(f.House->HasItemOnTop(4), 1);
  EXPECT_EQ(f.House->CanRemove(4), 255);
  EXPECT_FALSE(f.House->RemoveFurniture(4));
  EXPECT_EQ(f.House->CheckMove(4, GridFixture::Piece(kShelf, 43, 45)), 255);
  // The vase has to go first, since the shelf cannot be removed or moved under it. Slot 5 is then
  // reused for the picture in the same cell.
  ASSERT_TRUE(f.House->RemoveFurniture(5));
  ASSERT_EQ(f.House->AddFurniture(5, GridFixture::Piece(kPicture, 42, 45, 2), false), 0);
  EXPECT_EQ(f.House->HasItemOnTop(4), 0);
  // A free slot also answers 1, so this result alone does not prove that something stands there.
  EXPECT_EQ(f.House->HasItemOnTop(77), 1);  // a free slot
  // Moving onto its own cells is allowed, onto another piece's is not.
  ASSERT_EQ(f.House->AddFurniture(6, GridFixture::Piece(kTable, 30, 45), false), 0);
  // The table covers columns 30 and 31 and would cover 31 and 32, so its own cell 31 must not
  // count as taken. At column 41 it would reach the shelf at 42.
  EXPECT_EQ(f.House->CheckMove(6, GridFixture::Piece(kTable, 31, 45)), 0);
  EXPECT_EQ(f.House->CheckMove(6, GridFixture::Piece(kTable, 41, 45)), 255);
}

TEST(FurnitureGrid, AttachAndFind) {
  GridFixture f;
  ASSERT_EQ(f.House->AddFurniture(1, GridFixture::Piece(kTable, 30, 30), false), 0);
  ASSERT_EQ(f.House->AddFurniture(2, GridFixture::Piece(kShelf, 33, 30), false), 0);
  ASSERT_EQ(f.House->AddFurniture(3, GridFixture::Piece(kShelf, 40, 40), false), 0);
  // The child comes first and the parent second. Attachment is one level deep: a piece that is
  // itself attached cannot become a parent.
  EXPECT_EQ(f.House->AttachChild(2, 1), 1);
  EXPECT_EQ(f.House->Record(2)->AttachedTo(), 1);
  EXPECT_EQ(f.House->AttachChild(3, 2), 0);  // the parent is itself attached
  EXPECT_EQ(f.House->AttachChild(3, 9), 0);  // a free parent
  EXPECT_EQ(f.House->FindFurniture(kShelf, 255, false), 2);
  EXPECT_EQ(f.House->FindFurniture(kShelf, 1, false), 0);
  EXPECT_EQ(f.House->FindFurniture(0, 255, false), 0);
  // Distance runs between the recorded cells, 30 to 33, not from the table's far cell 31, so a
  // reach of 2 misses and 3, being inclusive, finds the shelf.
  EXPECT_EQ(f.House->FindFurnitureNear(1, kShelf, 2), 0);
  EXPECT_EQ(f.House->FindFurnitureNear(1, kShelf, 3), 2);
  EXPECT_EQ(f.House->FindFurnitureNear(3, kShelf, 2), 3);  // itself
}

TEST(FurnitureGrid, FailedFootprintKeepsTheCellsWrittenBefore) {
  GridFixture f;
  // The wardrobe is three layers high: at layer 4 its top layer leaves the map.
  EXPECT_FALSE(f.House->MarkFootprint(GridFixture::Piece(kWardrobe, 30, 30, 4), 9, 0));
  // Marking is not undone on failure: layers 4 and 5 keep the slot number though layer 6 was
  // refused. A false result therefore does not mean an untouched map.
  EXPECT_EQ(f.House->FurnitureAtPoint({30, 30, 4}, 0), 9);
  EXPECT_EQ(f.House->FurnitureAtPoint({30, 30, 5}, 0), 9);
  EXPECT_FALSE(f.House->MarkFootprint(GridFixture::Piece(kWardrobe, 1001, 30, 1), 9, 0));
}

// ---- the city grid

class CityGrid : public ::testing::Test {
 protected:
  CityGrid() {
    grid.InitGrid(100, 50, 2950, 1800);
    for (int32_t k = 1; k <= 3; ++k) grid.SetZoneRect(BuildingZoneRect(k), k);
    grid.SetOrigin(grid.Geometry.Origin.X + 49, grid.Geometry.Origin.Y - 148);
    // Footprints come from this callback, so the tests need no building data. An empty answer
    // marks an unknown element, which placement reports as 255; other kinds take 2 x 2 cells.
    grid.SetFootprintSource([](uint16_t kind, uint8_t, uint8_t) -> std::optional<TArchitectureMng::Footprint> {
      if (kind == 0 || kind == 500) return std::nullopt;
      return TArchitectureMng::Footprint{2, 2};
    });
  }
  // Level 1 is the starting value that the state update with level 0 must preserve.
  static RecBuilding Building(uint16_t kind, uint8_t x, uint8_t y) {
    RecBuilding r;
    r.SetKind(kind);
    r.SetCell(x, y);
    r.SetLevel(1);
    return r;
  }
  TArchitectureMng grid;
};

TEST_F(CityGrid, MarginsEdgesRoadsAndStates) {
  EXPECT_EQ(grid.Geometry.Origin, (TPoint{-1751, -898}));
  struct Case {
    const char* what;
    RecBuilding record;
    int32_t zone;
    uint8_t code;
  };
  // Ordinary buildings need a margin inside the zone's side edges; kind 99 is exempt and may stand
  // on the edge column 21 itself.
  for (const Case& c : {
           Case{"inside", Building(10, 30, 40), 2, 0},
           Case{"two columns from the left edge", Building(10, 23, 40), 2, 1},
           Case{"handcart on the left edge", Building(99, 21, 40), 2, 0},
           Case{"two columns from the right edge", Building(10, 43, 40), 2, 1},
           Case{"rows 47..53 of kind 1 lie outside the map", Building(10, 30, 48), 1, 2},
           Case{"unknown element", Building(500, 30, 40), 2, 255},
       })
    EXPECT_EQ(grid.CheckPlacement(c.record, 0, c.zone), c.code) << c.what;
  EXPECT_EQ(grid.BuildingAtPoint({30, 50}, false), 255);
  // A road piece blocks building but not walking; so do gates.
  ASSERT_TRUE(grid.SetOccupantAtCell({30, 40}, 105));
  // The second argument of BuildingAtPoint selects the walking view, in which road pieces and
  // gates read as free. Placement still sees the road and answers 2.
  EXPECT_EQ(grid.CheckPlacement(Building(10, 30, 40), 0, 2), 2);
  EXPECT_EQ(grid.BuildingAtPoint({30, 40}, true), 0);
  ASSERT_EQ(grid.AddBuilding(0, Building(kGateKind, 35, 40), 2), 0);
  EXPECT_EQ(grid.BuildingAtPoint({35, 40}, false), 1);
  EXPECT_EQ(grid.BuildingAtPoint({36, 39}, true), 0);
  // The kind must match the record in the slot, otherwise the whole update is dropped.
  grid.SetBuildingState(10, 1, 3, 77, 2);  // wrong kind
  EXPECT_EQ(grid.Record(1)->State(), 0);
  grid.SetBuildingState(kGateKind, 1, 3, 77, 0);
  EXPECT_EQ(grid.Record(1)->State(), 3);
  EXPECT_EQ(grid.Record(1)->HitPoints(), 77);
  EXPECT_EQ(grid.Record(1)->Level(), 1);  // level 0 keeps it
  EXPECT_FALSE(grid.RemoveBuilding(2));
  EXPECT_TRUE(grid.RemoveBuilding(1));
  EXPECT_EQ(grid.BuildingAtPoint({35, 40}, false), 0);
}

}  // namespace
}  // namespace housing
