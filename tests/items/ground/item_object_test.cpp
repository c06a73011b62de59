// The scene's item objects and the drag item's own drawing: the sparkle's
// cycle, the hover highlight, the furniture slices and the placement preview
// of a stackable floor piece.
#include "items/slots/drag_item.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "item_widgets_fixture.h"
#include "items/slots/item_image.h"
#include "seams/housing_room.h"

namespace items {
namespace {

using testkit::Rgb565;

constexpr uint16_t kPicture = Rgb565(4, 30, 12);
constexpr uint16_t Blink(int frame) { return Rgb565(static_cast<uint16_t>(frame + 10), 50, 3); }

class ItemObjectTest : public ItemWidgetsFixture {
 protected:
  void SetUp() override {
    testkit::SyntheticPicture strip{32, 32 * 11, {}};
    for (int y = 0; y < 32 * 11; ++y)
      for (int x = 0; x < 32; ++x) strip.Pixels.push_back(Blink(y / 32));
    h.AddPicture("blink", strip);
    h.AddSolid("7001", 40, 40, kPicture);
  }
};

TEST_F(ItemObjectTest, TheSparkleShowsFramesZeroToTenThenNinetyPlainFrames) {
  TQo_itemObject object;
  EXPECT_LT(object.BlinkPhase, 100);
  object.Setup("7001", 20, 30, 40, 40, 0, 0, 0);
  object.BlinkPhase = 0;
  std::vector<uint16_t> seen;
  for (int frame = 0; frame < 102; ++frame) {
    h.Main.Fill(0);
    object.Paint();
    seen.push_back(h.Main.At(20, 30));
  }
  for (int frame = 0; frame < 102; ++frame) {
    const int phase = frame % 101;
    EXPECT_EQ(seen[static_cast<size_t>(frame)], phase < 11 ? Blink(phase) : kPicture) << "frame " << frame;
  }
  EXPECT_EQ(h.Main.At(52, 30), kPicture);  // the sparkle is 32 x 32
  object.BlinkPhase = 100;
  object.Paint();
  EXPECT_EQ(object.BlinkPhase, 0);
}

TEST_F(ItemObjectTest, AnUnknownPictureFallsBackTo1000AndTheHoverAddsTheHighlight) {
  h.AddSolid("1000", 8, 8, Rgb565(10, 20, 10));
  TQo_itemObject object;
  object.Setup("nothing", 20, 30, 8, 8, 0, 0, 0);
  EXPECT_EQ(object.PicIndex, h.Pictures().GetPicIndex("1000"));
  object.BlinkPhase = 50;
  h.Device.SetMousePos(22, 32);
  object.FramePass(h.Device);
  EXPECT_EQ(h.Device.FStopObject, &object);
  EXPECT_EQ(object.MouseOver, 1);
  EXPECT_NE(h.Main.At(22, 32), Rgb565(10, 20, 10));  // drawn again additively
  object.Visible = 0;
  h.Device.ClearHover();
  object.FramePass(h.Device);
  EXPECT_EQ(h.Device.FStopObject, nullptr);
}

TEST_F(ItemObjectTest, FurnitureSlicesByFootprintCell) {
  struct Case {
    int32_t id, column, row, left, width;
  };
  const Case cases[] = {{1, 1, 1, 120, 60}, {1, 2, 1, 180, 30},    {1, 1, 2, 90, 30}, {1, 2, 2, 120, 30},
                        {1, 3, 1, 210, 30}, {37202, 1, 3, 30, 60}, {1, 1, 3, 60, 30}};
  for (const Case& c : cases) {
    const TSlice s = FurnitureSlice(c.id, c.column, c.row);
    EXPECT_EQ(std::make_tuple(s.Left, s.Width), std::make_tuple(c.left, c.width))
        << c.id << " cell " << c.column << "," << c.row;
  }
}

// A room of furniture cells (x, y, layer) -> record 1..130, and their items;
// the pillars of room 0 with the ones a pointer test hits; cells Scale px apart.
class FakeRoom : public seams::HouseRoom {
 public:
  std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> Cells;
  std::map<int32_t, uint16_t> Items;
  std::set<int32_t> TurnedRecords;
  std::set<std::pair<int32_t, int32_t>> Pillars, PillarsHit, Hovered;
  TRect Room{29, 38, 44, 50};
  int32_t Scale = 40;
  std::optional<Furniture> FurnitureRecord(int32_t index) override {
    const auto it = Items.find(index);
    if (it == Items.end()) return std::nullopt;
    Furniture f;
    f.ItemId = it->second;
    f.Turned = TurnedRecords.contains(index);
    return f;
  }
  int32_t FurnitureAt(int32_t x, int32_t y, int32_t z, uint8_t) override {
    const auto it = Cells.find({x, y, z});
    return it == Cells.end() ? 0 : it->second;
  }
  TPoint ScreenToCell(int32_t x, int32_t y, int32_t) override { return {x / 10, y / 10}; }
  TPoint CellToScreen(int32_t x, int32_t y, int32_t) override { return {x * Scale, y * Scale}; }
  TRect RoomRect(uint8_t) override { return Room; }
  bool PillarPresent(uint8_t, int32_t px, int32_t py) override { return Pillars.contains({px, py}); }
  bool PillarHovered(uint8_t, int32_t px, int32_t py) override { return Hovered.contains({px, py}); }
  void SetPillarHovered(uint8_t, int32_t px, int32_t py, bool on) override {
    if (on)
      Hovered.insert({px, py});
    else
      Hovered.erase({px, py});
  }
  bool PillarFramePass(uint8_t room, int32_t px, int32_t py) override {
    SetPillarHovered(room, px, py, PillarsHit.contains({px, py}));
    return PillarHovered(room, px, py);
  }
};

TEST_F(ItemObjectTest, AStackablePieceRisesToTheNextFreeLayerOnlyOverFullSupport) {
  constexpr uint16_t kPiece = 301, kTable = 302, kChest = 303;
  // The dragged piece is 2 x 1 and stacks; a table carries others, a chest does not.
  LoadItems({ItemRow(kPiece).Set(ItemOff::GradeMode, 2).Set(ItemOff::MakingByte2, 2).Set(ItemOff::MakingByte1, 1),
             ItemRow(kTable).Set(ItemOff::GradeMode, 1), ItemRow(kChest)});
  FakeRoom room;
  room.Items = {{1, kTable}, {2, kTable}, {3, kChest}};
  base::ScopedService<seams::HouseRoom> roomScope{room};
  TQo_DragItem drag{&h.Device};
  TQo_ItemImage slot;
  drag.Source = &slot;
  drag.ItemId = kPiece;
  drag.W = drag.H = 20;
  auto snapAt = [&](int32_t cellX, int32_t cellY) {
    drag.X = cellX * 10 - 10;
    drag.Y = cellY * 10 - 10;
    drag.SnapToHouseCell();
    return drag.TargetCell;
  };
  EXPECT_EQ(snapAt(30, 20), (RecFurnitureCell{30, 20, 1}));  // empty floor
  room.Cells = {{{30, 20, 1}, 1}, {{31, 20, 1}, 2}};
  EXPECT_EQ(snapAt(30, 20), (RecFurnitureCell{30, 20, 2}));  // both cells carry it
  room.Cells = {{{30, 20, 1}, 1}, {{31, 20, 1}, 3}};
  EXPECT_EQ(snapAt(30, 20), (RecFurnitureCell{30, 20, 1}));  // half over the chest
  room.Cells = {{{30, 20, 1}, 1}};
  EXPECT_EQ(snapAt(30, 20), (RecFurnitureCell{30, 20, 1}));  // half over the bare floor
  room.Cells = {{{30, 20, 1}, 1}, {{31, 20, 1}, 2}, {{30, 20, 2}, 1}, {{31, 20, 2}, 2}};
  EXPECT_EQ(snapAt(30, 20), (RecFurnitureCell{30, 20, 3}));
  drag.Source = nullptr;  // neither a slot nor a utensil: left as it was
  drag.TargetCell = {};
  EXPECT_EQ(snapAt(30, 20), (RecFurnitureCell{}));
}

// A placed utensil as the drag's source: its furniture record 7.
class FakeUtensil : public widgets::TQo_GrBasic {
 public:
  FakeUtensil() : widgets::TQo_GrBasic(nullptr) {}
  widgets::TGroundKind GroundKind() const override { return widgets::TGroundKind::GroundUtensil; }
  uint16_t GroundUtensilId() const override { return 7; }
};

TEST_F(ItemObjectTest, ADraggedUtensilStacksWithItsOwnTurnedFootprintAndIsNoSupportForItself) {
  constexpr uint16_t kShelf = 301, kTable = 302;
  // The utensil is a 2 x 1 shelf that stacks and carries; record 7 is itself.
  LoadItems({ItemRow(kShelf).Set(ItemOff::GradeMode, 3).Set(ItemOff::MakingByte2, 2).Set(ItemOff::MakingByte1, 1),
             ItemRow(kTable).Set(ItemOff::GradeMode, 1)});
  FakeRoom room;
  room.Items = {{1, kTable}, {7, kShelf}};
  base::ScopedService<seams::HouseRoom> roomScope{room};
  TQo_DragItem drag{&h.Device};
  FakeUtensil utensil;
  drag.Source = &utensil;
  drag.ItemId = kShelf;
  drag.W = drag.H = 20;
  drag.X = drag.Y = 290;  // cell (30, 30)
  // A table under the first cell only: along x the second cell is bare floor.
  room.Cells = {{{30, 30, 1}, 1}, {{30, 31, 1}, 1}};
  drag.SnapToHouseCell();
  EXPECT_EQ(drag.TargetCell, (RecFurnitureCell{30, 30, 1}));
  room.TurnedRecords = {7};  // turned, it runs along y over the table
  drag.SnapToHouseCell();
  EXPECT_EQ(drag.TargetCell, (RecFurnitureCell{30, 30, 2}));
  // Over its own old place it stays on the floor, not on top of itself.
  room.TurnedRecords = {};
  room.Cells = {{{30, 30, 1}, 7}, {{31, 30, 1}, 7}};
  drag.SnapToHouseCell();
  EXPECT_EQ(drag.TargetCell, (RecFurnitureCell{30, 30, 1}));
}

TEST_F(ItemObjectTest, AWallPieceTakesItsLevelAndTheFreeSideOfTheWallPillar) {
  constexpr uint16_t kPiece = 311, kNoLevel = 312;
  // Making byte 1 gives level 4, 3 level 2; 7 no level at all.
  auto wallRow = [](uint16_t id, uint8_t making) {
    return ItemRow(id).Set(ItemOff::GradeMode, 4).Set(ItemOff::MakingByte3, making);
  };
  LoadItems({wallRow(kPiece, 1), wallRow(kNoLevel, 7), wallRow(313, 3)});
  FakeRoom room;  // zone rectangle (29, 38)-(44, 50): wall lines x' 2 and y' 23
  base::ScopedService<seams::HouseRoom> roomScope{room};
  TQo_ItemImage slot;
  TQo_DragItem drag{&h.Device};
  drag.Source = &slot;
  drag.W = drag.H = 20;
  drag.X = 340, drag.Y = 440;  // floor cell (35, 45)
  struct Case {
    const char* what;
    uint16_t item;
    TPoint pillar;
    std::set<std::pair<int32_t, int32_t>> pillars;
    int32_t mouseX;
    RecFurnitureCell cell;
    uint8_t face;
  };
  const Case cases[] = {
      {"left line, next cell along x free", kPiece, {2, 30}, {}, 0, {29, 44, 4}, 1},
      {"left line, next cell a pillar", kPiece, {2, 30}, {{3, 30}}, 0, {35, 45, 1}, 0},
      {"top line, next cell along y free", kPiece, {10, 23}, {}, 0, {36, 38, 4}, 0},
      {"top line, next cell a pillar", kPiece, {10, 23}, {{10, 24}}, 0, {35, 45, 1}, 0},
      {"inside, both free, pointer left of the cell", kPiece, {10, 30}, {}, 36 * 40 - 1, {36, 45, 4}, 0},
      {"inside, both free, pointer on the cell", kPiece, {10, 30}, {}, 36 * 40, {37, 44, 4}, 1},
      {"inside, only along x free", kPiece, {10, 30}, {{10, 31}}, 0, {37, 44, 4}, 1},
      {"inside, only along y free", kPiece, {10, 30}, {{11, 30}}, 0, {36, 45, 4}, 0},
      {"inside on the last row: along x only", kPiece, {10, 36}, {}, 0, {37, 50, 4}, 1},
      {"inside on the last column: along y only", kPiece, {18, 30}, {}, 100000, {44, 45, 4}, 0},
      {"no pillar under the pointer", kPiece, {0, 0}, {}, 0, {35, 45, 1}, 0},
      {"level 2 piece", 313, {2, 30}, {}, 0, {29, 44, 2}, 1},
  };
  for (const Case& c : cases) {
    drag.ItemId = c.item;
    drag.WallPillarX = c.pillar.X, drag.WallPillarY = c.pillar.Y;
    drag.WallFace = 7;
    room.Pillars = c.pillars;
    h.Device.SetMousePos(c.mouseX, 0);
    drag.SnapToHouseCell();
    EXPECT_EQ(drag.TargetCell, c.cell) << c.what;
    EXPECT_EQ(drag.WallFace, c.face) << c.what;
  }
  // A wall piece without a level stores nothing.
  drag.ItemId = kNoLevel;
  drag.TargetCell = {1, 2, 3};
  drag.WallFace = 7;
  drag.SnapToHouseCell();
  EXPECT_EQ(drag.TargetCell, (RecFurnitureCell{1, 2, 3}));
  EXPECT_EQ(drag.WallFace, 7);
}

TEST_F(ItemObjectTest, TheWallPillarPassFindsTheFirstPillarOrWallPixelUnderThePointer) {
  constexpr uint16_t kLeftWall = 5001, kTopWall = 5002;
  LoadItems({ItemRow(39041).Set(ItemOff::MakingWord1, kLeftWall).Set(ItemOff::MakingWord2, kTopWall)});
  // The wall pictures are opaque but for their left half.
  testkit::SyntheticPicture wall{300, 300, {}};
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) wall.Pixels.push_back(x < 150 ? 0 : Rgb565(9, 9, 9));
  h.AddPicture("5001", wall);
  h.AddPicture("5002", wall);
  FakeRoom room;     // wall lines x' 2 and y' 23; pillars x' 3..18, y' 24..36
  room.Scale = 400;  // the 300 px squares of neighbouring cells apart
  base::ScopedService<seams::HouseRoom> roomScope{room};
  TQo_DragItem drag{&h.Device};
  auto pass = [&](int32_t mouseX, int32_t mouseY) {
    h.Device.SetMousePos(mouseX, mouseY);
    drag.TrackWallPillars();
    return TPoint{drag.WallPillarX, drag.WallPillarY};
  };
  // Left line pillar (2, 30): its wall cell (29, 44) at (11600, 17600), the
  // square from (11450, 17465); opaque from x 11600.
  EXPECT_EQ(pass(11650, 17500), (TPoint{2, 30}));
  EXPECT_TRUE(room.Hovered.contains({2, 30}));
  EXPECT_EQ(pass(11500, 17500), (TPoint{0, 0}));  // a clear pixel of the wall
  EXPECT_TRUE(room.Hovered.empty());
  // Top line pillar (10, 23): wall cell (36, 38) at (14400, 15200).
  EXPECT_EQ(pass(14500, 15100), (TPoint{10, 23}));
  // The corner pillar (2, 23) is never tested: its square is opaque here.
  EXPECT_EQ(pass(11650, 14700), (TPoint{0, 0}));
  // Placed pillars hit by the pointer: the one nearest the front corner wins
  // and the others lose their flags; an empty cell never counts.
  room.Pillars = {{5, 30}, {6, 30}, {5, 31}};
  room.PillarsHit = {{5, 30}, {6, 30}, {5, 31}, {7, 31}};
  room.Hovered = {{5, 30}, {6, 30}};
  EXPECT_EQ(pass(0, 0), (TPoint{5, 31}));
  EXPECT_EQ(room.Hovered, (std::set<std::pair<int32_t, int32_t>>{{5, 31}}));
  room.PillarsHit = {{5, 30}, {6, 30}};
  EXPECT_EQ(pass(0, 0), (TPoint{6, 30}));
  // A pillar met before the wall line beats it.
  EXPECT_EQ(pass(11650, 17500), (TPoint{6, 30}));
  EXPECT_FALSE(room.Hovered.contains({2, 30}));
}

}  // namespace
}  // namespace items
