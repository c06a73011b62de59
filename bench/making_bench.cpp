// The making window's material check over a full bag and a furnished home,
// against a plain pass that only counts the same items over the same slots
// and records.
#include <benchmark/benchmark.h>

#include <vector>

#include "crafting/making_materials.h"
#include "ratio_report.h"

namespace {

constexpr uint16_t kFirstItem = 30101;

struct Home {
  Home() {
    recipe.PerMaking = 1;
    recipe.MaterialCount = 5;
    for (size_t i = 1; i <= 5; ++i) recipe.Materials[i] = {static_cast<uint16_t>(kFirstItem + i * 7), 2};
    bag.resize(51);
    for (size_t s = 1; s <= 50; ++s) bag[s] = {static_cast<uint16_t>(kFirstItem + s), static_cast<uint8_t>(s % 9 + 1)};
    pieces.resize(131);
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
    int32_t owned[6] = {};
    for (size_t s = 1; s <= 50; ++s)
      for (size_t i = 1; i <= 5; ++i) owned[i] += h.bag[s].ItemId == h.recipe.Materials[i].first ? h.bag[s].Count : 0;
    for (size_t r = 1; r <= 130; ++r)
      for (size_t i = 1; i <= 5; ++i) owned[i] += h.pieces[r].ItemId == h.recipe.Materials[i].first ? 1 : 0;
    benchmark::DoNotOptimize(owned);
  }
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_CheckMaterials", "BM_PlainPass", "material check against a plain pass", 1.50}});
}
