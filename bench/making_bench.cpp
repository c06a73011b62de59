// The making window's material check over a full bag and a furnished home,
// against a plain pass that only counts the same items over the same slots
// and records; and its recipe tree of 200 recipes among 1000 rows, against a
// plain scan that finds the same rows and copies their products' names.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "bench_roots.h"
#include "crafting/making/making_materials.h"
#include "crafting/making/recipe_tree.h"
#include "gamedb/items/compound_table.h"
#include "gamedb/items/item_table.h"
#include "ratio_report.h"
#include "testkit/compound_rows.h"

namespace {

// Times two pieces of crafting code and, for each, a hand-written loop that does comparable work
// on identical data. Every benchmark function builds its own input, Home or Recipes, before its
// timed loop, so set-up costs stay out of the figures. Home is filled in memory, while Recipes
// writes two data files and loads them back through the game's own tables. main hands the
// benchmark names over in pairs, the measured code first, each with a ratio.
constexpr uint16_t kFirstItem = 30101;

// Slots, records and materials count from 1, so each vector has one spare element at index 0 that
// the loops skip.
struct Home {
  Home() {
    recipe.PerMaking = 1;
    recipe.MaterialCount = 5;
    // The ids step by 7 from the base: 30108, 30115, 30122, 30129 and 30136, two of each.
    for (size_t i = 1; i <= 5; ++i) recipe.Materials[i] = {static_cast<uint16_t>(kFirstItem + i * 7), 2};
    bag.resize(51);
    // Slot s holds id 30101 + s, so each material lies in exactly one slot. The first, 30108, is
    // in slot 7 with a count of 7 % 9 + 1 = 8.
    for (size_t s = 1; s <= 50; ++s) bag[s] = {static_cast<uint16_t>(kFirstItem + s), static_cast<uint8_t>(s % 9 + 1)};
    pieces.resize(131);
    // Ids repeat every 40 records, so 30108 turns up at records 7, 47, 87 and 127. Every fifth
    // record has its last flag set.
    for (size_t r = 1; r <= 130; ++r)
      pieces[r] = {static_cast<uint16_t>(kFirstItem + r % 40), false, false, r % 5 == 0};
  }
  crafting::TMakingRecipe recipe;
  std::vector<crafting::TBagStack> bag;
  std::vector<crafting::TFurniturePiece> pieces;
};

void BM_CheckMaterials(benchmark::State& state) {
  Home h;
  crafting::TMakingNeeds needs;
  for (auto _ : state) {
    crafting::CheckMaterials(h.recipe, 3, h.bag, h.pieces, 130, needs);
    benchmark::DoNotOptimize(needs);
  }
}
BENCHMARK(BM_CheckMaterials)->Unit(benchmark::kMicrosecond);

// The same slots and records, each compared with the five materials.
void BM_PlainPass(benchmark::State& state) {
  Home h;
  for (auto _ : state) {
    // Cleared in each iteration, or the counts would pile up from one pass to the next. The first
    // material ends at 12: 8 from the bag and 4 from the records, whose flags are ignored here.
    int32_t owned[6] = {};
    for (size_t s = 1; s <= 50; ++s)
      for (size_t i = 1; i <= 5; ++i) owned[i] += h.bag[s].ItemId == h.recipe.Materials[i].first ? h.bag[s].Count : 0;
    for (size_t r = 1; r <= 130; ++r)
      for (size_t i = 1; i <= 5; ++i) owned[i] += h.pieces[r].ItemId == h.recipe.Materials[i].first ? 1 : 0;
    benchmark::DoNotOptimize(owned);
  }
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMicrosecond);

// 1000 formula rows: 100 for each of two utensils, the rest for others;
// every product named.
constexpr uint16_t kUtensilA = 39075, kUtensilB = 39082, kFirstProduct = 31001;

struct Recipes {
  Recipes() : roots("bench_making_tree") {
    std::vector<testkit::TableRow> items;
    for (uint16_t id : {kUtensilA, kUtensilB})
      items.push_back(bench::SmallItem(id).Text(gamedb::ItemOffset::Name, base::Big5Text("工作台")));
    // Names get the index appended, so the 400 products all differ.
    for (uint16_t i = 0; i < 400; ++i)
      items.push_back(bench::SmallItem(static_cast<uint16_t>(kFirstProduct + i))
                          .Text(gamedb::ItemOffset::Name, base::Big5Text("手工藝品") + std::to_string(i)));
    roots.Files().WriteAll("Data\\Item.Dat", testkit::TableFile(gamedb::kItemFormat, items));
    table.LoadFromFile(roots.Files());
    std::vector<testkit::TableRow> rows;
    for (uint16_t r = 0; r < 1000; ++r) {
      // Row 20 goes to the first utensil, row 21 to the second and row 22 to 39200 + 22 % 7 =
      // 39201. The filler ids never meet the two being searched for.
      const uint16_t utensil = r % 10 == 0 ? kUtensilA : r % 10 == 1 ? kUtensilB : static_cast<uint16_t>(39200 + r % 7);
      rows.push_back(testkit::Compound2Row({.Product = static_cast<uint16_t>(kFirstProduct + r % 400),
                                            .Utensil = utensil,
                                            .PerMaking = static_cast<uint8_t>(1 + r % 3),
                                            .Minutes = static_cast<uint16_t>(r % 90)}));
    }
    roots.Files().WriteAll("Data\\Compound2.Dat", testkit::TableFile(gamedb::kCompound2Format, rows));
    recipes.LoadFromFile(roots.Files());
    // A failed load would leave both loops with little to do and still print a ratio, so it stops
    // the run instead.
    if (recipes.Count() != 1000 || table.IndexOf(kUtensilA) == 0)
      throw std::runtime_error("the bench's tables did not load");
  }
  // Must stay ahead of the tables: the constructor's initialiser list sets it up first, and both
  // loads read through its files.
  bench::BenchRoots roots;
  gamedb::TFItem table;
  gamedb::TFCompound2 recipes;
  const uint16_t ids[3] = {0, kUtensilA, kUtensilB};
};

void BM_FillRecipeTree(benchmark::State& state) {
  Recipes r;
  crafting::TMakingTimeState time;
  time.FurnitureBits = 3;
  for (auto _ : state) {
    // The tree is local to the loop body, so building it and destroying it are both timed, as they
    // are for the names in the plain scan.
    crafting::TRecipeTree tree = crafting::BuildRecipeTree(r.table, r.recipes, r.ids, time, nullptr);
    benchmark::DoNotOptimize(tree);
  }
}
BENCHMARK(BM_FillRecipeTree)->Unit(benchmark::kMicrosecond);

// The same rows found one by one, each product's name copied.
void BM_PlainRecipeScan(benchmark::State& state) {
  Recipes r;
  for (auto _ : state) {
    std::vector<std::string> names;
    // Element 0 of ids is a filler, so the walk starts at 1. A result of 0 ends a utensil's walk,
    // and row + 1 resumes just past the last match.
    for (size_t u = 1; u <= 2; ++u)
      for (uint16_t row = r.recipes.NextRowOfVariant(r.ids[u], 0); row != 0;
           row = r.recipes.NextRowOfVariant(r.ids[u], static_cast<uint16_t>(row + 1)))
        names.push_back(r.table.NameOf(r.recipes.Rows().U16(row, gamedb::CompoundOffset::Product)));
    benchmark::DoNotOptimize(names);
  }
}
BENCHMARK(BM_PlainRecipeScan)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_CheckMaterials", "BM_PlainPass", "material check against a plain pass", 1.50},
                               {"BM_FillRecipeTree", "BM_PlainRecipeScan", "recipe tree against a plain scan", 2.00}});
}
