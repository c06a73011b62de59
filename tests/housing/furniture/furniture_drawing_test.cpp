// The grid overlay drawn on a small canvas: the zone's cells, the whole grid
// and the pieces' wire boxes, by their flags.
#include "housing/furniture/furniture_drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "grid_fixture.h"
#include "testkit/golden_image.h"
#include "testkit/widget_harness.h"

namespace housing {
namespace {

using housing::testing::GridFixture;
using housing::testing::kBed;
using housing::testing::kTable;
using housing::testing::kWardrobe;

constexpr int32_t kFurnitureDrawingW = 480, kFurnitureDrawingH = 320;

class Overlay : public ::testing::Test {
 protected:
  Overlay() : drawing(&f.items) {
    f.House->AddFurniture(1, GridFixture::Piece(kTable, 33, 29), true);
    f.House->AddFurniture(2, GridFixture::Piece(kWardrobe, 30, 28), true);
    f.House->AddFurniture(3, GridFixture::Piece(kBed, 38, 30, 1, 0, 1), true);
    drawing.SetGrid(f.House.get());
    const TPoint middle = f.House->CellToScreen({36, 30, 1});
    view = {middle.X - kFurnitureDrawingW / 2, middle.Y - kFurnitureDrawingH / 2};
    canvas.Fill(0xFFFF);
  }
  std::vector<uint16_t> Pixels() const {
    std::vector<uint16_t> p;
    for (int32_t y = 0; y < kFurnitureDrawingH; ++y)
      for (int32_t x = 0; x < kFurnitureDrawingW; ++x) p.push_back(canvas.At(x, y));
    return p;
  }
  void Show() { drawing.Show(view, canvas.Target()); }

  GridFixture f;
  TWY_DrawFurniture drawing;
  testkit::Canvas16 canvas{kFurnitureDrawingW, kFurnitureDrawingH};
  TPoint view;
};

TEST_F(Overlay, TheZoneGridAndTheBoxes) {
  drawing.ZoneGrid = drawing.Boxes = drawing.BoxEdges = 1;
  f.PlayerZone = 5;  // the zone grid still outlines zone 0
  Show();
  const std::vector<uint16_t> pixels = Pixels();
  EXPECT_EQ(testkit::CompareWithGolden("house_overlay", pixels.data(), kFurnitureDrawingW, kFurnitureDrawingH), "");
  // Shown again: the same pixels.
  Show();
  EXPECT_EQ(Pixels(), pixels);
}

TEST_F(Overlay, BoxesNeedTheirEdgeFlagAndAKnownItem) {
  drawing.Boxes = 1;
  Show();
  EXPECT_EQ(Pixels(), std::vector<uint16_t>(kFurnitureDrawingW * kFurnitureDrawingH, 0xFFFF))
      << "box edges off: nothing";
  drawing.BoxEdges = 1;
  Show();
  const std::vector<uint16_t> withAll = Pixels();
  // The same house with the table's record naming an item the table lacks.
  canvas.Fill(0xFFFF);
  RecFurniture unknown = *f.House->Record(1);
  unknown.SetItemId(1);
  f.House->StoreRecord(1, unknown);
  Show();
  const std::vector<uint16_t> withoutTable = Pixels();
  EXPECT_NE(withoutTable, withAll);
  // The table's box alone is gone: where it differs the pixel is now white.
  for (size_t i = 0; i < withAll.size(); ++i)
    if (withAll[i] != withoutTable[i]) {
      ASSERT_EQ(withoutTable[i], 0xFFFF) << i;
    }
  EXPECT_NE(withoutTable, std::vector<uint16_t>(kFurnitureDrawingW * kFurnitureDrawingH, 0xFFFF))
      << "the pieces after it still get boxes";
}

// The full grid: the overlay draws it itself only with the grid picture;
// the frame's own call draws it either way, on the same pixels.
TEST_F(Overlay, TheFullGridWithAndWithoutThePicture) {
  drawing.FullGrid = 1;
  Show();
  EXPECT_EQ(Pixels(), std::vector<uint16_t>(kFurnitureDrawingW * kFurnitureDrawingH, 0xFFFF));
  drawing.Frame(view, canvas.Target());
  const std::vector<uint16_t> once = Pixels();
  EXPECT_NE(once, std::vector<uint16_t>(kFurnitureDrawingW * kFurnitureDrawingH, 0xFFFF));
  canvas.Fill(0xFFFF);
  drawing.LoadGridPicture(true);
  Show();
  EXPECT_EQ(Pixels(), once);
  canvas.Fill(0xFFFF);
  drawing.Frame(view, canvas.Target());
  EXPECT_EQ(Pixels(), once);
}

}  // namespace
}  // namespace housing
