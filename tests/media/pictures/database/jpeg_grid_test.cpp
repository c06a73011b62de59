/*
 * Cuts JPEG pictures into grids of 64 x 64 tiles and checks what TJpgGridStore draws, pixel by
 * pixel, against a whole decode of the same data. Pictures come in from a file through LoadJpgGrid
 * or as bytes through AddJpgGridFromStream; a draw then decodes the tiles in view and copies them
 * to a guarded screen. Decoded tiles stay with their grid, so later draws reuse their pixels and
 * tint. Memory mode 1 also keeps the tiles in order of last use and limits how many hold a block.
 * The fixture records memory reports and log lines under a test clock.
 */
#include "media/pictures/database/jpeg_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/fault.h"
#include "grid_test_support.h"
#include "media/pictures/database/picture_log.h"
#include "media/pictures/database/picture_record.h"
#include "platform/system/clock.h"

namespace media {
namespace {

using media_pictures_test::Bytes;
using media_pictures_test::FullDecode;
using media_pictures_test::GuardedScreen;
using media_pictures_test::JpegMember;
using media_pictures_test::LogCapture;
using media_pictures_test::TempRoots;
using testkit::JpegImage;
using testkit::JpegKind;
using testkit::WriteJpeg;

// The fixture is itself the memory tracker, so each report of a store lands in reports in the
// order it was made. Members are destroyed in reverse order of declaration: the store goes first,
// while the log, the clock and the folders are still there.
class JpgGridTest : public ::testing::Test, public MemoryUseTracker {
 protected:
  void SetUp() override {
    SetMemoryUseTracker(this);
    store.SetFiles(&roots.Files());
  }
  // Runs before the members are destroyed, so the store's own freeing no longer calls into this
  // object.
  void TearDown() override { SetMemoryUseTracker(nullptr); }
  void TrackMemoryUse(int32_t Operation, uint32_t Bytes) override { reports.emplace_back(Operation, Bytes); }

  // A picture from a test archive, registered under name.
  void AddFromArchive(const std::string& name, const std::vector<uint8_t>& jpeg) {
    store.AddJpgGridFromStream(JpegMember(roots, name, jpeg), name);
  }

