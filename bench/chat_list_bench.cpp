// The chat line list full (99 display lines, 20 rows in view, Big5 and ASCII
// with an emoticon on every row) painted, against the same 20 row texts and
// emoticon pictures drawn directly by the 16-pixel writer and the picture
// database. Prints ours / direct after the runs.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "chat/char_msg.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "ratio_report.h"
#include "testkit/widget_harness.h"

namespace {

constexpr int32_t kRows = 20, kLines = 99, kLeft = 40, kTop = 100, kWidth = 320;

struct Fixture {
  Fixture() {
    for (int n = 1; n <= 30; ++n) h.AddSolid("icon_expre_" + std::to_string(n), 16, 32, testkit::Rgb565(31, 20, 0));
    list.SetBounds(kLeft, kTop, kWidth, kRows * 20);
    const std::string chinese = base::Big5Text("大家好一起去冒險");
    for (int i = 0; i < kLines; ++i) {
      const std::string text = i % 2 ? "(all)bob:hello there :) " + std::to_string(i)
                                     : base::Big5Text("(輕)月影:") + chinese + " :D " + std::to_string(i);
      list.AddMessage(text, static_cast<uint8_t>(1 + i % 7), true, 7, false);
    }
    if (list.Count() != kLines) throw std::runtime_error("the bench's list does not hold 99 lines");
    list.ScrollToEnd();
    // The rows in view as the list shows them: the codes blanked, their
    // pictures at their columns.
    for (int32_t i = list.TopIndex; i < list.TopIndex + kRows; ++i) {
      std::string shown = list.Items[static_cast<size_t>(i)];
      for (size_t at : {shown.find(":)"), shown.find(":D")})
        if (at != std::string::npos) {
          shown.replace(at, 2, "  ");
          figures.push_back({kLeft + 8 * static_cast<int32_t>(at), list.RowTopOf(i) - 2});
        }
      rows.push_back({shown, list.RowTopOf(i), list.KindColours[list.LineKinds[static_cast<size_t>(i)]]});
    }
    if (figures.size() != kRows) throw std::runtime_error("the bench's rows do not hold 20 emoticons");
    media::SetTextOutHook(nullptr);
  }
  testkit::WidgetHarness h{800, 600};
  chat::TQo_CharMsg list;
  struct Row {
    std::string Text;
    int32_t Y;
    TColor Colour;
  };
  std::vector<Row> rows;
  std::vector<TPoint> figures;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_ChatListPaint(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.list.Paint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ChatListPaint);

void BM_DirectRows(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  for (auto _ : state) {
    for (const TPoint& p : f.figures)
      db.DrawClipped(db.GetPicIndex("icon_expre_13"), p.X, p.Y, TRect{0, 0, 16, 16}, 1, 0);
    for (const Fixture::Row& r : f.rows)
      media::TextWriter.TextOut(kLeft, r.Y, 2, r.Colour, 0, kWidth, 20, r.Text, nullptr, 1, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectRows);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_ChatListPaint", "BM_DirectRows", "chat list paint / direct", 1.5}});
}
