// The arena's size class from the shape of its grid and the view origin it
// fixes; a tutorial field on an unknown grid.
#include <array>
#include <vector>

#include "fighter_fixture.h"
#include "world/grid_geometry.h"

namespace fight_tests {
namespace {

// The corners of the three standard areas, in the order top, left, bottom, right.
const std::array<std::array<TPoint, 4>, 3> kCorners = {{
    {{{5, 4}, {2, 10}, {6, 18}, {9, 12}}},
    {{{6, 9}, {3, 15}, {7, 23}, {10, 17}}},
    {{{8, 13}, {5, 19}, {9, 27}, {12, 21}}},
}};

// SetUp empties the grid the base fixture made, so each test starts without an arena shape and
// adds only the cells it needs.
class ArenaSize : public FighterFixture {
 protected:
  void SetUp() override {
    FighterFixture::SetUp();
    Clear();
  }
  void Clear() {
    for (auto& column : Field().Grid.Cells)
      for (auto& cell : column) cell.Kind = fight::kCellNone;
  }
  // Every cell whose point lies inside the diamond of the class's corners.
  void FillArena(int32_t arenaClass) {
    // arenaClass counts from 1 and indexes kCorners unchecked, so only 1 to 3 may be passed.
    std::array<TPoint, 4> p{};
    for (size_t i = 0; i < 4; ++i)
      p[i] = world::GridCellToScreen(kCorners[arenaClass - 1][i].X, kCorners[arenaClass - 1][i].Y);
    for (int32_t col = 0; col < fight::kGridColumns; ++col)
      for (int32_t row = 0; row < fight::kGridRows; ++row) {
        const TPoint q = world::GridCellToScreen(col, row);
        bool inside = true;
        for (size_t i = 0; i < 4; ++i) {
          const TPoint a = p[i], b = p[(i + 1) % 4];
          // With the corners running top, left, bottom, right, the interior lies on the negative
          // side of each edge. A point on an edge gives 0 and stays inside, so the corner cells
          // themselves are filled too.
          const int64_t cross = int64_t{b.X - a.X} * (q.Y - a.Y) - int64_t{b.Y - a.Y} * (q.X - a.X);
          if (cross > 0) inside = false;
        }
        if (inside) Field().Grid.Cells[col][row].Kind = fight::kCellMove;
      }
  }
};

TEST_F(ArenaSize, EachStandardGridIsRecognisedAndFixesItsView) {
  struct Case {
    int32_t Class;
    TPoint View;
  };
  for (const Case& c : std::vector<Case>{{1, {50, -60}}, {2, {250, 20}}, {3, {450, 100}}}) {
    // Cells of the previous class would otherwise stay set and could make the grid match two
    // classes.
    Clear();
    FillArena(c.Class);
    for (uint8_t other = 1; other <= 3; ++other)
      EXPECT_EQ(Field().MatchesArena(other), other == c.Class) << "grid " << c.Class << " as " << int{other};
    // An unrecognised grid keeps its old class, so starting from 0 proves that the detection wrote
    // the value.
    Field().ArenaSize = 0;
    Field().DetectArenaSize();
    EXPECT_EQ(Field().ArenaSizeClass(), c.Class);
    TPoint view{7, 7};
    Field().ArenaViewOrigin(view.X, view.Y);
    EXPECT_EQ(view, c.View);
  }
}

// Only the eight corner cells are set, with the rest of the grid empty, and that already satisfies
// both matches. The asserts establish the tie before the detection settles it as 2.
TEST_F(ArenaSize, BothSmallAndMiddleShapesAreMiddle) {
  for (const int32_t c : {1, 2})
    for (const TPoint corner : kCorners[c - 1]) Field().Grid.Cells[corner.X][corner.Y].Kind = fight::kCellMove;
  ASSERT_TRUE(Field().MatchesArena(1));
  ASSERT_TRUE(Field().MatchesArena(2));
  Field().DetectArenaSize();
  EXPECT_EQ(Field().ArenaSize, 2);
}

TEST_F(ArenaSize, AnUnknownGridKeepsItsClassUnlessATutorialMakesItMiddle) {
  struct Case {
    uint8_t Tutorial;
    int32_t Width, Height;
    uint8_t Class;
  };
  // The grid stays empty here. Only the third row changes the class from 3 to 2: the first is no
  // tutorial, and the second is one whose ground is 832 wide instead of 800.
  for (const Case& c : std::vector<Case>{{0, 0, 0, 3}, {1, 832, 640, 3}, {1, 800, 640, 2}}) {
    Field().WideField = c.Tutorial;
    Field().Ground()->Layer1Width = c.Width;
    Field().Ground()->Layer1Height = c.Height;
    Field().ArenaSize = 3;
    Field().DetectArenaSize();
    EXPECT_EQ(Field().ArenaSize, c.Class) << c.Width;
  }
  Field().ArenaSize = 0;
  TPoint view{7, 8};
  Field().ArenaViewOrigin(view.X, view.Y);
  EXPECT_EQ(view, (TPoint{7, 8})) << "class 0 leaves the origin";
}

// DetectArenaSize reads WideField when it runs, so it has to run again after the flag changes. The
// expected origin is the one class 1 fixes.
TEST_F(ArenaSize, AWideFieldCentresOnItsArenasViewOrigin) {
  FillArena(1);
  fight::TFightHum& own = Add(6001, 6, 5, 10, 2);
  Field().DetectArenaSize();
  EXPECT_EQ(Field().CameraPreset, 0) << "an ordinary field keeps a free camera";
  Field().WideField = 1;
  Field().DetectArenaSize();
  ASSERT_EQ(Field().CameraPreset, 1);
  // The camera is zeroed so that the checked position can only come from CenterCameraOn.
  Field().CameraX = Field().CameraY = 0;
  Field().CenterCameraOn(1, own.Slot);
  EXPECT_EQ((TPoint{Field().CameraX, Field().CameraY}), (TPoint{50, -60}));
}

}  // namespace
}  // namespace fight_tests