  TempRoots roots;
  // No test moves this clock on, which is why the expected log lines can state 0 ms.
  platform::TestClock clock{1000};
  platform::ScopedClock scopedClock{clock};
  LogCapture log;
  std::vector<std::pair<int32_t, uint32_t>> reports;
  TJpgGridStore store;
};

TEST_F(JpgGridTest, FilesRoundTheGridDownAndArchivesRoundItUp) {
  struct Case {
    int32_t width, height;
    int32_t fileColumns, fileRows, memberColumns, memberRows;
  };
  // 1000 / 64 is 15.6 and 700 / 64 is 10.9, so a file gives 15 x 10 tiles and loses the rest,
  // while a member gives 16 x 11. At 65 x 63 a file has a column but no row, and at 8 x 8 it has
  // neither.
  const Case cases[] = {
      {1000, 700, 15, 10, 16, 11},
      {64, 64, 1, 1, 1, 1},
      {65, 63, 1, 0, 2, 1},
      {8, 8, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> jpeg = WriteJpeg(testkit::PatternImage(c.width, c.height), {.Quality = 50});
    roots.Write("bg\\pic.jpg", jpeg);
    store.LoadJpgGrid("bg\\", "pic");
    AddFromArchive("member", jpeg);
    ASSERT_EQ(store.Count(), 2);
    EXPECT_EQ(store.GetJpgGridColumns(0), c.fileColumns) << c.width;
    EXPECT_EQ(store.GetJpgGridRows(0), c.fileRows) << c.height;
    EXPECT_EQ(store.GetJpgGridWidth(0), 64 * c.fileColumns);
    EXPECT_EQ(store.GetJpgGridHeight(0), 64 * c.fileRows);
    EXPECT_EQ(store.GetJpgGridColumns(1), c.memberColumns) << c.width;
    EXPECT_EQ(store.GetJpgGridRows(1), c.memberRows) << c.height;
    EXPECT_EQ(store.GetJpgGridWidth(1), 64 * c.memberColumns);
    EXPECT_EQ(store.GetJpgGridHeight(1), 64 * c.memberRows);
    // Lets the next case start at index 0 again. It also frees the name "member", which would
    // otherwise count as already there and keep the new picture out.
    store.FreeJpgGrids();
  }
  // The store is empty by now, so 0 lies outside just as -1 and 7 do, and the getters answer 0
  // without throwing.
  for (int32_t grid : {-1, 0, 7}) {
    EXPECT_EQ(store.GetJpgGridWidth(grid), 0);
    EXPECT_EQ(store.GetJpgGridHeight(grid), 0);
    EXPECT_EQ(store.GetJpgGridColumns(grid), 0);
    EXPECT_EQ(store.GetJpgGridRows(grid), 0);
  }
}

// Only tiles that reach into the screen are decoded, and the screen shows the
// picture at the offset, pixel for pixel; the grid's strip past the picture's
// right and bottom edges is 0 and nothing outside the screen is written.
TEST_F(JpgGridTest, DrawDecodesOnlyVisibleTilesAndShowsThePicture) {
  // 520 x 390 needs 9 x 7 tiles. The last column starts at 512 and holds 8 picture columns, the
  // last row starts at 384 and holds 6 picture rows; the remainder is the strip that must come out
  // as 0.
  const std::vector<uint8_t> jpeg = WriteJpeg(testkit::PatternImage(520, 390));
  const std::vector<uint16_t> full = FullDecode(jpeg);
  struct Case {
    int32_t x, y;
    int32_t firstColumn, lastColumn, firstRow, lastRow;  // decoded tiles; none when first > last
  };
  // The ranges follow from the 200 x 150 screen. At -130, -70 it shows picture columns 130 to 329
  // and rows 70 to 219, which are tiles 2 to 5 and 1 to 3. At y 200 the picture starts below the
  // screen, so no tile is decoded.
  const Case cases[] = {
      {-130, -70, 2, 5, 1, 3},
      {30, 20, 0, 2, 0, 2},
      {-450, -330, 7, 8, 5, 6},
      {-130, 200, 0, -1, 0, -1},
  };
  for (uint8_t mode : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " at " << c.x << "," << c.y);
      // A new store for each case, since tiles decoded by an earlier draw would stay decoded and
      // the start counter would not begin at 0.
      TJpgGridStore grids;
      grids.SetMemoryMode(mode);
      GuardedScreen screen(200, 150);
      grids.SetTarget(screen.Target());
      grids.AddJpgGridFromStream(JpegMember(roots, "bg", jpeg), "bg");
      ASSERT_EQ(grids.GetJpgGridColumns(0), 9);
      ASSERT_EQ(grids.GetJpgGridRows(0), 7);

      grids.DrawJpgGrid(0, c.x, c.y, 0);

      const TQo_JpgGrids& grid = grids.GridAt(0);
      std::vector<int32_t> drawOrder;  // columns first, as (column shl 16) or row
      for (int32_t col = 0; col < 9; ++col)
        for (int32_t row = 0; row < 7; ++row) {
          const bool expected = col >= c.firstColumn && col <= c.lastColumn && row >= c.firstRow && row <= c.lastRow;
          EXPECT_EQ(grid.Tiles[size_t(col)][size_t(row)].Decoded, expected ? 1 : 0) << col << "," << row;
          // The loops run down each column before the next, which is the order the list of last
          // use must show. Tile 2, 1 becomes 2 * 65536 + 1 = 131073.
          if (expected) drawOrder.push_back(col << 16 | row);
        }
      std::vector<int32_t> lruOrder;
      for (auto it = grid.TileLru->First(); it->HasNext();) lruOrder.push_back(it->Next());
      // Mode 0 decodes the same tiles but neither counts nor lists them, so both figures stay
      // empty although the Decoded flags are set.
      EXPECT_EQ(grid.DecodedTiles, mode == 1 ? drawOrder.size() : 0u);
      EXPECT_EQ(lruOrder, mode == 1 ? drawOrder : std::vector<int32_t>{});
      // One pass down the picture serves every tile.
      EXPECT_EQ(grids.JpgPics[0].Decoder->Counters().Starts, drawOrder.empty() ? 0u : 1u);

      for (int32_t y = 0; y < 150; ++y)
        for (int32_t x = 0; x < 200; ++x) {
          // Turns the screen position back into a picture position. Outside the grid the
          // background must remain, inside the picture the full decode must show, and between the
          // picture's edge and the grid's edge the value is 0.
          const int32_t px = x - c.x, py = y - c.y;
          uint16_t expected = GuardedScreen::Background;
          if (px >= 0 && py >= 0 && px < 9 * 64 && py < 7 * 64)
            expected = px < 520 && py < 390 ? full[size_t(py) * 520 + size_t(px)] : 0;
          ASSERT_EQ(screen.At(x, y), expected) << x << "," << y;
        }
      EXPECT_TRUE(screen.GuardsIntact());
    }
  }
}

// A picture narrower than the screen: each row of tiles is decoded in one
// pass down the picture, every picture row once, with the draw's tint; the
// grid's strip past the picture's edges is 0 and the rest of the screen stays.
TEST_F(JpgGridTest, APictureNarrowerThanTheScreenIsDecodedOnceWithItsTint) {
  const std::vector<uint8_t> jpeg = WriteJpeg(testkit::PatternImage(200, 150));
  const int32_t tint = 0x00102030;
  const std::vector<uint16_t> tinted = FullDecode(jpeg, tint);
  // The first 20 picture rows lie above the screen, but they belong to a tile row that is partly
  // visible. All 4 x 3 tiles are in view, so the whole picture has to be decoded.
  const int32_t left = 30, top = -20;
  for (uint8_t mode : {0, 1}) {
    SCOPED_TRACE(int(mode));
    TJpgGridStore grids;
    grids.SetMemoryMode(mode);
    GuardedScreen screen(300, 200);
    grids.SetTarget(screen.Target());
    grids.AddJpgGridFromStream(JpegMember(roots, "bg", jpeg), "bg");
    ASSERT_EQ(grids.GetJpgGridColumns(0), 4);
    ASSERT_EQ(grids.GetJpgGridRows(0), 3);
    grids.DrawJpgGrid(0, left, top, tint);
    EXPECT_EQ(grids.JpgPics[0].Decoder->Counters().Starts, 1u);
    // Equals the picture's height. Starting again for each of the three tile rows, or for each
    // tile, would read rows more than once and raise this figure.
    EXPECT_EQ(grids.JpgPics[0].Decoder->Counters().RowsDecoded, 150u);
    for (int32_t y = 0; y < 200; ++y)
      for (int32_t x = 0; x < 300; ++x) {
        const int32_t px = x - left, py = y - top;
        uint16_t expected = GuardedScreen::Background;
        if (px >= 0 && py >= 0 && px < 4 * 64 && py < 3 * 64)
          expected = px < 200 && py < 150 ? tinted[size_t(py) * 200 + size_t(px)] : 0;
        ASSERT_EQ(screen.At(x, y), expected) << x << "," << y;
      }
    EXPECT_TRUE(screen.GuardsIntact());
  }
}

// A picture that opens but cannot be decoded (no quantisation tables) draws
// black tiles: the first tile's rows its failed read never reached, and the
// later tiles, whose blocks no decode writes.
TEST_F(JpgGridTest, TilesOfAPictureThatFailsToDecodeAreBlack) {
  std::vector<uint8_t> jpeg = WriteJpeg(testkit::PatternImage(200, 150));
  // Walks the header segments from behind the two-byte start marker. The bound keeps the reads at
  // i + 2 and i + 3 inside the data.
  for (size_t i = 2; i + 4 < jpeg.size();) {
    // 0xDA starts the scan. Compressed data follows it and is not divided into segments, so the
    // walk has to end there.
    if (jpeg[i] != 0xFF || jpeg[i + 1] == 0xDA) break;
    // The length is stored high byte first and counts its own two bytes but not the marker, hence
    // the step of 2 + length.
    const size_t length = size_t(jpeg[i + 2]) << 8 | jpeg[i + 3];
    if (jpeg[i + 1] == 0xDB) {
      jpeg.erase(jpeg.begin() + std::ptrdiff_t(i), jpeg.begin() + std::ptrdiff_t(i + 2 + length));
      // The erase has moved the next segment to i, so i must not advance or that segment would be
      // skipped.
      continue;
    }
    i += 2 + length;
  }
  for (uint8_t mode : {0, 1}) {
    SCOPED_TRACE(int(mode));
    TJpgGridStore grids;
    grids.SetMemoryMode(mode);
    GuardedScreen screen(128, 128);
    grids.SetTarget(screen.Target());
    grids.AddJpgGridFromStream(JpegMember(roots, "bad", jpeg), "bad");
    // The size comes from the header, which is still readable, so the grid has its tiles. The
    // failure shows only once the draw decodes.
    ASSERT_EQ(grids.GetJpgGridColumns(0), 4);
    grids.DrawJpgGrid(0, 0, 0, 0);
    EXPECT_FALSE(grids.JpgPics[0].Decoder->Valid());
    for (int32_t y = 0; y < 128; ++y)
      for (int32_t x = 0; x < 128; ++x) ASSERT_EQ(screen.At(x, y), 0) << x << "," << y;
    EXPECT_TRUE(screen.GuardsIntact());
  }
}

// A tile keeps the tint of its first decode, also when the tiles on both
// sides of it are decoded later by a draw with another tint.
TEST_F(JpgGridTest, TileKeepsTheTintOfItsFirstDecode) {
  const std::vector<uint8_t> jpeg = WriteJpeg(testkit::PatternImage(192, 64));
  const int32_t tint = 0x00302010;
  const std::vector<uint16_t> tinted = FullDecode(jpeg, tint), plain = FullDecode(jpeg);
  GuardedScreen screen(192, 64);
  store.SetTarget(screen.Target());
  AddFromArchive("bg", jpeg);
  store.DrawJpgGrid(0, 0, 0, tint);
  // Wipes the first draw's pixels, so what is compared next was written by the second draw. That
  // one passes tint 0 and must still show the kept, tinted tiles.
  screen.Fill(0);
  store.DrawJpgGrid(0, 0, 0, 0);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 192; ++x) ASSERT_EQ(screen.At(x, y), tinted[size_t(y) * 192 + size_t(x)]) << x << "," << y;

