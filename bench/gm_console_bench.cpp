// The game-master console's stores and views: 100,000 lines appended to a
// bounded memo against a plain vector of strings taking them all; 5,000
// online rows removed one by one by their id (199/13) against the same
// search and erase on a plain vector; and the online grid of 5,000 rows
// drawn, only its rows in view, against the same boxes and row texts drawn
// directly.
// Prints ours / peer after the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "media/text/text_writer.h"
#include "ratio_report.h"
#include "testkit/widget_harness.h"
#include "widgets/plain/line_memo.h"
#include "widgets/plain/plain_draw.h"
#include "widgets/plain/string_grid.h"

namespace {

constexpr int kLines = 100000, kRows = 5000;
constexpr int32_t kLeft = 20, kTop = 40, kWidth = 560, kRowHeight = 16, kShown = 24;

// Converted to Big5 once, on the first call, so the appends do not each pay for the conversion.
const std::string& Line() {
  static const std::string line = base::Big5Text("全頻：5001  今晚八點在晨霧鎮廣場集合") + " #12345";
  return line;
}

// The memo starts empty in each iteration, so both its filling up and its work at the bound are
// measured.
void BM_MemoAppend(benchmark::State& state) {
  for (auto _ : state) {
    widgets::TLineRing memo;
    for (int i = 0; i < kLines; ++i) memo.push_back(Line());
    benchmark::DoNotOptimize(memo.size());
  }
}
BENCHMARK(BM_MemoAppend)->Unit(benchmark::kMillisecond);

void BM_VectorAppend(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> lines;
    for (int i = 0; i < kLines; ++i) lines.push_back(Line());
    benchmark::DoNotOptimize(lines.size());
  }
}
BENCHMARK(BM_VectorAppend)->Unit(benchmark::kMillisecond);

// The ids leave in an order that is neither the grid's nor its reverse.
std::vector<std::string> LeavingIds() {
  std::vector<std::string> ids;
  // 7919 shares no factor with 5000, so each id from 1000 to 5999 comes exactly once: 1000, 3919,
  // 1838 and so on.
  for (int i = 0; i < kRows; ++i) ids.push_back(std::to_string(1000 + (i * 7919) % kRows));
  return ids;
}

void BM_GridRemoveById(benchmark::State& state) {
  const std::vector<std::string> leaving = LeavingIds();
  for (auto _ : state) {
    state.PauseTiming();
    widgets::TGridRows rows(3, 1, 1);
    for (int i = 0; i < kRows; ++i) rows.push_back({std::to_string(1000 + i), "name", "10001"});
    state.ResumeTiming();
    // Each id is still in the table when its turn comes, so the result of Find can go to Delete
    // unchecked.
    for (const std::string& id : leaving) rows.Delete(rows.Find(0, id, 1));
    // One row is there before the pushes and remains at the end. Another size means that removals
    // went wrong, and the run is marked as an error.
    if (rows.size() != 1) state.SkipWithError("rows left behind");
  }
}
BENCHMARK(BM_GridRemoveById)->Unit(benchmark::kMillisecond);

void BM_VectorRemoveById(benchmark::State& state) {
  const std::vector<std::string> leaving = LeavingIds();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::vector<std::string>> rows{{"id", "name", "scene"}};
    for (int i = 0; i < kRows; ++i) rows.push_back({std::to_string(1000 + i), "name", "10001"});
    state.ResumeTiming();
    for (const std::string& id : leaving) {
      // The search starts behind the heading at index 0, and erase moves up the rows after the
      // hit, so the order of the rest is kept.
      const auto row = std::find_if(rows.begin() + 1, rows.end(), [&](const auto& r) { return r[0] == id; });
      if (row != rows.end()) rows.erase(row);
    }
    if (rows.size() != 1) state.SkipWithError("rows left behind");
  }
}
BENCHMARK(BM_VectorRemoveById)->Unit(benchmark::kMillisecond);

// The rows are declared before the grid because it is given their address. TopRow 2500 puts the
// view in the middle of the table, far from its start.
struct GridFixture {
  GridFixture() {
    for (int i = 0; i < kRows; ++i) rows.push_back({std::to_string(1000 + i), base::Big5Text("玩家名稱"), "10001"});
    grid.SetSize(kWidth, kShown * kRowHeight);
    grid.TopRow = kRows / 2;
    // BM_DirectRows draws exactly kShown lines, so a grid showing another number would make the
    // ratio compare different work.
    if (grid.VisibleRows() != kShown) throw std::runtime_error("the bench's grid does not show 24 rows");
    // The text hook is cleared, so both paint runs send their text by the same route.
    media::SetTextOutHook(nullptr);
  }
  testkit::WidgetHarness h{800, 600};
  widgets::TGridRows rows{3, 1, 1};
  widgets::TQo_StringGrid grid{nullptr, &rows, {100, 200, 100}, kLeft, kTop, kWidth, kShown* kRowHeight};
};

// Built on first use, before the timed loop, and shared by both paint runs, so they draw the same
// rows and widths.
GridFixture& Grid() {
  static GridFixture f;
  return f;
}

void BM_GridPaint(benchmark::State& state) {
  GridFixture& f = Grid();
  for (auto _ : state) {
    f.grid.Paint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GridPaint);

void BM_DirectRows(benchmark::State& state) {
  GridFixture& f = Grid();
  for (auto _ : state) {
    widgets::FillBox(kLeft, kTop, kWidth, kShown * kRowHeight, 0);
    widgets::FrameBox(kLeft, kTop, kWidth, kShown * kRowHeight, 0x606060);
    widgets::FillBox(kLeft + 1, kTop + 1, kWidth - 2, kRowHeight - 1, 0x404040);
    for (int32_t line = 0; line < kShown; ++line) {
      const std::size_t row = line == 0 ? 0 : f.grid.TopRow + static_cast<std::size_t>(line);
      int32_t x = kLeft;
      for (std::size_t column = 0; column < 3; ++column) {
        media::TextWriter.TextOut(x + 2, kTop + line * kRowHeight, 0, 0xFFFFFF, 0, 400, 16, f.rows[row][column],
                                  nullptr, 1, 0);
        // Widths of 100, 200 and 100 start the columns at x = 20, 120 and 320, and each rule fills
        // its column's last pixel, the first at 119.
        x += f.grid.Widths[column];
        widgets::FillBox(x - 1, kTop + line * kRowHeight, 1, kRowHeight, 0x606060);
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectRows);

}  // namespace

int main(int argc, char** argv) {
  // The last number of each entry is its target for ours / peer: the memo may take twice the
  // vector's time.
  return bench::RunWithRatios(argc, argv,
                              {{"BM_MemoAppend", "BM_VectorAppend", "bounded memo append / vector", 2.0},
                               {"BM_GridRemoveById", "BM_VectorRemoveById", "grid removal by id / vector", 1.5},
                               {"BM_GridPaint", "BM_DirectRows", "grid paint (5,000 rows) / direct", 1.5}});
}
