// The item mall's catalogue: reading a 5,000-row 75/1 into the mall's lists
// (item lookups, the 18 bounded lists and their pictures) against copying
// the same rows into a plain array. Prints ours / direct after the runs.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench_roots.h"
#include "gamedb/game_tables.h"
#include "net/field_codec.h"
#include "ratio_report.h"
#include "shops/mall_manager.h"
#include "testkit/mall_bodies.h"
#include "testkit/widget_harness.h"

namespace {

constexpr uint16_t kItem = 501;
constexpr size_t kRows = 5000;

struct Fixture {
  Fixture() {
    h.AddSolid("5001", 32, 32, testkit::Rgb565(20, 30, 10));
    std::vector<testkit::MallRow> rows;
    for (size_t r = 0; r < kRows; ++r)
      rows.push_back({.ItemId = kItem,
                      .PointsPrice = static_cast<uint16_t>(r + 1),
                      .Featured = static_cast<uint8_t>(r % 3),
                      .Category = static_cast<uint8_t>(r % 5 + 1),
                      .BonusPrice = static_cast<uint16_t>(r % 2),
                      .GoldPrice = 7,
                      .Tag = static_cast<uint8_t>(r)});
    body = testkit::MallCatalogueBody(1, rows);
    mall.Catalog = [this] { return items::TItemCatalog(&tables.Item, &h.Pictures()); };
  }
  bench::BenchRoots roots{"mall_bench"};
  gamedb::TGameTables tables;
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
    f.mall.LoadCatalogue(net::BodyReader(f.body));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MallCatalogue);

struct PlainRow {
  uint16_t ItemId, PointsPrice, BonusPrice, GoldPrice;
  uint8_t Pack, Percent, Featured, Category, Tag;
};

void BM_DirectRows(benchmark::State& state) {
  Fixture& f = Shared();
  std::vector<PlainRow> rows(kRows);
  for (auto _ : state) {
    const net::BodyReader body(f.body);
    const size_t n = body.U16(2);
    for (size_t i = 0; i < n && i < kRows; ++i) {
      const size_t at = 4 + 13 * i;
      rows[i] = {body.U16(at),    body.U16(at + 3), body.U16(at + 8), body.U16(at + 10), body.U8(at + 2),
                 body.U8(at + 5), body.U8(at + 6),  body.U8(at + 7),  body.U8(at + 12)};
    }
    benchmark::DoNotOptimize(rows.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectRows);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_MallCatalogue", "BM_DirectRows", "mall catalogue / direct rows", 2.0}});
}