  AddFromArchive("middle", jpeg);
  // Decodes only the middle tile, picture columns 64 to 127, in grid 1. The draw below then finds
  // tiles 0 and 2 undecoded and gives them its own tint of 0.
  store.DecodeJpgTile(1, 1, 0, tint);
  screen.Fill(0);
  store.DrawJpgGrid(1, 0, 0, 0);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 192; ++x) {
      const std::vector<uint16_t>& want = x >= 64 && x < 128 ? tinted : plain;
      ASSERT_EQ(screen.At(x, y), want[size_t(y) * 192 + size_t(x)]) << x << "," << y;
    }
  EXPECT_TRUE(screen.GuardsIntact());
}

// In memory mode 1 a grid holds at most 10240 decoded tiles; the next one
// takes the block of the tile drawn longest ago, which is decoded again when
// it comes back into view.
TEST_F(JpgGridTest, TileLimitHandsOnTheLeastRecentlyDrawnBlock) {
  constexpr int32_t kColumns = 160, kRows = 65;  // 10400 tiles
  JpegImage image{kColumns * 64, kRows * 64, JpegKind::Grey, {}};
  image.Samples.resize(size_t(image.Width) * size_t(image.Height));
  // Gives each tile row a grey of its own, so a tile's pixels tell which row was decoded into its
  // block. The last row, 64, gets 30 + 192 = 222, which still fits a byte.
  auto greyOfRow = [](int32_t row) { return uint8_t(30 + 3 * row); };
  for (int32_t y = 0; y < image.Height; ++y)
    std::fill_n(image.Samples.begin() + ptrdiff_t(y) * image.Width, image.Width, greyOfRow(y / 64));
  store.SetMemoryMode(1);
  GuardedScreen screen(64, 64);
  store.SetTarget(screen.Target());
  AddFromArchive("huge", WriteJpeg(image));
  // Drops the 42,598,400 samples, which are not needed once the JPEG is written, before the tiles
  // take their memory.
  image = {};
  const TQo_JpgGrids& grid = store.GridAt(0);
  auto tile = [&](int32_t c, int32_t r) -> const TQo_JpgGrid& { return grid.Tiles[size_t(c)][size_t(r)]; };
  // A failed ASSERT leaves only this lambda and the test goes on, so the row is put in the message
  // to place the failure.
  auto expectGrey = [&](const TQo_JpgGrid& t, int32_t row) {
    const uint8_t g = greyOfRow(row);
    ASSERT_EQ(t.Pixels.size(), size_t(64 * 64));
    for (int32_t i = 0; i < 64 * 64; ++i) ASSERT_EQ(t.Pixels[size_t(i)], JpegBgrTo565(g, g, g, 0)) << "row " << row;
  };

  // 64 rows of 160 columns make 10240 tiles, exactly the limit, so no block has changed hands yet.
  // Columns run in the inner loop, so the oldest tiles are (0, 0), (1, 0), (2, 0) and so on.
  for (int32_t r = 0; r < 64; ++r)
    for (int32_t c = 0; c < kColumns; ++c) store.DecodeJpgTile(0, c, r, 0);
  ASSERT_EQ(grid.DecodedTiles, kJpgTileLimit);
  store.DrawJpgTile(0, 3, 0, 0, 0);  // drawn: now the most recent

  struct Step {
    int32_t column, row;            // decoded next
    int32_t donorColumn, donorRow;  // whose block it takes
  };
  // The donors follow the age order but pass over (3, 0), which the draw above made the most
  // recent: the fourth step takes its block from (4, 0).
  const Step steps[] = {{0, 64, 0, 0}, {1, 64, 1, 0}, {2, 64, 2, 0}, {3, 64, 4, 0}, {4, 64, 5, 0}};
  for (const Step& s : steps) {
    // Taken before the decode, because the donor has no pixels afterwards. The same address in the
    // new tile proves that the block was handed on and not allocated anew.
    const uint16_t* block = tile(s.donorColumn, s.donorRow).Pixels.data();
    store.DecodeJpgTile(0, s.column, s.row, 0);
    EXPECT_EQ(tile(s.column, s.row).Pixels.data(), block) << s.column;
    EXPECT_TRUE(tile(s.donorColumn, s.donorRow).Pixels.empty());
    EXPECT_FALSE(tile(s.donorColumn, s.donorRow).LruLink);
    EXPECT_EQ(tile(s.donorColumn, s.donorRow).Decoded, 0);
    expectGrey(tile(s.column, s.row), s.row);
  }
  EXPECT_FALSE(tile(3, 0).Pixels.empty());
  // Each step gained one tile and lost one, so the count and the length of the list both stay at
  // the limit. A donor left in the list would make the two differ.
  EXPECT_EQ(grid.DecodedTiles, kJpgTileLimit);
  EXPECT_EQ(grid.TileLru->Count(), int32_t(kJpgTileLimit));

  // Tile (0, 0) comes back into view: decoded again over the next oldest block.
  const uint16_t* next = tile(6, 0).Pixels.data();
  // The screen is one tile large, so this draw decodes only (0, 0) and takes a single block. With
  // (0, 0) to (2, 0), (4, 0) and (5, 0) already emptied and (3, 0) refreshed, the oldest is (6,
  // 0).
  store.DrawJpgGrid(0, 0, 0, 0);
  EXPECT_EQ(tile(0, 0).Decoded, 1);
  EXPECT_EQ(tile(0, 0).Pixels.data(), next);
  EXPECT_TRUE(tile(6, 0).Pixels.empty());
  expectGrey(tile(0, 0), 0);
  EXPECT_EQ(screen.At(10, 10), JpegBgrTo565(greyOfRow(0), greyOfRow(0), greyOfRow(0), 0));
  EXPECT_EQ(grid.DecodedTiles, kJpgTileLimit);
}

