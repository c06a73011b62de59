// The star sky and the task view's share of the frame. A star-sky frame (the
// sky drawn twice, every star owned and the chosen star, the fade's cover)
// against the same draws issued directly: the drift, the hover tests and the
// name checks stay within 1.3 of them. The task view's rebuild with 800
// completion flags over 3000 marks and 200 held marks, its look-ups through
// the Key index, within 0.05 of the 30 ms frame (a peer that spins that long).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_roots.h"
#include "events/books/task_view.h"
#include "events/stars/star_system.h"
#include "gamedb/characters/mark_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/bmp_writer.h"
#include "testkit/book_files_writer.h"
#include "testkit/jpeg_writer.h"

namespace {

constexpr int32_t kW = 800, kH = 600;
constexpr double kFrameMs = 30;

// Built in place by each benchmark, since the lambda given to the stars captures this object's
// address. Members are destroyed in reverse order, so the stars go before the pictures they reach,
// and the pictures before the buffer they draw into.
struct Sky {
  Sky() {
    pictures.SetBackBuffer(buffer.data());
    // The back buffer and the draw target are the same memory, with a pitch of 1600 bytes for 800
    // pixels of 16 bits.
    pictures.SetDXDraw({buffer.data(), kW, kH, kW * 2, {}});
    pictures.AddJpgGridFromStream(testkit::WriteJpeg(testkit::PatternImage(832, 600)), "Star_Sky");
    for (int n = 1; n <= 28; ++n)
      pictures.AddFromStream(testkit::WriteBmp(testkit::SolidBmp(32, 64, {200, 180, 90})), events::StarName(n), "", 0,
                             1);
    stars = std::make_unique<events::KP_StarSystem>(events::TStarContext{[this] { return &pictures; }});
    stars->OwnedStars.fill(1);
    stars->ChosenStar = 5;
    stars->Open();
    stars->ViewMode = 4;
    stars->FadeState = 1;
  }
  bench::BenchRoots roots{"bench_star_sky"};
  std::vector<uint16_t> buffer = std::vector<uint16_t>(kW * kH);
  media::TQo_CachePicDB pictures{roots.Files()};
  std::unique_ptr<events::KP_StarSystem> stars;
};

void StarSkyFrame(benchmark::State& state) {
  Sky sky;
  for (auto _ : state) {
    // Fade and scroll are set again before every draw, so each iteration starts from the same
    // values whatever the last one left.
    sky.stars->FadeStep = 10;
    sky.stars->StarScroll.fill({0, 0});
    sky.stars->DrawSky({400, 300});
    benchmark::DoNotOptimize(sky.buffer[0]);
  }
}

void StarSkyDirect(benchmark::State& state) {
  Sky sky;
  const int32_t grid = sky.pictures.IndexOfJpg("Star_Sky");
  // Pictures and positions are looked up before the timed loop, which leaves only the draws in the
  // direct side's time.
  std::vector<std::pair<int32_t, TPoint>> drawn;
  for (int s = 1; s <= events::KP_StarSystem::kChosen; ++s) {
    const TPoint at = events::KP_StarSystem::StarPosition(s);
    // A position of (-1, -1) marks a slot with nothing to draw. The last slot, kChosen, takes
    // picture 5, matching the ChosenStar set in Sky.
    if (at.X == -1 && at.Y == -1) continue;
    drawn.push_back({sky.pictures.GetPicIndex(events::StarName(s == events::KP_StarSystem::kChosen ? 5 : s)), at});
  }
  for (auto _ : state) {
    sky.pictures.DrawJpgGrid(grid, 0, 0, 0);
    // The sky picture is 832 wide, so the second copy sits exactly one picture width to the left
    // of the first.
    sky.pictures.DrawJpgGrid(grid, -832, 0, 0);
    // The source rectangle takes the first 32 of the star picture's 64 rows.
    for (const auto& [pic, at] : drawn) sky.pictures.DrawRectAdditive2(pic, at.X + 2, at.Y, {0, 0, 32, 32}, 30);
    media::FillRectAlpha16(kW, kH, sky.buffer.data(), kW * 2, 0, 0, kW, kH, media::MakeARGB(120, 0, 0, 0), false);
    benchmark::DoNotOptimize(sky.buffer[0]);
  }
}

struct Tasks {
  Tasks() {
    std::vector<testkit::TableRow> rows;
    // First ids step by two, from 10001 at t = 0 to 12999 at t = 1499, with task numbers 1 to
    // 1500.
    for (uint16_t t = 0; t < 1500; ++t)
      for (testkit::TableRow& r : testkit::TaskRows(static_cast<uint16_t>(10001 + 2 * t), "Task", t + 1, "#01x"))
        rows.push_back(std::move(r));
    roots.Files().WriteAll("Data\\Mark.Dat", testkit::TableFile(gamedb::kMarkFormat, rows));
    marks.LoadFromFile(roots.Files());
    for (uint16_t n = 1; n <= 800; ++n) me.ChangeMark(n, 1);
    // The held marks get the even ids 11400 to 11798, inside the table's range.
    for (uint16_t e = 0; e < 200; ++e) me.AddMark(static_cast<uint16_t>(10000 + 2 * (700 + e)), 1);
    view.Marks = [this] { return &marks; };
    view.Player = [this] { return &me; };
  }
  bench::BenchRoots roots{"bench_task_view"};
  gamedb::TFMark marks;
  player::TPlayer me{0};
  events::Txw_TaskView view;
};

void TaskRefresh(benchmark::State& state) {
  Tasks tasks;
  for (auto _ : state) {
    // Raised before each call, so that no iteration relies on the flag's state after the previous
    // rebuild.
    tasks.me.MarksChanged = true;
    tasks.view.RefreshList();
    benchmark::DoNotOptimize(tasks.view.TaskList->Count());
  }
  state.counters["rows"] = tasks.view.TaskList->Count();
}

// Waits by polling the clock rather than sleeping, so the peer uses CPU time as well as wall time.
void Spin(double ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
  while (std::chrono::steady_clock::now() < until) {
  }
}

void TaskBudget(benchmark::State& state) {
  // 0.05 of 30 ms is 1.5 ms an iteration.
  for (auto _ : state) Spin(0.05 * kFrameMs);
}

BENCHMARK(StarSkyFrame)->Name("stars/sky frame");
BENCHMARK(StarSkyDirect)->Name("stars/the same draws issued directly");
BENCHMARK(TaskRefresh)->Name("tasks/rebuild, 800 flags over 3000 marks");
BENCHMARK(TaskBudget)->Name("tasks/0.05 of the frame");

}  // namespace

int main(int argc, char** argv) {
  // The names must match those registered above. The task limit is 1.0 because its peer already
  // lasts the whole budget.
  return bench::RunWithRatios(
      argc, argv,
      {{"stars/sky frame", "stars/the same draws issued directly", "star sky vs direct", 1.3},
       {"tasks/rebuild, 800 flags over 3000 marks", "tasks/0.05 of the frame", "task rebuild vs budget", 1.0}});
}
