/*
 * Draws maps built in memory and inspects the pixels: tiles and structures on their diamonds, the
 * parallax and plain backgrounds, the kept background and the tilted view. Pictures, archives, the
 * scene table and the scene number are prepared first, then Load builds the map, SetViewOrigin
 * places the screen and DrawBackground fills it. Solid colours make each tile's corner easy to
 * locate. The later tests fill the surface with a marker value beforehand, so that pixels left
 * unwritten can be told apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/blits.h"
#include "media/raster/raster_trace.h"
#include "testkit/jpeg_writer.h"
#include "testkit/table_writer.h"
#include "world/ground_object.h"
#include "world/map_object.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using testkit::MapDescription;

constexpr testkit::BmpColor kRed{200, 0, 0}, kBlue{0, 0, 200}, kWhite{200, 200, 200}, kYellow{200, 200, 0};

MapDescription TiledMap(uint8_t columns, std::vector<testkit::MapTileRecord> cells, uint8_t rows = 1) {
  MapDescription d;
  d.Width = 8000;
  d.Height = 4000;
  d.WithGrid(1, 1, 0);
  d.Backgrounds = {{7001, 0, 0}};  // a map without backgrounds draws nothing
  testkit::MapTileLayer layer{1, rows, columns, std::move(cells)};
  // Callers list just the cells they care about; the rest become zero records, so the layer holds
  // exactly rows times columns.
  layer.Cells.resize(size_t{rows} * columns);
  d.Tiles = layer;
  return d;
}

// True when (x, y) holds the colour and its left and upper neighbours do not.
::testing::AssertionResult CornerAt(const platform::Surface& s, int32_t x, int32_t y, uint16_t colour) {
  if (s.Pixel(x, y) != colour)
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << s.Pixel(x, y);
  // Reads one pixel to the left and one above, so x and y must be at least 1.
  if (s.Pixel(x - 1, y) == colour || s.Pixel(x, y - 1) == colour)
    return ::testing::AssertionFailure() << "the corner is not at " << x << "," << y;
  return ::testing::AssertionSuccess();
}

TEST_F(WorldTest, TilesLieOnTheirDiamondAndStructuresOnTheirTiles) {
  WritePictures({{"100A", Solid(181, 91, kRed)},
                 {"101A", Solid(181, 91, kBlue)},
                 {"10100", Solid(10, 10, kWhite)},
                 {"10200", Solid(10, 10, kYellow)}});
  // A full row of 37 cells, of which the first two carry a tile and a structure; the zero records
  // add no structures, hence the count of 2 below.
  std::vector<testkit::MapTileRecord> cells(37);
  cells[0] = {100, 10100, 1, 0, 0, 0};
  cells[1] = {101, 10200, 1, 0, 0, 0};
  world::TMap& m = Load(TiledMap(37, cells));
  ASSERT_EQ(m.TileColumns, 37);
  // Places map x 6516 at screen x 300 and map y 0 at screen y 200, leaving room for the second
  // tile to the left and the structures above.
  m.SetViewOrigin(6516 - 300, -200);
  surface.Clear();
  m.DrawBackground();
  EXPECT_TRUE(CornerAt(surface, 300, 201, Pack565(200, 0, 0)));
  EXPECT_TRUE(CornerAt(surface, 120, 291, Pack565(0, 0, 200))) << "180 left, 90 lower";
  ASSERT_EQ(m.StructureCount, 2);
  // Structures are not part of DrawBackground; each is drawn by its own call, with numbers
  // starting at 1.
  m.DrawStructure(1, 1);
  m.DrawStructure(1, 2);
  // The first structure's top is 0 - 143 - 3 + 200 = 54. The second lacks the extra 3 and stands
  // on a tile 90 lower, so its top is 90 - 143 + 200 = 147.
  EXPECT_TRUE(CornerAt(surface, 300, 0 - 143 - 3 + 200, Pack565(200, 200, 200))) << "10100 sits 3 higher";
  EXPECT_TRUE(CornerAt(surface, 120, 90 - 143 + 200, Pack565(200, 200, 0)));
}

TEST_F(WorldTest, Scene58001DrawsEveryTileAsTheSquarePicture) {
  WritePictures({{"100A", Solid(181, 91, kRed)}, {"500A", Solid(181, 91, kBlue)}});
  // Set before Load, because the names of the tile pictures depend on the scene.
  player.SceneNo = 58001;
  world::TMap& m = Load(TiledMap(2, {{100, 0, 1, 0, 0, 0}, {7, 0, 2, 0, 0, 0}}));
  m.SetViewOrigin(0, 0);
  surface.Clear();
  m.DrawBackground();
  EXPECT_TRUE(CornerAt(surface, 181, 1, Pack565(0, 0, 200)));
  EXPECT_TRUE(CornerAt(surface, 1, 91, Pack565(0, 0, 200)));
  // Tiles 100 and 7 share one name entry, although a picture for tile 100 exists as well.
  EXPECT_EQ(m.TileNames, std::vector<std::string>{"500A"});
}

TEST_F(WorldTest, ParallaxBackgroundIsPinnedToTheScreensRightEdge) {
  const testkit::Rgb colours[] = {{40, 200, 40}};
  // 56 by 16 blocks of 8 pixels make a picture of 448 by 128.
  roots.Write("pic\\map.Jmg", testkit::WritePictureArchive({testkit::ArchiveMember(
                                  "7001.jpg", testkit::WriteJpeg(testkit::FlatBlocks(56, 16, 8, colours)))}));
  media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\map.Jmg");
  using gamedb::kSceneFormat;
  namespace SceneOff = gamedb::SceneOffset;
  roots.Write(kSceneFormat.Path,
              testkit::TableFile(kSceneFormat,
                                 {testkit::TableRow(kSceneFormat, {{SceneOff::Id, 10000}}),
                                  testkit::TableRow(kSceneFormat, {{SceneOff::Id, 10101}, {SceneOff::Class, 9}})}));
  // The scene table is in place before the map is loaded; the next test, which writes none, has a
  // map that is not a parallax scene.
  ASSERT_TRUE(scenes.LoadFromFile(roots.Files()));
  MapDescription d;
  d.Width = 2000;
  d.Height = 600;
  d.Backgrounds = {{7001, 0, 0}};
  world::TMap& m = Load(d);
  ASSERT_TRUE(m.ParallaxScene());
  ASSERT_GE(m.BackgroundPics[1], 0);
  // Unpinned, the right edge would lie at 448 - 500 = -52 and nothing would show.
  m.ParallaxX = 500;  // the picture, 448 wide, would end left of the screen
  surface.Clear();
  m.DrawBackground();
  // 128 high, it is pinned to the bottom edge as well.
  EXPECT_NE(At(352, 472), 0);
  EXPECT_EQ(At(351, 472), 0);
  EXPECT_EQ(At(352, 471), 0);
  EXPECT_NE(At(799, 599), 0);
}

// The frame leaves its clear out when the background covers the screen: at
// every view where the map says so, its drawing writes every pixel.
TEST_F(WorldTest, TheBackgroundCoversTheScreenOnlyWhereItsDrawingWritesEveryPixel) {
  const testkit::Rgb colours[] = {{40, 200, 40}};
  roots.Write("pic\\map.Jmg", testkit::WritePictureArchive({testkit::ArchiveMember(
                                  "7001.jpg", testkit::WriteJpeg(testkit::FlatBlocks(110, 80, 8, colours)))}));
  media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\map.Jmg");
  MapDescription d;
  d.Width = 2000;
  d.Height = 1000;
  d.Backgrounds = {{7001, 0, 0}};
  world::TMap& m = Load(d);
  ASSERT_FALSE(m.ParallaxScene());
  ASSERT_GE(m.BackgroundPics[1], 0);
  const int32_t w = media::GetJpgGridWidth(pictures, m.BackgroundPics[1]);
  const int32_t h = media::GetJpgGridHeight(pictures, m.BackgroundPics[1]);
  ASSERT_GE(w, 800);
  ASSERT_GE(h, 600);
  const struct {
    int32_t x, y;
    bool covers;
  } views[] = {{0, 0, true}, {w - 800, h - 600, true}, {w - 799, 0, false}, {0, h - 599, false}, {-1, 0, false}};
  for (const auto& v : views) {
    SCOPED_TRACE("view " + std::to_string(v.x) + "," + std::to_string(v.y));
    m.SetViewOrigin(v.x, v.y);
    EXPECT_EQ(m.BackgroundCovers(800, 600), v.covers);
    // A marker value that the green picture does not produce, so any pixel still holding it was
    // not written.
    std::fill(surface.Span().begin(), surface.Span().end(), uint16_t{0x1234});
    m.DrawBackground();
    const bool everyPixel = std::count(surface.Span().begin(), surface.Span().end(), uint16_t{0x1234}) == 0;
    EXPECT_EQ(everyPixel, v.covers);
  }
  m.SetViewOrigin(0, 0);
  // Changed after Load and at a view that was covered before, so the scene number alone turns the
  // answer.
  player.SceneNo = 58002;  // a tilted scene may be drawn under water
  EXPECT_FALSE(m.BackgroundCovers(800, 600));
}

// A kept background is copied while the view stands (no raster call is
// made); each change of what it is drawn from shows in the next frame, equal
// to a fresh drawing over a screen of other pixels.
TEST_F(WorldTest, AKeptBackgroundShowsEachChangeInTheNextFrame) {
  const testkit::Rgb colours[] = {{40, 200, 40}, {200, 40, 90}, {10, 60, 230}};
  roots.Write("pic\\map.Jmg", testkit::WritePictureArchive({testkit::ArchiveMember(
                                  "7001.jpg", testkit::WriteJpeg(testkit::FlatBlocks(110, 80, 8, colours)))}));
  media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\map.Jmg");
  WritePictures({{"100A", Solid(181, 91, kRed)}, {"101A", Solid(181, 91, kBlue)}});
  MapDescription d = TiledMap(2, {{100, 0, 1, 0, 0, 0}, {101, 0, 1, 0, 0, 0}});
  d.Width = 2000;
  d.Height = 1000;
  world::TMap& m = Load(d);
  ASSERT_GE(m.BackgroundPics[1], 0);
  m.SetViewOrigin(0, 0);
  ASSERT_TRUE(m.BackgroundCovers(800, 600));

  // Counts raster calls; copying the kept background makes none, which is how the test tells a
  // copy from a drawing.
  struct Calls final : media::TRasterTrace {
    void Note(const media::TRasterCall&) override { ++Count; }
    int Count = 0;
  } calls;
  media::RasterTrace = &calls;
  uint32_t over = media::MakeARGB(200, 40, 40, 40);
  uint16_t junk = 0x1234;
  const auto frame = [&](bool keeps) {
    // A different fill for each frame: a pixel that a drawing leaves alone would differ between
    // the two frames compared below.
    std::fill(surface.Span().begin(), surface.Span().end(), junk++);
    m.KeepsBackdrop = keeps;
    // Reset here, so Count describes the latest frame alone.
    calls.Count = 0;
    m.DrawBackground(over);
    return std::vector<uint16_t>(surface.Span().begin(), surface.Span().end());
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes add up, each applied on top of those before it. The moved view still lies within
  // the 880 by 640 picture, so the background goes on covering the screen.
  const Change changes[] = {
      {"nothing", [] {}},
      {"the view moves", [&] { m.SetViewOrigin(40, 20); }},
      {"the blend goes", [&] { over = 0; }},
      {"another blend", [&] { over = media::MakeARGB(100, 0, 200, 0); }},
      {"a tile's picture is decoded again with a tint", [&] { media::RetintPicture(pictures, "100A", 0, 0x300000); }},
      {"a tile shows another picture", [&] { m.Tiles[1][1].Tile = 101; }},
      {"the tile layer is left out", [&] { m.TileMode = 0; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // Run again for each change, since the frame drawn with keeping off comes between two changes;
    // by the third the background must be kept again.
    for (int i = 0; i < 3; ++i) frame(true);
    EXPECT_EQ(calls.Count, 0) << "the third frame of a standing view is the kept one";
    c.apply();
    const std::vector<uint16_t> next = frame(true);
    // The right-hand frame is drawn with keeping off and is the reference for what the changed map
    // should look like.
    EXPECT_TRUE(next == frame(false));
  }
  // The trace pointer is global and calls is local, so it has to be cleared before this test
  // returns.
  media::RasterTrace = nullptr;
}

TEST(TiltedView, ScaleAndRowsOfTheWaterView) {
  // The top row is the far one: it shrinks to scale 56 and moves down to y 173, while the bottom
  // row grows to 127. Scaling works outwards from the middle, so x 400 of 800 does not move.
  const world::TTiltedPlace top = world::TiltedPlace(400, 0, 800, 600);
  EXPECT_EQ(top.Scale, 56);
  EXPECT_EQ(top.Y, 173);
  EXPECT_EQ(world::TiltedPlace(400, 600, 800, 600).Scale, 127);
  EXPECT_EQ(top.X, 400) << "the middle stays in the middle";
}

}  // namespace
}  // namespace world_test