// The decoder's data is reported once when its grid is made and once when it
// is freed, whichever way; tiles and refused data report nothing.
TEST_F(JpgGridTest, MemoryUseCountsEachDecoderOnce) {
  const std::vector<uint8_t> first = WriteJpeg(testkit::PatternImage(130, 70));
  const std::vector<uint8_t> second = WriteJpeg(testkit::PatternImage(64, 64), {.Quality = 40});
  // The reports carry only a size, so the two pictures need different ones to be told apart.
  ASSERT_NE(first.size(), second.size());
  roots.Write("bg\\first.jpg", first);
  GuardedScreen screen(100, 100);
  {
    // Lives in an inner scope, so its destructor has run and reported before the last comparison.
    TJpgGridStore grids;
    grids.SetFiles(&roots.Files());
    grids.SetTarget(screen.Target());
    grids.LoadJpgGrid("bg\\", "first");
    grids.AddJpgGridFromStream(second, "second");
    grids.AddJpgGridFromStream(second, "SECOND");  // already there
    const std::vector<uint8_t> bad = Bytes("not a picture");
    grids.AddJpgGridFromStream(bad, "bad");  // a grid of no tiles, its data held all the same
    grids.DrawJpgGrid(0, 0, 0, 0);
    grids.DrawJpgGrid(1, 0, 0, 0);
    using Reports = std::vector<std::pair<int32_t, uint32_t>>;
    EXPECT_EQ(reports, (Reports{{kMemoryAdd, uint32_t(first.size())},
                                {kMemoryAdd, uint32_t(second.size())},
                                {kMemoryAdd, uint32_t(bad.size())}}));
    grids.FreeJpgGrid(0);
    EXPECT_EQ(reports.back(), std::make_pair(kMemorySubtract, uint32_t(first.size())));
    // Frees the remaining grids in index order: second reports before bad.
    grids.FreeJpgGrids();
    EXPECT_EQ(reports[reports.size() - 2], std::make_pair(kMemorySubtract, uint32_t(second.size())));
    EXPECT_EQ(reports.back(), std::make_pair(kMemorySubtract, uint32_t(bad.size())));
    grids.AddJpgGridFromStream(second, "again");  // freed by the destructor
  }
  using Reports = std::vector<std::pair<int32_t, uint32_t>>;
  // The whole history, in order. The 13 is the length of "not a picture", whose vector ended with
  // the scope, and each add has its subtract of the same size.
  EXPECT_EQ(reports, (Reports{{kMemoryAdd, uint32_t(first.size())},
                              {kMemoryAdd, uint32_t(second.size())},
                              {kMemoryAdd, 13},
                              {kMemorySubtract, uint32_t(first.size())},
                              {kMemorySubtract, uint32_t(second.size())},
                              {kMemorySubtract, 13},
                              {kMemoryAdd, uint32_t(second.size())},
                              {kMemorySubtract, uint32_t(second.size())}}));
}

