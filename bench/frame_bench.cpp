// A crowded frame against its tenth of the 30 ms frame, headless on one core:
// the map's layers (a JPEG background, 37 x 37 tiles with structures, 300
// ground objects), the scene list of 150 figures, four windows with
// 2 kB of Big5 text in them and the pointer over it all. The p95 of 1000
// frames is reported as a share of the budget, with a checksum of the back
// buffer for the fixed seed; the budget is a peer that spins for exactly that
// long, so the ratio of the two runs is the share used; its target is 1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "bench_fonts.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/draw_font.h"
#include "media/text/text_writer.h"
#include "platform/devices/surface.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "ratio_report.h"
#include "testkit/bmp_writer.h"
#include "testkit/font_writer.h"
#include "testkit/jpeg_writer.h"
#include "testkit/sprite_writer.h"
#include "world/map_object.h"

namespace {

constexpr double kFrameMs = 30;
constexpr int32_t kScreenW = 800, kScreenH = 600;
constexpr int32_t kSide = 37, kObjects = 300, kFigures = 150, kFrames = 1000, kWindows = 4;
constexpr int32_t kTextBytes = 2048;
// One generator serves the objects, the figures and the texts in turn, so an added or reordered
// draw changes everything after it, and the checksum with it.
constexpr uint32_t kSeed = 27;

using bench::Solid;
using bench::WriteFonts;

// Gives the figures their target and their sprite set. It holds a mere reference to the surface,
// so Crowd declares the surface before it.
class BenchWorld final : public actors::TSpriteWorld {
 public:
  explicit BenchWorld(platform::Surface& s) : surface_(s) {}
  actors::TSpriteTarget MainSurface() override {
    return {surface_.Pixels(), surface_.Width(), surface_.Height(), surface_.Pitch()};
  }
  // Just the name 004 is answered, and with null until MakeFigures has filled Body; the pointer is
  // borrowed.
  actors::Trole_show* SetNamed(std::string_view name) override { return name == "004" ? Body.get() : nullptr; }
  actors::Trole_show* SelectRoleShowOf(int32_t, std::string_view name) override { return SetNamed(name); }
  std::unique_ptr<actors::Trole_show> Body;

 private:
  platform::Surface& surface_;
};

// The whole scene and the globals it takes over. Members die in reverse order, so the font, the
// sprite set, the map and the picture store go before the surface and the files they were built
// on.
struct Crowd {
  platform::TestClock clock{1000};
  platform::ScopedClock scoped{clock};
  std::filesystem::path root = std::filesystem::temp_directory_path() / "frame_bench";
  std::unique_ptr<platform::FileSystem> files;
  platform::Surface surface{kScreenW, kScreenH};
  std::unique_ptr<media::TQo_CachePicDB> db;
  std::unique_ptr<world::TMap> map;
  BenchWorld sprites{surface};
  actors::THumManage manager;
  std::unique_ptr<media::TDrawFont> font;
  media::TDrawFont* keptFont = media::DrawFont;
  std::vector<std::string> lines;
  int32_t windowPic = -1, cursorPic = -1;
  std::mt19937 random{kSeed};

  // The folders exist before the file system is opened on them. MakeMap runs first because
  // MakeFigures places its players relative to the view origin set there.
  Crowd() {
    std::filesystem::create_directories(root / "jma");
    files = std::make_unique<platform::FileSystem>(root, root / "user");
    db = std::make_unique<media::TQo_CachePicDB>(*files);
    map = std::make_unique<world::TMap>(surface, "",
                                        world::TMapResources{files.get(), db.get(), nullptr, nullptr, nullptr, {}});
    db->SetBackBuffer(surface.Pixels());
    db->SetDXDraw({surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch(), std::nullopt});
    MakeMap();
    MakeFigures();
    MakeWindows();
  }
  // The globals point into this object, so they are reset here, before the members are destroyed.
  ~Crowd() {
    media::DrawFont = keptFont;
    actors::SetHumManage(nullptr);
    actors::SetSpriteWorld(nullptr);
  }

