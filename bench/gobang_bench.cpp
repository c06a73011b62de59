// Gomoku's two costs: the game object made and freed (its cache of 1,500
// hall players and 34 seat figures, 1,535 persons) against one 30 ms frame;
// and a hall frame with all sixteen tables full (32 figures, the stakes'
// coins and the labels) against the same blits issued directly. Prints the
// ratios after the runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "minigames/framework/game_drawing.h"
#include "minigames/table/gobang_game.h"
#include "platform/system/clock.h"
#include "ratio_report.h"
#include "testkit/jpeg_writer.h"
#include "testkit/local_player_maker.h"
#include "testkit/widget_harness.h"

namespace {

namespace gobang = minigames::gobang;

constexpr double kFrameMs = 30;
constexpr int32_t kFrames = 100;

struct TBlit {
  int32_t Picture;
  int32_t X, Y;
};

// The clock is installed and the pictures are added before the hall and the game are made. The
// destructor frees both while the clock is still installed.
struct Fixture {
  Fixture() {
    platform::SetClock(&clock);
    const testkit::Rgb colours[] = {{160, 100, 50}, {140, 90, 45}};
    h.Pictures().AddJpgGridFromStream(testkit::WriteJpeg(testkit::FlatBlocks(100, 75, 8, colours)), "GameHall");
    money = h.AddSolid("GdMoney2", 32, 32, testkit::Rgb565(30, 28, 4));
    hall = std::make_unique<gobang::TGobangForm>();
    game = std::make_unique<gobang::TGobang>();
    // Every table full and waiting to start: both figures and the coins drawn.
    for (int32_t n = 1; n <= gobang::kTables; ++n) {
      gobang::TGobangTable& table = game->Table(n);
      // The ids are distinct across the hall: table 1 gets 10002 and 10003, table 16 gets 10032
      // and 10033.
      table.Seat1 = static_cast<uint32_t>(10000 + 2 * n);
      table.Seat2 = table.Seat1 + 1;
      game->SeatFigure(n, 1).Id = static_cast<int32_t>(table.Seat1);
      game->SeatFigure(n, 2).Id = static_cast<int32_t>(table.Seat2);
      // Four tables stand in a row: n = 6 gives c = 1 and r = 1, so its coins go to (246, 221).
      const int32_t c = (n - 1) % 4, r = (n - 1) / 4;
      blits.push_back({money, c * 173 + 73, r * 137 + 84});
    }
  }
  ~Fixture() {
    game.reset();
    hall.reset();
    platform::SetClock(nullptr);
  }
  platform::TestClock clock{100000};
  testkit::WidgetHarness h{800, 600};
  testkit::LocalPlayerMaker player;
  int32_t money = -1;
  std::unique_ptr<gobang::TGobangForm> hall;
  std::unique_ptr<gobang::TGobang> game;
  std::vector<TBlit> blits;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_GobangMadeAndFreed(benchmark::State& state) {
  // Called for its effect alone: the clock, the pictures and the hall are in place before the
  // timing starts.
  Shared();
  for (auto _ : state) {
    // A second game beside the shared one. It is freed inside the loop, so that cost is timed too.
    auto game = std::make_unique<gobang::TGobang>();
    benchmark::DoNotOptimize(game.get());
    game.reset();
  }
}
BENCHMARK(BM_GobangMadeAndFreed)->Unit(benchmark::kMillisecond);

void BM_OneFrame(benchmark::State& state) {
  for (auto _ : state) {
    // A busy wait, so the peer uses its 30 ms as CPU time as well as wall time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(kFrameMs);
    while (std::chrono::steady_clock::now() < until) {
    }
  }
}
BENCHMARK(BM_OneFrame)->Unit(benchmark::kMillisecond);

void BM_HallFrames(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // A hundred frames an iteration, as in BM_HallBlits, so the ratio needs no scaling.
    for (int32_t frame = 0; frame < kFrames; ++frame) f.game->Draw();
    benchmark::ClobberMemory();
  }
  // A negative index means that the background was not found; frames without it would be too cheap
  // to compare.
  if (f.game->HallGrid < 0) state.SkipWithError("the hall's background is missing");
}
BENCHMARK(BM_HallFrames)->Unit(benchmark::kMillisecond);

void BM_HallBlits(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  for (auto _ : state) {
    for (int32_t frame = 0; frame < kFrames; ++frame) {
      // The index comes from the game itself, so both runs draw the same background.
      db.DrawJpgGrid(f.game->HallGrid, 0, 0, 0);
      for (const TBlit& b : f.blits) db.DrawRectTo(b.Picture, b.X, b.Y, {0, 0, 32, 32}, nullptr);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HallBlits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_GobangMadeAndFreed", "BM_OneFrame", "1,535 persons made and freed / a frame", 1.0},
                               {"BM_HallFrames", "BM_HallBlits", "full hall frames / the same blits", 1.2}});
}