// The held-pictures figure counts the decoded tiles (and the decoder's kept
// rows) while the store holds them, and nothing once it is gone.
TEST_F(JpgGridTest, HeldPicturesCountTheDecodedTilesWhileTheyAreHeld) {
  const auto held = [](media::THeldPictures kind) { return media::HeldPictureBytes(kind); };
  // The figures are read as differences from this start, so whatever else the process holds does
  // not matter.
  const uint64_t tiles = held(media::THeldPictures::MapTiles), rows = held(media::THeldPictures::JpegRows);
  roots.Write("bg\\first.jpg", WriteJpeg(testkit::PatternImage(130, 70)));
  GuardedScreen screen(100, 100);
  {
    TJpgGridStore grids;
    grids.SetFiles(&roots.Files());
    grids.SetTarget(screen.Target());
    grids.LoadJpgGrid("bg\\", "first");
    // Loading opens the picture but decodes no tile, so nothing is held yet.
    EXPECT_EQ(held(media::THeldPictures::MapTiles), tiles);
    grids.DrawJpgGrid(0, 0, 0, 0);
    uint64_t decoded = 0;
    for (const auto& column : grids.GridAt(0).Tiles)
      for (const TQo_JpgGrid& tile : column) decoded += tile.Decoded;
    ASSERT_GT(decoded, 0u);
    // Each pixel takes two bytes, so a tile holds 64 * 64 * 2 = 8192. The 130 x 70 file gives 2 x
    // 1 tiles, both in view, which makes 16384.
    EXPECT_EQ(held(media::THeldPictures::MapTiles) - tiles, decoded * kJpgTileSize * kJpgTileSize * 2);
  }
  EXPECT_EQ(held(media::THeldPictures::MapTiles), tiles);
  EXPECT_EQ(held(media::THeldPictures::JpegRows), rows);
}