  void MakeMap() {
    const testkit::Rgb colours[] = {{80, 140, 70}, {70, 120, 60}};
    db->AddJpgGridFromStream(testkit::WriteJpeg(testkit::FlatBlocks(120, 90, 8, colours)), "7001");
    db->AddFromStream(Solid(181, 91, {160, 150, 140}, true), "100A", "", 0, 1);
    db->AddFromStream(Solid(181, 240, {120, 90, 70}, true), "200A", "", 0, 1);
    db->AddFromStream(Solid(48, 96, {60, 120, 50}, true), "20001", "", 0, 1);
    world::TMap& m = *map;
    m.Width = 14000;
    m.Height = 7000;
    m.AddBackground(0, 0, 7001);
    m.BackgroundPics[1] = db->IndexOfJpg("7001");
    m.TileMode = 1;
    m.TileRows = m.TileColumns = kSide;
    for (int32_t i = 1; i <= kSide; ++i) {
      for (int32_t j = 1; j <= kSide; ++j) {
        world::TTileCell& cell = m.Tiles[size_t(i)][size_t(j)];
        cell.Tile = 100;
        cell.TileLetter = 1;
        cell.TileIndex = db->GetPicIndex("100A");
        // Every third diagonal carries structures, 456 of the 1369 cells. Cells on one diagonal
        // share their BaseY, so (1,2) and (2,1) both get 90.
        if ((i + j) % 3 == 0) {
          cell.Structure = 200;
          cell.StructureLetter = 1;
          cell.StructureIndex = db->GetPicIndex("200A");
          cell.BaseY = 90 * (i + j - 2);
          m.Structures.push_back({uint16_t(m.Structures.size()), cell.StructureIndex, uint8_t(i), uint8_t(j)});
        }
      }
    }
    for (int32_t k = 1; k <= kObjects; ++k) {
      world::TGroundObj& o = m.Object(k);
      o.PictureName = "20001";
      o.PicIndex = db->GetPicIndex("20001");
      o.W = o.SrcW = 48;
      o.H = 96;
      o.FrameCount = k % 2 ? 2 : 1;
      o.SrcH = 96 / o.FrameCount;
      o.FrameInterval = 100;
      o.MapX = int16_t(6300 + int32_t(random() % 900));
      o.MapY = int16_t(int32_t(random() % 700));
    }
    m.ObjectCount = kObjects;
    // 181 * 36 - 400 = 6116, so an 800 pixel view covers X 6116 to 6915, and objects placed
    // further right begin outside it.
    m.SetViewOrigin(181 * (kSide - 1) - 400, 0);
  }

  // Players of body kind 3 in one shape of 16 rows of four frames, scattered
  // over the view by the fixed seed.
  void MakeFigures() {
    testkit::SpriteShape shape;
    shape.Name = "body";
    shape.LastRow = 15;
    for (size_t row = 0; row <= 15; ++row) shape.RowCounts[row] = 4;
    for (uint32_t frame = 0; frame < 16 * 4; ++frame)
      shape.Frames.push_back(testkit::MakeSpriteFrame(80, 120, 9, 12, 62, 96, [frame](uint32_t x, uint32_t y) {
        // The frame number shifts the pattern, so the frames differ. Values are 0 or 16 to 215: at
        // x = y = 0, frame 0 gives 0 and frame 1 gives 17.
        return (x * 5 + y * 3 + frame) % 13 == 0 ? 0 : 16 + (x + 2 * y + frame) % 200;
      }));
    const testkit::SpriteSetFiles set = testkit::WriteSpriteSet({shape});
    // Each temporary stream closes at the end of its statement, so both files are complete on disk
    // before Trole_show is made from them.
    std::ofstream(root / "jma" / "004.jma", std::ios::binary)
        .write(reinterpret_cast<const char*>(set.Jma.data()), std::streamsize(set.Jma.size()));
    std::ofstream(root / "jma" / "004.jxa", std::ios::binary)
        .write(reinterpret_cast<const char*>(set.Jxa.data()), std::streamsize(set.Jxa.size()));
    sprites.Body = std::make_unique<actors::Trole_show>(*files, "004", 1);
    sprites.Body->ShapeIdBase = 4000;
    actors::SetSpriteWorld(&sprites);
    actors::SetHumManage(&manager);
    manager.MapSource = [this] { return map.get(); };
    for (int32_t slot = 1; slot <= kFigures; ++slot) {
      actors::THuman& p = manager.EnsurePlayer(slot);
      manager.SetPlayerId(slot, 100000 + slot);
      p.BodyKind = 3;
      p.SetPosition(map->ViewX + static_cast<int32_t>(random() % kScreenW),
                    map->ViewY + static_cast<int32_t>(random() % kScreenH));
    }
    manager.UpdateCount();
  }

