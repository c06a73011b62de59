/*
 * Does the arithmetic of a staggered grid: cells are 100 pixels wide, rows lie 25 pixels apart and
 * odd rows are shifted 50 pixels right. StepOnce holds the neighbour rules that stepping, line
 * searches and several area tests are built on, while GridDistance works from the screen points.
 * SkillTargetInArea picks a test by area kind and leaves some kinds to the fight service. The last
 * part turns facings into picture rows and small codes. Nothing is stored between calls.
 */
#include "world/grid_geometry.h"

#include <cstdlib>

#include "base/semantics.h"
#include "base/service.h"
#include "seams/fight.h"

namespace world {

namespace {

bool Odd(int32_t row) { return row % 2 != 0; }

// Directions run clockwise from 1, up. Up and down skip a row, as the row between is shifted; a
// diagonal changes the column on every second step only: right-down from (3, 4) goes to (3, 5),
// then (4, 6).
TPoint StepOnce(TPoint c, int32_t direction) {
  switch (direction) {
    case 1:
      return {c.X, c.Y - 2};
    case 5:
      return {c.X, c.Y + 2};
    case 3:
      return {c.X + 1, c.Y};
    case 7:
      return {c.X - 1, c.Y};
    case 2:
      return {Odd(c.Y) ? c.X + 1 : c.X, c.Y - 1};
    case 4:
      return {Odd(c.Y) ? c.X + 1 : c.X, c.Y + 1};
    case 8:
      return {Odd(c.Y) ? c.X : c.X - 1, c.Y - 1};
    case 6:
      return {Odd(c.Y) ? c.X : c.X - 1, c.Y + 1};
    default:
      return c;
  }
}

TPoint Steps(TPoint c, int32_t direction, int32_t n) {
  for (int32_t i = 0; i < n; ++i) c = StepOnce(c, direction);
  return c;
}

constexpr int32_t kT = 1, kRT = 2, kR = 3, kRB = 4, kB = 5, kLB = 6, kL = 7, kLT = 8;

// Facing 6 is neutral. The second % 8 follows an added 8 to lift negative results: f 2 with facing
// 0 gives -4, then 4.
int32_t Turn(int32_t f, int32_t facing) { return (((f + facing - 6) % 8) + 8) % 8; }

// Rows P and P + 1 serve the even facings in frames 0 to 3; the odd facings have their own rows in
// frames from 4 up.
struct DiagonalPair {
  int32_t P, DiagonalBase, FirstDiagonalRow;
};
// The pairs whose odd facings have rows of their own.
constexpr DiagonalPair kDiagonalPairs[] = {{16, 8, 8},   {26, 26, 26}, {30, 30, 30},
                                           {34, 34, 34}, {42, 40, 40}, {62, 62, 62}};
constexpr int32_t kEightFacingGroups[] = {0, 8, 18, 46, 54, 66};
constexpr int32_t kTwoFacingPairs[] = {28, 32, 36, 38, 40, 44, 64};

// For odd r only: r 5 gives row 42 in pair 42 and row 13 in pair 16.
int32_t DiagonalRow(const DiagonalPair& pair, int32_t r) {
  return pair.P == 16 ? 8 + r : pair.DiagonalBase + (r - 1) / 2;
}

}  // namespace

// The top-left corner of the cell's 100 by 50 box, not its centre: cell (1, 1) gives (0, 0).
TPoint GridCellToScreen(int32_t col, int32_t row) { return {col * 100 + (Odd(row) ? 50 : 0) - 150, row * 25 - 25}; }

// Cuts the plane into 100 by 50 boxes. The diamond inside a box is a cell of an even row; the four
// corners belong to odd-row neighbours. Point (-40, -20) falls in box column 1 with a 10 and b 5;
// 5 is below the edge value 20, so the cell is (0, -1).
TPoint GridScreenToCell(int32_t x, int32_t y) {
  const int32_t X = x + 150, Y = y + 25;
  const int32_t col = X / 100, band = Y / 50, a = X % 100, b = Y % 50;
  int32_t dc = 0, dr = 0;
  if (b <= 25 && a <= 50) {
    if (b < base::Round(-0.5 * a) + 25) dc = -1, dr = -1;
  } else if (b <= 25) {
    if (b < base::Round(0.5 * a - 25)) dr = -1;
  } else if (a <= 50) {
    if (b > base::Round(0.5 * a + 25)) dc = -1, dr = 1;
  } else if (b > base::Round(-0.5 * a) + 75) {
    dr = 1;
  }
  return {col + dc, band * 2 + dr};
}

std::string GridCellText(int32_t x, int32_t y) {
  // Appended, not "(" + ...: GCC 12 warns falsely about the prepend when optimising.
  std::string text = "(";
  text += std::to_string(x);
  text += ',';
  text += std::to_string(y);
  text += ") ";
  return text;
}

TPoint GridStepTXY(int32_t col, int32_t row, int32_t n) { return Steps({col, row}, kT, n); }
TPoint GridStepBXY(int32_t col, int32_t row, int32_t n) { return Steps({col, row}, kB, n); }
TPoint GridStepRXY(int32_t col, int32_t row, int32_t n) { return Steps({col, row}, kR, n); }
TPoint GridStepLXY(int32_t col, int32_t row, int32_t n) { return Steps({col, row}, kL, n); }
TPoint GridStepRTXY(int32_t col, int32_t row, int32_t n) { return Steps({col, row}, kRT, n); }
TPoint GridStepRBXY(int32_t col, int32_t row, int32_t n) { return Steps({col, row}, kRB, n); }
TPoint GridStepLTXY(int32_t col, int32_t row, int32_t n) { return Steps({col, row}, kLT, n); }
TPoint GridStepLBXY(int32_t col, int32_t row, int32_t n) { return Steps({col, row}, kLB, n); }
TPoint GridStepT(TPoint c, int32_t n) { return Steps(c, kT, n); }
TPoint GridStepB(TPoint c, int32_t n) { return Steps(c, kB, n); }
TPoint GridStepR(TPoint c, int32_t n) { return Steps(c, kR, n); }
TPoint GridStepL(TPoint c, int32_t n) { return Steps(c, kL, n); }
TPoint GridStepRT(TPoint c, int32_t n) { return Steps(c, kRT, n); }
TPoint GridStepRB(TPoint c, int32_t n) { return Steps(c, kRB, n); }
TPoint GridStepLT(TPoint c, int32_t n) { return Steps(c, kLT, n); }
TPoint GridStepLB(TPoint c, int32_t n) { return Steps(c, kLB, n); }

TPoint GridStepDir(int32_t col, int32_t row, int32_t n, int32_t direction) {
  if (direction < 1 || direction > 8) return {col, row};
  return Steps({col, row}, direction, n);
}

// Reaches in one sum what Steps does one by one, for n from 1 up: three steps RT from (3, 5) add 2
// columns and end at (5, 2). An unknown name gives (0, 0), whereas GridStepDir returns the start
// for an unknown direction.
TPoint GridStepByName(std::string_view name, TPoint c, int32_t n) {
  const bool odd = Odd(c.Y);
  const int32_t right = odd ? (n - 1) / 2 + 1 : n / 2;
  const int32_t left = odd ? n / 2 : (n - 1) / 2 + 1;
  if (name == "T") return {c.X, c.Y - 2 * n};
  if (name == "B") return {c.X, c.Y + 2 * n};
  if (name == "R") return {c.X + n, c.Y};
  if (name == "L") return {c.X - n, c.Y};
  if (name == "RT") return {c.X + right, c.Y - n};
  if (name == "RB") return {c.X + right, c.Y + n};
  if (name == "LT") return {c.X - left, c.Y - n};
  if (name == "LB") return {c.X - left, c.Y + n};
  return {0, 0};
}

bool GridStepHits(int32_t direction, int32_t n, int32_t targetCol, int32_t targetRow, int32_t startCol,
                  int32_t startRow) {
  return GridStepDir(startCol, startRow, n, direction) == TPoint{targetCol, targetRow};
}

bool GridCellsEqual(int32_t col, int32_t row, int32_t col2, int32_t row2) { return col == col2 && row == row2; }
bool GridCellsEqualPt(TPoint a, TPoint b) { return a == b; }

// 0 stands both for the same cell and for a target that no straight or diagonal line reaches
// within max steps.
int32_t GridLineDirTo(int32_t col, int32_t row, int32_t col2, int32_t row2, int32_t max) {
  if ((col == col2 && row == row2) || max <= 0) return 0;
  static constexpr int32_t kOrder[] = {kT, kB, kR, kL, kLT, kRT, kLB, kRB};
  for (int32_t n = 1; n <= max; ++n) {
    for (int32_t d : kOrder) {
      if (GridStepHits(d, n, col2, row2, col, row)) return d;
    }
  }
  return 0;
}

// Never 0: a target in the same row counts as up. Seen from an odd row the same column counts as
// left, since that row sits half a cell to the right; from an even row it counts as right.
int32_t GridDiagonalDirTo(int32_t col, int32_t row, int32_t col2, int32_t row2) {
  const bool up = row2 <= row;
  const bool right = Odd(row) ? col2 > col : !(col2 < col);
  if (up) return right ? kRT : kLT;
  return right ? kRB : kLB;
}

int32_t GridSideOf(int32_t col, int32_t row, int32_t col2, int32_t /*row2*/) {
  if (Odd(row)) return col < col2 ? kR : kL;
  return col2 >= col ? kR : kL;
}

// The cone opens two rows for each column. It is tried from the start and from its two diagonal
// neighbours on that side, which makes up for the row shift: (3, 4) to (4, 7) fails from the
// start, 3 > 2, but passes from (3, 5).
int32_t GridSideConeDir(int32_t col, int32_t row, int32_t col2, int32_t row2) {
  auto inCone = [&](TPoint c) { return std::abs(row2 - c.Y) <= 2 * std::abs(col2 - c.X); };
  const int32_t side = GridSideOf(col, row, col2, row2);
  const TPoint start{col, row};
  const int32_t upper = side == kR ? kRT : kLT, lower = side == kR ? kRB : kLB;
  if (inCone(start) || inCone(StepOnce(start, upper)) || inCone(StepOnce(start, lower))) return side;
  return 0;
}

// Walks diagonally towards the target until the target's quarter changes, which shows the straight
// direction to take. From (1, 1) to (5, 3) the walk right-down reaches (2, 3), finds the target
// right-up and answers 3, right. acceptTarget matters only when the walk lands on the target. The
// start cell itself gives 0 after all 50 steps.
int32_t GridStraightDirTo(int32_t col, int32_t row, int32_t col2, int32_t row2, bool acceptTarget) {
  const bool goRight = Odd(row) ? col < col2 : col2 >= col;
  const bool down = row2 >= row;
  const int32_t walk = goRight ? (down ? kRB : kRT) : (down ? kLB : kLT);
  TPoint cur{col, row};
  for (int32_t step = 0; step < 50; ++step) {
    cur = StepOnce(cur, walk);
    if (cur == TPoint{col2, row2}) return acceptTarget ? (goRight ? kR : kL) : 0;
    const int32_t d = GridDiagonalDirTo(cur.X, cur.Y, col2, row2);
    if (walk == kRB && d == kRT) return kR;
    if (walk == kRB && d == kLB) return kB;
    if (walk == kRT && d == kRB) return kR;
    if (walk == kRT && d == kLT) return kT;
    if (walk == kLB && d == kRB) return kB;
    if (walk == kLB && d == kLT) return kL;
    if (walk == kLT && d == kRT) return kT;
    if (walk == kLT && d == kLB) return kL;
  }
  return 0;
}

// Counts diagonal steps: a column sideways costs 2, a row costs 1. The mixed case takes the
// diagonal part q and adds the straight rest, so the result is the larger of dx / 50 and dy / 25.
// From (1, 1) to (4, 3), dx 300 and dy 50 give 2 + 4 = 6.
int32_t GridDistance(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  const TPoint p1 = GridCellToScreen(c1, r1), p2 = GridCellToScreen(c2, r2);
  const int32_t dx = std::abs(p1.X - p2.X), dy = std::abs(p1.Y - p2.Y);
  if (dx / 50 == dy / 25) return dy / 25;
  if (c1 == c2) return std::abs(r1 - r2);
  if (r1 == r2) return 2 * std::abs(c1 - c2);
  const TPoint q = (dx / 50 < dy / 25 && dx / 50 != 0) ? TPoint{dx, (dx / 50) * 25} : TPoint{(dy / 25) * 50, dy};
  auto part = [](int32_t a, int32_t b) { return a <= 0 ? b / 25 : a / 50; };
  return part(q.X, q.Y) + part(std::abs(dx - q.X), std::abs(dy - q.Y));
}

bool GridDistanceInRange(int32_t col, int32_t row, int32_t col2, int32_t row2, int32_t min, int32_t max) {
  const int32_t d = GridDistance(col, row, col2, row2);
  return min <= d && d <= max;
}

// Range 1 means distance 3 alone; range 0 matches nothing.
bool GridDistanceFrom3(int32_t col, int32_t row, int32_t col2, int32_t row2, int32_t range) {
  return GridDistanceInRange(col, row, col2, row2, 3, range + 2);
}

bool GridDiagonalArea(int32_t shape, int32_t col, int32_t row, int32_t targetCol, int32_t targetRow, int32_t range,
                      bool selfAllowed) {
  const TPoint centre{col, row}, target{targetCol, targetRow};
  if (shape <= 1) {
    if (selfAllowed && centre == target) return true;
    for (int32_t n = 1; n <= range; ++n) {
      for (int32_t d : {kRB, kRT, kLB, kLT}) {
        if (Steps(centre, d, n) == target) return true;
      }
    }
    return false;
  }
  if (range < 1) return false;
  // The wide shape walks a ring from its top point round all four sides and accepts just the three
  // middle cells of each side. That gives arms three cells wide along the diagonals, from 2 to
  // range + 1 steps out.
  for (int32_t i = 2; i <= range + 1; ++i) {
    TPoint cur = Steps(centre, kT, i);
    for (int32_t d : {kRB, kLB, kLT, kRT}) {
      for (int32_t s = 1; s <= 2 * i; ++s) {
        cur = StepOnce(cur, d);
        if (s >= i - 1 && s <= i + 1 && cur == target) return true;
      }
    }
  }
  return false;
}

namespace {

// Kind 0: u steps RT/LB and v steps RB/LT with 1 <= |u| + |v| <= range.
bool InDiagonalDiamond(TPoint user, TPoint target, int32_t range) {
  for (int32_t n = 1; n <= range; ++n) {
    for (int32_t d : {kRT, kLB, kRB, kLT}) {
      if (Steps(user, d, n) == target) return true;
    }
  }
  for (int32_t n = 1; n <= range; ++n) {
    for (int32_t first : {kRT, kLB}) {
      const TPoint from = Steps(user, first, n);
      // The limit keeps both legs together within range: range 2 gives 8 cells on the axes and 4
      // between.
      for (int32_t m = 1; m <= range - n; ++m) {
        if (Steps(from, kLT, m) == target || Steps(from, kRB, m) == target) return true;
      }
    }
  }
  return false;
}

}  // namespace

bool SkillTargetInArea(int32_t shape, int32_t userCol, int32_t userRow, int32_t targetCol, int32_t targetRow,
                       const TSkillArea& skill, int32_t range) {
  const bool own = userCol == targetCol && userRow == targetRow;
  const bool selfOk = skill.SelfTarget1 == 1 || skill.SelfTarget1 == 3 || skill.SelfTarget2 == 3;
  // Settled before the kind is looked at, so a skill allowed on its user passes here for every
  // kind.
  if (selfOk && own) return true;
  switch (skill.AreaKind) {
    case 0:
      return InDiagonalDiamond({userCol, userRow}, {targetCol, targetRow}, range);
    case 1:
      return GridDiagonalArea(shape, userCol, userRow, targetCol, targetRow, range, false);
    case 3:
      return GridDistanceFrom3(userCol, userRow, targetCol, targetRow, range);
    case 11:
      return GridDistanceInRange(userCol, userRow, targetCol, targetRow, skill.MinDistance, range);
    case 9: {
      const int32_t side = GridSideConeDir(userCol, userRow, targetCol, targetRow);
      // The cone test accepts its own start cell, hence the extra own check.
      return (side == kR || side == kL) && !own;
    }
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
      return base::Service<seams::Fight>().ShapeWalkHits(skill.AreaKind, {userCol, userRow}, range,
                                                         {targetCol, targetRow});
    default:
      return false;
  }
}

bool IsSkill60021Or60041(uint16_t skillId) { return skillId == 60021 || skillId == 60041; }

// Facings go counter-clockwise on the screen: 0 up, 2 left, 4 down, 6 right, odd codes between.
// Slopes 1 and 1/4 part them, so a difference of (-100, -50) is 1. Equal points give 0. The 64-bit
// differences keep the products by 4 from overflowing.
int32_t ScreenFacing8(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  if (dx == 0) return dy > 0 ? 4 : 0;
  if (dy == 0) return dx > 0 ? 6 : 2;
  if (dx + dy < 0 && dx - dy > 0) return 0;
  if (dx - dy <= 0 && dx - 4 * dy > 0) return 1;
  if (dx - 4 * dy <= 0 && dx + 4 * dy <= 0) return 2;
  if (dx + 4 * dy > 0 && dx + dy <= 0) return 3;
  if (dx + dy > 0 && dx - dy < 0) return 4;
  if (dx - dy >= 0 && dx - 4 * dy < 0) return 5;
  if (dx - 4 * dy >= 0 && dx + 4 * dy >= 0) return 6;
  if (dx + 4 * dy < 0 && dx + dy >= 0) return 7;
  return 6;
}

// Clockwise here, with 16 up, 4 right, 8 down and 12 left; equal points give 16. Tests come in
// pairs for opposite sectors: (100, -100) has 4X + 3Y > 0 and 3X + 4Y <= 0, which is 2.
int32_t ScreenFacing16(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t X = int64_t{x2} - x1, Y = int64_t{y2} - y1;
  if (X == 0) return Y > 0 ? 8 : 16;
  if (Y == 0) return X > 0 ? 4 : 12;
  if (4 * X - Y > 0 && 4 * X + Y <= 0) return 16;
  if (4 * X - Y < 0 && 4 * X + Y >= 0) return 8;
  if (4 * X + Y > 0 && 4 * X + 3 * Y <= 0) return 1;
  if (4 * X + Y < 0 && 4 * X + 3 * Y >= 0) return 9;
  if (4 * X + 3 * Y > 0 && 3 * X + 4 * Y <= 0) return 2;
  if (4 * X + 3 * Y < 0 && 3 * X + 4 * Y >= 0) return 10;
  if (3 * X + 4 * Y > 0 && X + 4 * Y <= 0) return 3;
  if (3 * X + 4 * Y < 0 && X + 4 * Y >= 0) return 11;
  if (X + 4 * Y > 0 && 4 * Y - X <= 0) return 4;
  if (X + 4 * Y < 0 && 4 * Y - X >= 0) return 12;
  if (4 * Y - X > 0 && 4 * Y - 3 * X <= 0) return 5;
  if (4 * Y - X < 0 && 4 * Y - 3 * X >= 0) return 13;
  if (4 * Y - 3 * X > 0 && 3 * Y - 4 * X <= 0) return 6;
  if (4 * Y - 3 * X < 0 && 3 * Y - 4 * X >= 0) return 14;
  if (3 * Y - 4 * X > 0 && Y - 4 * X <= 0) return 7;
  if (3 * Y - 4 * X < 0 && Y - 4 * X > 0) return 15;
  return 6;
}

// Finds the row and frame that show the same motion at another facing. One row number can belong
// to different motions below frame 4 and from 4 up, so the frame is checked first. Row 16, frame 2
// at facing 5 turns to the odd value 1 and becomes row 9, frame 6.
TRowFrame MotionRowForFacing(int32_t row, int32_t frame, int32_t facing) {
  if (frame >= 4) {
    if (row >= 0 && row <= 7) return {Turn(row, facing), frame};
    for (const DiagonalPair& pair : kDiagonalPairs) {
      const bool pair16 = pair.P == 16;
      const bool member = pair16 ? (row == 9 || row == 11 || row == 13 || row == 15)
                                 : (row >= pair.FirstDiagonalRow && row <= pair.FirstDiagonalRow + 3);
      if (!member) continue;
      // Recovers the odd facing from the row: row 28 in pair 26 is 5.
      const int32_t odd = pair16 ? row - 8 : 2 * (row - pair.FirstDiagonalRow) + 1;
      const int32_t r = Turn(odd, facing);
      if (r == 0 || r == 2) return {pair.P, frame - 4};
      if (r == 4 || r == 6) return {pair.P + 1, frame - 4};
      return {DiagonalRow(pair, r), frame};
    }
    return {row, frame};
  }
  for (int32_t start : kEightFacingGroups) {
    if (row >= start && row <= start + 7) return {start + Turn(row - start, facing), frame};
  }
  for (int32_t p : kTwoFacingPairs) {
    if (row != p && row != p + 1) continue;
    // The first row of a pair stands for facing 2, the second for 6.
    const int32_t r = Turn(row == p ? 2 : 6, facing);
    return {r < 4 ? p : p + 1, frame};
  }
  for (const DiagonalPair& pair : kDiagonalPairs) {
    if (row != pair.P && row != pair.P + 1) continue;
    const int32_t r = Turn(row == pair.P ? 2 : 6, facing);
    if (r == 0 || r == 2) return {pair.P, frame};
    if (r == 4 || r == 6) return {pair.P + 1, frame};
    // Pair 34 halves the frame: 0 to 3 become 4, 4, 5, 5.
    return {DiagonalRow(pair, r), pair.P == 34 ? frame / 2 + 4 : frame + 4};
  }
  return {row, frame};
}

// Gives 8 plus the code ScreenFacing8 uses: direction 3, right, becomes 14. Values outside 1 to 8
// pass through.
int32_t DirToFacing16(int32_t d) {
  static constexpr int32_t kMap[] = {0, 8, 15, 14, 13, 12, 11, 10, 9};
  return d >= 1 && d <= 8 ? kMap[d] : d;
}

int32_t SecondFacingGroup(int32_t f) { return f > 7 ? f : f + 8; }

int32_t ActionRowFacing(int32_t row) { return row >= 0 && row <= 87 ? row % 8 : 0; }
// Row 43 splits into group 40 and facing 3; rows past 87 give 0 for both.
int32_t ActionRowGroup(int32_t row) { return row >= 8 && row <= 87 ? row - row % 8 : 0; }

// A type outside 1 to 16 leaves row and frame as the caller set them. Type 7 gives row 8 here and
// row 23 in PosePairB.
void PosePairA(int32_t type, int32_t& row, int32_t& frame) {
  if (type == 1)
    row = 2, frame = 3;
  else if (type == 2)
    row = 2, frame = 2;
  else if (type == 3)
    row = 2, frame = 4;
  else if (type >= 4 && type <= 16)
    row = type + 1, frame = 0;
}

void PosePairB(int32_t type, int32_t& row, int32_t& frame) {
  if (type == 1)
    row = 3, frame = 3;
  else if (type == 2)
    row = 3, frame = 2;
  else if (type == 3)
    row = 3, frame = 4;
  else if (type >= 4 && type <= 16)
    row = type + 16, frame = 0;
}

// Numbers 2 to 16 map to the number + 7: "12", read at its second digit with afterOne set, gives
// 19. A character that is no such digit gives 8.
int32_t MarkupFontCode(char character, bool afterOne) {
  if (afterOne && character >= '0' && character <= '6') return 17 + (character - '0');
  if (character >= '2' && character <= '9') return 9 + (character - '2');
  return 8;
}

int32_t OneLess(int32_t n) { return n - 1; }
bool IsBelow255(int32_t n) { return n >= 0 && n < 255; }

int32_t DirToActionCode(int32_t direction) {
  static constexpr int32_t kActions[] = {0, 8, 15, 14, 13, 12, 11, 10, 9};
  return direction >= 1 && direction <= 8 ? kActions[direction] : direction;
}

}  // namespace world