TEST_F(JpgGridTest, NamesLookUpAndFreeingMovesLaterGridsDown) {
  const std::vector<uint8_t> jpeg = WriteJpeg(testkit::PatternImage(64, 64), {.Quality = 40});
  roots.Write("bg\\Hall.jpg", jpeg);
  store.LoadJpgGrid("bg\\", "Hall");
  // Loading from a file does not look for the name first, while adding from a stream does: "BOARD"
  // below adds no grid. That leaves three grids and three log lines, and a lookup returns the
  // first match without regard to case.
  store.LoadJpgGrid("bg\\", "hall");  // a second grid of the same name
  store.AddJpgGridFromStream(jpeg, "Board");
  store.AddJpgGridFromStream(jpeg, "BOARD");
  EXPECT_EQ(store.Count(), 3);
  EXPECT_EQ(store.IndexOfJpg("HALL"), 0);
  EXPECT_EQ(store.IndexOfJpg("board"), 2);
  EXPECT_EQ(store.IndexOfJpg("none"), -1);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"loading time0 ms", "loading time0 ms", "loading jpg:0 ms"}));

  for (int32_t outside : {-1, 3}) store.FreeJpgGrid(outside);
  EXPECT_EQ(store.Count(), 3);
  // The second hall moves from 1 to 0 and Board from 2 to 1. An index kept from before a free
  // therefore points at another grid and has to be looked up again.
  store.FreeJpgGrid(0);
  EXPECT_EQ(store.Count(), 2);
  EXPECT_EQ(store.IndexOfJpg("hall"), 0);
  EXPECT_EQ(store.IndexOfJpg("board"), 1);
  // JpgPics and JpgGrids are read with the same index, so both must lose the same element.
  EXPECT_EQ(store.JpgPics.size(), 2u);
  EXPECT_EQ(store.JpgGrids.size(), 2u);
}

