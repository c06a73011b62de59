// 300 item widgets painted with their counts, the hover highlight and the
// question mark of unidentified items, against the same fills and blits
// issued directly with the picture indexes looked up once. Prints ours /
// direct after the runs.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_roots.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_state.h"
#include "items/slots/item_image.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "ratio_report.h"
#include "testkit/table_writer.h"
#include "testkit/widget_harness.h"

namespace {

constexpr int kWidgets = 300;
constexpr uint16_t kItem = 501;  // 1 x 1, unidentified
constexpr int32_t kCount = 12;

struct Fixture {
  Fixture() {
    h.AddSolid("5001", 32, 32, testkit::Rgb565(20, 30, 10));
    h.AddSolid("Icon_Question", 12, 14, testkit::Rgb565(5, 10, 25));
    // The sheet is 11 wide and 132 high, which gives eleven frames of 12 lines. The direct blits
    // below take their digits from it at 12 lines per digit.
    testkit::SyntheticPicture digits{11, 132, std::vector<uint16_t>(11 * 132, testkit::Rgb565(31, 60, 20))};
    h.AddPicture("Num_MainInfo", digits);
    for (int i = 0; i < kWidgets; ++i) {
      auto* image = new items::TQo_ItemImage;
      // Twenty widgets a row at steps of 38 pixels make 15 rows. The last one, i = 299, stands at
      // (742, 552) and ends at (774, 584), so the whole set lies inside the 800 x 600 screen and
      // no blit is cut short.
      image->SetPicture("5001", 20 + (i % 20) * 38, 20 + (i / 20) * 38, 32, 32, 0, 0, 0, 32, 32);
      image->ItemId = kItem;
      image->Count = kCount;
      h.UI.Register(image);
      images.push_back(image);
    }
  }
  bench::BenchRoots roots{"items_bench"};
  gamedb::TFItem table;
  bench::BenchItemTable itemTable{roots, table, {bench::SmallItem(kItem).Set(gamedb::ItemOffset::Word429, 1)}, kItem};
  testkit::WidgetHarness h{800, 600};
  // The same widgets that were registered with the harness. The direct loop reads their positions
  // from here, so both benchmarks draw at the same places.
  std::vector<items::TQo_ItemImage*> images;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

// Each widget hovered in its turn, so that every one draws the highlight.
void BM_ItemWidgets(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    for (items::TQo_ItemImage* image : f.images) {
      // The hovered object must be set before Paint, which draws the highlight for that one
      // widget.
      f.h.Device.FStopObject = image;
      image->Paint();
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ItemWidgets);

void BM_DirectBlits(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  const int32_t icon = db.GetPicIndex("5001"), question = db.GetPicIndex("Icon_Question");
  const int32_t digits = db.GetPicIndex("Num_MainInfo");
  // The target, the colour and the picture indexes do not change between frames, so they are
  // worked out before the timing starts.
  const media::TDrawTarget t = f.h.Main.Target();
  const uint32_t orange = media::MakeARGB(80, 255, 108, 1);
  for (auto _ : state) {
    for (items::TQo_ItemImage* image : f.images) {
      const int32_t x = image->X, y = image->Y;
      // The order is that of the layers: highlight, icon, question mark, digits. Later ones cover
      // earlier ones. Each widget costs one fill and four blits, 300 and 1200 a frame.
      media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, x, y, 32, 32, orange, false);
      db.Draw(icon, x, y, 1, 0);
      db.Draw(question, x, y, 1, 0);
      db.DrawClipped(digits, x, y + 20, TRect{0, 12, 11, 24}, 1, 0);
      db.DrawClipped(digits, x + 7, y + 20, TRect{0, 24, 11, 36}, 1, 0);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectBlits);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_ItemWidgets", "BM_DirectBlits", "300 item widgets / direct", 1.2}});
}
