// The range shapes against their cell definitions from both row parities,
// the order of the walks where the test mode stops early, the effect shapes,
// and the chips of a chosen skill's areas pixel-exact.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "grid_fixture.h"

namespace fight_tests {
namespace {

// The ids alone carry no meaning: SkillAreas::SetUp loads the records that give each one its kind,
// range shape, effect kind and reach. The RangeShapes tests pass shape kinds directly and use none
// of them.
constexpr uint16_t kAreaShapesBasic = 10001, kRays = 12001, kNear = 12002, kBlast = 12003, kSupport = 12004;

// Builds the reference set by brute force from a predicate over offsets. Rows are staggered, so
// only offsets with an even dx + dy are cells: of the eight offsets around the centre, Max <= 1
// leaves the four diagonal ones. The centre itself is never part of a shape.
std::set<Offset> Expected(const std::function<bool(int32_t, int32_t)>& in) {
  std::set<Offset> cells;
  // The window of 14 must stay wider than the widest shape compared with it. A walk that reached
  // further would report offsets that this set cannot hold, and the comparison would fail.
  for (int32_t dy = -14; dy <= 14; ++dy)
    for (int32_t dx = -14; dx <= 14; ++dx)
      if ((dx + dy) % 2 == 0 && !(dx == 0 && dy == 0) && in(dx, dy)) cells.insert({dx, dy});
  return cells;
}

// One row of the definition table: the shape's kind and arguments, the number of distinct cells
// counted by hand, and a predicate that tells which offsets belong to the shape.
struct RangeCase {
  uint8_t Kind;
  int32_t N, Min, Size;
  size_t Count;  // distinct cells
  std::function<bool(int32_t, int32_t)> In;
};

// Max measures square rings and Sum measures diamond rings around the centre. The offset (1, 3)
// has Max 3 and Sum 4.
int32_t Max(int32_t dx, int32_t dy) { return std::max(std::abs(dx), std::abs(dy)); }
int32_t Sum(int32_t dx, int32_t dy) { return std::abs(dx) + std::abs(dy); }
// Within one step of a side middle (±i, ±i) of the ring |dx| + |dy| = 2i.
bool SideMiddle(int32_t dx, int32_t dy, int32_t from, int32_t to) {
  // The sum of a valid offset is even, so the halving is exact. For i = 2 the accepted |dx| are 1,
  // 2 and 3, which gives (1, 3), (2, 2) and (3, 1) in four sign combinations, 12 cells. For i = 1
  // the condition accepts the whole ring of 8.
  const int32_t i = Sum(dx, dy) / 2;
  return i >= from && i <= to && std::abs(std::abs(dx) - i) <= 1;
}

// Runs the shape walks on a started fight whose cells are floor, so that a shape is cut short only
// where a test itself changes the cells.
class RangeShapes : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    Start(StartBody());
    FloorEverywhere();
  }
  // Every cell the walk takes, in order.
  std::vector<TPoint> Walk(uint8_t kind, TPoint c, int32_t n, int32_t min = 0, int32_t size = 1) {
    std::vector<TPoint> cells;
    // The callback returns false so that the walk goes on to its end. Repeated cells are kept in
    // the list, because the order and the repeats are tested as well.
    auto take = [&](TPoint p) {
      cells.push_back(p);
      return false;
    };
    fight::WalkRangeShape(Field(), kind, c, n, min, size, take);
    return cells;
  }
};