TEST_F(JpgGridTest, IndexesOutsideTheGridDrawNothing) {
  GuardedScreen screen(64, 64);
  store.SetTarget(screen.Target());
  AddFromArchive("bg", WriteJpeg(testkit::PatternImage(128, 64), {.Quality = 40}));
  // Drawing with an index outside is ignored, but decoding one throws RangeFault; a caller of
  // DecodeJpgTile has to check its indexes.
  for (int32_t grid : {-1, 1}) {
    store.DrawJpgGrid(grid, 0, 0, 0);
    store.DrawJpgGridScaled(grid, 0, 0, {0, 0, 10, 10}, 100);
    store.DrawJpgTile(grid, 0, 0, 0, 0);
    EXPECT_THROW(store.DecodeJpgTile(grid, 0, 0, 0), RangeFault);
  }
  // The picture has 2 x 1 tiles, so these lie one step past each edge.
  const std::pair<int32_t, int32_t> tiles[] = {{2, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (auto [column, row] : tiles) {
    store.DrawJpgTile(0, column, row, 0, 0);
    EXPECT_THROW(store.DecodeJpgTile(0, column, row, 0), RangeFault) << column << "," << row;
    static const uint16_t untouched = 0;
    // A known address goes in, so an unchanged pointer shows that the call left its argument alone
    // and did not set it to null.
    const uint16_t* pixels = &untouched;
    store.GetJpgTilePixels(0, column, row, pixels);
    EXPECT_EQ(pixels, &untouched);
  }
  store.DrawJpgTile(0, 0, 0, 0, 0);  // not decoded yet: no pixels to copy
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(screen.At(x, y), GuardedScreen::Background);
  const uint16_t* pixels = nullptr;
  store.DecodeJpgTile(0, 1, 0, 0);
  store.GetJpgTilePixels(0, 1, 0, pixels);
  // The pointer leads to the tile's own block, not to a copy, so it is good only as long as the
  // tile keeps that block.
  EXPECT_EQ(pixels, store.GridAt(0).Tiles[1][0].Pixels.data());
  EXPECT_NE(pixels, nullptr);
}

// Data the decoder cannot open still makes a grid, of no tiles, under its
// name: a caller that looks the name up first does not read the file again.
// Only a missing file is absent. Damage behind an intact header makes a grid
// that draws without harm.
TEST_F(JpgGridTest, BadDataMakesAGridOfNoTiles) {
  const std::vector<uint8_t> good = WriteJpeg(testkit::PatternImage(200, 130));
  // Four samples for each pixel, hence 16 * 16 * 4 bytes. The file itself is whole; it is the
  // colour form that the decoder does not open.
  JpegImage cmyk{16, 16, JpegKind::Cmyk, std::vector<uint8_t>(16 * 16 * 4, 90)};
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
  };
  const Case unreadable[] = {
      {"not a picture", Bytes("GIF89a and more")},
      {"empty", {}},
      {"cmyk", WriteJpeg(cmyk)},
      {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
  };
  for (const Case& c : unreadable) {
    SCOPED_TRACE(c.what);
    LogCapture lines;
    // Clears the subtract reports that the previous case's store made when it was destroyed, so
    // the comparison below sees only this case's adds.
    reports.clear();
    TJpgGridStore grids;
    grids.SetFiles(&roots.Files());
    GuardedScreen screen(64, 64);
    grids.SetTarget(screen.Target());
    roots.Write("bg\\bad.jpg", c.data);
    grids.LoadJpgGrid("bg\\", "bad");
    grids.AddJpgGridFromStream(c.data, "member");
    ASSERT_EQ(grids.Count(), 2);
    for (const char* name : {"bad", "member"}) {
      const int32_t grid = grids.IndexOfJpg(name);
      ASSERT_GE(grid, 0) << name;
      EXPECT_EQ(grids.GetJpgGridColumns(grid), 0);
      EXPECT_EQ(grids.GetJpgGridRows(grid), 0);
      grids.DrawJpgGrid(grid, 0, 0, 0);
    }
    EXPECT_TRUE(screen.GuardsIntact());
    using Reports = std::vector<std::pair<int32_t, uint32_t>>;
    // Refused data is still held and counted, once for each way in. The empty case reports twice
    // as well, with size 0.
    EXPECT_EQ(reports, (Reports{{kMemoryAdd, uint32_t(c.data.size())}, {kMemoryAdd, uint32_t(c.data.size())}}));
    // Each way in logs the refusal first and its time after it. The assert guards the four indexed
    // reads that follow.
    ASSERT_EQ(lines.Lines().size(), 4u);
    EXPECT_NE(lines.Lines()[0].find("bg\\bad.jpg: no picture"), std::string::npos) << lines.Lines()[0];
    EXPECT_EQ(lines.Lines()[1], "loading time0 ms");
    EXPECT_NE(lines.Lines()[2].find("member: no picture"), std::string::npos) << lines.Lines()[2];
    EXPECT_EQ(lines.Lines()[3], "loading jpg:0 ms");
  }
  {
    LogCapture lines;
    reports.clear();
    store.LoadJpgGrid("bg\\", "missing");
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"bg\\檔案 不存在"}));
    // With no data read there is no decoder, so nothing is reported, unlike the empty file above.
    EXPECT_TRUE(reports.empty());
  }

  std::vector<uint8_t> scrambled = good;
  // Changes every seventh byte of the second half, which leaves the header whole. It stops before
  // the last two bytes, where a JPEG has its end marker.
  for (size_t i = good.size() / 2; i < good.size() - 2; i += 7) scrambled[i] ^= 0x5A;
  const Case damaged[] = {
      {"cut in the data", std::vector<uint8_t>(good.begin(), good.begin() + ptrdiff_t(good.size() / 2))},
      {"scrambled data", scrambled},
  };
  for (uint8_t mode : {0, 1}) {
    for (const Case& c : damaged) {
      SCOPED_TRACE(c.what);
      TJpgGridStore grids;
      grids.SetMemoryMode(mode);
      GuardedScreen screen(260, 200);
      grids.SetTarget(screen.Target());
      grids.AddJpgGridFromStream(c.data, "damaged");
      ASSERT_EQ(grids.Count(), 1);
      // The 4 x 3 tiles cover 256 x 192 and the screen is 260 x 200, so this draw reaches every
      // tile. The next one shifts the grid past the left and top edges, where the guards would
      // show a stray write.
      grids.DrawJpgGrid(0, 0, 0, 0);
      grids.DrawJpgGrid(0, -30, -20, 0);
      for (int32_t col = 0; col < grids.GetJpgGridColumns(0); ++col)
        for (int32_t row = 0; row < grids.GetJpgGridRows(0); ++row)
          EXPECT_EQ(grids.GridAt(0).Tiles[size_t(col)][size_t(row)].Decoded, 1);
      EXPECT_TRUE(screen.GuardsIntact());
    }
  }
}

