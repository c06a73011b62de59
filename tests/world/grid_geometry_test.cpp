/*
 * Pins the arithmetic of the staggered fight grid and of the facing numbers built on it. Cells are
 * diamonds in boxes of 100 by 50, rows lie 25 apart and odd rows sit 50 to the right, so a
 * diagonal step changes the column on every other row. Directions run clockwise from 1 for T to 8
 * for LT. The distance, direction and area tests build their targets from these steps, so a
 * mistake in a step shows up in them too.
 */
#include <gtest/gtest.h>

#include <string>

#include "world/grid_geometry.h"

namespace world_test {
namespace {

using world::ActionRowFacing;
using world::ActionRowGroup;
using world::DirToFacing16;
using world::GridCellText;
using world::GridCellToScreen;
using world::GridDiagonalArea;
using world::GridDiagonalDirTo;
using world::GridDistance;
using world::GridLineDirTo;
using world::GridScreenToCell;
using world::GridSideOf;
using world::GridStepByName;
using world::GridStepDir;
using world::GridStepHits;
using world::GridStepLB;
using world::GridStepLT;
using world::GridStepRB;
using world::GridStepRT;
using world::GridStepT;
using world::GridStraightDirTo;
using world::InFightGrid;
using world::InFightGridPt;
using world::IsSkill60021Or60041;
using world::MarkupFontCode;
using world::MotionRowForFacing;
using world::ScreenFacing16;
using world::ScreenFacing8;
using world::TRowFrame;
using world::TSkillArea;

TEST(GridGeometry, EdgeCases) {
  // The corner is x = 100 * column - 150, plus 50 on odd rows, and y = 25 * row - 25. For (2,3)
  // that is 200 - 150 + 50 = 100 and 75 - 25 = 50.
  EXPECT_EQ(GridCellToScreen(0, 0), (TPoint{-150, -25}));
  EXPECT_EQ(GridCellToScreen(1, 1), (TPoint{0, 0}));
  EXPECT_EQ(GridCellToScreen(2, 3), (TPoint{100, 50}));
  EXPECT_EQ(GridScreenToCell(50, 25), (TPoint{1, 1}));
  // The point (0,0) is the corner of cell (1,1)'s box but the centre of (1,0), whose box starts at
  // (-50,-25).
  EXPECT_EQ(GridScreenToCell(0, 0), (TPoint{1, 0}));
  // From an even row RT keeps the column; from an odd row it adds one.
  EXPECT_EQ(GridStepRT({5, 4}, 1), (TPoint{5, 3}));
  EXPECT_EQ(GridStepRT({5, 3}, 1), (TPoint{6, 2}));
  EXPECT_EQ(GridStepByName("LT", {5, 4}, 3), (TPoint{3, 1}));
  // An unknown name yields (0,0), while an unknown direction number, as in the next line, leaves
  // the cell where it was.
  EXPECT_EQ(GridStepByName("X", {5, 4}, 3), (TPoint{0, 0}));
  EXPECT_EQ(GridStepDir(5, 4, 2, 9), (TPoint{5, 4}));
  EXPECT_EQ(GridStepT({5, 4}, 0), (TPoint{5, 4}));
  // Distance counts diagonal steps. One T or B step crosses two rows and counts 2, one column
  // sideways also counts 2, so two columns give 4.
  EXPECT_EQ(GridDistance(5, 4, 5, 3), 1);
  EXPECT_EQ(GridDistance(5, 4, 5, 6), 2);
  EXPECT_EQ(GridDistance(5, 4, 7, 4), 4);
  EXPECT_EQ(GridLineDirTo(5, 10, 5, 6, 5), 1) << "T before the others";
  EXPECT_EQ(GridLineDirTo(5, 10, 5, 10, 5), 0);
  EXPECT_EQ(GridLineDirTo(5, 10, 7, 10, 1), 0) << "beyond max";
  // Here 4 is down, 6 is right and 7 is up and right; the border between the last two lies between
  // slopes of 1/4 and 1/2.
  EXPECT_EQ(ScreenFacing8(0, 0, 4, -1), 6);
  EXPECT_EQ(ScreenFacing8(0, 0, 4, -2), 7);
  EXPECT_EQ(ScreenFacing8(0, 0, 0, 5), 4);
  // The sixteen facings are numbered differently from the eight: clockwise with up as 16, so right
  // is 4 and the diagonal between them 2.
  EXPECT_EQ(ScreenFacing16(0, 0, 0, -5), 16);
  EXPECT_EQ(ScreenFacing16(0, 0, 5, 0), 4);
  EXPECT_EQ(ScreenFacing16(0, 0, 1, -1), 2);
  // Both upper limits, 50 and 100, belong to the grid.
  EXPECT_TRUE(InFightGrid(50, 100));
  EXPECT_FALSE(InFightGrid(51, 0));
  EXPECT_FALSE(InFightGridPt({0, -1}));
  EXPECT_EQ(GridCellText(3, 7), "(3,7) ");
  EXPECT_EQ(DirToFacing16(2), 15);
  EXPECT_EQ(DirToFacing16(12), 12);
  // Motion rows come in groups of eight: 45 is group 40 plus facing 5.
  EXPECT_EQ(ActionRowFacing(45), 5);
  EXPECT_EQ(ActionRowGroup(45), 40);
  EXPECT_EQ(ActionRowGroup(5), 0);
  EXPECT_EQ(MarkupFontCode('3', true), 20);
  EXPECT_EQ(MarkupFontCode('3', false), 10);
  EXPECT_EQ(MarkupFontCode('1', false), 8);
  EXPECT_TRUE(IsSkill60021Or60041(60041));
}

TEST(GridGeometry, StepByNameEqualsSingleSteps) {
  const char* names[] = {"T", "RT", "R", "RB", "B", "LB", "L", "LT"};
  for (int32_t d = 1; d <= 8; ++d) {
    // One even and one odd start row, because diagonal steps treat them differently.
    for (TPoint start : {TPoint{10, 20}, TPoint{10, 21}}) {
      for (int32_t n = 1; n <= 7; ++n) {
        EXPECT_EQ(GridStepByName(names[d - 1], start, n), GridStepDir(start.X, start.Y, n, d))
            << names[d - 1] << " n=" << n << " row " << start.Y;
        // GridStepHits takes the target cell first and the start cell after it.
        EXPECT_TRUE(GridStepHits(d, n, GridStepDir(start.X, start.Y, n, d).X, GridStepDir(start.X, start.Y, n, d).Y,
                                 start.X, start.Y));
      }
    }
  }
}

// The one-jump formula is not the step loop for n <= 0: the loop stays on the
// start cell, the formula moves.
TEST(GridGeometry, StepByNameOfNoneOrNegativeStepsFollowsItsFormula) {
  struct Case {
    const char* name;
    TPoint start;
    int32_t n;
    TPoint want;
  } cases[] = {
      {"T", {10, 20}, 0, {10, 20}},   {"L", {10, 21}, 0, {10, 21}},   {"T", {10, 20}, -1, {10, 22}},
      {"B", {10, 20}, -2, {10, 16}},  {"R", {10, 20}, -3, {7, 20}},   {"L", {10, 20}, -3, {13, 20}},
      {"RT", {10, 21}, 0, {11, 21}},  {"RB", {10, 21}, 0, {11, 21}},  {"RT", {10, 20}, 0, {10, 20}},
      {"LT", {10, 20}, 0, {9, 20}},   {"LB", {10, 20}, 0, {9, 20}},   {"LB", {10, 21}, 0, {10, 21}},
      {"RT", {10, 21}, -1, {10, 22}}, {"LT", {10, 20}, -2, {10, 22}}, {"X", {10, 20}, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GridStepByName(c.name, c.start, c.n), c.want) << c.name << " n=" << c.n << " row " << c.start.Y;
    if (c.n <= 0 && std::string(c.name) != "X") {
      EXPECT_EQ(GridStepDir(c.start.X, c.start.Y, c.n, 1), c.start) << "the loop stays";
    }
  }
}

TEST(GridGeometry, ScreenToCellInvertsCellToScreenAtCentres) {
  for (int32_t col = 0; col <= 50; col += 7) {
    for (int32_t row = 0; row <= 100; ++row) {
      const TPoint corner = GridCellToScreen(col, row);
      // The centre is used because a box's corner belongs to a neighbouring cell.
      EXPECT_EQ(GridScreenToCell(corner.X + 50, corner.Y + 25), (TPoint{col, row})) << col << "," << row;
    }
  }
}

TEST(GridGeometry, DirectionsBetweenCells) {
  EXPECT_EQ(GridDiagonalDirTo(5, 5, 6, 3), 2);
  EXPECT_EQ(GridDiagonalDirTo(5, 4, 4, 6), 6);
  // Row 9 is odd and lies half a cell to the right of row 4, so the same column counts as right.
  // From row 5 there is no sideways offset and the answer is 7.
  EXPECT_EQ(GridSideOf(5, 4, 5, 9), 3);
  EXPECT_EQ(GridSideOf(5, 5, 5, 9), 7);
  // Straight right along the row: the diagonal walk meets the target cone.
  EXPECT_EQ(GridStraightDirTo(5, 4, 8, 4, true), 3);
  const TPoint rb = GridStepRB({5, 4}, 2);
  EXPECT_EQ(GridStraightDirTo(5, 4, rb.X, rb.Y, true), 3);
  // The target (6,6) lies two RB steps away; with the last argument false it no longer counts as
  // straight right.
  EXPECT_EQ(GridStraightDirTo(5, 4, rb.X, rb.Y, false), 0);
}

TEST(GridGeometry, AreasAroundACell) {
  // The last argument decides whether the centre cell itself belongs to the area.
  EXPECT_TRUE(GridDiagonalArea(1, 10, 20, 10, 20, 2, true));
  EXPECT_FALSE(GridDiagonalArea(1, 10, 20, 10, 20, 2, false));
  const TPoint two = GridStepLB({10, 20}, 2);
  EXPECT_TRUE(GridDiagonalArea(0, 10, 20, two.X, two.Y, 2, false));
  EXPECT_FALSE(GridDiagonalArea(0, 10, 20, two.X, two.Y, 1, false));
  EXPECT_FALSE(GridDiagonalArea(2, 10, 20, 10, 18, 0, false));
  // Two T steps from (10,20) reach (10,16), and two RB steps from there reach (11,18).
  const TPoint ring = GridStepRB(GridStepT({10, 20}, 2), 2);
  EXPECT_TRUE(GridDiagonalArea(2, 10, 20, ring.X, ring.Y, 1, false));
  TSkillArea skill;
  skill.AreaKind = 11;
  skill.MinDistance = 2;
  // Row 24 is at distance 4, within the limit of 4 and beyond the minimum of 2; row 21 below is at
  // distance 1 and too near.
  EXPECT_TRUE(SkillTargetInArea(0, 10, 20, 10, 24, skill, 4));
  EXPECT_FALSE(SkillTargetInArea(0, 10, 20, 10, 21, skill, 4));
  // Admits the caster's own cell, although its distance of 0 is below MinDistance.
  skill.SelfTarget1 = 3;
  EXPECT_TRUE(SkillTargetInArea(0, 10, 20, 10, 20, skill, 4));
  skill = {};
  // One RT and two LT steps lead to (9,17), three steps in all, so a limit of 3 holds it and 2
  // does not.
  const TPoint mixed = GridStepLT(GridStepRT({10, 20}, 1), 2);
  EXPECT_TRUE(SkillTargetInArea(0, 10, 20, mixed.X, mixed.Y, skill, 3));
  EXPECT_FALSE(SkillTargetInArea(0, 10, 20, mixed.X, mixed.Y, skill, 2));
}

TEST(GridGeometry, MotionRowsTurnToAFacing) {
  for (int32_t row = 0; row < 88; ++row) {
    for (int32_t frame = 0; frame < 8; ++frame) {
      // Facing 6 is the neutral one: asking for it must give back each row and frame unchanged.
      const TRowFrame same = MotionRowForFacing(row, frame, 6);
      EXPECT_EQ(same.Row, row);
      EXPECT_EQ(same.Frame, frame);
    }
  }
  EXPECT_EQ(MotionRowForFacing(6, 0, 2).Row, 2);            // an eight-facing group
  EXPECT_EQ(MotionRowForFacing(29, 1, 2).Row, 28);          // a two-facing pair turned over
  const TRowFrame diagonal = MotionRowForFacing(17, 1, 1);  // r = 1: a diagonal row
  EXPECT_EQ(diagonal.Row, 9);
  EXPECT_EQ(diagonal.Frame, 5);
  // The halving is an integer division: 3 / 2 = 1, plus 4 gives frame 5.
  EXPECT_EQ(MotionRowForFacing(35, 3, 1).Frame, 3 / 2 + 4);
  const TRowFrame back = MotionRowForFacing(9, 5, 7);  // facing 1 turned by one: r = 2
  EXPECT_EQ(back.Row, 16);
  EXPECT_EQ(back.Frame, 1);
}

}  // namespace
}  // namespace world_test
