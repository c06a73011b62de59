// The battle ground of a fight frame: the JPEG grid sky, a parallax layer,
// the ground picture and the 270 empty-grid chips, drawn by the battle ground
// against the same blits issued directly, in one run. Prints ours / direct
// after the runs; the target is 1.30.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/service.h"
#include "fight/presentation/battle_ground.h"
#include "media/pictures/database/picture_database.h"
#include "platform/devices/surface.h"
#include "platform/files/files.h"
#include "ratio_report.h"
#include "testkit/bmp_writer.h"
#include "testkit/jpeg_writer.h"
#include "testkit/local_player_maker.h"

namespace {

// A keyed picture: stripes of colour with every fifth column clear.
std::vector<uint8_t> Keyed(int32_t w, int32_t h, testkit::BmpColor colour) {
  testkit::BmpImage image{w, h, {}};
  // Pixels go in row by row, so y must be the outer loop. The clear columns 0, 5, 10 and so on cut
  // each row into runs of four pixels, so a blit cannot copy whole rows.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) image.Pixels.push_back(x % 5 == 0 ? testkit::BmpColor{0, 255, 0} : colour);
  return testkit::WriteBmp(image);
}

// A diamond outline of 100 x 50 on the key colour.
std::vector<uint8_t> Chip() {
  testkit::BmpImage image{100, 50, {}};
  for (int32_t y = 0; y < 50; ++y) {
    // Half the width of the diamond in this row: 2 at y = 0, 50 at y = 24 and 25, and 2 again at y
    // = 49.
    const int32_t half = (y < 25 ? y + 1 : 50 - y) * 2;
    for (int32_t x = 0; x < 100; ++x) {
      // Only pixels within 2 of that edge get the colour; in row 24 these are x = 0 to 2 and 98 to
      // 99, and the rest stays clear.
      const int32_t d = std::abs(x - 50);
      image.Pixels.push_back(d <= half && d >= half - 2 ? testkit::BmpColor{90, 100, 80}
                                                        : testkit::BmpColor{0, 255, 0});
    }
  }
  return testkit::WriteBmp(image);
}

// Stands in for the fight with a still camera, no shaking and no key scrolling, so each frame
// draws the same picture and can be matched by fixed blits.
struct Field final : fight::TGroundField {
  // Null until Frame sets it along with chip; DrawNoneChip uses it unchecked, so both must be set
  // before the first frame.
  media::TQo_CachePicDB* db = nullptr;
  int32_t chip = -1;
  TPoint camera{120, 300};
  std::string music;
  TPoint Camera() const override { return camera; }
  bool Shaking() const override { return false; }
  TPoint Shake() const override { return {}; }
  bool FixedLayoutOn() const override { return false; }
  bool WideFieldOn() const override { return false; }
  const std::string& Music() const override { return music; }
  void KeyScroll() override {}
  void DrawNoneChip(int32_t x, int32_t y) override { db->DrawTo(chip, x - camera.X, y - camera.Y, nullptr); }
};

// The order of the members matters: db is built from files, and ground, which is given the
// surface, the database and the field, comes last so that it is destroyed first.
struct Frame {
  platform::FileSystem files{std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path()};
  platform::Surface surface{800, 600};
  media::TQo_CachePicDB db{files};
  testkit::LocalPlayerMaker player;  // in a fight
  Field field;
  std::unique_ptr<fight::KP_TBattleGround> ground;

  Frame() {
    player.Player().FightState = 1;
    db.SetBackBuffer(surface.Pixels());
    db.SetDXDraw({surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch(), std::nullopt});
    const testkit::Rgb colours[] = {{96, 140, 200}, {110, 150, 205}};
    db.AddJpgGridFromStream(testkit::WriteJpeg(testkit::FlatBlocks(100, 75, 8, colours)), "103");
    // The names given here are the ones LoadLayer asks for below, so the pictures have to be added
    // first.
    db.AddFromStream(Keyed(1500, 1250, {120, 150, 84}), "101", "", 0, 1);
    db.AddFromStream(Keyed(2400, 1000, {110, 128, 150}), "102", "", 0, 1);
    db.AddFromStream(Chip(), "none", "", 0, 1);
    field.db = &db;
    field.chip = db.GetPicIndex("none");
    ground = std::make_unique<fight::KP_TBattleGround>(
        surface, "", world::TMapResources{&files, &db, nullptr, nullptr, nullptr, {}});
    ground->AttachField(&field);
    ground->MusicStarted = 1;
    ground->ResetForFight();
    ground->LoadLayer("101", 1);
    ground->LoadLayer("102", 2);
    ground->LoadLayer("103", 3);
    ground->DrawMode = fight::kGroundTwoLayers;
    // BM_BattleGroundDirect repeats these two numbers, and the camera's 120 and 300, as literals;
    // a change here must be made there too.
    ground->Parallax2X = 300;
    ground->ScrollY = 700;
  }
};

void BM_BattleGround(benchmark::State& state) {
  Frame f;
  f.ground->DrawFrame();  // first draws decode the grid's tiles
  for (auto _ : state) {
    f.ground->DrawFrame();
    benchmark::DoNotOptimize(f.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_BattleGround)->Unit(benchmark::kMicrosecond);

void BM_BattleGroundDirect(benchmark::State& state) {
  Frame f;
  // Decodes the sky tiles before timing, as the other benchmark does, so neither side pays for it
  // in the loop.
  f.ground->DrawFrame();
  // Looked up once outside the loop, leaving only blits to be timed.
  const int32_t sky = f.db.IndexOfJpg("103"), back = f.db.GetPicIndex("102"), plate = f.db.GetPicIndex("101");
  for (auto _ : state) {
    // Drawn from back to front: sky, far layer, ground, then chips. Another order would cover
    // different pixels.
    f.db.DrawJpgGrid(sky, 0, 0, 0);
    f.db.DrawTo(back, -300, -700, nullptr);
    // The ground lands at -120, -168, since 832 - 700 - 300 = -168.
    f.db.DrawTo(plate, -120, 832 - 700 - 300, nullptr);
    // 27 rows of 10 make the 270 chips. Odd rows shift by half a chip and rows lie 25 apart, so
    // the diamonds interlock: row 1, i = 0 goes to -70, -275. Chips outside the surface are issued
    // as well.
    for (int32_t row = 0; row < 27; ++row)
      for (int32_t i = 0; i < 10; ++i)
        f.db.DrawTo(f.field.chip, 100 * i + (row % 2) * 50 - 120, 25 * row - 300, nullptr);
    benchmark::DoNotOptimize(f.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_BattleGroundDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

// The last number is the target for ours / direct.
int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_BattleGround", "BM_BattleGroundDirect", "battle ground frame", 1.30}});
}