// The visible tiles go into an 800 x 600 view, which is scaled about its
// centre onto the screen.
TEST_F(JpgGridTest, ScaledDrawZoomsTheViewAboutItsCentre) {
  const std::vector<uint8_t> jpeg = WriteJpeg(testkit::PatternImage(256, 192));
  const std::vector<uint16_t> full = FullDecode(jpeg);
  // A model of the view before scaling: the picture stands at 10, 20 and the rest is 0. The
  // picture is exactly 4 x 3 tiles, so no strip needs a rule of its own.
  auto view = [&](int64_t x, int64_t y) -> uint16_t {
    const int64_t px = x - 10, py = y - 20;
    return px >= 0 && py >= 0 && px < 256 && py < 192 ? full[size_t(py * 256 + px)] : 0;
  };
  struct Case {
    int32_t percent;
    TRect gate;
    int32_t scaledWidth;  // 0: the screen stays as it was
  };
  // The gate only decides whether anything is drawn: one of a single pixel still lets the whole
  // view through, one without width stops it. Percent 0 counts as 100, and a negative percent
  // draws nothing.
  const Case cases[] = {
      {100, {0, 0, 1, 1}, 800},  {0, {5, 5, 6, 7}, 800}, {50, {0, 0, 800, 600}, 400},
      {200, {0, 0, 8, 8}, 1600}, {100, {3, 0, 3, 9}, 0}, {-20, {0, 0, 8, 8}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    TJpgGridStore grids;
    GuardedScreen screen(800, 600);
    grids.SetTarget(screen.Target());
    grids.AddJpgGridFromStream(jpeg, "hall");
    grids.DrawJpgGridScaled(0, 10, 20, c.gate, c.percent);
    const int64_t sw = c.scaledWidth, sh = sw * 600 / 800;
    // Centres the scaled view. At 50 percent it is 400 x 300 and left is -200, so it starts at
    // screen column 200; at 200 percent left is 400 and the screen shows the middle part.
    const int64_t left = (sw - 800) / 2, top = (sh - 600) / 2;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        uint16_t expected = GuardedScreen::Background;
        // Counts in scaled pixels and samples the view at each pixel's centre, in whole numbers.
        // At 200 percent, screen column 0 is i = 400, and 801 * 800 / 3200 gives view column 200.
        const int64_t i = x + left, j = y + top;
        if (sw > 0 && i >= 0 && j >= 0 && i < sw && j < sh)
          expected = view((2 * i + 1) * 800 / (2 * sw), (2 * j + 1) * 600 / (2 * sh));
        ASSERT_EQ(screen.At(x, y), expected) << x << "," << y;
      }
    EXPECT_TRUE(screen.GuardsIntact());
  }
}

}  // namespace
}  // namespace media
