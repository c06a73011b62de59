// The item mall's catalogue: reading a 5,000-row 75/1 into the mall's lists
// (item lookups, the 18 bounded lists and their pictures) against copying
// the same rows into a plain array. Then a mall frame: the window's pass with
// eight rows of scaled pictures, the status panel's bars and both preview
// figures, against the same blits, texts and figure draws issued directly.
// Prints ours / direct after the runs.
#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/persons/human.h"
#include "bench_roots.h"
#include "figure_world.h"
#include "gamedb/game_tables.h"
#include "item_bench_fixture.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "player/player.h"
#include "ratio_report.h"
#include "shops/mall/mall_form.h"
#include "shops/mall/mall_manager.h"
#include "testkit/mall_bodies.h"
#include "testkit/widget_harness.h"

namespace {

// Runs two comparisons, each on one scene built at first use and kept for the rest of the run. The
// catalogue pair parses one encoded body held by Fixture, once through the mall's manager and once
// by fixed byte offsets. The frame pair shares Frame, which loads eight rows, opens the window on
// them and refuses to go on unless the page is full and both figures have left pixels. The direct
// version then draws at the window's own screen position and borrows its two figures, so it
// depends on the form that Frame has set up.
constexpr uint16_t kItem = 501;
constexpr size_t kRows = 5000;

// Holds the encoded catalogue and what the manager needs to look up its items. The Catalog
// callback keeps a pointer to this object, so it must not be moved or copied; the static in Shared
// keeps it in place.
struct Fixture {
  Fixture() {
    h.AddSolid("5001", 32, 32, testkit::Rgb565(20, 30, 10));
    std::vector<testkit::MallRow> rows;
    // All rows name one item, while the other fields vary with the row number. Row 7 gets a points
    // price of 8, Featured 1, category 3 and a bonus price of 1. Tag is a single byte, so it
    // starts again from 0 at row 256.
    for (size_t r = 0; r < kRows; ++r)
      rows.push_back({.ItemId = kItem,
                      .PointsPrice = static_cast<uint16_t>(r + 1),
                      .Featured = static_cast<uint8_t>(r % 3),
                      .Category = static_cast<uint8_t>(r % 5 + 1),
                      .BonusPrice = static_cast<uint16_t>(r % 2),
                      .GoldPrice = 7,
                      .Tag = static_cast<uint8_t>(r)});
    body = testkit::MallCatalogueBody(1, rows);
    // Set before any load, and asks for the table and pictures afresh at each call.
    mall.Catalog = [this] { return items::TItemCatalog(&tables.Item, &h.Pictures()); };
  }
  bench::BenchRoots roots{"mall_bench"};
  gamedb::TGameTables tables;
  // Its initialiser uses roots and tables, so it has to be declared after both.
  bench::BenchItemTable itemTable{roots, tables.Item, {bench::SmallItem(kItem)}, kItem};
  testkit::WidgetHarness h{800, 600};
  shops::TZK_ShoppingManager mall{shops::TZK_ShoppingManager::TDetached{}};
  std::string body;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_MallCatalogue(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // The same manager is loaded again in every iteration, so nearly all the measured loads are
    // reloads and not a first fill.
    f.mall.LoadCatalogue(net::BodyReader(f.body));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MallCatalogue);

// The two-byte fields come first, then the single bytes. The braces in BM_DirectRows fill it by
// position, so a change of order here must be made there too.
struct PlainRow {
  uint16_t ItemId, PointsPrice, BonusPrice, GoldPrice;
  uint8_t Pack, Percent, Featured, Category, Tag;
};

void BM_DirectRows(benchmark::State& state) {
  Fixture& f = Shared();
  // Allocated once, outside the loop, so only the reading and storing are timed.
  std::vector<PlainRow> rows(kRows);
  for (auto _ : state) {
    const net::BodyReader body(f.body);
    const size_t n = body.U16(2);
    // The count comes from the body, and the second test keeps a larger one from writing past the
    // vector.
    for (size_t i = 0; i < n && i < kRows; ++i) {
      // Rows start after 4 bytes and take 13 each: row 2 begins at 30, with its item id at 30,
      // Pack at 32 and points price at 33. The last of 5,000 rows starts at 64,991.
      const size_t at = 4 + 13 * i;
      rows[i] = {body.U16(at),    body.U16(at + 3), body.U16(at + 8), body.U16(at + 10), body.U8(at + 2),
                 body.U8(at + 5), body.U8(at + 6),  body.U8(at + 7),  body.U8(at + 12)};
    }
    benchmark::DoNotOptimize(rows.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectRows);

// ---- a mall frame

constexpr uint16_t kLarge = 7001;  // the rows' large picture, 120 x 120

// Builds the window in the order it needs: item file, pictures, player values, catalogue, then the
// form.
struct Frame : bench::ItemBench {
  Frame() : ItemBench("mall_frame_bench") {
    // Written before the table is loaded below, so that the item carries the number of the large
    // picture, which is registered under that same number as its name.
    roots.Files().WriteAll(
        "Data\\Item.Dat",
        testkit::TableFile(gamedb::kItemFormat, {bench::SmallItem(kItem).Set(gamedb::ItemOffset::Value20, kLarge)}));
    tables.Item.LoadFromFile(roots.Files());
    h.AddSolid("Form_Shopping_1", 781, 568, testkit::Rgb565(4, 8, 12));
    h.AddSolid(std::to_string(kLarge), 120, 120, testkit::Rgb565(28, 40, 6));
    h.AddSolid("Icon_ShoppingItem", 62, 62, testkit::Rgb565(8, 8, 8));
    h.AddSolid("Icon_Shop_Price", 24, 12, testkit::Rgb565(31, 50, 0));
    for (const char* frame : {"Panel34", "Panel35", "Panel36"}) h.AddSolid(frame, 120, 10, testkit::Rgb565(2, 2, 2));
    for (const char* bar : {"Panel31", "Panel32", "Panel33"}) h.AddSolid(bar, 116, 6, testkit::Rgb565(31, 0, 0));
    h.AddSolid("Main_Empty", 102, 8, testkit::Rgb565(2, 2, 2));
    h.AddSolid("Main_Pow", 100, 6, testkit::Rgb565(0, 0, 31));
    local.Id = 7;
    local.Kind = 1;
    local.BodyKind = 3;
    local.Name = "bench";
    local.Level = 30;
    local.Hp = 900, local.MaxHp = 1200, local.Sp = 300, local.MaxSp = 450, local.Attr66 = 120;
    std::vector<testkit::MallRow> rows;
    // Eight rows in one category fill exactly the eight places that the direct version draws.
    for (uint8_t r = 0; r < 8; ++r) rows.push_back({.ItemId = kItem, .PointsPrice = 100, .Category = 1, .Tag = r});
    const std::string catalogue = testkit::MallCatalogueBody(1, rows);
    manager_.LoadCatalogue(net::BodyReader(catalogue));
    form = new shops::TZK_ShoppingForm;
    h.UI.Register(form);
    form->Show();
    form->TabClick(2);  // the list of category 1
    form->ResetTryOn();
    h.Frame();
    // With fewer rows the window would have less to draw than the direct version, and the ratio
    // would flatter it.
    if (form->SlotRow(8) == nullptr) throw std::runtime_error("the bench's mall page is not full");
    // Both figures draw: a frame over an empty surface leaves them on it.
    h.Main.Fill(0);
    form->FramePass(h.Device);
    const TPoint at = form->GetScreenPos();
    // The two points are where BM_MallFrameDirect places its figures.
    if (!bench::FigureDrawn(h.Main, at.X + 668, at.Y + 186) || !bench::FigureDrawn(h.Main, at.X + 668, at.Y + 310))
      throw std::runtime_error("the bench's figures are not drawn");
  }
  // Built before the constructor's body runs, so the figure world is already there when the form
  // is created.
  bench::FigureWorld world{roots, h, &tables};
  shops::TZK_ShoppingManager manager_;
  shops::TZK_ShoppingForm* form = nullptr;
};

Frame& SharedFrame() {
  static Frame f;
  return f;
}

void BM_MallFrame(benchmark::State& state) {
  Frame& f = SharedFrame();
  for (auto _ : state) {
    f.form->FramePass(f.h.Device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MallFrame);

// The skin, eight rows (frame, scaled picture, price picture, price, name
// and effect line), the page number, the balances, the four bars, the panel's
// texts and the two figures.
void BM_MallFrameDirect(benchmark::State& state) {
  Frame& f = SharedFrame();
  media::TQo_CachePicDB& db = f.h.Pictures();
  // Names are resolved to indexes before the loop, which leaves the look-ups out of the direct
  // time.
  const int32_t skin = db.GetPicIndex("Form_Shopping_1"), large = db.GetPicIndex(std::to_string(kLarge));
  const int32_t box = db.GetPicIndex("Icon_ShoppingItem"), price = db.GetPicIndex("Icon_Shop_Price");
  // Paired by position with bars below: the frame and the bar at one index are drawn together.
  const int32_t frames[] = {db.GetPicIndex("Panel34"), db.GetPicIndex("Panel35"), db.GetPicIndex("Panel36"),
                            db.GetPicIndex("Main_Empty")};
  const int32_t bars[] = {db.GetPicIndex("Panel31"), db.GetPicIndex("Panel32"), db.GetPicIndex("Panel33"),
                          db.GetPicIndex("Main_Pow")};
  const TPoint at = f.form->GetScreenPos();
  actors::THuman& preview = *f.form->Preview;
  actors::THuman& small = *f.form->SmallFigure;
  const auto text = [](int32_t x, int32_t y, const std::string& s) {
    media::TextWriter.TextOut(x, y, 0, 0xFFFFFF, 0, 138, 16, s, nullptr, 0, 0);
  };
  for (auto _ : state) {
    db.Draw(skin, at.X, at.Y, 1, 0);
    for (int32_t s = 1; s <= 8; ++s) {
      // Slots run down two columns of four. Slot 6 is second in the right column, so x0 is at.X +
      // 337 and y0 is at.Y + 88 + 106 = at.Y + 194.
      const int32_t x0 = at.X + (s <= 4 ? 88 : 337), y0 = at.Y + 88 + 106 * ((s - 1) % 4);
      db.Draw(box, x0 + 4, y0 + 6, 1, 0);
      // Shrinks the 120 x 120 picture to 60 x 60, so the scaling cost is counted on this side as
      // well.
      db.DrawStretched(large, {x0 + 4, y0 + 6, x0 + 64, y0 + 66}, nullptr);
      db.Draw(price, x0 + 69, y0 + 37, 1, 0);
      text(x0 + 102, y0 + 37, "100");
      text(x0 + 69, y0 + 6, "");
      text(x0 + 3, y0 + 76, "");
    }
    text(at.X + 318, at.Y + 511, "1");
    text(at.X + 326, at.Y + 511, " / 1");
    for (int32_t b = 0; b < 3; ++b) text(at.X + 65, at.Y + 522 + 20 * b, "0");
    for (int32_t b = 0; b < 4; ++b) {
      db.Draw(frames[b], at.X + 619, at.Y + 363 + 15 * b, 1, 0);
      // Each bar sits 2 pixels inside its frame and is cut to 80 x 6, which is narrower than every
      // bar picture.
      db.DrawClipped(bars[b], at.X + 621, at.Y + 365 + 15 * b, {0, 0, 80, 6}, 1, 0);
    }
    for (int32_t line = 0; line < 12; ++line) text(at.X + 622, at.Y + 360 + 14 * line, "900/1200");
    preview.MapX = preview.ScreenX = at.X + 668;
    preview.MapY = preview.ScreenY = at.Y + 186;
    preview.Draw(0, 1, 0, 255);
    small.Assign(preview);
    // Placed after Assign, so that nothing taken over from the preview can leave the small figure
    // at the larger one's spot.
    small.MapX = small.ScreenX = at.X + 668;
    small.MapY = small.ScreenY = at.Y + 310;
    small.SetAction(12);
    small.DrawFigure(actors::TDrawArgs{});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MallFrameDirect);

}  // namespace

int main(int argc, char** argv) {
  // The names must match the registered functions exactly, since the pairs refer to the runs by
  // text alone.
  return bench::RunWithRatios(argc, argv,
                              {{"BM_MallCatalogue", "BM_DirectRows", "mall catalogue / direct rows", 2.0},
                               {"BM_MallFrame", "BM_MallFrameDirect", "mall frame / direct draws", 1.2}});
}
