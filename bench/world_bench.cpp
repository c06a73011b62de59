// A frame's map layers drawn by the map (one background, 37 x 37 tiles,
// structures on a third of them, 300 ground objects, half of them animated)
// against the same blits issued directly, in one run. Prints ours / direct
// after the runs; the target is 1.20.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "media/pictures/database/picture_database.h"
#include "platform/devices/surface.h"
#include "platform/files/files.h"
#include "ratio_report.h"
#include "testkit/bmp_writer.h"
#include "testkit/jpeg_writer.h"
#include "world/map_object.h"

namespace {

constexpr int32_t kSide = 37;
constexpr int32_t kObjects = 300;

// Each row is filled to half pixels either side of the centre column, and half grows to the middle
// row and shrinks after it. For 181 x 91, row 0 has half 0, one pixel, and row 45 has 45 * 181 /
// 91 = 89, columns 1 to 179. The rest is pure green.
std::vector<uint8_t> Diamond(int32_t w, int32_t h, testkit::BmpColor colour) {
  testkit::BmpImage image{w, h, {}};
  for (int32_t y = 0; y < h; ++y) {
    const int32_t half = (y <= h / 2 ? y : h - 1 - y) * w / h;
    for (int32_t x = 0; x < w; ++x) {
      image.Pixels.push_back(std::abs(x - w / 2) <= half ? colour : testkit::BmpColor{0, 255, 0});
    }
  }
  return testkit::WriteBmp(image);
}

// The database holds on to files, and the map is given the surface, files and database, so the map
// must be declared last: it is then built after them and destroyed before them.
struct Frame {
  platform::FileSystem files{std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path()};
  platform::Surface surface{800, 600};
  media::TQo_CachePicDB db{files};
  world::TMap map{surface, "", {&files, &db, nullptr, nullptr, nullptr, {}}};

  Frame() {
    db.SetBackBuffer(surface.Pixels());
    db.SetDXDraw({surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch(), std::nullopt});
    const testkit::Rgb colours[] = {{80, 140, 70}, {70, 120, 60}};
    db.AddJpgGridFromStream(testkit::WriteJpeg(testkit::FlatBlocks(120, 90, 8, colours)), "7001");
    db.AddFromStream(Diamond(181, 91, {160, 150, 140}), "100A", "", 0, 1);
    db.AddFromStream(Diamond(181, 240, {120, 90, 70}), "200A", "", 0, 1);
    db.AddFromStream(Diamond(48, 96, {60, 120, 50}), "20001", "", 0, 1);
    map.Width = 14000;
    map.Height = 7000;
    map.AddBackground(0, 0, 7001);
    // Picture indexes are resolved here and stored in the map, so the direct run can read the same
    // ones and neither run has to search by name for them.
    map.BackgroundPics[1] = db.IndexOfJpg("7001");
    map.TileMode = 1;
    map.TileRows = map.TileColumns = kSide;
    for (int32_t i = 1; i <= kSide; ++i) {
      for (int32_t j = 1; j <= kSide; ++j) {
        world::TTileCell& cell = map.Tiles[size_t(i)][size_t(j)];
        cell.Tile = 100;
        cell.TileLetter = 1;
        cell.TileIndex = db.GetPicIndex("100A");
        // Of the 1369 cells, 456 have a row and column sum divisible by 3, which is the third that
        // carries a structure.
        if ((i + j) % 3 == 0) {
          cell.Structure = 200;
          cell.StructureLetter = 1;
          cell.StructureIndex = db.GetPicIndex("200A");
          cell.BaseY = 90 * (i + j - 2);
          // The first field is the list's size before the push, which is the index the new entry
          // lands on.
          map.Structures.push_back({uint16_t(map.Structures.size()), cell.StructureIndex, uint8_t(i), uint8_t(j)});
        }
      }
    }
    // The fixed seed gives the same object positions on every run, so results can be compared
    // between runs.
    std::mt19937 rng(5);
    for (int32_t k = 1; k <= kObjects; ++k) {
      world::TGroundObj& o = map.Object(k);
      o.PictureName = "20001";
      o.PicIndex = db.GetPicIndex("20001");
      o.W = 48;
      o.H = 96;
      o.SrcW = 48;
      // Odd objects have two frames and even ones a single frame. The picture is 96 high, so an
      // animated object's frame is 48 high and a still one's is 96.
      o.FrameCount = k % 2 ? 2 : 1;
      o.SrcH = 96 / o.FrameCount;
      o.FrameInterval = 100;
      o.MapX = int16_t(6300 + int32_t(rng() % 900));
      o.MapY = int16_t(int32_t(rng() % 700));
    }
    map.ObjectCount = kObjects;
    // The origin is 181 * 36 - 400 = 6116, which puts cells with equal row and column at x = 400,
    // the middle of the 800 wide surface.
    map.SetViewOrigin(181 * (kSide - 1) - 400, 0);
  }
};

Frame& TheFrame() {
  static Frame frame;
  return frame;
}

void MapLayers(benchmark::State& state) {
  Frame& f = TheFrame();
  for (auto _ : state) {
    f.map.DrawBackground();
    f.map.DrawObjectsAndStructures();
    benchmark::ClobberMemory();
  }
}

// Positions and indexes are read from the map's own records and the layers go down in the same
// order, so the difference between the two runs is the map's own work.
void DirectBlits(benchmark::State& state) {
  Frame& f = TheFrame();
  world::TMap& m = f.map;
  for (auto _ : state) {
    f.db.DrawJpgGrid(m.BackgroundPics[1], -m.ViewX, -m.ViewY, 0);
    for (int32_t i = 1; i <= kSide; ++i) {
      for (int32_t j = 1; j <= kSide; ++j) {
        const world::TTileCell& cell = m.Tiles[size_t(i)][size_t(j)];
        // Cell (1, 1) lands at x = 6516 - 6116 = 400, y = 1. One more row moves a tile 180 right
        // and 90 down, one more column 180 left and 90 down.
        f.db.DrawTo(cell.TileIndex, 181 * (kSide - 1) + 180 * (i - j) - m.ViewX, 90 * (i + j - 2) + 1 - m.ViewY,
                    nullptr);
      }
    }
    for (size_t s = 1; s < m.Structures.size(); ++s) {
      const world::TStructureEntry& e = m.Structures[s];
      // A structure starts 144 pixels above its tile's top edge, because its picture is 240 high
      // against the tile's 91.
      f.db.DrawTo(e.PictureIndex, 181 * (kSide - 1) + 180 * (e.Row - e.Column) - m.ViewX,
                  90 * (e.Row + e.Column - 2) - 143 - m.ViewY, nullptr);
    }
    for (int32_t k = 1; k <= kObjects; ++k) {
      const world::TGroundObj& o = m.Object(k);
      f.db.DrawRectTo(o.PicIndex, o.MapX - m.ViewX, o.MapY - m.ViewY, o.FrameRect(), nullptr);
    }
    benchmark::ClobberMemory();
  }
}

BENCHMARK(MapLayers)->Name("map/layers by the map");
BENCHMARK(DirectBlits)->Name("map/the same blits directly");

}  // namespace

int main(int argc, char** argv) {
  // These names must equal the ones given with Name above, not the function names.
  return bench::RunWithRatios(argc, argv,
                              {{"map/layers by the map", "map/the same blits directly", "map layers vs direct", 1.20}});
}
