#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_fixture.h"
#include "housing/housing_owner.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "testkit/effect_pictures.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"

namespace housing {
namespace {

using housing::testing::GridFixture;
using housing::testing::kFloorCover;
using housing::testing::kTable;
using housing::testing::kTiledFloor;
using housing::testing::kWallCover;

constexpr int32_t kW = 1600, kH = 1200;

// The room of zone kind 3 walled with the two-sided wall covering, whose
// tiles are small enough not to overlap, drawn on a screen the size of the map.
class Coverings : public ::testing::Test {
 protected:
  Coverings()
      : house({[this] { return &f.items; }, [this] { return &db; }, {}, [this] { return &kinds; }, {}, {}, {}, {}}) {
    pics.Write("pic\\walls.Bmg", testkit::WritePictureArchive({{"10.bmp", testkit::StripBmp(1, 10, 20, 1)},
                                                               {"11.bmp", testkit::StripBmp(2, 10, 40, 1)},
                                                               {"35.bmp", testkit::StripBmp(3, 10, 20, 1)}}));
    media::RegisterArchive(db.Archives, pics.Files(), "pic\\walls.Bmg");
    media::LoadPictureNames(db, {"10", "11", "35"}, 0, 0, 1);
    db.SetBackBuffer(screen.data());
    db.SetDXDraw({screen.data(), kW, kH, kW * 2, {}});
    kinds = {3, 1, 0, 0, 0, 6, 7};
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    house.Utensils.WallItems[0] = kWallCover;
    items::SetDragItem(&drag);
  }
  ~Coverings() override { items::SetDragItem(nullptr); }
  // The pixel `down` below pillar cell (px, py)'s map point, drawn afresh.
  std::vector<bool> Drawn(const std::vector<TPoint>& cells, int32_t down) {
    std::fill(screen.begin(), screen.end(), 0x0841);
    house.Utensils.DrawCoverings();
    std::vector<bool> out;
    for (TPoint c : cells) {
      const TPoint at = house.Furniture()->CellToScreen({c.X + 26, c.Y + 14, 1});
      out.push_back(screen[static_cast<size_t>((at.Y + down) * kW + at.X)] != 0x0841);
    }
    return out;
  }
  // The middle pixel of the wall tile of pillar cell (px, py), drawn afresh.
  std::vector<uint16_t> Tiles(const std::vector<TPoint>& cells) {
    std::fill(screen.begin(), screen.end(), 0x0841);
    house.Utensils.DrawCoverings();
    std::vector<uint16_t> out;
    for (TPoint c : cells) {
      const TPoint at = house.Furniture()->CellToScreen({c.X + 26, c.Y + 14, 1});
      out.push_back(screen[static_cast<size_t>((at.Y + 15) * kW + at.X)]);
    }
    return out;
  }

  GridFixture f;
  testkit::TempRoots pics;
  media::TQo_CachePicDB db{pics.Files()};
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kW) * kH, 0);
  std::array<uint8_t, 7> kinds{};
  THousing house;
  items::TQo_DragItem drag{nullptr};
};

// A wall piece two cells wide dragged onto the left wall's line lights the
// two tiles under it; turned, it is one cell wide along that line; a drag
// of anything but a placed piece or a bag slot lights nothing.
TEST_F(Coverings, TheWallUnderADraggedWallPieceLightsUp) {
  // Zone kind 3 is (29, 27)-(44, 50): BaseX 2, BaseY 12; the left wall runs
  // along pillar row Y 13 from X 3, the right wall down X 3 from Y 13.
  const std::vector<TPoint> left{{4, 13}, {5, 13}, {6, 13}, {7, 13}};
  const std::vector<uint16_t> plain = Tiles(left);
  ASSERT_NE(plain[0], 0x0841) << "the wall is drawn";
  TGdUtensil piece;
  struct Case {
    const char* what;
    widgets::TQo_GrBasic* source;
    uint8_t turned;
    std::vector<bool> lit;
  } const cases[] = {
      {"two cells from X 5", &piece, 0, {false, true, true, false}},
      {"turned: one cell", &piece, 1, {false, true, false, false}},
      {"not a placed piece", nullptr, 0, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    drag.Source = c.source;
    drag.ItemId = kTable;  // 2 columns, 1 row
    drag.IsWallItem = 1;
    drag.WallFace = c.turned;
    drag.WallPillarX = 5, drag.WallPillarY = 12;
    const std::vector<uint16_t> now = Tiles(left);
    for (size_t k = 0; k < left.size(); ++k) EXPECT_EQ(now[k] != plain[k], c.lit[k]) << c.what << " tile " << k;
  }
  drag.Source = nullptr;
}

// The floor of zone kind 3 ((29, 27)-(44, 50): 16 x 24 cells from pillar
// cell (3, 13)) in tiles of 3 x 5 cells: five columns, the 16th bare; four
// rows from the top and one more ending on the last row. The default floor
// lays nothing on a house floor.
TEST_F(Coverings, TheFloorTilesFromTheFirstCellAndEndsOnTheLastRow) {
  house.Utensils.WallItems[0] = 0;
  const std::vector<TPoint> anchors{{3, 13}, {15, 13}, {18, 13}, {3, 28}, {3, 32}, {3, 33}, {15, 32}};
  struct Case {
    uint16_t floor;
    std::vector<bool> drawn;
  } const cases[] = {
      {kTiledFloor, {true, true, false, true, true, false, true}},
      {kFloorCover, {false, false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    house.Utensils.FloorItems[0] = c.floor;
    // A 20-pixel tile lowered 25 is centred 25 below its cell.
    EXPECT_EQ(Drawn(anchors, 25), c.drawn);
  }
}

// The right wall's tiles are placed by the left wall's size: a right tile
// twice as tall as the left starts 5 below its cell, not 5 above.
TEST_F(Coverings, TheRightWallIsPlacedByTheLeftWallsSize) {
  const std::vector<TPoint> cell{{3, 20}};
  EXPECT_EQ(Drawn(cell, 0), std::vector<bool>{false});
  EXPECT_EQ(Drawn(cell, 40), std::vector<bool>{true});
}

}  // namespace
}  // namespace housing
