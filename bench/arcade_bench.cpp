// The claw machine's frame (the back buffer cleared, the case and its chute
// mask as tiled pictures, ten dolls, the claw) against the same fill, tiles,
// figures and blit issued directly. Prints ours / direct after the runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "minigames/arcade/claw_machine.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "ratio_report.h"
#include "testkit/jpeg_writer.h"
#include "testkit/sprite_writer.h"
#include "testkit/widget_harness.h"

namespace {

// Both benchmarks work on one Machine, built on first use and kept until the program exits. Its
// constructor writes a sprite set to disk, installs a DollWorld as the global sprite world, fills
// the harness's picture database and then draws one claw frame. BM_ClawFrame repeats that Draw,
// while BM_ClawDirect issues the steps itself on the same pictures, dolls and claw position, so a
// change to the machine's layout has to be repeated in its literal coordinates.
constexpr int32_t kScreenW = 800, kScreenH = 600;

// A sprite world with a single body. Its surface has 16-bit pixels and a pitch in bytes, 2 * 800 =
// 1600 a row. Lookups go by name alone: "004" gives Body, which is null until Machine has written
// its files, and other names give null.
class DollWorld final : public actors::TSpriteWorld {
 public:
  actors::TSpriteTarget MainSurface() override { return {Screen.data(), kScreenW, kScreenH, 2 * kScreenW}; }
  actors::Trole_show* SetNamed(std::string_view name) override { return name == "004" ? Body.get() : nullptr; }
  actors::Trole_show* SelectRoleShowOf(int32_t, std::string_view name) override { return SetNamed(name); }
  std::vector<uint16_t> Screen = std::vector<uint16_t>(std::size_t(kScreenW) * kScreenH);
  std::unique_ptr<actors::Trole_show> Body;
};

// The samples run 0, 7, 14 up to 245 at i = 35, then wrap to 1 at i = 36. The pattern repeats
// after 251 bytes, which is no multiple of the 3 bytes of a pixel, so the picture is not one flat
// colour.
std::vector<uint8_t> Tiles(int32_t w, int32_t h) {
  testkit::JpegImage image{w, h, testkit::JpegKind::Color, {}};
  image.Samples.resize(std::size_t(w) * h * 3);
  for (std::size_t i = 0; i < image.Samples.size(); ++i) image.Samples[i] = static_cast<uint8_t>((i * 7) % 251);
  return testkit::WriteJpeg(image);
}

struct Machine {
  // No code here advances this clock, so the frames of both benchmarks are drawn at the same time,
  // 1000.
  platform::TestClock clock{1000};
  platform::ScopedClock scoped{clock};
  testkit::WidgetHarness h{kScreenW, kScreenH};
  std::filesystem::path root = std::filesystem::temp_directory_path() / "arcade_bench";
  std::unique_ptr<platform::FileSystem> files;
  DollWorld world;
  std::unique_ptr<minigames::arcade::TSportCatchDoll> claw;

  Machine() {
    std::filesystem::create_directories(root / "jma");
    files = std::make_unique<platform::FileSystem>(root, root / "user");
    testkit::SpriteShape shape;
    shape.Name = "doll";
    shape.LastRow = 15;
    for (size_t row = 0; row <= 15; ++row) shape.RowCounts[row] = 2;
    // Rows 0 to 15 hold two frames each, so 32 frames must follow to agree with RowCounts. About
    // one pixel in eleven is 0, the others lie in 16 to 215: in frame 0, (3, 2) gives 11 % 11 and
    // so 0, while (1, 2) gives 16 + 3 = 19.
    for (uint32_t frame = 0; frame < 16 * 2; ++frame)
      shape.Frames.push_back(testkit::MakeSpriteFrame(60, 80, 8, 10, 44, 64, [frame](uint32_t x, uint32_t y) {
        return (x * 3 + y + frame) % 11 == 0 ? 0 : 16 + (x + y + frame) % 200;
      }));
    const testkit::SpriteSetFiles set = testkit::WriteSpriteSet({shape});
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before Trole_show is made from it.
    std::ofstream(root / "jma" / "004.jma", std::ios::binary)
        .write(reinterpret_cast<const char*>(set.Jma.data()), std::streamsize(set.Jma.size()));
    std::ofstream(root / "jma" / "004.jxa", std::ios::binary)
        .write(reinterpret_cast<const char*>(set.Jxa.data()), std::streamsize(set.Jxa.size()));
    world.Body = std::make_unique<actors::Trole_show>(*files, "004", 1);
    world.Body->ShapeIdBase = 4000;
    actors::SetSpriteWorld(&world);
    h.Pictures().AddJpgGridFromStream(Tiles(576, 576), "CD_BackGround");
    h.Pictures().AddJpgGridFromStream(Tiles(256, 256), "BackGroundMask");
    h.AddSolid("CatcherBasic", 154, 126, 0x3333);
    for (const char* strip : {"CatcherMoving", "Catching", "CatcherDroping"}) h.AddSolid(strip, 154, 1452, 0x4444);
    h.AddSolid("CatchButton", 56, 132, 0x5555);
    claw = std::make_unique<minigames::arcade::TSportCatchDoll>();
    // The dolls stand as figures of the one sprite set, across the machine floor.
    for (int32_t i = 0; i < actors::kDollCount; ++i) {
      actors::TNpcDoll& doll = claw->Dolls.Doll(i);
      doll.BodyKind = 3;
      // Ten dolls run from (340, 300) to (556, 372) in a slanting, overlapping line.
      doll.ScreenX = 340 + 24 * i;
      doll.ScreenY = 300 + 8 * i;
    }
    claw->Catcher.X = 300;
    // The tiles decode on their first draw: one frame before the timing.
    claw->Draw();
  }
  // The global sprite world points into this object, so it is cleared before the members go.
  ~Machine() { actors::SetSpriteWorld(nullptr); }
};

Machine& Shared() {
  static Machine m;
  return m;
}

void BM_ClawFrame(benchmark::State& state) {
  Machine& m = Shared();
  for (auto _ : state) {
    m.claw->Draw();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClawFrame);

// The picture indices are looked up before the loop, so only drawing is timed. The order matters:
// the mask comes last and covers the dolls and the claw where they overlap it.
void BM_ClawDirect(benchmark::State& state) {
  Machine& m = Shared();
  media::TQo_CachePicDB& db = m.h.Pictures();
  const int32_t back = db.IndexOfJpg("CD_BackGround"), mask = db.IndexOfJpg("BackGroundMask");
  const int32_t clawPic = db.GetPicIndex("CatcherBasic");
  const media::TDrawTarget& t = db.DXDraw;
  for (auto _ : state) {
    media::FillRectRaw16(t.Width, t.Height, t.Pixels, t.Pitch, 0, 0, 0, {0, 0, t.Width, t.Height});
    db.DrawJpgGrid(back, 106, 10, 0);
    for (int32_t i = 0; i < actors::kDollCount; ++i) m.claw->Dolls.Doll(i).Draw(1, 1, 0, 255);
    db.DrawRectTo(clawPic, m.claw->Catcher.X, m.claw->Catcher.Y, {0, 0, 154, 126}, nullptr);
    db.DrawJpgGrid(mask, 106, 377, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClawDirect);

}  // namespace

int main(int argc, char** argv) {
  // The first two strings must be the function names given to BENCHMARK.
  return bench::RunWithRatios(argc, argv, {{"BM_ClawFrame", "BM_ClawDirect", "claw machine frame / direct", 1.2}});
}
