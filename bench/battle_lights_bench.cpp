// One kind-6 spray of 255 curved children ticked and drawn for 100 frames,
// beside the same additive blits issued straight to the picture database,
// recorded from a run of the spray in the same program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fight/presentation/battle_light.h"
#include "fight/presentation/battle_stage.h"
#include "fight/presentation/effect_geometry.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "ratio_report.h"
#include "testkit/effect_pictures.h"
#include "testkit/picture_archive_writer.h"

namespace {

// Pictures builds an archive, a database and a screen, and Stage hands that database to the
// lights. StartSpray seeds the random numbers and spawns the children; SprayFrame then moves the
// clock, ticks the spray and draws it, noting the blits if asked. BattleLightSpray times 100 such
// frames on a new spray per iteration. DirectBlits records one spray before timing and replays its
// list, so one iteration on either side stands for a whole spray.
constexpr int kW = 800, kH = 600;
constexpr int kFrames = 100, kChildren = 255, kLightFrames = 4;
constexpr uint8_t kAdditiveLevel = 30;

// The spray's direction pictures "S4501<suffix><frame>", 24 x 24, in an
// archive the database reads as the program does.
struct Pictures {
  // The order is fixed: the archive is written, then registered, then its pictures are loaded by
  // name. Members carry ".bmp", the names asked for do not.
  Pictures() : root(std::filesystem::temp_directory_path() / "battle_lights_bench"), files(root, root) {
    std::filesystem::create_directories(root);
    std::vector<testkit::ArchiveMember> members;
    std::vector<std::string> names;
    for (int32_t suffix = 0; suffix < fight::kSuffixCodes; ++suffix)
      for (int32_t f = 1; f <= kLightFrames; ++f) {
        // Twelve bytes hold any 32-bit number with its sign and the closing zero. Frame 1 becomes
        // "01".
        char frame[12];
        std::snprintf(frame, sizeof frame, "%.2d", f);
        const std::string name = fight::MakeLightName(4501, suffix) + frame;
        members.emplace_back(name + ".bmp", testkit::StripBmp(f % 8, 24, 24, 1));
        names.push_back(name);
      }
    files.WriteAll("pic\\lights.Bmg", testkit::WritePictureArchive(members));
    media::RegisterArchive(db.Archives, files, "pic\\lights.Bmg");
    media::LoadPictureNames(db, names, 0, 0, 1);
    db.SetBackBuffer(screen.data());
    // The back buffer and the draw target are the same vector, with a pitch of 1600 bytes, so
    // screen must not be resized afterwards.
    db.SetDXDraw({screen.data(), kW, kH, kW * 2, {}});
  }
  std::filesystem::path root;
  platform::FileSystem files;
  media::TQo_CachePicDB db{files};
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kW) * kH, 0x4208);
};

// Keeps only a reference, so the database must outlive the stage; both benchmarks declare Pictures
// first.
struct Stage final : fight::TBattleStage {
  explicit Stage(media::TQo_CachePicDB& db) : db_(db) {}
  media::TQo_CachePicDB* Pictures() override { return &db_; }
  media::TQo_CachePicDB& db_;
};

// The fixed seed comes first so that each spray draws the same random numbers, which is what makes
// the recorded blits comparable with the timed spray. The fields are set before Setup and
// SpawnChildren, which come last.
void StartSpray(fight::KP_TLight& spray, Stage& stage) {
  platform::Randomize(11);
  spray.PictureName = "S4501";
  spray.SetPoint(1, {120, 420});
  spray.SetPoint(2, {680, 260});
  spray.ChildCount = kChildren;
  spray.StartSpread = 40;
  spray.EndSpread = 120;
  spray.SpeedMin = 300;
  spray.SpeedMax = 700;
  spray.FrameTimeMin = 30;
  spray.FrameTimeMax = 90;
  spray.PointCount = 2;
  spray.RepeatCount = 0;
  spray.Setup(stage, kLightFrames, 1, kLightFrames, 120, 420, 255, 0.5, 60, 1, 6, 0);
  spray.SpawnChildren(stage);
}

struct Blit {
  int32_t Index, X, Y;
  TRect Source;
};

// One frame of the spray: ticked, then every running child drawn; the blits
// it made are appended to blits when given.
void SprayFrame(fight::KP_TLight& spray, Stage& stage, platform::TestClock& clock, std::vector<Blit>* blits) {
  // The clock moves before the tick, 30 a frame and so 3000 over the 100 frames.
  clock.Advance(30);
  spray.Tick(stage, 1);
  // Children are counted from 1, so the array needs an entry at ChildCount itself.
  for (int32_t i = 1; i <= spray.ChildCount; ++i) {
    fight::KP_TLight& child = *spray.Children[static_cast<size_t>(i)];
    // Children that are not running draw nothing, so a spray makes at most 255 * 100 = 25500
    // blits.
    if (child.State != fight::kLightRunning) continue;
    child.Draw(stage, 0);
    // Box holds the picture's centre, a blit its top left corner: a 24 x 24 picture centred on
    // (120, 420) is recorded at (108, 408).
    if (blits)
      blits->push_back(
          {child.PictureIndex, child.Box.X - child.PicWidth / 2, child.Box.Y - child.PicHeight / 2, child.SourceRect});
  }
}

void BattleLightSpray(benchmark::State& state) {
  Pictures pictures;
  Stage stage(pictures.db);
  platform::TestClock clock(1000);
  platform::ScopedClock useClock(clock);
  long drawn = 0;
  for (auto _ : state) {
    // Making the spray and its 255 children is kept out of the time, as DirectBlits has no such
    // work in its loop.
    state.PauseTiming();
    fight::KP_TLight spray;
    StartSpray(spray, stage);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) SprayFrame(spray, stage, clock, nullptr);
    benchmark::DoNotOptimize(pictures.screen.data());
    ++drawn;
  }
  state.counters["sprays"] = double(drawn);
}

void DirectBlits(benchmark::State& state) {
  Pictures pictures;
  Stage stage(pictures.db);
  platform::TestClock clock(1000);
  platform::ScopedClock useClock(clock);
  std::vector<Blit> blits;
  fight::KP_TLight spray;
  StartSpray(spray, stage);
  // Recorded from the same seed and the same starting clock as the first timed spray, before the
  // loop begins.
  for (int f = 0; f < kFrames; ++f) SprayFrame(spray, stage, clock, &blits);
  for (auto _ : state) {
    for (const Blit& b : blits) pictures.db.DrawScaledAdditive(b.Index, b.X, b.Y, b.Source, kAdditiveLevel, 100);
    benchmark::DoNotOptimize(pictures.screen.data());
  }
  // The blits of one iteration, all 100 frames together.
  state.counters["blits"] = double(blits.size());
}

BENCHMARK(BattleLightSpray)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectBlits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The strings are the function names registered above; the spray is set against its replay.
  return bench::RunWithRatios(argc, argv, {{"BattleLightSpray", "DirectBlits", "spray of 255 / the same blits", 1.3}});
}
