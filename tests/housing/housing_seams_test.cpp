#include "housing/housing_seams.h"

#include <gtest/gtest.h>

#include <memory>

namespace housing {
namespace {

// The typhoon's path: a city cell in 0..1000 on the player's building grid,
// anything else (or no grid yet) the point (-1, -1).
TEST(HousingSeams, CityCellsProjectOnTheBuildingGrid) {
  THousingServices services({});
  EXPECT_EQ(services.CityCellToMap(3, 4), (TPoint{-1, -1})) << "before the first scene entry";
  auto grid = std::make_unique<TArchitectureMng>();
  grid->InitGrid(100, 50, 2950, 1800);
  grid->SetOrigin(grid->Geometry.Origin.X + 49, grid->Geometry.Origin.Y - 148);
  const TPoint cell34 = grid->CellToScreen(3, 4), cell1000 = grid->CellToScreen(1000, 0);
  services.House.SetBuildings(std::move(grid));
  EXPECT_EQ(services.CityCellToMap(3, 4), cell34);
  EXPECT_EQ(services.CityCellToMap(1000, 0), cell1000);
  EXPECT_EQ(services.CityCellToMap(1001, 4), (TPoint{-1, -1}));
  EXPECT_EQ(services.CityCellToMap(3, -1), (TPoint{-1, -1}));
}

}  // namespace
}  // namespace housing
