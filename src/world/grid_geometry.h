#pragma once
// The diamond grid that fights, villages and city views lay their pieces on:
// rows 25 pixels apart, columns 100 apart, odd rows shifted 50 to the right.
// Free functions without state. Directions: 1 T, 2 RT, 3 R, 4 RB, 5 B, 6 LB,
// 7 L, 8 LT.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/types.h"

namespace world {

// ---- conversion and bounds
TPoint GridCellToScreen(int32_t col, int32_t row);
TPoint GridScreenToCell(int32_t x, int32_t y);
// Inline: the fight searches test every neighbour they relax.
inline bool InFightGrid(int32_t col, int32_t row) { return col >= 0 && col <= 50 && row >= 0 && row <= 100; }
inline bool InFightGridPt(TPoint cell) { return InFightGrid(cell.X, cell.Y); }
std::string GridCellText(int32_t x, int32_t y);

// ---- steps, one at a time: n <= 0 gives the start cell
TPoint GridStepTXY(int32_t col, int32_t row, int32_t n);
TPoint GridStepBXY(int32_t col, int32_t row, int32_t n);
TPoint GridStepRXY(int32_t col, int32_t row, int32_t n);
TPoint GridStepLXY(int32_t col, int32_t row, int32_t n);
TPoint GridStepRTXY(int32_t col, int32_t row, int32_t n);
TPoint GridStepRBXY(int32_t col, int32_t row, int32_t n);
TPoint GridStepLTXY(int32_t col, int32_t row, int32_t n);
TPoint GridStepLBXY(int32_t col, int32_t row, int32_t n);
TPoint GridStepT(TPoint cell, int32_t n);
TPoint GridStepB(TPoint cell, int32_t n);
TPoint GridStepR(TPoint cell, int32_t n);
TPoint GridStepL(TPoint cell, int32_t n);
TPoint GridStepRT(TPoint cell, int32_t n);
TPoint GridStepRB(TPoint cell, int32_t n);
TPoint GridStepLT(TPoint cell, int32_t n);
TPoint GridStepLB(TPoint cell, int32_t n);
// Any direction outside 1..8 gives the start cell.
TPoint GridStepDir(int32_t col, int32_t row, int32_t n, int32_t direction);
// n steps in one jump, by a formula taken for any n (not the steps above, so
// n <= 0 does not give the start cell): T, B, R and L by a negative n move
// the other way, and a diagonal by 0 moves one column (RT and RB from an odd
// row to the right, LT and LB from an even row to the left). An unknown name
// gives (0, 0).
TPoint GridStepByName(std::string_view name, TPoint cell, int32_t n);
bool GridStepHits(int32_t direction, int32_t n, int32_t targetCol, int32_t targetRow, int32_t startCol,
                  int32_t startRow);
bool GridCellsEqual(int32_t col, int32_t row, int32_t col2, int32_t row2);
bool GridCellsEqualPt(TPoint a, TPoint b);

// ---- directions between cells
int32_t GridLineDirTo(int32_t col, int32_t row, int32_t col2, int32_t row2, int32_t max);
// The standing action of a direction 1..8 (8, 15, 14, 13, 12, 11, 10, 9);
// any other value unchanged.
int32_t DirToActionCode(int32_t direction);
int32_t GridDiagonalDirTo(int32_t col, int32_t row, int32_t col2, int32_t row2);
int32_t GridSideOf(int32_t col, int32_t row, int32_t col2, int32_t row2);
int32_t GridSideConeDir(int32_t col, int32_t row, int32_t col2, int32_t row2);
int32_t GridStraightDirTo(int32_t col, int32_t row, int32_t col2, int32_t row2, bool acceptTarget);

// ---- distances and areas
int32_t GridDistance(int32_t c1, int32_t r1, int32_t c2, int32_t r2);
bool GridDistanceInRange(int32_t col, int32_t row, int32_t col2, int32_t row2, int32_t min, int32_t max);
bool GridDistanceFrom3(int32_t col, int32_t row, int32_t col2, int32_t row2, int32_t range);
bool GridDiagonalArea(int32_t shape, int32_t col, int32_t row, int32_t targetCol, int32_t targetRow, int32_t range,
                      bool selfAllowed);

// What a skill's record says about its target area.
struct TSkillArea {
  uint8_t AreaKind = 0;
  uint8_t SelfTarget1 = 0;
  uint8_t SelfTarget2 = 0;
  uint8_t MinDistance = 0;
};
// The shape walks of area kinds 2, 4..8 and 10 belong to the fight field and
// are asked through its seam.
bool SkillTargetInArea(int32_t shape, int32_t userCol, int32_t userRow, int32_t targetCol, int32_t targetRow,
                       const TSkillArea& skill, int32_t range);
bool IsSkill60021Or60041(uint16_t skillId);

// ---- screen directions and sprite rows
int32_t ScreenFacing8(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t ScreenFacing16(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
struct TRowFrame {
  int32_t Row = 0;
  int32_t Frame = 0;
};
TRowFrame MotionRowForFacing(int32_t row, int32_t frame, int32_t facing);
int32_t DirToFacing16(int32_t d);
int32_t SecondFacingGroup(int32_t f);
int32_t ActionRowFacing(int32_t row);
int32_t ActionRowGroup(int32_t row);

// ---- small helpers kept with the grid
// Types outside 1..16 leave both outputs as they were.
void PosePairA(int32_t type, int32_t& row, int32_t& frame);
void PosePairB(int32_t type, int32_t& row, int32_t& frame);
int32_t MarkupFontCode(char character, bool afterOne);
int32_t OneLess(int32_t n);
bool IsBelow255(int32_t n);

}  // namespace world
