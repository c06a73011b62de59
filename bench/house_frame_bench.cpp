// A furnished house frame: a room of zone kind 3 with floor and wall
// coverings, 130 placed utensils and 100 pillars, drawn by the housing
// (coverings, each utensil, each pillar) against the same blits issued
// directly with the positions worked out beforehand. Prints ours / direct
// after the runs; the target is 1.3.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedb/items/item_table.h"
#include "housing/housing_owner.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/files/files.h"
#include "ratio_report.h"
#include "testkit/effect_pictures.h"
#include "testkit/furniture_rows.h"
#include "testkit/picture_archive_writer.h"

namespace {

constexpr int kW = 800, kH = 600;
// The placement loop walks 24 rows of 16 cells, 384 in all, so 130 utensils and 100 pillars fit
// with room to spare for cells the housing refuses.
constexpr int32_t kUtensils = 130, kPillars = 100;
constexpr uint16_t kPiece = 39101, kFloor = 39062 + 1, kWall = 39064, kEdge = 39065;

struct Frame {
  // The steps build on each other: the item table is written before it is loaded, the pictures are
  // registered and named before their indexes are asked for, and the grid is renewed before
  // anything is placed on it. The blit list comes last because it reads the finished placement.
  // The lambdas given to the house capture this and hand out members by address, so the frame must
  // stay where it was built.
  Frame()
      : root(std::filesystem::temp_directory_path() / "house_frame_bench"),
        files(root, root),
        house({[this] { return &items; },
               [this] { return &db; },
               {},
               [this] { return &kinds; },
               [] {
                 return TPoint{-10000, -10000};
               },
               [] { return uint8_t{0}; }}) {
    std::filesystem::create_directories(root);
    files.WriteAll(std::string(gamedb::kItemFormat.Path),
                   testkit::FurnitureTableFile({{kPiece, "piece", 101},
                                                {kFloor, "floor", 109, 3, 2},
                                                {kWall, "wall", 110, 1, 1, 1, true, 0, 0, 0, kEdge},
                                                {kEdge, "edge", 112},
                                                {housing::kPillarItem, "pillar", 112, 1, 1, 5}}));
    items.LoadFromFile(files);
    const std::vector<testkit::ArchiveMember> members{{"101.bmp", testkit::StripBmp(1, 60, 80, 1)},
                                                      {"109.bmp", testkit::StripBmp(2, 180, 60, 1)},
                                                      {"110.bmp", testkit::StripBmp(3, 30, 90, 1)},
                                                      {"111.bmp", testkit::StripBmp(4, 30, 90, 1)},
                                                      {"112.bmp", testkit::StripBmp(5, 20, 100, 1)}};
    files.WriteAll("pic\\house.Bmg", testkit::WritePictureArchive(members));
    media::RegisterArchive(db.Archives, files, "pic\\house.Bmg");
    media::LoadPictureNames(db, {"101", "109", "110", "111", "112"}, 0, 0, 1);
    // The database draws through this raw pointer, so screen must keep its size and storage from
    // here on. The pitch below is kW * 2 because a pixel takes two bytes.
    db.SetBackBuffer(screen.data());
    db.SetDXDraw({screen.data(), kW, kH, kW * 2, {}});
    kinds = {3, 1, 0, 0, 0, 6, 7};
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    housing::TUtensilManage& u = house.Utensils;
    u.FloorItems[0] = kFloor;
    u.WallItems[0] = kWall;
    u.WallEdgeItems[0] = kEdge;
    // Utensils first, then pillars, cell by cell over the room.
    int32_t placed = 0, pillars = 0;
    // The first 130 accepted cells take utensils and the next 100 pillars. With no refusals the
    // utensils fill eight rows of 16 and two cells of the ninth, and the pillars follow from
    // there.
    for (int32_t y = 27; y <= 50; ++y)
      for (int32_t x = 29; x <= 44; ++x) {
        if (placed < kUtensils) {
          housing::RecFurniture r;
          r.SetItemId(kPiece);
          r.SetCell({x, y, 1});
          // A nonzero result counts as placed. After a refusal the same slot number is tried on
          // the next cell, so the slots run from 1 to 130 without gaps, as the loops over them
          // need.
          if (u.AddUtensil(r, placed + 1, 0) != 0) ++placed;
        } else if (pillars < kPillars && house.Pillars.PlacePillar(x - 26, y - 14, 0)) {
          pillarCells.push_back({x - 26, y - 14});
          ++pillars;
        }
      }
    u.EdgePic = u.PictureOf(112);
    // The direct peer: every blit the housing issues, worked out once.
    const auto add = [&](int32_t pic, TPoint at, int32_t dy) {
      const int32_t w = db.GetPicWidth(pic), h = db.GetPicHeight(pic);
      // The picture is centred on the point and then lowered by dy. A 60 x 80 picture at (400,
      // 300) with dy 15 gets its top left corner at (370, 275).
      blits.push_back({pic, at.X - w / 2, at.Y - h / 2 + dy, TRect{0, 0, w, h}});
    };
    housing::TWY_FurnitureMng& grid = *house.Furniture();
    const int32_t floor = u.PictureOf(109), left = u.PictureOf(110), right = u.PictureOf(111);
    // A floor piece covers 3 x 2 cells, so the room takes 5 by 12 of them, 60 blits. The integer
    // division drops the partial sixth column: the last pieces start at column 41 and end at 43.
    for (int32_t i = 0; i < 16 / 3; ++i)
      for (int32_t j = 0; j < 24 / 2; ++j) add(floor, grid.CellToScreen({29 + i * 3, 27 + j * 2, 1}), 25);
    // The two walls follow the room's first row and first column, with 16 and 24 blits. With
    // floor, utensils and pillars the list holds 60 + 16 + 24 + 130 + 100 = 330 blits.
    for (int32_t i = 0; i < 16; ++i) add(left, grid.CellToScreen({29 + i, 27, 1}), 15);
    for (int32_t j = 0; j < 24; ++j) add(right, grid.CellToScreen({29, 27 + j, 1}), 15);
    for (int32_t s = 1; s <= kUtensils; ++s) {
      const housing::TGdUtensil& t = *u.Utensil(s);
      add(t.Picture, {t.WorldX, t.WorldY}, 15);
    }
    for (const TPoint& c : pillarCells) add(u.EdgePic, grid.CellToScreen({c.X + 26, c.Y + 14, 1}), 15);
  }