// Compares each kind's walk with a predicate written independently of it. Where size is 3 the same
// kind can take other cells: kind 1 with n = 1 then gives the side middles of ring 2, the same 12
// cells as kind 7 with n = 1.
TEST_F(RangeShapes, EveryKindTakesTheCellsOfItsDefinitionFromEitherRow) {
  const std::vector<RangeCase> cases = {
      {0, 1, 0, 1, 4, [](int dx, int dy) { return Max(dx, dy) <= 1; }},
      {0, 2, 0, 1, 12, [](int dx, int dy) { return Max(dx, dy) <= 2; }},
      {1, 3, 0, 1, 12, [](int dx, int dy) { return std::abs(dx) == std::abs(dy) && Max(dx, dy) <= 3; }},
      {1, 1, 0, 3, 12, [](int dx, int dy) { return SideMiddle(dx, dy, 2, 2); }},
      {2, 1, 0, 1, 8, [](int dx, int dy) { return Sum(dx, dy) == 2; }},
      {2, 3, 0, 1, 48, [](int dx, int dy) { return Sum(dx, dy) <= 6; }},
      {3, 1, 0, 1, 12, [](int dx, int dy) { return Max(dx, dy) == 3; }},
      {3, 2, 0, 1, 28, [](int dx, int dy) { return Max(dx, dy) >= 3 && Max(dx, dy) <= 4; }},
      {4, 1, 0, 1, 16, [](int dx, int dy) { return Sum(dx, dy) == 4; }},
      {5, 2, 0, 1, 12,
       [](int dx, int dy) {
         // Straight up and down the offsets go in steps of two rows, (0, 2) and (0, 4), which
         // gives 4 cells. The diagonals up to 2 add 8 more, together 12.
         return (dx == 0 && dy % 2 == 0 && std::abs(dy) <= 4) ||
                (std::abs(dx) == std::abs(dy) && std::abs(dx) <= 2 && dx != 0 && (dy < 0 || dy > 0));
       }},
      {6, 1, 0, 1, 4, [](int dx, int dy) { return Sum(dx, dy) == 2 && dx % 2 == 0 && dy % 2 == 0; }},
      {6, 2, 0, 1, 12, [](int dx, int dy) { return Sum(dx, dy) <= 4 && dx % 2 == 0 && dy % 2 == 0; }},
      {7, 1, 0, 1, 12, [](int dx, int dy) { return SideMiddle(dx, dy, 2, 2); }},
      {7, 2, 0, 1, 24, [](int dx, int dy) { return SideMiddle(dx, dy, 2, 3); }},
      {8, 1, 0, 1, 8, [](int dx, int dy) { return SideMiddle(dx, dy, 1, 1); }},
      {8, 2, 0, 1, 20, [](int dx, int dy) { return SideMiddle(dx, dy, 1, 2); }},
      {10, 2, 0, 1, 16,
       [](int dx, int dy) {
         // a steps LT / RT then b steps LB / RB, a, b in 0..2
         for (int a = 0; a <= 2; ++a)
           for (int b = 0; b <= 2; ++b)
             if ((dx == -a - b || dx == a + b) && dy == b - a) return true;
         // Reached when no pair (a, b) fits. The nine pairs less the centre make 8 offsets, and
         // their mirror images to the other side make 16.
         return false;
       }},
      {11, 3, 2, 1, 20, [](int dx, int dy) { return Max(dx, dy) >= 2 && Max(dx, dy) <= 3; }},
      {11, 2, 0, 1, 12, [](int dx, int dy) { return Max(dx, dy) <= 2; }},
  };
  // Both row parities are needed because a step changes the column differently in each:
  // right-bottom of (20, 40) is (20, 41), but right-bottom of (20, 41) is (21, 42). A shape that
  // is right from one row could be skewed from the other.
  for (const TPoint centre : {TPoint{20, 40}, TPoint{20, 41}}) {
    for (const RangeCase& c : cases) {
      SCOPED_TRACE("kind " + std::to_string(c.Kind) + " n " + std::to_string(c.N) + " row " + std::to_string(centre.Y));
      std::set<Offset> got;
      for (TPoint p : Walk(c.Kind, centre, c.N, c.Min, c.Size)) got.insert(OffsetOf(centre, p));
      // The count is checked apart from the set, so a slip in a predicate shows up even if the
      // walk makes the same one. Cells that a walk takes twice count once here.
      EXPECT_EQ(got.size(), c.Count);
      EXPECT_EQ(got, Expected(c.In));
    }
  }
}