  // Four window skins with 512 bytes of text each, and the pointer.
  void MakeWindows() {
    db->AddFromStream(Solid(300, 220, {40, 50, 90}, false), "BenchWindow", "", 0, 1);
    db->AddFromStream(Solid(32, 32, {250, 250, 250}, true), "BenchCursor", "", 0, 1);
    windowPic = db->GetPicIndex("BenchWindow");
    cursorPic = db->GetPicIndex("BenchCursor");
    const std::vector<uint16_t> codes = WriteFonts(root / "Font");
    font = std::make_unique<media::TDrawFont>(*files, "Font");
    media::DrawFont = font.get();
    font->SetTarget(surface.Width(), surface.Height(), surface.Pixels());
    for (int32_t w = 0; w < kWindows; ++w) {
      std::string text;
      while (static_cast<int32_t>(text.size()) < kTextBytes / kWindows) {
        const uint16_t code = codes[random() % codes.size()];
        // High byte first, the order of a Big5 pair. Each pass adds two bytes, so 256 codes fill
        // the 512 bytes exactly.
        text.push_back(static_cast<char>(code >> 8));
        text.push_back(static_cast<char>(code & 0xFF));
      }
      lines.push_back(std::move(text));
    }
  }

  // Draws from back to front, so each layer covers the ones before it: map, figures, windows,
  // pointer. The draw list is rebuilt before DrawScene uses it.
  void Frame(int32_t n) {
    // Simulated time moves by a fixed step, so the animation does not depend on how fast the
    // machine draws.
    clock.Advance(30);
    map->DrawBackground();
    map->DrawObjectsAndStructures();
    manager.BuildDrawList();
    manager.DrawScene();
    for (int32_t w = 0; w < kWindows; ++w) {
      // Two windows a row: w = 3 lands at (420, 320), and its 300 x 220 skin ends at (720, 540),
      // inside the screen.
      const int32_t x = 40 + (w % 2) * 380, y = 40 + (w / 2) * 280;
      db->Draw(windowPic, x, y, 1, 0);
      media::TextWriter.TextOut(x + 10, y + 10, 0, 0xFFFFFF, 0, 280, 18, lines[size_t(w)], nullptr, 0, 0);
    }
    db->Draw(cursorPic, (n * 7) % kScreenW, (n * 5) % kScreenH, 1, 0);
  }
  // Mixes the pixels in row order, so the sum depends on their places as well as their values.
  // Overflow wraps, as unsigned arithmetic defines.
  uint64_t Checksum() const {
    uint64_t sum = 1469598103934665603ull;
    const uint16_t* px = surface.Pixels();
    // The pitch counts bytes and a pixel has two. Width limits the inner loop, so padding at a
    // row's end stays out of the sum.
    const int32_t stride = surface.Pitch() / 2;
    for (int32_t y = 0; y < surface.Height(); ++y)
      for (int32_t x = 0; x < surface.Width(); ++x) sum = (sum ^ px[y * stride + x]) * 1099511628211ull;
    return sum;
  }
};

// Burns the time rather than sleeping, so CPU time and wall time both show it. A steady clock
// cannot be set back during the wait.
void Spin(double ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
  while (std::chrono::steady_clock::now() < until) {
  }
}

// The scene is built before the loop and stays out of the measured time. Each frame is timed
// singly because a percentile needs the samples, not the total.
void CrowdedFrame(benchmark::State& state) {
  Crowd crowd;
  std::vector<double> times(kFrames);
  for (auto _ : state) {
    for (int32_t n = 0; n < kFrames; ++n) {
      const auto start = std::chrono::steady_clock::now();
      crowd.Frame(n);
      times[size_t(n)] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
  }
  std::sort(times.begin(), times.end());
  // Index 950 of the sorted thousand, with 49 samples after it. A p95 of 1.5 ms would be reported
  // as 0.5 of the 3 ms budget.
  state.counters["p95_ms"] = times[static_cast<size_t>(kFrames * 95 / 100)];
  state.counters["p95_of_budget"] = times[static_cast<size_t>(kFrames * 95 / 100)] / (0.10 * kFrameMs);
  // The remainder stays far below 2^53, so a double holds it exactly; a full 64-bit sum could lose
  // its low bits.
  state.counters["checksum"] = static_cast<double>(crowd.Checksum() % 1000000007ull);
}

void FrameBudget(benchmark::State& state) {
  for (auto _ : state) Spin(0.10 * kFrameMs * kFrames);
}

// One iteration is already a thousand frames. A second would go on from the moved clock, overwrite
// the samples and end on another picture.
BENCHMARK(CrowdedFrame)->Name("frame/1000 crowded frames")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FrameBudget)->Name("frame/1000 x 0.10 of the frame")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // The names repeat the registered ones exactly, since they pick the two runs to divide.
  return bench::RunWithRatios(
      argc, argv, {{"frame/1000 crowded frames", "frame/1000 x 0.10 of the frame", "crowded frames vs budget", 1.0}});
}
