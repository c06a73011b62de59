// The scene's item objects and the drag item's own drawing: the sparkle's
// cycle, the hover highlight, the furniture slices and the placement preview
// of a stackable floor piece.
#include "items/slots/drag_item.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <tuple>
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

// A room of furniture cells (x, y, layer) -> record 1..130, and their items.
class FakeRoom : public seams::HouseRoom {
 public:
  std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> Cells;
  std::map<int32_t, uint16_t> Items;
  std::optional<Furniture> FurnitureRecord(int32_t index) override {
    const auto it = Items.find(index);
    if (it == Items.end()) return std::nullopt;
    Furniture f;
    f.ItemId = it->second;
    return f;
  }
  int32_t FurnitureAt(int32_t x, int32_t y, int32_t z, uint8_t) override {
    const auto it = Cells.find({x, y, z});
    return it == Cells.end() ? 0 : it->second;
  }
  TPoint ScreenToCell(int32_t x, int32_t y, int32_t) override { return {x / 10, y / 10}; }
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

}  // namespace
}  // namespace items