// RangeShapeHolds answers from the offset alone, without walking. This test keeps it in step with
// WalkRangeShape: a change to one of them needs the same change in the other.
TEST_F(RangeShapes, TheRangeTestAnswersForTheCellsTheWalksTake) {
  for (const TPoint centre : {TPoint{20, 40}, TPoint{21, 41}}) {
    // Kind 9 is left out because its wedges run to the edge of the field cells, so n does not
    // bound them and an offset alone cannot describe them.
    for (uint8_t kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11}) {
      for (int32_t n = 1; n <= 4; ++n) {
        for (int32_t size : {1, 3}) {
          // Kind 11 is given a minimum here. At n = 1 that minimum lies above n, so the walk and
          // the test must agree on crossed bounds too.
          const int32_t min = kind == 11 ? 2 : 0;
          std::set<Offset> walked;
          for (TPoint p : Walk(kind, centre, n, min, size)) walked.insert(OffsetOf(centre, p));
          const std::set<Offset> held = Expected([&](int32_t dx, int32_t dy) {
            return fight::RangeShapeHolds(kind, {dx, dy}, n, min, size);
          });
          EXPECT_EQ(walked, held) << "kind " << int(kind) << " n " << n << " size " << size;
        }
      }
    }
  }
}

// Where a search ends at its first match, the order of the walk decides which cell wins. The
// sequences here are therefore part of the behaviour, and reordering a walk changes results even
// if its set of cells stays the same.
TEST_F(RangeShapes, TheTestModeStopsAtTheFirstMatchInTheWalksOrder) {
  const TPoint c{20, 40};
  // Kind 0 takes RT, LB, RB, LT of each ring before the cells between them.
  std::vector<Offset> first;
  for (TPoint p : Walk(0, c, 2)) first.push_back(OffsetOf(c, p));
  EXPECT_EQ(std::vector<Offset>(first.begin(), first.begin() + 8),
            (std::vector<Offset>{{1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {0, -2}, {2, 0}, {-2, 0}, {0, 2}}));
  // Kind 2 starts each ring at its top and goes right-bottom; kind 3 at its
  // left-top corner going right.
  EXPECT_EQ(OffsetOf(c, Walk(2, c, 1).front()), (Offset{0, -2}));
  EXPECT_EQ(OffsetOf(c, Walk(2, c, 1)[1]), (Offset{1, -1}));
  EXPECT_EQ(OffsetOf(c, Walk(3, c, 1).front()), (Offset{-3, -3}));
  EXPECT_EQ(OffsetOf(c, Walk(3, c, 1)[1]), (Offset{-1, -3}));
  // Kind 8's first ring takes the four corners twice.
  EXPECT_EQ(Walk(8, c, 1).size(), 12u);

  fight::TFightField& f = Field();
  // The first argument is the shape kind and the second selects the test mode. Kind 4 is a single
  // hollow ring, |dx| + |dy| = 4 for n = 1. With n = 2 it holds (3, 3), whose sum is 6, but not
  // (1, 1), whose sum is 2.
  EXPECT_TRUE(f.RangeShape(4, 1, c, 2, CellAt(c, {3, 3})));
  EXPECT_FALSE(f.RangeShape(4, 1, c, 2, CellAt(c, {1, 1})));
  EXPECT_FALSE(f.RangeShape(6, 1, c, 3, CellAt(c, {1, 1}))) << "kind 6 takes only even offsets";
}

TEST_F(RangeShapes, TheWedgesRunToTheEdgeOfTheFieldCells) {
  fight::TFightField& f = Field();
  // Only a band of rows 34..46 is part of the field.
  for (int32_t c = 0; c < fight::kGridColumns; ++c)
    for (int32_t r = 0; r < fight::kGridRows; ++r) f.Grid.Cells[c][r].Kind = r >= 34 && r <= 46 ? 1 : 0;
  const TPoint c{20, 40};
  // The n of 1 does not limit the wedges: they go on until the cells stop being part of the field,
  // which is why the band of rows was cut out first.
  const std::vector<TPoint> cells = Walk(9, c, 1);
  ASSERT_FALSE(cells.empty());
  for (TPoint p : cells) {
    EXPECT_TRUE(f.Grid.IsFieldCell(p.X, p.Y));
    EXPECT_NE(p, c);
  }
  // From c itself the left wedge walks LB to the band's bottom: rows 41..46.
  EXPECT_EQ(OffsetOf(c, cells[0]), (Offset{-1, 1}));
  // Counts the cells below the centre on the left-bottom diagonal, where dx = -dy: (-1, 1) to (-6,
  // 6). A walk that left the band or took one of these cells twice would give more than 6.
  EXPECT_EQ(std::count_if(cells.begin(), cells.end(),
                          [&](TPoint p) { return OffsetOf(c, p).first == -OffsetOf(c, p).second + 0 && p.Y > 40; }),
            6);
  // A cell straight to the side lies in a wedge, while the centre does not, in agreement with the
  // walk above.
  EXPECT_TRUE(f.InSideWedges(c, CellAt(c, {6, 0})));
  EXPECT_FALSE(f.InSideWedges(c, c));
}

// ---- the field's tests and chips

class SkillAreas : public GridFixture {
 protected:
  // Gives every chip picture a colour of its own and places one fighter at (3, 6), so that the
  // tests can read from the surface which chip was drawn on which cell.
  void SetUp() override {
    GridFixture::SetUp();
    WriteChips({{"Escape", kEscape},
                {"Escape_2", kEscape2},
                {"EnemyEnter", kEnemy},
                {"EnemyEnter_2", kEnemy2},
                {"MeEnter", kMe},
                {"MeEnter_2", kMe2},
                {"move", kMove},
                {"CenterEnter", kCentre}});
    // In each record the second value is the skill's kind, the fourth the range shape, the fifth
    // the effect kind, and the last two the minimum and maximum range. So kNear has shape 11 with
    // a range of 0 to 2, and kRays has effect 99 with a range of 2.
    LoadSkills({{kSupport, 1, 0, 0, 0, 0, 1},
                {kAreaShapesBasic, 0, 0, 0, 0, 0, 1},
                {kRays, 0, 0, 0, 99, 0, 2},
                {kNear, 0, 0, 11, 0, 0, 2},
                {kBlast, 0, 0, 0, 1, 0, 1}});
    Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1)}));
    FloorEverywhere();
    // Drawn looks up cells by their plain grid position without adding a camera offset, so its
    // answers hold only while the camera stands at 0, 0.
    Field().CameraX = Field().CameraY = 0;
  }
  // The chip drawn at each cell of the visible rows, by its colour's name.
  std::map<std::pair<int, int>, std::string> Drawn() {
    std::map<std::pair<int, int>, std::string> out;
    // Only rows 1 to 10 and columns 1 to 5 are read. A chip outside them does not appear in the
    // result, so expected maps must be limited to the same cells.
    for (int32_t r = 1; r <= 10; ++r) {
      for (int32_t c = 1; c <= 5; ++c) {
        const TPoint p = world::GridCellToScreen(c, r);
        if (p.X < 0 || p.Y < 0 || p.X + 4 > surface.Width() || p.Y + 4 > surface.Height()) continue;
        // One pixel just inside the chip's corner identifies it. A cleared pixel matches no
        // colour, so a cell without a chip gets no entry.
        const uint16_t v = surface.Pixels()[(p.Y + 1) * surface.Width() + p.X + 1];
        for (const auto& [name, colour] : Colours())
          if (v == testkit::Pack565(colour)) out[{c, r}] = name;
      }
    }
    return out;
  }
  static std::vector<std::pair<std::string, testkit::BmpColor>> Colours() {
    return {{"Escape", kEscape}, {"Escape_2", kEscape2}, {"EnemyEnter", kEnemy}, {"EnemyEnter_2", kEnemy2},
            {"MeEnter", kMe},    {"MeEnter_2", kMe2},    {"move", kMove},        {"CenterEnter", kCentre}};
  }
  // Has to run before each drawing that is checked, otherwise chips from the previous call would
  // still be read as drawn.
  void Clear() { std::fill(surface.Pixels(), surface.Pixels() + surface.Width() * surface.Height(), 0); }
  uint8_t Own() { return SlotAt(kOwnCol, kOwnRow); }

  static constexpr uint8_t kOwnCol = 3, kOwnRow = 6;
  // The colours must stay distinct after packing to 565, or two chips would be read under one
  // name.
  static constexpr testkit::BmpColor kEscape{248, 0, 0}, kEscape2{0, 248, 0}, kEnemy{0, 0, 248}, kEnemy2{248, 248, 0},
      kMe{0, 248, 248}, kMe2{248, 0, 248}, kMove{120, 120, 8}, kCentre{8, 120, 120};
};