  struct Blit {
    int32_t pic, x, y;
    TRect source;
  };
  // The order of these members matters. The database is built from files, so files comes first,
  // and house is declared after the tables and pictures its lambdas point to, so it is destroyed
  // before them.
  std::filesystem::path root;
  platform::FileSystem files;
  gamedb::TFItem items;
  media::TQo_CachePicDB db{files};
  std::array<uint8_t, 7> kinds{};
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kW) * kH, 0x4208);
  housing::THousing house;
  std::vector<TPoint> pillarCells;
  std::vector<Blit> blits;
};

Frame& TheFrame() {
  // Built on the first call and shared by both benchmarks, so the setup stays out of the timed
  // loops and is not repeated when a benchmark function is called again.
  static Frame frame;
  return frame;
}

void BM_HouseFrame(benchmark::State& state) {
  Frame& f = TheFrame();
  housing::TUtensilManage& u = f.house.Utensils;
  const int32_t edge = u.EdgePic;
  // With fewer pieces the housing and the blit list would no longer stand for the stated load, so
  // the run is reported as an error instead of a ratio.
  if (u.PlacedCount != kUtensils || f.pillarCells.size() != size_t(kPillars)) state.SkipWithError("room not full");
  for (auto _ : state) {
    u.DrawCoverings();
    for (int32_t s = 1; s <= kUtensils; ++s) u.DrawUtensil(s, 0, 0);
    // The pillars must draw with the picture the blit list was planned with, so the value saved
    // before the loop is put back after the coverings and utensils, whatever those left in it.
    u.EdgePic = edge;
    for (const TPoint& c : f.pillarCells) f.house.Pillars.DrawPillar(0, c.X, c.Y);
    benchmark::DoNotOptimize(f.screen.data());
  }
}
BENCHMARK(BM_HouseFrame)->Unit(benchmark::kMicrosecond);

void BM_HouseFrameDirect(benchmark::State& state) {
  Frame& f = TheFrame();
  for (auto _ : state) {
    for (const Frame::Blit& b : f.blits) f.db.DrawClipped(b.pic, b.x, b.y, b.source, 1, 0);
    benchmark::DoNotOptimize(f.screen.data());
  }
}
BENCHMARK(BM_HouseFrameDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The first two strings must equal the names of the registered benchmark functions, which is how
  // the two timings are paired.
  return bench::RunWithRatios(argc, argv,
                              {{"BM_HouseFrame", "BM_HouseFrameDirect", "furnished house frame, same blits", 1.3}});
}