TEST_F(SkillAreas, TheBasicAttackShowsItsRangeAsEscapeChipsAndItsTargetAsEnemyEnter) {
  fight::TFightField& f = Field();
  ASSERT_NE(Own(), 0);
  // The cell left-bottom of the fighter is no part of the field.
  f.Grid.Cells[2][7].Kind = fight::kCellNone;
  Clear();
  // The pointer is on (3, 5), the right-top neighbour. Of the four cells in a range of 1, this one
  // shows the target chip, (2, 5) and (3, 7) show the range chip, and (2, 7) is missing because it
  // was removed from the field. Odd rows use the pictures with the _2 ending.
  f.ShowSkillAreas(Own(), kAreaShapesBasic, {3, 5});
  const std::map<std::pair<int, int>, std::string> expected = {
      {{3, 5}, "EnemyEnter_2"}, {{2, 5}, "Escape_2"}, {{3, 7}, "Escape_2"}};
  EXPECT_EQ(Drawn(), expected);
}

TEST_F(SkillAreas, TheRaysOfEffect99AreDrawnWhenThePointerIsOutOfRange) {
  fight::TFightField& f = Field();
  Clear();
  // Far above: out of the range of 2, the upper quarter's rays RT and LT.
  f.ShowSkillAreas(Own(), kRays, {3, 0});
  const auto drawn = Drawn();
  // From (3, 6) these offsets are the cells (3, 5), (4, 4), (2, 5) and (2, 4), so both the even
  // and the odd chip picture occur.
  for (Offset o : {Offset{1, -1}, Offset{2, -2}, Offset{-1, -1}, Offset{-2, -2}}) {
    const TPoint cell = CellAt({kOwnCol, kOwnRow}, o);
    // The lookup with at throws when a cell has no chip, so a gap in a ray fails the test as well
    // as a wrong chip does.
    EXPECT_EQ(drawn.at({cell.X, cell.Y}), cell.Y % 2 ? "EnemyEnter_2" : "EnemyEnter");
  }
  // An effect of kind 1 out of range marks nothing but the range.
  Clear();
  f.ShowSkillAreas(Own(), kBlast, {3, 0});
  for (const auto& [cell, name] : Drawn())
    EXPECT_TRUE(name == "Escape" || name == "Escape_2") << cell.first << "," << cell.second;
}

TEST_F(SkillAreas, AMinimumRangeOfZeroLetsTheOwnCellPassWithoutMarkingIt) {
  fight::TFightField& f = Field();
  const TPoint own{kOwnCol, kOwnRow};
  // The own cell passes because the minimum is 0. The other two lie on either side of the maximum:
  // (2, 2) is at distance 2 and (3, 3) at distance 3.
  EXPECT_TRUE(f.SkillTargetInArea(1, own, 2, kNear, own));
  EXPECT_TRUE(f.SkillTargetInArea(1, own, 2, kNear, CellAt(own, {2, 2})));
  EXPECT_FALSE(f.SkillTargetInArea(1, own, 2, kNear, CellAt(own, {3, 3})));
  Clear();
  f.ShowSkillAreas(Own(), kNear, {0, 0});
  EXPECT_EQ(Drawn().count({kOwnCol, kOwnRow}), 0u);
  // Two rows up in the same column is the offset (0, -2), which is within the range of 2. It
  // proves that chips were drawn at all, so the missing chip on the own cell means something.
  EXPECT_EQ(Drawn().count({kOwnCol, kOwnRow - 2}), 1u);
}

// ---- the overlays the frame draws over the chips

TEST_F(SkillAreas, TheMoveAreaShowsTheReachableCellsOnlyWhileTheMoveRangeShows) {
  fight::TFightField& f = Field();
  f.CurrentSlot = Own();
  fight::TFightHum& own = *f.Fighter(Own());
  own.BuildMoveRange(0, 0, 0, 1);
  Clear();
  f.ShowMoveArea();
  const auto drawn = Drawn();
  // Without this check the loop below would pass on an empty map, and the later cases could not
  // show that their change is what removes the chips.
  ASSERT_FALSE(drawn.empty());
  for (const auto& [cell, name] : drawn) {
    EXPECT_EQ(name, cell.second % 2 ? "MeEnter_2" : "MeEnter") << cell.first << "," << cell.second;
    EXPECT_TRUE(own.CanMoveTo({cell.first, cell.second})) << cell.first << "," << cell.second;
  }
  struct Case {
    const char* Name;
    std::function<void()> Change;
  };
  const std::vector<Case> cases = {
      {"a fixed layout", [&] { f.FixedLayout = 1; }},
      {"the range hidden", [&] { own.MoveRangeShown = 0; }},
      {"no current fighter", [&] { f.CurrentSlot = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Everything the cases touch is restored first, so each case differs from the working state in
    // one condition only.
    f.FixedLayout = 0;
    own.MoveRangeShown = 1;
    f.CurrentSlot = Own();
    c.Change();
    Clear();
    f.ShowMoveArea();
    EXPECT_TRUE(Drawn().empty());
  }
}

TEST_F(SkillAreas, TheChosenSkillShowsItsAreasUntilTheFighterIsCommanded) {
  fight::TFightField& f = Field();
  f.CurrentSlot = Own();
  fight::TFightHum& own = *f.Fighter(Own());
  own.ChosenSkill = kAreaShapesBasic;
  Clear();
  // Drawing the areas directly gives the reference picture. ShowChosenSkillAreas must match it,
  // and so has to use the chosen skill and the cell under the pointer.
  f.ShowSkillAreas(Own(), kAreaShapesBasic, f.PointerCell());
  const auto expected = Drawn();
  ASSERT_FALSE(expected.empty());
  Clear();
  f.ShowChosenSkillAreas();
  EXPECT_EQ(Drawn(), expected);
  struct Case {
    const char* Name;
    std::function<void()> Change;
  };
  const std::vector<Case> cases = {
      {"commanded", [&] { own.Commanded = 1; }},
      {"the target lock armed", [&] { f.Manager().LockMode = 1; }},
      {"an item command", [&] { own.ChosenSkill = 60021; }},
      {"the move range showing", [&] { own.MoveRangeShown = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    own.Commanded = 0;
    own.ChosenSkill = kAreaShapesBasic;
    own.MoveRangeShown = 0;
    f.Manager().LockMode = 0;
    c.Change();
    Clear();
    f.ShowChosenSkillAreas();
    EXPECT_TRUE(Drawn().empty());
  }
}

// A chosen target shows the basic attack's areas while the basic-attack flag
// is set, and that flag keeps the move area away.
TEST_F(SkillAreas, AChosenTargetShowsTheBasicAttacksAreasWhileTheFlagIsSet) {
  fight::TFightField& f = Field();
  f.CurrentSlot = Own();
  fight::TFightHum& own = *f.Fighter(Own());
  // No skill is chosen, so the areas drawn below can come only from the chosen target together
  // with the basic-attack flag.
  own.ChosenSkill = 0;
  Clear();
  f.ShowSkillAreas(Own(), kAreaShapesBasic, f.PointerCell());
  const auto expected = Drawn();
  ASSERT_FALSE(expected.empty());
  own.ChosenTarget = 2, own.BasicAttack = 1;
  Clear();
  f.ShowAttackAreas();
  EXPECT_EQ(Drawn(), expected);
  struct Case {
    const char* Name;
    std::function<void()> Change;
  };
  const std::vector<Case> cases = {
      {"no chosen target", [&] { own.ChosenTarget = 0; }},
      {"the flag clear: 60021, which no skill record holds", [&] { own.BasicAttack = 0; }},
      {"commanded", [&] { own.Commanded = 1; }},
      {"the target lock armed", [&] { f.Manager().LockMode = 1; }},
      {"the move range showing", [&] { own.MoveRangeShown = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    own.ChosenTarget = 2, own.BasicAttack = 1, own.Commanded = 0, own.MoveRangeShown = 0;
    f.Manager().LockMode = 0;
    c.Change();
    Clear();
    f.ShowAttackAreas();
    EXPECT_TRUE(Drawn().empty());
  }
  own.Commanded = 0;
  // The same call made the move area visible in the move-area test, so the empty result here comes
  // from the basic-attack flag and not from a missing range.
  own.BuildMoveRange(0, 0, 0, 1);
  own.BasicAttack = 1;
  Clear();
  f.ShowMoveArea();
  EXPECT_TRUE(Drawn().empty()) << "no move area while the basic attack is chosen";
}

// While the commanded fighter's skill points at a target in reach, the reach
// test leaves its mark kind on each fighter the skill would strike (2 for an
// attack, 4 for a support), and the grid marks their cells under them; the
// commanded fighter's own cells are marked with kind 1. The fighters' tick
// clears the kinds every frame.
TEST_F(SkillAreas, TheCommandedFighterAndWhatItsSkillWouldStrikeAreMarkedUnderTheirCells) {
  // The enemy and the friend each stand one step from the fighter, within the range of both skills
  // used. The cell (2, 9) is at offset (-1, 3), out of that range, so its fighter stays unmarked
  // until the test marks it by hand.
  const TPoint own{kOwnCol, kOwnRow}, enemy{3, 7}, friendCell{3, 5}, big{2, 9};
  Start(StartBody({Record(2, kOwnId, own.X, own.Y, 1), Record(6, 7001, enemy.X, enemy.Y, 2),
                   Record(4, 3001, friendCell.X, friendCell.Y, 1), Record(6, 7002, big.X, big.Y, 2)}));
  FloorEverywhere();
  fight::TFightField& f = Field();
  f.CameraX = f.CameraY = 0;
  f.CurrentSlot = Own();
  f.CommandTimeLeft = 20;
  f.CommandPhase = 1;
  fight::TFightHum& me = *f.Fighter(Own());
  // Moves the pointer to a cell through its screen position, so the field has to find the cell
  // under the pointer itself.
  const auto point = [&](TPoint cell) {
    const TPoint p = f.CellScreenPoint(cell.X, cell.Y);
    world.Pointer = f.ScreenOf(p.X, p.Y);
  };
  const auto marks = [&] {
    Clear();
    f.DrawCurrentAreaMarks();
    f.DrawAutoAreaMarks();
    return Drawn();
  };
  me.ChosenSkill = kAreaShapesBasic;
  point(enemy);
  // This call does two things: it sets CurrentHasTarget, and it leaves the mark kinds that the
  // drawing in marks reads afterwards.
  f.UpdateCurrentTargetFlag();
  ASSERT_EQ(f.CurrentHasTarget, 1);
  EXPECT_EQ(f.Fighter(SlotAt(enemy.X, enemy.Y))->AutoMarkKind, 2);
  using Cells = std::map<std::pair<int, int>, std::string>;
  EXPECT_EQ(marks(), (Cells{{{3, 6}, "move"}, {{3, 7}, "MeEnter_2"}}));

  me.ChosenSkill = kSupport;
  point(friendCell);
  // The tick must come before the reach test. In the other order it would wipe the friend's new
  // mark, and without it the enemy's old mark would still be drawn.
  f.TickFighters();
  f.UpdateCurrentTargetFlag();
  EXPECT_EQ(f.Fighter(SlotAt(enemy.X, enemy.Y))->AutoMarkKind, 0) << "the tick cleared the last frame's mark";
  // The move and CenterEnter chips have one picture for both parities: row 5 is odd, yet its chip
  // has no _2 ending.
  EXPECT_EQ(marks(), (Cells{{{3, 6}, "move"}, {{3, 5}, "CenterEnter"}}));

  // A fighter of size 3 is marked on its whole footprint.
  f.TickFighters();
  fight::TFightHum& giant = *f.Fighter(SlotAt(big.X, big.Y));
  giant.BodySize = 3;
  // Set by hand after the tick, since a tick would clear it again.
  giant.AutoMarkKind = 2;
  Cells expected{{{3, 6}, "move"}};
  // Takes the footprint from the grid's own body rule and keeps only the cells that Drawn can
  // read.
  fight::TBattleGrid::EachBodyCell(3, big.X, big.Y, [&](TPoint p) {
    if (p.X >= 1 && p.X <= 5 && p.Y >= 1 && p.Y <= 10) expected[{p.X, p.Y}] = p.Y % 2 ? "MeEnter_2" : "MeEnter";
  });
  EXPECT_EQ(marks(), expected);
  // No tick follows, so this mark has to be cleared here, or the cases below would still find the
  // giant's cells drawn.
  giant.AutoMarkKind = 0;

  struct Case {
    const char* What;
    std::function<void()> Change;
  };
  const Case cases[] = {
      {"commanded", [&] { me.Commanded = 1; }},
      {"the countdown stopped", [&] { f.CommandTimeLeft = 255; }},
      {"no current fighter", [&] { f.CurrentSlot = 0; }},
      {"the other side's turn", [&] { f.TurnSide = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    me.Commanded = 0;
    f.CommandTimeLeft = 20;
    f.CurrentSlot = Own();
    f.TurnSide = 0;
    c.Change();
    EXPECT_TRUE(marks().empty());
  }
  // A walking fighter's marks wait for its arrival.
  f.CurrentSlot = Own();
  f.TurnSide = 0;
  // A commanded fighter loses the chip on its own cell, so from here on only the enemy's mark
  // could be drawn.
  me.Commanded = 1;
  f.Fighter(SlotAt(enemy.X, enemy.Y))->AutoMarkKind = 2;
  // The mark kind remains set while the fighter walks and only its drawing is held back, so the
  // same mark appears as soon as Walking is cleared.
  me.Walking = 1;
  EXPECT_TRUE(marks().empty());
  me.Walking = 0;
  EXPECT_EQ(marks(), (Cells{{{3, 7}, "MeEnter_2"}}));
}

TEST_F(SkillAreas, AWinConditionsZoneIsMarkedFromItsCorner) {
  fight::TFightField& f = Field();
  fight::TFightField::TJudgeCdn zone;
  zone.Kind = 2;
  zone.ZoneX = 2, zone.ZoneY = 4, zone.ZoneRows = 1, zone.ZoneCols = 2;
  // Conditions are counted from 1, so a count of 1 makes index 1 the only record in use.
  f.Conditions[1] = zone;
  f.ConditionCount = 1;
  Clear();
  f.ShowWinZones();
  // ZoneCols runs right-bottom from the corner: two columns from (2, 4) cover (2, 4) and (2, 5),
  // an even and an odd row, hence the two chip pictures.
  const TPoint second = world::GridStepRB({2, 4}, 1);
  const std::map<std::pair<int, int>, std::string> expected = {
      {{2, 4}, "EnemyEnter"}, {{second.X, second.Y}, second.Y % 2 ? "EnemyEnter_2" : "EnemyEnter"}};
  EXPECT_EQ(Drawn(), expected);
  f.Conditions[1].ZoneCols = 0;
  Clear();
  f.ShowWinZones();
  EXPECT_TRUE(Drawn().empty()) << "a record without a zone marks nothing";
}

}  // namespace
}  // namespace fight_tests
